// The race launch's preparation of each car slot: the slot's vehicle description from its car's descriptor,
// the wheel model, torque evened between players and computer cars, bought upgrades and the gearbox, stored
// under "Vehicles/Car<slot>" for the vehicle code.
#pragma once
#include <cstdint>

struct gaVehicleParams;

class gaRaceCarSetup {
public:
    static constexpr int kUpgradeTables = 7;

    /// Made on first use, with no torque set up yet.
    static gaRaceCarSetup& instance();

    /// Prepares the slot's car; players' cars must come first, since computer cars are held to the highest
    /// player's torque. A slot outside 0..15 is refused (false).
    bool setupCar(int32_t slot, bool applyUpgrades, bool player);
    /// Applies the bought upgrade levels of an upgradeable car: its name after the class folder's three
    /// characters, case ignored. Any other name (and one under three characters) gets none.
    void applyUpgrades(const char* carName, gaVehicleParams& params, int32_t slot);

    /// The highest PeakTorque of a player's car set up so far.
    float playerTorque() const { return m_playerTorque; }
    void resetPlayerTorque() { m_playerTorque = 0.0f; }

private:
    gaRaceCarSetup() = default;
    float m_playerTorque = 0.0f;
};
