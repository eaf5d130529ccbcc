// Split and lap times per car and lap of the current race, in seconds of each car's race clock; the HUD's
// timers and the results read them, the centre-line rules write them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class gaLapTimeTable {
public:
    /// Made empty (every count 0) on first use.
    static gaLapTimeTable& instance();

    /// Drops the old rows and makes new ones, every time 0. A negative count is taken as 0.
    void resize(int32_t cars, int32_t laps, int32_t splits);
    /// Drops every row; every count 0.
    void clear();

    /// The stored time, or 0 when an index is negative or not below its count.
    float getSplitTime(int32_t car, int32_t lap, int32_t split) const;
    /// The stored time, or 0 when an index is out of range or the table has no splits.
    float getLapTime(int32_t car, int32_t lap) const;
    /// Ignored when an index is out of range.
    void setSplitTime(int32_t car, int32_t lap, int32_t split, float time);
    void setLapTime(int32_t car, int32_t lap, float time);

    int32_t splits() const { return m_splits; }
    int32_t laps() const { return m_laps; }
    int32_t cars() const { return m_cars; }

private:
    gaLapTimeTable() = default;
    // Per car and lap: the lap time, then one time per split.
    size_t slot(int32_t car, int32_t lap) const { return (size_t(car) * size_t(m_laps) + size_t(lap)) * size_t(m_splits + 1); }
    bool inRange(int32_t car, int32_t lap) const { return car >= 0 && car < m_cars && lap >= 0 && lap < m_laps; }

    int32_t m_splits = 0;
    int32_t m_laps = 0;
    int32_t m_cars = 0;
    std::vector<float> m_times;
};
