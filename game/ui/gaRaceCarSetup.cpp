// gaRaceCarSetup: the seven upgrade tables as data, and the slot preparation in its order.
#include "game/ui/gaRaceCarSetup.h"

#include "engine/core/enString.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// Builds one car slot's vehicle parameters and stores them for the race. setupCar lays the car's
// descriptor over the defaults, evens the torque, sets the wheel model and gear count, applies the
// bought upgrades and the gearbox choice, and stores the result last. Upgrades are rows of data:
// applyUpgrades picks the car's table and apply carries out each row up to the bought level. The
// steps build on each other, so their order matters, and the highest player torque is carried from
// one call to the next.
constexpr int kNetworkMode = 10;
constexpr int kAttractMode = 12;
constexpr int kNetworkClearedValues = 5;  // of the upgrade block, which the descriptor does not carry
constexpr int kClassFolderLength = 3;     // "C1/" before the car's own name
constexpr int kSixthGear = 5;

// The two cars that race with five gears until an upgrade gives them a sixth.
const char* const kFiveGearCars[] = {"Roadhog", "Sidewinder"};
// The upgrade table of each upgradeable car, in the front end's upgrade order.
constexpr int kTableOfCar[gaFrontendData::kUpgradeCarCount] = {1, 1, 2, 3, 4, 5, 6, 7};

