// The replay recorder a race start makes when replays are allowed; it records nothing until the replay
// block and its frame format land.
#pragma once
#include "engine/core/enAI.h"

class gaReplayRecorderAI : public enAI {
public:
    gaReplayRecorderAI() : enAI("gaReplayRecorderAI") {}
    enAI* create() const override { return new gaReplayRecorderAI(); }
};
