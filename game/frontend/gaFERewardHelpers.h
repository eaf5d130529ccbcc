// What the reward and upgrade screens share: numbers put into built-in texts, the display texts of the race's
// track and of a car from their front-end records, the upgradeable car of car 0 and the showing of one of its
// upgrade levels.
#pragma once
#include <cstdint>
#include <string>

namespace gaFERewardHelpers {
/// The text with its first "0" replaced by the number; the text unchanged when it has none.
std::string insertNumber(const std::string& text, int32_t number);
/// Text (302, id) of the track record the broker holds under the race name; false when there is none.
bool raceTrackText(std::string& out);
/// Text (301, id) of the record under "FrontendCars/" and the car key; false when there is none.
bool carDisplayText(const char* carKey, std::string& out);
/// The upgrade index 0..7 of the car key, compared without regard to case with the eight cars' keys in the
/// order era 1 to 5, then index 5, 7, 6; 0 when none matches.
int32_t upgradeIndexOf(const char* carKey);
/// The upgrade index of car 0 of the race.
int32_t upgradeIndexOfCar0();

/// The screen's keys for one kind of upgrade part (performance, suspension, wheels).
struct KindKeys {
    const char* imageKey;  // int: image frame
    const char* textKey;   // the part's name
};
/// Shows level `level` of the car: for each kind whose image key for the car and level is non-zero, the
/// screen's image key := value - 1 and its text := (126, the kind's GaLocalID). Answers for each kind
/// whether it is shown (performance, suspension, wheels).
void showLevel(int32_t car, int32_t level, const KindKeys keys[3], bool shown[3]);
/// The groups the three kinds' entities belong to.
constexpr int32_t kKindGroups[3] = {2, 3, 4};
}  // namespace gaFERewardHelpers
