// The graph that plays nothing: every file fails to render, every other call answers.
#pragma once
#include "platform/media/mediaGraph.h"

class mediaNullGraph : public mediaGraph {
public:
    bool renderFile(const char* path) override { return (void)path, false; }
    bool run() override { return true; }
    bool stop() override { return true; }
    bool setVolume(int32_t volume) override { return (void)volume, true; }
    bool rewind() override { return true; }
    bool getEvent(int32_t& code) override { return (void)code, false; }
};
