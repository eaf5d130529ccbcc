// Race launch presets: the attract-mode race, the return screens of two launch kinds, and the choice of
// computer opponents for race slots.
#pragma once
#include <cstdint>

class gaRaceDefaultsHelper {
public:
    static constexpr int32_t kMaxAttractCars = 4;

    /// Made on first use; it keeps no state.
    static gaRaceDefaultsHelper& instance();

    /// A race of computer cars only, one lap, on "Race/truck-stop_cf1", with "Race/AttractMode" true.
    void setupAttractRace();
    /// Fills slots first .. first + count - 1 with computer opponents: a car from a bag of the front-end
    /// cars (or always car 0's car when onlyCurrentCar), a driver from a bag of the drivers other than
    /// player 0's, and an opponent paint colour. A bag refills when it is empty.
    void chooseOpponents(int32_t first, int32_t count, bool onlyCurrentCar);
    /// Fills slots first .. first + count - 1 with police cars; no police car exists yet, so it fills none.
    void setupPoliceCars(int32_t first, int32_t count);

private:
    gaRaceDefaultsHelper() = default;
};

/// Return screens of the first launch kind: quit 56, race complete 9, replay 17.
void setLaunchReturnScreensA();
/// Return screens of the second launch kind: "Race/FinishingType" 1; quit 7, race complete 9, replay 17.
void setLaunchReturnScreensB();
