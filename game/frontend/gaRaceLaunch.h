// The race launch: turns the front end's choices into the race description just before the race scene loads.
#pragma once
#include <cstdint>

/// Fills the race description from "Frontend/Mode" and the front end's choices: counts, opponents, police
/// cars, each car's input device and set-up, the replay keys and the music. False when the race scene the
/// race name names cannot be found (one line names it): the caller then keeps the front end running and
/// opens kRaceLaunchFallbackScreen instead of loading the race.
bool setupRaceFromFrontend();

/// The screen the front end opens when a race cannot be launched: the main menu.
constexpr int32_t kRaceLaunchFallbackScreen = 5;

/// The laps of a quick-race lap entry 0..7 (1 to 5, then 10, 25, 50); any other entry is entry 0's.
int32_t quickRaceLapsOfEntry(int32_t entry);

/// True when the path manager finds the scene file of the name (a name of nothing is never found).
bool raceSceneExists(const char* sceneName);
