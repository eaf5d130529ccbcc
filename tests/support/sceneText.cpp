// Scene and profile trees shaped like the data files: entities, behaviours and property elements.
#include "tests/support/sceneText.h"

#include <cstdio>

#include "engine/core/enXmlNode.h"

namespace sfTest {
namespace {

// The value arrives as finished text. Both builders refill the same buffer for later properties,
// so the attributes must not go on pointing into it. The new node has no parent until the caller
// appends it.
enXmlNode* property(const char* name, const char* tag, const char* value) {
    auto* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), name);
    v->addAttribute(enName("T"), tag);
    v->addAttribute(enName("V"), value);
    return v;
}

}  // namespace

// The size is an estimate: each egg counts as a fixed 760 bytes and the text is never measured.
// Asking for 2000 gives three eggs (760, 1520, 2280), while 0 gives the two list elements with
// nothing in them.
enXmlNode* makeSceneTree(size_t approximateBytes) {
    auto* scene = new enXmlNode(enName("Scene"));
    auto* eggs = scene->appendChild(new enXmlNode(enName("EggLists_Version4")));
    scene->appendChild(new enXmlNode(enName("MarkerLists")));
    size_t bytes = 0;
    char text[64];
    for (int i = 0; bytes < approximateBytes; ++i) {
        auto* egg = eggs->appendChild(new enXmlNode(enName("Egg")));
        std::snprintf(text, sizeof text, "Egg%05d", i);
        egg->appendChild(property("Name", "S", text));
        egg->appendChild(property("Draw Priority", "I", "3"));
        egg->appendChild(property("Tick Priority", "I", "2"));
        egg->appendChild(property("Freezable", "B", "T"));
        // Model names repeat every 200 eggs, so egg 200 names prop000 again and a large tree still
        // refers to at most 200 models.
        std::snprintf(text, sizeof text, "graphics\\props\\prop%03d", i % 200);
        egg->appendChild(property("en3d Model Name", "S", text));
        // Built by hand because a matrix carries four row attributes, R0 to R3, where property()
        // writes a single V.
        auto* m = egg->appendChild(new enXmlNode(enName("V")));
        m->addAttribute(enName("N"), "en3dM");
        m->addAttribute(enName("T"), "M");
        m->addAttribute(enName("R0"), "1.00 0.00 0.00 0.00");
        m->addAttribute(enName("R1"), "0.00 1.00 0.00 0.00");
        m->addAttribute(enName("R2"), "0.00 0.00 1.00 0.00");
        // The last row varies by egg: egg 4 gets "6.00 0.00 -1.00 1.00". Egg 0 prints "-0.00" for
        // its third number, since 0 * -0.25 is negative zero.
        std::snprintf(text, sizeof text, "%.2f 0.00 %.2f 1.00", i * 1.5, i * -0.25);
        m->addAttribute(enName("R3"), text);
        auto* ais = egg->appendChild(new enXmlNode(enName("AI_List")));
        auto* ai = ais->appendChild(new enXmlNode(enName("AI")));
        ai->addAttribute(enName("Name"), "aiFollowCamera");
        std::snprintf(text, sizeof text, "%.5f", i * 0.125);
        ai->appendChild(property("Distance", "FL", text));
        ai->appendChild(property("Offset", "V3", "0.00 1.50 -4.00"));
        ai->appendChild(property("Target*", "S", "Race/Car0/Position"));
        bytes += 760;  // about what one such record takes as text
    }
    return scene;
}

enXmlNode* makeProfileTree(int values) {
    auto* game = new enXmlNode(enName("Game"));
    auto* broker = game->appendChild(new enXmlNode(enName("Broker")));
    char name[64], text[64];
    for (int i = 0; i < values; ++i) {
        std::snprintf(name, sizeof name, "Settings/Player0/Value%d", i);
        // The type follows the index, so any six values in a row cover all six tags. Value 7 takes
        // case 1 and holds "3.500000".
        switch (i % 6) {
            case 0: std::snprintf(text, sizeof text, "%d", i * 37); broker->appendChild(property(name, "I", text)); break;
            case 1: std::snprintf(text, sizeof text, "%f", i * 0.5); broker->appendChild(property(name, "FL", text)); break;
            // Here i is 2, 8, 14 and so on, so i % 4 alternates between 2 and 0 and the flags
            // alternate T, F, T.
            case 2: broker->appendChild(property(name, "B", i % 4 ? "T" : "F")); break;
            case 3: broker->appendChild(property(name, "S", "Player One")); break;
            case 4: broker->appendChild(property(name, "V3", "1.000000 2.000000 3.000000")); break;
            default: broker->appendChild(property(name, "MLN", "frontend")); break;
        }
        // Each case above appends exactly one node, so the last child is this round's value. A
        // case that appended none would mark the previous value twice.
        enXmlNode* last = static_cast<enXmlNode*>(broker->lastChild());
        last->addAttribute(enName("SO"), "T");
        last->addAttribute(enName("SPS"), "F");
    }
    return game;
}

}  // namespace sfTest