// What a step can change. Most entries stand for one number in the parameters; the three ending in
// 6 are the sixth entry of a gear list, Brakes is two torques at once, and Wheels changes the race
// data instead of the parameters.
enum class Field {
    PeakTorque, Gears, GearRatio6, ChangeUpRevs6, ChangeDownRevs6, GearRatioDiff, EngineInertia, EngineDamping,
    ClutchSwitchTime, TotalMass, COGOffsetY, Brakes, TyreEra, TyreNo, FrontSpringRate, RearSpringRate,
    FrontRollStiffness, RearRollStiffness, Wheels,
};
enum class Op { Set, Add };
// One row of an upgrade. A level usually takes several rows, and they run in the order they are
// listed, so a Set placed after an Add on the same field would discard the Add.
struct Step {
    int table, level;
    Field field;
    Op op;
    float value;
};
constexpr Op S = Op::Set, A = Op::Add;
using F = Field;
// Levels in order within each table; Brakes changes both brake torques.
constexpr Step kSteps[] = {
    {1, 1, F::ClutchSwitchTime, S, 4}, {1, 1, F::FrontSpringRate, A, 2450}, {1, 1, F::RearSpringRate, A, 1350},
    {1, 1, F::Brakes, A, 200},
    {1, 2, F::Gears, S, 6}, {1, 2, F::GearRatio6, S, 0.85f}, {1, 2, F::ChangeUpRevs6, S, 98},
    {1, 2, F::ChangeDownRevs6, S, 55}, {1, 2, F::FrontRollStiffness, A, 3000}, {1, 2, F::RearRollStiffness, A, -6000},
    {1, 2, F::TotalMass, A, -60}, {1, 2, F::Wheels, S, 0},
    {1, 3, F::TyreEra, S, 3}, {1, 3, F::TyreNo, S, 1}, {1, 3, F::PeakTorque, A, 40}, {1, 3, F::COGOffsetY, A, -0.025f},
    {1, 3, F::GearRatioDiff, A, -0.5f},

    {2, 1, F::GearRatioDiff, S, 3.7f}, {2, 1, F::EngineDamping, A, -0.1f}, {2, 1, F::FrontSpringRate, A, 3650},
    {2, 1, F::RearSpringRate, A, 2000}, {2, 1, F::Brakes, A, 300},
    {2, 2, F::PeakTorque, A, 44}, {2, 2, F::FrontRollStiffness, A, 4000}, {2, 2, F::RearRollStiffness, A, 4000},
    {2, 3, F::TyreEra, S, 5}, {2, 3, F::TyreNo, S, 0}, {2, 3, F::TotalMass, A, -60},
    {2, 3, F::FrontRollStiffness, A, 3650}, {2, 3, F::RearRollStiffness, A, 2000},

    {3, 1, F::ClutchSwitchTime, S, 4}, {3, 1, F::FrontSpringRate, A, 4400}, {3, 1, F::RearSpringRate, A, 2420},
    {3, 1, F::Brakes, A, 300},
    {3, 2, F::PeakTorque, A, 20}, {3, 2, F::FrontRollStiffness, A, 4000}, {3, 2, F::RearRollStiffness, A, 4000},
    {3, 2, F::TotalMass, A, -60}, {3, 2, F::Wheels, S, 0},
    {3, 3, F::EngineInertia, S, 0.2f}, {3, 3, F::TyreEra, S, 5}, {3, 3, F::TyreNo, S, 1},
    {3, 3, F::FrontSpringRate, A, 4400}, {3, 3, F::RearSpringRate, A, 2420},
    {3, 4, F::PeakTorque, A, 30}, {3, 4, F::COGOffsetY, A, -0.025f}, {3, 4, F::GearRatioDiff, A, -0.5f},

    {4, 1, F::PeakTorque, A, 20}, {4, 1, F::FrontSpringRate, A, 5375}, {4, 1, F::RearSpringRate, A, 2950},
    {4, 1, F::Brakes, A, 300},
    {4, 2, F::COGOffsetY, A, -0.025f}, {4, 2, F::TotalMass, A, -120}, {4, 2, F::Wheels, S, 0},
    {4, 3, F::PeakTorque, A, 30}, {4, 3, F::FrontRollStiffness, A, 4000}, {4, 3, F::RearRollStiffness, A, 4000},
    {4, 4, F::ClutchSwitchTime, S, 4}, {4, 4, F::FrontSpringRate, A, 5375}, {4, 4, F::RearSpringRate, A, 2950},
    {4, 5, F::EngineInertia, A, -0.05f}, {4, 5, F::FrontRollStiffness, A, 4000}, {4, 5, F::RearRollStiffness, A, 4000},
    {4, 6, F::PeakTorque, A, 70},

    {5, 1, F::GearRatioDiff, S, 2.7f}, {5, 1, F::FrontSpringRate, A, 6710}, {5, 1, F::RearSpringRate, A, 3685},
    {5, 1, F::Brakes, A, 300},
    {5, 2, F::FrontRollStiffness, A, 5000}, {5, 2, F::RearRollStiffness, A, 5750}, {5, 2, F::TotalMass, A, -100},
    {5, 2, F::Wheels, S, 0},
    {5, 3, F::TyreEra, S, 5}, {5, 3, F::TyreNo, S, 0}, {5, 3, F::PeakTorque, A, 49}, {5, 3, F::COGOffsetY, A, -0.025f},

    {6, 1, F::GearRatioDiff, S, 2.33f}, {6, 1, F::FrontSpringRate, A, 5375}, {6, 1, F::RearSpringRate, A, 2950},
    {6, 1, F::Brakes, A, 300},
    {6, 2, F::FrontRollStiffness, A, 5000}, {6, 2, F::RearRollStiffness, A, 5000}, {6, 2, F::TotalMass, A, -100},
    {6, 2, F::Wheels, S, 0},
    {6, 3, F::TyreEra, S, 5}, {6, 3, F::TyreNo, S, 1}, {6, 3, F::TotalMass, A, -40}, {6, 3, F::PeakTorque, A, 50},
    {6, 3, F::COGOffsetY, A, -0.025f},

    {7, 1, F::GearRatioDiff, S, 2.0f}, {7, 1, F::FrontSpringRate, A, 5375}, {7, 1, F::RearSpringRate, A, 2950},
    {7, 1, F::Brakes, A, 300},
    {7, 2, F::FrontRollStiffness, A, 5000}, {7, 2, F::RearRollStiffness, A, 5000}, {7, 2, F::TotalMass, A, -100},
    {7, 2, F::Wheels, S, 0},
    {7, 3, F::TyreEra, S, 5}, {7, 3, F::TyreNo, S, 1}, {7, 3, F::PeakTorque, A, 49}, {7, 3, F::COGOffsetY, A, -0.025f},
};

void change(float& target, Op op, float v) { target = op == Op::Set ? v : target + v; }
// The step's value is cut to a whole number before it is set or added, so a fraction in a row for
// an integer field would be lost.
void changeInt(int32_t& target, Op op, float v) { target = op == Op::Set ? int32_t(v) : target + int32_t(v); }

