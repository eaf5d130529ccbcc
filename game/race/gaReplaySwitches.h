// The race launch's replay switches, run before a race scene loads: record the coming race, play the
// block back, or neither in attract mode.
#pragma once

/// Mode 12 (attract): the block goes, no recording and no playback. "Frontend/Replay": playback, the
/// block stays and the request is taken. Otherwise the block goes and the race is recorded.
void applyReplaySwitches();
