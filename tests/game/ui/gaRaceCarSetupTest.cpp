// The race car setup: upgrade tables by level, torque evened between players and computer cars, the wheel
// model, gears and gearbox, and what is stored for the vehicle code under "Vehicles/Car<slot>".
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaRaceCarSetup.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// Puts car descriptors, upgrade levels, gearbox choices and game modes into the broker and the
// race data, runs the car setup and compares the resulting vehicle parameters. Some tests call
// applyUpgrades on a parameter block directly. The others go through setupCar, which finds the
// descriptor by the car name of the slot and stores the result under the slot, where it is read
// back. The setup object keeps the player's torque from one call to the next, so the order of
// setupCar calls matters and each test starts by resetting it.
enBroker& broker() { return enBroker::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }

// The level is kept under the bare car name, as in "Upgrades/Roadhog/UpgradeLevel", while the
// setup itself is given the name with its class folder, "C1/Roadhog".
void setLevel(const char* car, int level) { broker().setInt(enName((std::string("Upgrades/") + car + "/UpgradeLevel").c_str()), level); }

/// A car's descriptor under "Vehicles/<name>" with its own torque.
void addCar(const char* name, float torque) {
    // Apart from the torque this is the plain default block, so other differences found after a
    // setup come from the setup itself.
    gaVehicleParams p = gaVehicleParams::makeDefault(name);
    p.engine.PeakTorque = torque;
    storeVehicleDescriptorByName(name, p);
}
gaVehicleParams stored(int slot) {
    gaVehicleParams p = gaVehicleParams::makeDefault("x");
    // A slot with nothing stored fails the calling test here, but the test goes on with the block
    // that is returned.
    EXPECT_TRUE(applyCarVehicleDescriptor(slot, p));
    return p;
}
std::string wheel(int slot) {
    enString w;
    race().getWheelType(slot, w);
    return w.c_str();
}

class gaRaceCarSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        broker().clear();
        broker().setInt(enName("Settings/Handling"), 1);  // the plain descriptor keys
        // The torque lives in the singleton, not in the broker, so clearing the broker doesn't
        // remove it. Left in place, it would hold back the computer cars of the next test or row.
        gaRaceCarSetup::instance().resetPlayerTorque();
    }
    void TearDown() override { broker().clear(); }
};
}  // namespace

