// The history of frame timings read from the platform's high-resolution counter; created with
// recording off, so in the running program both notifications return at once.
#pragma once
#include <cstdint>
#include <vector>

class enFrameProfiler {
public:
    /// Created on first use, recording off and reset.
    static enFrameProfiler& instance();

    /// Called by the scene renderer after the off-screen passes.
    void frameStart();
    /// Called after Present: appends the frame to the history.
    void frameEnd();
    /// Reads the counter into the reset time and empties the history.
    void reset();

    bool recording() const { return m_recording; }
    /// Nothing in the program switches recording on; tools and tests may.
    void setRecording(bool on) { m_recording = on; }
    /// The two per-frame counters, zeroed at every frame start.
    int32_t& counter(int index) { return m_counters[index & 1]; }

    int32_t frameCount() const { return m_frames; }
    uint64_t resetTime() const { return m_resetTime; }
    const std::vector<int32_t>& durations() const { return m_durations; }
    const std::vector<uint64_t>& endTimes() const { return m_endTimes; }
    const std::vector<int32_t>& firstCounts() const { return m_firstCounts; }
    const std::vector<int32_t>& secondCounts() const { return m_secondCounts; }

private:
    enFrameProfiler() { reset(); }

    bool m_recording = false;
    uint64_t m_resetTime = 0, m_startTime = 0, m_endTime = 0;
    int32_t m_counters[2] = {0, 0};
    std::vector<int32_t> m_durations;
    std::vector<uint64_t> m_endTimes;
    std::vector<int32_t> m_firstCounts, m_secondCounts;
    int32_t m_frames = 0;
};
