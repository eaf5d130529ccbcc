// Scene-file text of EGG lists and marker lists, for the scene tests and the scene-load benchmark.
#pragma once
#include <string>

namespace sfTest {

/// One "Egg" with all 21 properties and the given "AI_List" content; `omit` leaves one property out.
struct EggText {
    std::string name = "Egg";
    int drawPriority = 3;
    int tickPriority = 3;
    int group = 0;
    float x = 0, y = 0, z = 0;  // the 3D position
    std::string aiList;          // the children of "AI_List"
    std::string omit;            // a property name to leave out
    std::string model3d;         // "en3d Model Name"
    bool use2d = false;
};
std::string eggXml(const EggText& egg);
/// One "AI" element; `block` is the property block's content (no block when empty and `withBlock` false).
std::string aiXml(int slot, const std::string& className, const std::string& block = "", bool withBlock = false);
/// A property element "V" of a type tag and value text.
std::string propertyXml(const std::string& name, const std::string& tag, const std::string& value);
/// One "M" marker; `direction` empty leaves "MD" out.
std::string markerXml(int index, const std::string& position, const std::string& direction);
/// A "List" element with a name and content.
std::string listXml(const std::string& name, const std::string& content);
/// "<Scene>" around the given children.
std::string sceneXml(const std::string& children);
/// A scene of `eggs` EGGs in one list, every other one carrying a debug camera or a transform publisher,
/// and a marker list of 16 markers.
std::string bigSceneXml(int eggs);

}  // namespace sfTest