/// The gear lists always have Gears entries; new entries repeat the last one until a step writes them.
void setGears(gaEngineParams& e, int32_t gears) {
    // The count is held between 1 and kMaxListEntries, so the lists keep at least one gear and do
    // not grow past the limit.
    if (gears < 1) gears = 1;
    if (gears > gaVehicleParams::kMaxListEntries) gears = gaVehicleParams::kMaxListEntries;
    for (std::vector<float>* list : {&e.GearRatio, &e.ChangeUpRevs, &e.ChangeDownRevs})
        list->resize(size_t(gears), list->empty() ? 0.0f : list->back());
    // Gears is written together with the resized lists, from the same bounded count, so that an
    // index below Gears is valid in all three.
    e.Gears = gears;
}
void setSixth(std::vector<float>& list, float v) {
    // A list of five or fewer entries is left alone, so the Gears step has to come before the
    // sixth-gear steps. In table 1, level 2, Gears 6 first grows five ratios to six by repeating
    // the fifth, and GearRatio6 then overwrites that copy with 0.85.
    if (list.size() > size_t(kSixthGear)) list[kSixthGear] = v;
}

// Carries out one step. The slot matters to Wheels alone, whose value in the table is not read;
// Gears and the sixth-gear fields ignore the operation and simply write.
void apply(const Step& s, gaVehicleParams& p, int32_t slot) {
    gaEngineParams& e = p.engine;
    switch (s.field) {
    case F::PeakTorque: change(e.PeakTorque, s.op, s.value); break;
    case F::Gears: setGears(e, int32_t(s.value)); break;
    case F::GearRatio6: setSixth(e.GearRatio, s.value); break;
    case F::ChangeUpRevs6: setSixth(e.ChangeUpRevs, s.value); break;
    case F::ChangeDownRevs6: setSixth(e.ChangeDownRevs, s.value); break;
    case F::GearRatioDiff: change(e.GearRatioDiff, s.op, s.value); break;
    case F::EngineInertia: change(e.EngineInertia, s.op, s.value); break;
    case F::EngineDamping: change(e.EngineDamping, s.op, s.value); break;
    case F::ClutchSwitchTime: changeInt(e.ClutchSwitchTime, s.op, s.value); break;
    case F::TotalMass: change(p.TotalMass, s.op, s.value); break;
    case F::COGOffsetY: change(p.COGOffsetY, s.op, s.value); break;
    case F::Brakes:
        change(p.BrakeTorqueFront, s.op, s.value);
        change(p.BrakeTorqueRear, s.op, s.value);
        break;
    case F::TyreEra: changeInt(p.TyreEra, s.op, s.value); break;
    case F::TyreNo: changeInt(p.TyreNo, s.op, s.value); break;
    case F::FrontSpringRate: change(p.frontAxle.SpringRate, s.op, s.value); break;
    case F::RearSpringRate: change(p.rearAxle.SpringRate, s.op, s.value); break;
    case F::FrontRollStiffness: change(p.frontAxle.RollStiffness, s.op, s.value); break;
    case F::RearRollStiffness: change(p.rearAxle.RollStiffness, s.op, s.value); break;
    case F::Wheels: {
        // The suffix is added to whatever wheel type the slot holds, so the plain type must be
        // stored beforehand, and a second run without storing it again would append the suffix
        // twice.
        gaRaceData& race = gaRaceData::instance();
        enString wheel;
        race.getWheelType(slot, wheel);
        wheel.append("/CustomWheel");
        race.setWheelType(slot, wheel);
        break;
    }
    }
}

/// The car's own name, after its class folder; null when the name is too short to have one.
const char* ownName(const char* carName) {
    if (!carName) return nullptr;
    // Each character is tested before it is skipped, so a short name is not read past its end.
    // "C1" gives null, "C1/" gives an empty name and "C1/Roadhog" gives "Roadhog".
    for (int i = 0; i < kClassFolderLength; ++i)
        if (!carName[i]) return nullptr;
    return carName + kClassFolderLength;
}

