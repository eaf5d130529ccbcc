// The movie graph that plays nothing: every file fails to render, every other call answers.
#pragma once
#include "platform/media/mediaMovieGraph.h"

// Stands in for a movie graph where nothing can be played: rendering is refused without touching
// the sink, so the frame size stays 0 and no event arrives. It holds no state, so calls may come
// in any order.
class mediaNullMovieGraph : public mediaMovieGraph {
public:
    bool renderFile(const char* path, mediaVideoSink* sink, bool withAudio) override { return (void)path, (void)sink, (void)withAudio, false; }
    bool run() override { return false; }
    bool stop() override { return true; }
    // Answers at once whatever the timeout, as there is no state change to wait for.
    mediaStateResult getState(int32_t timeoutMs) override { return (void)timeoutMs, MEDIA_STATE_FAIL; }
    bool getEvent(int32_t& code, intptr_t& param1) override { return (void)code, (void)param1, false; }
    bool hasAudio() const override { return false; }
    bool setVolume(int32_t volume) override { return (void)volume, false; }
    bool canSeek() const override { return false; }
    bool setPositionToStart() override { return false; }
    void step() override {}
    int32_t videoWidth() const override { return 0; }
    int32_t videoHeight() const override { return 0; }
};