TEST_F(gaRaceCarSetupTest, UpgradeLevelsApplyTheirStepsInOrder) {
    const gaVehicleParams base = gaVehicleParams::makeDefault("C1/Roadhog");
    const struct {
        const char* what;
        const char* name;
        int level;
        bool changed;
    } rows[] = {
        {"level 0 changes nothing", "C1/Roadhog", 0, false},
        {"level 2 of table 1", "C1/Roadhog", 2, true},
        {"the name compares without case", "c1/ROADHOG", 2, true},
        {"another car gets none", "C1/Bull", 2, false},
        {"a name under three characters gets none", "Ro", 2, false},
        {"the class folder is not part of the name", "Roadhog", 2, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        setLevel("Roadhog", r.level);
        // applyUpgrades is called without setupCar here, so the slot needs a wheel path by hand.
        // Level 2 extends that path with "/CustomWheel".
        race().setWheelType(3, enString("Vehicles/C1/Roadhog"));
        gaVehicleParams p = base;
        gaRaceCarSetup::instance().applyUpgrades(r.name, p, 3);
        // For the rows without upgrades, one value each from the clutch, springs, gears and wheels
        // stands for the whole block.
        if (!r.changed) {
            EXPECT_EQ(p.engine.ClutchSwitchTime, base.engine.ClutchSwitchTime);
            EXPECT_EQ(p.frontAxle.SpringRate, base.frontAxle.SpringRate);
            EXPECT_EQ(p.engine.Gears, base.engine.Gears);
            EXPECT_EQ(wheel(3), "Vehicles/C1/Roadhog");
            continue;
        }
        // Level 1 and level 2; not level 3's tyres and torque.
        EXPECT_EQ(p.engine.ClutchSwitchTime, 4);
        EXPECT_FLOAT_EQ(p.frontAxle.SpringRate, base.frontAxle.SpringRate + 2450);
        EXPECT_FLOAT_EQ(p.rearAxle.SpringRate, base.rearAxle.SpringRate + 1350);
        EXPECT_FLOAT_EQ(p.BrakeTorqueFront, base.BrakeTorqueFront + 200);
        EXPECT_FLOAT_EQ(p.BrakeTorqueRear, base.BrakeTorqueRear + 200);
        // The sixth gear needs an entry in all three lists as well as the higher gear count. These
        // checks stop the test before index 5 is read from a list that is too short.
        ASSERT_EQ(p.engine.Gears, 6);
        ASSERT_EQ(p.engine.GearRatio.size(), 6u);
        ASSERT_EQ(p.engine.ChangeUpRevs.size(), 6u);
        ASSERT_EQ(p.engine.ChangeDownRevs.size(), 6u);
        EXPECT_FLOAT_EQ(p.engine.GearRatio[5], 0.85f);
        EXPECT_FLOAT_EQ(p.engine.ChangeUpRevs[5], 98);
        EXPECT_FLOAT_EQ(p.engine.ChangeDownRevs[5], 55);
        EXPECT_FLOAT_EQ(p.frontAxle.RollStiffness, base.frontAxle.RollStiffness + 3000);
        EXPECT_FLOAT_EQ(p.rearAxle.RollStiffness, base.rearAxle.RollStiffness - 6000);
        EXPECT_FLOAT_EQ(p.TotalMass, base.TotalMass - 60);
        EXPECT_EQ(p.TyreEra, base.TyreEra);
        EXPECT_EQ(p.engine.PeakTorque, base.engine.PeakTorque);
        EXPECT_EQ(wheel(3), "Vehicles/C1/Roadhog/CustomWheel") << "the wheels change once";
    }
}

TEST_F(gaRaceCarSetupTest, TablesByCarAndTheirHighestLevels) {
    const gaVehicleParams base = gaVehicleParams::makeDefault("x");
    // Torque, mass and cog are the total change from the default block over all levels up to the
    // given one; the two tyre columns are final values.
    const struct {
        const char* name;
        int level;
        float torque, mass, cog;
        int tyreEra, tyreNo;
    } rows[] = {
        {"C2/Sidewinder", 3, 40, -60, -0.025f, 3, 1},   // table 1, like the first car
        {"C2/Dustdevil", 3, 44, -60, 0, 5, 0},          // table 2
        {"C3/Coyote", 4, 50, -60, -0.025f, 5, 1},       // table 3 to level 4
        {"C3/Ridgeback", 6, 120, -120, -0.025f, 5, 0},  // table 4 to level 6
        {"C4/Tumbleweed", 3, 49, -100, -0.025f, 5, 0},  // table 5
        {"C4/Sandpiper", 3, 50, -140, -0.025f, 5, 1},   // table 6
        {"C5/Longhorn", 9, 49, -100, -0.025f, 5, 1},    // table 7; levels past the table add nothing
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // Skips the class folder by pointer: "C2/Sidewinder" plus 3 is "Sidewinder". This works
        // because every name in the table starts with two characters and a slash.
        setLevel(r.name + 3, r.level);
        gaVehicleParams p = base;
        gaRaceCarSetup::instance().applyUpgrades(r.name, p, 0);
        EXPECT_FLOAT_EQ(p.engine.PeakTorque, base.engine.PeakTorque + r.torque);
        EXPECT_FLOAT_EQ(p.TotalMass, base.TotalMass + r.mass);
        EXPECT_FLOAT_EQ(p.COGOffsetY, base.COGOffsetY + r.cog);
        EXPECT_EQ(p.TyreEra, r.tyreEra);
        EXPECT_EQ(p.TyreNo, r.tyreNo);
    }
}

TEST_F(gaRaceCarSetupTest, ComputerCarsAreHeldToThePlayersTorqueOutsideAttractMode) {
    addCar("C1/Bull", 300);
    addCar("C2/Junior", 450);
    for (const int mode : {0, 12}) {
        SCOPED_TRACE(mode);
        SetUp();
        // SetUp has just cleared the broker, and the descriptors with it, so both cars are added
        // again for each mode.
        addCar("C1/Bull", 300);
        addCar("C2/Junior", 450);
        gaFrontendData::instance().setMode(mode);
        race().setCarName(0, enString("C1/Bull"));
        race().setCarName(1, enString("C2/Junior"));
        // The player's car goes first because its torque, 300, is the limit for the computer car
        // set up after it. That car is cut from 450 to 300, except in mode 12, where it keeps 450.
        ASSERT_TRUE(gaRaceCarSetup::instance().setupCar(0, true, true));
        ASSERT_TRUE(gaRaceCarSetup::instance().setupCar(1, true, false));
        EXPECT_FLOAT_EQ(stored(0).engine.PeakTorque, 300);
        EXPECT_FLOAT_EQ(stored(1).engine.PeakTorque, mode == 12 ? 450 : 300);
    }
}

TEST_F(gaRaceCarSetupTest, SlotKeysGearboxAndUpgradesOfAPlayersCar) {
    addCar("C1/Roadhog", 200);
    setLevel("Roadhog", 1);
    race().setCarName(0, enString("C1/Roadhog"));
    broker().setInt(enName("Settings/Gearbox1"), 1);  // manual
    // Set to the opposite of the expected result, so that the false read back below shows that the
    // setup wrote the key.
    broker().setBool(enName("Race/Car0/AutoGears"), true);
    ASSERT_TRUE(gaRaceCarSetup::instance().setupCar(0, true, true));
    const gaVehicleParams p = stored(0);
    EXPECT_EQ(p.engine.Gears, 5) << "a five-gear car";
    EXPECT_EQ(p.engine.ClutchSwitchTime, 4) << "level 1 applied";
    EXPECT_FALSE(p.engine.AutoGears) << "the opposite of the gearbox choice";
    // Level 1 leaves the wheels at the car's own path; the custom wheels come with level 2.
    EXPECT_EQ(wheel(0), "Vehicles/C1/Roadhog");
    EXPECT_FALSE(broker().getBool(enName("Race/Car0/AutoGears")));
    EXPECT_EQ(broker().value(enName("Vehicles/Car0")).scope(), 0);

    // The same car without the upgrade flag, as a computer car, and in a traffic slot.
    const struct {
        const char* what;
        int slot;
        bool upgrades, player, traffic;
    } rows[] = {
        {"upgrades not asked for", 1, false, true, false},
        {"a computer car", 2, true, false, false},
        {"a traffic slot", 3, true, true, true},
    };
    // There is no SetUp in this loop on purpose of the check: the descriptor and upgrade level 1
    // stay in the broker, so a row that wrongly applied upgrades would show a ClutchSwitchTime of
    // 4.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        race().setCarName(r.slot, enString("C1/Roadhog"));
        race().setUsingTraffic(r.traffic);
        // Four cars in all with one of them traffic makes the last slot, 3, the traffic slot. That
        // row asks for upgrades as a player's car and still gets none.
        race().setTotalNumCars(4);
        race().setNumTrafficCars(1);
        ASSERT_TRUE(gaRaceCarSetup::instance().setupCar(r.slot, r.upgrades, r.player));
        EXPECT_NE(stored(r.slot).engine.ClutchSwitchTime, 4);
    }
    // Slots run from 0 to 15, so both neighbours of the range are refused, and nothing is stored
    // for slot 16.
    EXPECT_FALSE(gaRaceCarSetup::instance().setupCar(16, true, true));
    EXPECT_FALSE(gaRaceCarSetup::instance().setupCar(-1, true, true));
    EXPECT_FALSE(broker().exists(enName("Vehicles/Car16")));
}

