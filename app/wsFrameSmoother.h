// Smooths frame-time jitter: the smoothed time grows by the mean of the last few intervals.
#pragma once
#include <deque>

class wsFrameSmoother {
public:
    explicit wsFrameSmoother(int capacity = 8) : m_capacity(capacity < 1 ? 1 : capacity) {}
    void addReading(float t);
    void reset() { setTime(0.0f); }
    void setTime(float t);
    float time() const { return m_smoothed; }
    int sampleCount() const { return int(m_intervals.size()); }

private:
    int m_capacity;
    std::deque<float> m_intervals;  // oldest first
    float m_last = 0.0f;
    float m_smoothed = 0.0f;
};
