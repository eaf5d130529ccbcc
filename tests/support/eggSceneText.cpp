// eggSceneText: the texts are built in the element layout the scene writer uses.
#include "tests/support/eggSceneText.h"

#include <cstdio>

namespace sfTest {

// Builds scene-file text by nesting strings: property elements go into entity, AI and marker
// elements, those into named lists, and the lists into a scene. The builders share no state and
// return their text, so inner parts are made first and passed outward; bigSceneXml runs the whole
// chain. Names and values go in as given, so callers must pass text that is already valid inside
// XML.
std::string propertyXml(const std::string& name, const std::string& tag, const std::string& value) {
    return "<V N=\"" + name + "\" T=\"" + tag + "\" V=\"" + value + "\"/>\n";
}

namespace {
std::string matrixXml(const std::string& name, float x, float y, float z) {
    char r3[96];
    std::snprintf(r3, sizeof r3, "%.2f %.2f %.2f 1.00", double(x), double(y), double(z));
    return "<V N=\"" + name +
           "\" T=\"M\" R0=\"1.00 0.00 0.00 0.00\" R1=\"0.00 1.00 0.00 0.00\" R2=\"0.00 0.00 1.00 0.00\" R3=\"" + r3 +
           "\"/>\n";
}
}  // namespace

std::string eggXml(const EggText& e) {
    std::string p;
    auto add = [&](const std::string& name, const std::string& text) {
        // Only an exact name is dropped; an omit that matches nothing leaves all properties in,
        // without notice. Each name is given twice below, and the two must agree for the omission
        // to hit the right property.
        if (name != e.omit) p += text;
    };
    add("Use en2d", propertyXml("Use en2d", "B", e.use2d ? "T" : "F"));
    add("Freezable", propertyXml("Freezable", "B", "T"));
    add("Hitable", propertyXml("Hitable", "B", "T"));
    add("Draw Priority", propertyXml("Draw Priority", "I", std::to_string(e.drawPriority)));
    add("Tick Priority", propertyXml("Tick Priority", "I", std::to_string(e.tickPriority)));
    add("Egg Group", propertyXml("Egg Group", "I", std::to_string(e.group)));
    add("en3d Model Name", propertyXml("en3d Model Name", "S", e.model3d));
    add("en3dM", matrixXml("en3dM", e.x, e.y, e.z));
    add("en3d Draw 2D", propertyXml("en3d Draw 2D", "B", "F"));
    add("en3d Interpolated", propertyXml("en3d Interpolated", "B", "T"));
    add("en3d Visible", propertyXml("en3d Visible", "B", "T"));
    add("en3d ZBuffered", propertyXml("en3d ZBuffered", "B", "T"));
    add("en2d Model Name", propertyXml("en2d Model Name", "S", ""));
    add("en2dM", matrixXml("en2dM", 0, 0, 0));
    add("en2d FileType", propertyXml("en2d FileType", "I", "0"));
    add("en2d Image Bank Index", propertyXml("en2d Image Bank Index", "I", "0"));
    add("en2d Draw 2D", propertyXml("en2d Draw 2D", "B", e.use2d ? "T" : "F"));
    add("en2d Interpolated", propertyXml("en2d Interpolated", "B", "T"));
    add("en2d Visible", propertyXml("en2d Visible", "B", "T"));
    add("en2d ZBuffered", propertyXml("en2d ZBuffered", "B", "T"));
    add("en2d 2dGlobal", propertyXml("en2d 2dGlobal", "B", "F"));
    return "<Egg Name=\"" + e.name + "\">\n" + p + "<AI_List>\n" + e.aiList + "</AI_List>\n</Egg>\n";
}

std::string aiXml(int slot, const std::string& className, const std::string& block, bool withBlock) {
    std::string s = "<AI No=\"" + std::to_string(slot) + "\">\n" + propertyXml("AI Name", "S", className);
    // An empty block is written only on request, which lets a caller choose between an empty
    // element and an absent one. With no class name the element is called Block, at both its start
    // and its end.
    if (withBlock || !block.empty()) s += "<" + (className.empty() ? std::string("Block") : className) + ">\n" + block + "</" +
                                          (className.empty() ? std::string("Block") : className) + ">\n";
    return s + "</AI>\n";
}

std::string markerXml(int index, const std::string& position, const std::string& direction) {
    std::string s = "<M N=\"" + std::to_string(index) + "\">\n" + propertyXml("MP", "V3", position);
    if (!direction.empty()) s += propertyXml("MD", "V3", direction);
    return s + "</M>\n";
}

std::string listXml(const std::string& name, const std::string& content) {
    return "<List Name=\"" + name + "\">\n" + content + "</List>\n";
}

std::string sceneXml(const std::string& children) { return "<Scene>\n" + children + "</Scene>\n"; }

std::string bigSceneXml(int eggs) {
    std::string list;
    for (int i = 0; i < eggs; ++i) {
        // Values depend only on the index, so a given count yields the same text each time: entity
        // 123 gets tick priority 4, x = 23, z = 2 and, being odd, the camera.
        EggText e;
        e.name = "Egg" + std::to_string(i);
        e.tickPriority = i % 7;
        e.x = float(i % 50);
        e.z = float(i / 50);
        if (i % 2 == 0)
            e.aiList = aiXml(0, "AISimulateeTransform");
        else
            e.aiList = aiXml(0, "aiTestCamera", propertyXml("Speed", "FL", "0.50000") + propertyXml("FOV", "FL", "65.00000"));
        list += eggXml(e);
    }
    std::string markers;
    // Markers stand one unit apart along x, from 0 to 15, all with direction +z, whatever the
    // entity count.
    for (int i = 0; i < 16; ++i) markers += markerXml(i, std::to_string(i) + ".00 0.00 0.00", "0.00 0.00 1.00");
    return sceneXml("<EggLists_Version4>\n" + listXml("Main", list) + "</EggLists_Version4>\n<MarkerLists>\n" +
                    listXml("Track", markers) + "</MarkerLists>\n");
}

}  // namespace sfTest
