// The car's lamp switches (brake, reverse, police) on the switch nodes of its model, and the paint sets race
// set-up gives a car through its two broker keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enTextureLookup.h"
#include "game/control/gaCarControls.h"
#include "game/world/gaColourModifierAI.h"
#include "game/world/gaSFXBrakeLights.h"
#include "game/world/gaSFXCopLights.h"
#include "game/world/gaSFXReverseLights.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/carEffectsScene.h"

namespace {
// The switch nodes of every model: the named nodes with their number of states.
struct Switches : enModelSwitchInterface {
    // The same table is returned for every model index, so the nodes a test adds apply to
    // whichever model the car has.
    enModelSwitchTable table;
    const enModelSwitchTable* modelSwitches(int32_t) override { return &table; }
    void add(const char* name, int32_t states) { table.entries.push_back({enName(name), 0, states}); }
};

// One car whose model has the switch nodes the test adds. Nodes must be added before a lamp
// behaviour is attached, because the behaviour looks them up when it starts and does not search
// again in its updates.
struct LampScene {
    sfTest::CarEffectsScene scene;
    Switches switches;
    enEgg* car = nullptr;
    LampScene() {
        enGraphicsHooks::instance().switches = &switches;
        car = scene.addCar(0);
        car->part3d()->setModel(enResourceRef::fromPath("vehicles/samplecar/samplecar"));
    }
    // The hooks point at this object's own switches member, so they are reset before it goes away.
    ~LampScene() { enGraphicsHooks::instance().resetToDefaults(); }
    // States count from 1, so 0 is free to mean that the node was not found.
    int32_t state(const char* node) {
        en3dSwitch* s = car->part3d()->findSwitch(enName(node));
        return s ? s->state : 0;
    }
};
}  // namespace

// State 1 is dark and 2 is lit. The brake is a byte, so the limit falls between 25 (25/255 is
// about 0.098) and 26 (about 0.102). The last row goes back to 10 after full brake, to show that
// the lamp is switched off again.
TEST(gaSFXBrakeLights, TheLampLightsAboveATenthOfFullBrake) {
    LampScene s;
    s.switches.add("blight", 2);
    gaCarControls& controls = s.scene.controls(0);
    auto* lights = new gaSFXBrakeLights();
    s.car->setBehaviour(1, lights);
    const struct {
        uint8_t brake;
        int32_t state;
    } cases[] = {{0, 1}, {25, 1}, {26, 2}, {255, 2}, {10, 1}};
    for (const auto& c : cases) {
        controls.brake = c.brake;
        lights->update(s.car);
        EXPECT_EQ(s.state("blight"), c.state) << int(c.brake);
    }
}

// The model has only the reverse lamp's node. The behaviour must come through its update without a
// lamp, and must not touch a node that belongs to another effect.
TEST(gaSFXBrakeLights, AModelWithoutTheNodeLeavesTheBehaviourIdleAndReadsNothing) {
    LampScene s;
    s.switches.add("rlight", 2);
    auto* lights = new gaSFXBrakeLights();
    s.car->setBehaviour(1, lights);
    EXPECT_FALSE(lights->lamp.found());
    EXPECT_TRUE(lights->controllerKey.isNull()) << "the controller key is never interned";
    lights->update(s.car);
    EXPECT_EQ(s.state("rlight"), 1);
}

// Gear 0 is reverse and lights the lamp; the forward gears darken it. The final 0 checks that the
// lamp can be lit again after a forward gear.
TEST(gaSFXReverseLights, OnlyReverseLightsTheLampAndAOneStateNodeIsNeverLit) {
    LampScene s;
    s.switches.add("rlight", 2);
    auto* lights = new gaSFXReverseLights();
    s.car->setBehaviour(1, lights);
    const struct {
        int32_t gear;
        int32_t state;
    } cases[] = {{0, 2}, {1, 1}, {2, 1}, {6, 1}, {0, 2}};
    for (const auto& c : cases) {
        s.scene.record(0).block.gear = c.gear;
        lights->update(s.car);
        EXPECT_EQ(s.state("rlight"), c.state) << "gear " << c.gear;
    }

    // This scene takes over the switch hook from the first one, so the first scene's car must not
    // be used from here on.
    LampScene one;
    one.switches.add("rlight", 1);
    auto* single = new gaSFXReverseLights();
    one.car->setBehaviour(1, single);
    one.scene.record(0).block.gear = 0;
    single->update(one.car);
    EXPECT_EQ(one.state("rlight"), 1) << "a lamp of one state stays in state 1";
}

// Nothing changes until six updates have passed; then one lamp goes to state 2 and the other to 1,
// and they swap at each further sixth update.
TEST(gaSFXCopLights, RedAndBlueSwapOnEverySixthUpdate) {
    LampScene s;
    s.switches.add("rcoplight", 2);
    s.switches.add("bcoplight", 2);
    auto* lights = new gaSFXCopLights();
    s.car->setBehaviour(1, lights);
    std::vector<std::string> seen;
    for (int update = 1; update <= 18; ++update) {
        lights->update(s.car);
        // Each entry is the red lamp's state followed by the blue one's, so "12" means red dark
        // and blue lit.
        if (update % 6 == 0) seen.push_back(std::to_string(s.state("rcoplight")) + std::to_string(s.state("bcoplight")));
        if (update == 5) {
            EXPECT_EQ(s.state("bcoplight"), 1) << "nothing changes before the sixth update";
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "21", "12"})) << "blue, then red, then blue";

    LampScene redOnly;
    redOnly.switches.add("rcoplight", 2);
    auto* half = new gaSFXCopLights();
    redOnly.car->setBehaviour(1, half);
    // Twelve updates would be enough for two swaps. The counter staying at 0 shows that the update
    // stops before it counts when one node is missing.
    for (int update = 0; update < 12; ++update) half->update(redOnly.car);
    EXPECT_EQ(redOnly.state("rcoplight"), 1) << "both nodes are needed";
    EXPECT_EQ(half->counter, 0);
}

