// The controller data records: the response parameters and the pad maps, as property elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enEngineRegistration.h"
#include "engine/core/enName.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "game/control/ControllerCarParams.h"
#include "game/control/ControllerMap.h"

namespace {

// Lists the "N" attribute of each child in document order. A child without one gives an empty
// string, because a std::string must not be built from a null pointer, and it still counts towards
// the size.
std::vector<std::string> propertyNames(const enXmlNode* node) {
    std::vector<std::string> names;
    for (const enXmlNode* e = node->firstChildNode(); e; e = e->nextSiblingNode())
        names.push_back(e->findAttribute(enName("N")) ? e->findAttribute(enName("N")) : "");
    return names;
}

// The property list only writes into the node, so it can go at the end of the function while the
// node passes to the caller.
std::unique_ptr<enXmlNode> oneProperty(const char* name, float value) {
    auto node = std::make_unique<enXmlNode>(enName("Record"));
    enPropertyList list(node.get());
    list.writeFloat(name, value);
    return node;
}

}  // namespace

TEST(ControllerCarParams, AnElementWithOnlyGammaReadsEveryOtherFieldAsZero) {
    ControllerCarParams p;
    // Both fields start away from zero, so a read that merely skipped a missing property would
    // leave 5.0 and 0.4 behind and show up.
    p.digitalSteerRiseRate = 5.0f;
    p.precisionDeadZone = 0.4f;
    auto node = oneProperty("AnalogGamma", 2.5f);
    p.readFields(node.get());
    EXPECT_EQ(p.analogGamma, 2.5f);
    EXPECT_EQ(p.digitalSteerRiseRate, 0.0f);
    EXPECT_EQ(p.precisionDeadZone, 0.0f);
}

TEST(ControllerCarParams, WritesTwentyFloatsInFieldOrderAndReadsThemBack) {
    ControllerCarParams p;
    // Walks the record as an array, which relies on the twenty floats lying one after another from
    // digitalSteerRiseRate on. A field of another type put among them would break both loops.
    float* fields = &p.digitalSteerRiseRate;
    // The values run from 0.5 to 10.0 in halves: each is different, so swapped fields show, and
    // each survives the trip through text exactly.
    for (int i = 0; i < 20; ++i) fields[i] = float(i + 1) * 0.5f;
    std::unique_ptr<enXmlNode> node(p.writeFields());
    const std::vector<std::string> names = propertyNames(node.get());
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "DigitalSteerRiseRate");
    EXPECT_EQ(names[12], "AnalogGamma");
    EXPECT_EQ(names.back(), "PrecisionDeadZone");
    ControllerCarParams back;
    back.readFields(node.get());
    const float* read = &back.digitalSteerRiseRate;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(read[i], fields[i]) << names[size_t(i)];
}

TEST(ControllerMaps, AMissingDeadZoneKeepsThePadDefaultOnlyForThePS2Map) {
    // The node holds the vibration strength alone, so every other value seen below comes from the
    // way a map treats a missing property.
    auto node = oneProperty("vibrationStrength", 0.5f);
    ControllerMapPS2 ps2;
    ps2.readFields(node.get());
    EXPECT_EQ(ps2.deadZone, 0.3f) << "the PS2 map reads with zero-on-miss off";
    EXPECT_EQ(ps2.vibrationStrength, 0.5f);
    EXPECT_EQ(ps2.gearUpButton, -1);
    EXPECT_TRUE(ps2.useAnalogSteer);
    // The switch is static and shared by all property lists. Left off, it would also change the
    // Xbox read that follows on the same node.
    EXPECT_TRUE(enPropertyList::zeroOnMiss()) << "and turns the switch back on";

    ControllerMapXbox xbox;
    xbox.readFields(node.get());
    EXPECT_EQ(xbox.deadZone, 0.0f);
    EXPECT_EQ(xbox.gearUpButton, 0);
    EXPECT_FALSE(xbox.useAnalogSteer);
}

TEST(ControllerMaps, PropertyOrderOfTheTwoPadMaps) {
    ControllerMapXbox xbox;
    std::unique_ptr<enXmlNode> x(xbox.writeFields());
    const std::vector<std::string> xboxNames = {
        "useAnalogSteer", "useAnalogBrake", "useAnalogAccel", "useDirectionGear", "useLeftHandedAxes", "useSameAxes",
        "gearUpButton", "gearDownButton", "resetButton", "rearViewButton", "accelButton", "brakeButton",
        "handBrakeButton", "reverseButton", "changeView", "enterExitVehicle", "deadZone", "vibrationStrength"};
    EXPECT_EQ(propertyNames(x.get()), xboxNames);
    const enXmlNode* last = x->firstChildNode();
    while (last->nextSiblingNode()) last = last->nextSiblingNode();
    EXPECT_STREQ(last->findAttribute(enName("T")), "FL");
    EXPECT_STREQ(last->findAttribute(enName("V")), "1.00000");

    ControllerMapPS2 ps2;
    std::unique_ptr<enXmlNode> p(ps2.writeFields());
    std::vector<std::string> ps2Names = xboxNames;
    // Erasing index 5 moves the later names down by one, so "enterExitVehicle", at 15 in the Xbox
    // list, is the entry replaced at 14 below.
    ps2Names.erase(ps2Names.begin() + 5);  // no "useSameAxes"
    ps2Names[14] = "exitVehicleButton";
    EXPECT_EQ(propertyNames(p.get()), ps2Names);

    ControllerMap plain;
    plain.values[3] = 7;
    // The plain map has no property form and gives no node; its values travel by clone() instead,
    // as the next lines check.
    EXPECT_EQ(plain.writeFields(), nullptr);
    std::unique_ptr<enXmlData> copy(plain.clone());
    EXPECT_EQ(static_cast<ControllerMap*>(copy.get())->values[3], 7);
}

TEST(ControllerMaps, AllFourRecordsAreEngineRecords) {
    // The registry is shared by the whole process. It is emptied first so that a prototype found
    // below can only come from registerEngineXmlData(), and again at the end so that later tests
    // do not meet these entries.
    enXmlDataRegistry::instance().clear();
    registerEngineXmlData();
    for (const char* name : {"ControllerCarParams", "ControllerMap", "ControllerMapPS2", "ControllerMapXbox"}) {
        enXmlData* prototype = enXmlDataRegistry::instance().findPrototype(enName(name));
        ASSERT_NE(prototype, nullptr) << name;
        std::unique_ptr<enXmlData> made(prototype->create());
        EXPECT_EQ(made->typeName, enName(name));
    }
    enXmlDataRegistry::instance().clear();
}