TEST_F(gaRaceCarSetupTest, PlayersGearboxByModeAndSlot) {
    // A choice of 0 is automatic and 1 is manual. Slot 0 reads Gearbox1 and slot 1 reads Gearbox2,
    // but in mode 10 slot 1 follows Gearbox1 too. In the last row both choices are manual and the
    // car still ends up automatic, which shows that the descriptor's own value was kept.
    const struct {
        const char* what;
        int mode, slot;
        bool player;
        int gearbox1, gearbox2;
        bool autoGears, upgraded;
    } rows[] = {
        {"player 1 automatic", 0, 0, true, 0, 1, true, true},
        {"player 2 takes its own choice", 0, 1, true, 0, 1, false, true},
        {"a network game takes slot 0's choice and no upgrades", 10, 1, true, 0, 1, true, false},
        {"a computer car keeps its descriptor's gearbox", 0, 1, false, 1, 1, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        addCar("C1/Roadhog", 200);  // the default block's automatic gearbox
        setLevel("Roadhog", 1);
        gaFrontendData::instance().setMode(r.mode);
        broker().setInt(enName("Settings/Gearbox1"), r.gearbox1);
        broker().setInt(enName("Settings/Gearbox2"), r.gearbox2);
        race().setCarName(r.slot, enString("C1/Roadhog"));
        ASSERT_TRUE(gaRaceCarSetup::instance().setupCar(r.slot, true, r.player));
        const gaVehicleParams p = stored(r.slot);
        EXPECT_EQ(p.engine.AutoGears, r.autoGears);
        // A ClutchSwitchTime of 4 is the mark that level 1 leaves, so it serves here as the test
        // for whether upgrades were applied.
        EXPECT_EQ(p.engine.ClutchSwitchTime == 4, r.upgraded);
    }
}