bool isFiveGearCar(const char* carName) {
    const char* own = ownName(carName);
    if (!own) return false;
    for (const char* name : kFiveGearCars)
        if (enTextEqualsNoCase(own, name)) return true;
    return false;
}
}  // namespace

gaRaceCarSetup& gaRaceCarSetup::instance() {
    static gaRaceCarSetup setup;
    return setup;
}

void gaRaceCarSetup::applyUpgrades(const char* carName, gaVehicleParams& params, int32_t slot) {
    const char* own = ownName(carName);
    // An empty own name is turned away here too, so "C1/" gets no upgrades.
    if (!own || !*own) return;
    const gaFrontendData& fe = gaFrontendData::instance();
    for (int car = 0; car < gaFrontendData::kUpgradeCarCount; ++car) {
        if (!enTextEqualsNoCase(own, gaFrontendData::upgradeCarName(car))) continue;
        const int table = kTableOfCar[car];
        const int level = fe.getUpgradeLevel(car);
        // Levels add up: a car at level 3 gets the steps of levels 1, 2 and 3, and level 0 gets
        // none. In table 4, PeakTorque gains 20 at level 1 and 30 more at level 3, so level 3
        // stands at +50 and level 6, with another 70, at +120.
        for (const Step& s : kSteps)
            if (s.table == table && s.level <= level) apply(s, params, slot);
        return;
    }
}

bool gaRaceCarSetup::setupCar(int32_t slot, bool applyUpgradesFlag, bool player) {
    if (slot < 0 || slot >= gaRaceData::kMaxCars) return false;
    gaRaceData& race = gaRaceData::instance();
    const gaFrontendData& fe = gaFrontendData::instance();
    enString carName;
    race.getCarName(slot, carName);
    bool upgrades = applyUpgradesFlag;
    // Traffic cars take the last slots. With 9 cars in total and 5 of them traffic, slots 4 to 8
    // lose their upgrades.
    if (race.getUsingTraffic() && slot >= race.getTotalNumCars() - race.getNumTrafficCars()) upgrades = false;

    // The defaults must come first: this assignment replaces the whole structure and would wipe
    // out a descriptor applied earlier.
    gaVehicleParams params = gaVehicleParams::makeDefault(carName.c_str());
    applyVehicleDescriptorByName(carName.c_str(), params);

    const int mode = fe.getMode();
    // Attract mode is left out because its race has no players: with no player torque recorded the
    // ceiling is 0, and each computer car would be cut to no torque.
    if (mode != kAttractMode) {
        float& torque = params.engine.PeakTorque;
        if (player) {
            // Players raise the ceiling and computer cars are cut down to it, not lifted. After
            // players with 400 and 450, a computer car with 500 gets 450 and one with 420 keeps
            // 420. This runs before the upgrades, so bought torque does not raise the ceiling. The
            // ceiling stays until resetPlayerTorque.
            if (torque > m_playerTorque) m_playerTorque = torque;
        } else if (torque > m_playerTorque) {
            torque = m_playerTorque;
        }
    }
    // Storing the plain wheel type on each setup gives the Wheels upgrade a fresh text to extend,
    // so this has to stay ahead of applyUpgrades.
    race.setWheelType(slot, vehicleKeyByName(carName.c_str()));
    // The cut to five gears also has to precede the upgrades; done afterwards it would take a
    // bought sixth gear away again.
    if (isFiveGearCar(carName.c_str())) setGears(params.engine, 5);

    const bool network = mode == kNetworkMode;
    if (network) {
        // A network race gets no bought upgrades: the first five values of the block are zeroed
        // and applyUpgrades is skipped.
        for (int i = 0; i < kNetworkClearedValues; ++i) params.upgrades[i] = 0.0f;
    } else if (upgrades && player) {
        applyUpgrades(carName.c_str(), params, slot);
    }
    // Gearbox choice 0 means automatic. In a network race the choice is read from entry 0 whatever
    // the slot, otherwise from the slot's own entry; computer cars keep the value their parameters
    // already have.
    if (player) params.engine.AutoGears = fe.getGearbox(network ? 0 : slot) == 0;
    race.setCarAutoGears(slot, false);
    // Stored last, since params is a local copy and changes made after this call would not reach
    // the stored description.
    storeCarVehicleDescriptor(slot, params);
    return true;
}
