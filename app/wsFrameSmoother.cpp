// wsFrameSmoother: a running mean over at most `capacity` intervals.
#include "app/wsFrameSmoother.h"

void wsFrameSmoother::addReading(float t) {
    float interval = t - m_last;
    if (int(m_intervals.size()) >= m_capacity) m_intervals.pop_front();
    m_intervals.push_back(interval);
    m_last = t;
    float sum = 0.0f;
    for (float i : m_intervals) sum += i;
    // With room for both, readings of 12 and 13 after setTime(10) add 2, then 1.5: the smoothed
    // time goes 12, 13.5.
    m_smoothed += sum / float(m_intervals.size());
}

void wsFrameSmoother::setTime(float t) {
    // Old intervals are dropped so that the jump itself never enters the mean.
    m_intervals.clear();
    m_last = t;
    m_smoothed = t;
}
