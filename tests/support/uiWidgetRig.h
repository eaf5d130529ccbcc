// Forty front-end widgets of the common kinds on entities of their own, with fonts and banks from the
// widget font rig, none highlighted: menu rows, text buttons under standard buttons, tiled boxes
// under standard tiles, multistates over a string list, and sliders. Shared by the test that checks
// they stay unchanged once drawn and the benchmark of their tick.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUISliderAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUITextButtonAI.h"
#include "game/ui/gaFrontendMenuButtonAI.h"
#include "game/ui/gaFrontendMultistateAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "game/ui/gaFrontendTextButtonTiledAI.h"
#include "tests/support/uiFontRig.h"

namespace sfTest {

// Builds eight rounds of five widgets, each on an entity of its own, and lets a caller tick them
// and read how often their drawing changed. The constructor fills the fonts, the shared string
// list and the slider value first, then makes each behaviour, feeds it properties through an XML
// node and only then puts it in its slot, which starts it. Ticking goes straight over the entity
// list and not through the entity manager. The entity manager and the broker are shared state and
// are cleared on destruction, so the rig should have them to itself.
class UiFortyWidgets {
public:
    static constexpr int kEach = 8;  // of each of the five kinds

    UiFortyWidgets() {
        m_rig.banks.addFontId(2, 10, 20, 5);
        // Codes 0 to 3 give four pictures of one size. The blank width plays no part, as the space
        // code 32 is outside the range.
        m_rig.banks.addFont("Test/Widgets/Button", 120, 32, 120, 0, 3);
        m_rig.banks.addFont("Test/Widgets/Tile", 16, 16, 16, 0, 6);
        auto* list = new enStringList();
        for (const char* s : {"EASY", "NORMAL", "HARD"}) list->emplace_back(s);
        enBroker::instance().setStringList(enName("Test/Widgets/List"), list);
        enBroker::instance().setFloat(enName("Test/Widgets/Slider"), 0.5f);
        enUIState::instance().setActive(999);  // nothing highlighted
        for (int i = 0; i < kEach; ++i) {
            // Each round takes five ids in a row, 100 to 104 up to 135 to 139, so no two widgets
            // share one and the active id 999 matches none.
            const int id = 100 + i * 5;
            enEgg* row = entity("");
            auto* b = new gaFrontendMenuButtonAI();
            // Configured and numbered before add(), because add() starts the behaviour.
            b->configure(row, enName(), "QUICK RACE", 2, 0, 0, 0, 0, 1, 1, true, true);
            b->buttonNumber = id;
            add(row, 0, b);
            row->part2d()->flags2d |= EN2D_VISIBLE;  // shown, as the menu list shows its rows

            enEgg* button = entity("Test/Widgets/Button");
            // The text sits in slot 0 and its button in slot 1, so in each tick the text updates
            // before the button that governs it.
            add(button, 0, read(new enUITextButtonAI(), button, [](enPropertyList& p) {
                    p.writeInt("Font ID#", 2);
                    p.writeText("Text String", "START");
                    p.writeInt("HJustification", 1);
                    p.writeInt("VJustification", 1);
                    p.writeBool("Drop Shadow", true);
                }));
            add(button, 1, read(new gaFrontendStandardButtonAI(), button, [id](enPropertyList& p) {
                    p.writeInt("Button ID", id + 1);
                    p.writeBool("Enabled", true);
                    p.writeBool("Force Visibility", false);
                    p.writeFloat("Selected Scale", 1.0f);
                    p.writeBool("Active Colour", true);
                }));

            enEgg* tile = entity("Test/Widgets/Tile");
            add(tile, 0, tiled(tile, nullptr));
            add(tile, 1, read(new gaFrontendStandardTileAI(), tile, [id](enPropertyList& p) { p.writeInt("Button ID", id + 2); }));

            enEgg* choice = entity("Test/Widgets/Tile");
            // The tiled text reads the same broker key that the multistate below names as its
            // current text, which is how the choice reaches the box. All eight multistates share
            // this key, their list and their value.
            add(choice, 0, tiled(choice, "Test/Widgets/Choice"));
            add(choice, 1, read(new gaFrontendMultistateAI(), choice, [id](enPropertyList& p) {
                    p.writeInt("Button ID", id + 3);
                    p.writeBool("Enabled", true);
                    p.writeText("StringList*", "Test/Widgets/List");
                    p.writeText("Value*", "Test/Widgets/Value");
                    p.writeText("CurrentText*", "Test/Widgets/Choice");
                    p.writeBool("Clear Control", true);
                }));

            enEgg* knob = entity("Test/Widgets/Button");
            add(knob, 0, read(new enUISliderAI(), knob, [id](enPropertyList& p) {
                    p.writeInt("Button ID", id + 4);
                    // One broker float, set to 0.5 above, stands behind all eight sliders.
                    p.writeText("Slider Value*", "Test/Widgets/Slider");
                    p.writeInt("Step Size", 5);
                    p.writeInt("Min Coord", 100);
                    p.writeInt("Max Coord", 300);
                }));
        }
    }
    ~UiFortyWidgets() {
        // Entities go first, while the broker, the property nodes and the installed banks still
        // exist; the nodes and banks are members and are destroyed after this body.
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    UiFortyWidgets(const UiFortyWidgets&) = delete;
    UiFortyWidgets& operator=(const UiFortyWidgets&) = delete;

    /// One world tick of the widgets: every behaviour of every entity, in slot order.
    void tick() {
        // Entities run in creation order, and empty slots are skipped: a menu row fills just slot
        // 0, the others at most slots 0 and 1.
        for (enEgg* e : eggs)
            for (int slot = 0; slot < 4; ++slot)
                if (enAI* b = e->behaviour(slot)) b->update(e);
    }
    /// The sum of the entities' 2D content revisions, which every change of their drawing raises.
    long contentRevisions() const {
        // A single reading means little; equal sums before and after some ticks show that no
        // widget changed its drawing.
        long n = 0;
        for (enEgg* e : eggs) n += e->part2d()->contentRevision;
        return n;
    }

    std::vector<enEgg*> eggs;

private:
    enEgg* entity(const char* bank) {
        auto* e = new enEgg();
        e->set2d(new en2d());
        // An empty bank name leaves the 2D part without model or index, as for the menu rows. With
        // a name, the record's resource is what the draw interface looks the bank up by.
        if (*bank) {
            e->part2d()->setModel(enResourceRef::fromPath(bank));
            e->part2d()->appendIndex(0);
        }
        // Numbered by the list size before the push, so the names run from Widget0 to Widget39.
        e->setName(enName(("Widget" + std::to_string(eggs.size())).c_str()));
        eggs.push_back(e);
        return e;
    }
    template <class Write>
    enAI* read(enAI* b, enEgg* e, Write write) {
        // The rig keeps every node for its whole life, and the unique_ptr keeps a node's address
        // fixed while the vector grows.
        m_nodes.push_back(std::make_unique<enXmlNode>(enName("Properties")));
        enPropertyList p(m_nodes.back().get());
        write(p);
        b->readProperties(e, m_nodes.back().get());
        return b;
    }
    enAI* tiled(enEgg* e, const char* key) {
        return read(new gaFrontendTextButtonTiledAI(), e, [key](enPropertyList& p) {
            p.writeInt("Font ID#", 2);
            // Without a key the property is written as the text "Null" and not left out.
            p.writeText("Text*", key ? key : "Null");
            p.writeText("Text String", "TILE");
            p.writeInt("HJustification", 1);
            p.writeInt("VJustification", 1);
            p.writeInt("Width", 6);
            p.writeInt("Height", 2);
        });
    }
    static void add(enEgg* e, int slot, enAI* b) { e->setBehaviour(slot, b); }  // which starts it

    // A member, so the banks are installed as the draw interface before the constructor body makes
    // the first widget.
    UiBanksInstalled m_rig;
    std::vector<std::unique_ptr<enXmlNode>> m_nodes;
};

}  // namespace sfTest