namespace {
// Keeps what is applied as text, so a set written as empty ("paint_red|") differs from one not
// written at all ("-").
struct Paint : enModelNamedObject {
    enXmlNode properties{enName("carpaint")};
    std::vector<std::string> changes;  // "first|second", "-" for a property left out
    enXmlNode* propertyNode() override { return &properties; }
    void applyProperties(const enXmlNode& node) override {
        enPropertyList list(const_cast<enXmlNode*>(&node));
        enString a, b;
        const bool hasA = list.readString("carpaintset", a), hasB = list.readString("carpaintset2", b);
        changes.push_back(std::string(hasA ? a.c_str() : "-") + "|" + (hasB ? b.c_str() : "-"));
    }
};
struct Draw : enGraphicsInterface {
    Paint* paint = nullptr;
    void* findModelNamedObject(en3d* part, enName name) override { return part && name == enName("carpaint") ? paint : nullptr; }
};
// Records the order in which maps are asked for. Returning null is enough, since the test looks
// only at the names.
struct Preloads : enTextureLookup {
    std::vector<std::string> names;
    enDrawTexture* heldTexture(const enResourceRef& ref) override {
        names.push_back(ref.getName() ? ref.getName() : "");
        return nullptr;
    }
};
}  // namespace

// Both keys must exist, or nothing is applied or preloaded. Whether the sets are written hinges on
// the block's carpaintset alone: when it is held, both are written even if carpaintset2 is not,
// and when only carpaintset2 is held, a node with neither is applied ("-|-"). A second set that is
// empty or "Null" is still written, but no map is preloaded for it.
TEST(gaColourModifierAI, TheTwoKeysPaintTheBlockAndTheirMapsArePreloaded) {
    const struct {
        const char* what;
        const char* first;   // null: the key is missing
        const char* second;  // null: the key is missing
        bool blockFirst, blockSecond, hasBlock;
        const char* change;  // null: nothing applied
        std::vector<std::string> preloaded;
    } cases[] = {
        {"both keys", "paint_red", "paint_white", true, true, true, "paint_red|paint_white",
         {"envmaps/carpaint/paint_red", "envmaps/carpaint/paint_white"}},
        {"second set Null", "paint_red", "Null", true, true, true, "paint_red|Null", {"envmaps/carpaint/paint_red"}},
        {"second set empty", "paint_red", "", true, false, true, "paint_red|", {"envmaps/carpaint/paint_red"}},
        {"only the second in the block", "paint_red", "paint_white", false, true, true, "-|-",
         {"envmaps/carpaint/paint_red", "envmaps/carpaint/paint_white"}},
        {"first key only", "paint_red", nullptr, true, true, true, nullptr, {}},
        {"block holds neither", "paint_red", "paint_white", false, false, true, nullptr, {}},
        {"no carpaint block", "paint_red", "paint_white", true, true, false, nullptr, {}},
    };
    Draw draw;
    Preloads preloads;
    enGraphicsHooks::instance().draw = &draw;
    enResourceServices::instance().setTextures(&preloads);
    for (const auto& c : cases) {
        // Keys from the row before would otherwise survive: "first key only" would find an old
        // second key and be painted.
        enBroker::instance().clear();
        preloads.names.clear();
        Paint paint;
        enPropertyList held(&paint.properties);
        if (c.blockFirst) held.writeText("carpaintset", "factory");
        if (c.blockSecond) held.writeText("carpaintset2", "factory");
        draw.paint = c.hasBlock ? &paint : nullptr;
        if (c.first) enBroker::instance().setString(enName("CarPaintSet/Car2"), c.first);
        if (c.second) enBroker::instance().setString(enName("CarPaintSet2/Car2"), c.second);
        enEgg* egg = new enEgg();
        // The broker keys end in the entity's name, so the name has to be set before the behaviour
        // is attached; all the painting happens on attaching, with no update.
        egg->setName(enName("Car2"));
        egg->setBehaviour(0, new gaColourModifierAI());
        // The flag is set in each case, even when no paint was applied, so it can't be read as
        // proof that the car's paint changed.
        EXPECT_TRUE(egg->flags & gaColourModifierAI::kPaintedFlag) << c.what;
        if (c.change) EXPECT_EQ(paint.changes, std::vector<std::string>{c.change}) << c.what;
        else EXPECT_TRUE(paint.changes.empty()) << c.what;
        std::vector<std::string> expected;
        // The expected paths go through the same reference type as the real ones, so both sides
        // are compared in the form that type stores. The order counts as well: first set, then
        // second.
        for (const std::string& n : c.preloaded) expected.push_back(enResourceRef::fromPath(n.c_str()).getName());
        EXPECT_EQ(preloads.names, expected) << c.what;
    }
    // The texture lookup and the draw object are locals, so both shared services must drop them
    // before the test ends.
    enResourceServices::instance().setTextures(nullptr);
    enGraphicsHooks::instance().resetToDefaults();
    enEggManager::instance().clear();
    enBroker::instance().clear();
}
