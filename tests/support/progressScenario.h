// A player's progress in the broker: a race record and a track record for every scored race, and the modes'
// completed flags, shared by the progress tests and the completion benchmark.
#pragma once
#include <cstdint>
#include <string>

namespace sfTest {
/// The race's "Progress/" record with its best position (the broker owns it).
void addProgressRecord(const std::string& raceKey, int32_t bestPosition);
/// The race's track record with the worst place that still scores.
void addTrackRecord(const std::string& raceKey, int32_t requiredPosition);
void completeAllModes();
/// Every one of the 120 scored races with both records at this best position (1: every race won).
void fillAllRaces(int32_t bestPosition, int32_t requiredPosition);
}  // namespace sfTest
