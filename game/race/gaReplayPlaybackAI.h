// The replay player a race start makes when the last race is watched again; it plays nothing until the
// replay block and its frame format land.
#pragma once
#include "engine/core/enAI.h"

class gaReplayPlaybackAI : public enAI {
public:
    gaReplayPlaybackAI() : enAI("gaReplayPlaybackAI") {}
    enAI* create() const override { return new gaReplayPlaybackAI(); }
};
