// gaLapTimeTable: one flat array of rows, each lap's time followed by its split times.
#include "game/race/gaLapTimeTable.h"

#include <algorithm>

gaLapTimeTable& gaLapTimeTable::instance() {
    static gaLapTimeTable* table = new gaLapTimeTable();
    return *table;
}

void gaLapTimeTable::resize(int32_t cars, int32_t laps, int32_t splits) {
    // Counts come from broker values; bound them so that a wild value cannot ask for gigabytes.
    m_cars = std::clamp(cars, 0, 64);
    m_laps = std::clamp(laps, 0, 1000);
    m_splits = std::clamp(splits, 0, 64);
    m_times.assign(size_t(m_cars) * size_t(m_laps) * size_t(m_splits + 1), 0.0f);
}

void gaLapTimeTable::clear() {
    m_cars = m_laps = m_splits = 0;
    m_times.clear();
}

float gaLapTimeTable::getSplitTime(int32_t car, int32_t lap, int32_t split) const {
    if (!inRange(car, lap) || split < 0 || split >= m_splits) return 0.0f;
    return m_times[slot(car, lap) + 1 + size_t(split)];
}

float gaLapTimeTable::getLapTime(int32_t car, int32_t lap) const {
    if (!inRange(car, lap) || m_splits == 0) return 0.0f;
    return m_times[slot(car, lap)];
}

void gaLapTimeTable::setSplitTime(int32_t car, int32_t lap, int32_t split, float time) {
    if (!inRange(car, lap) || split < 0 || split >= m_splits) return;
    m_times[slot(car, lap) + 1 + size_t(split)] = time;
}

void gaLapTimeTable::setLapTime(int32_t car, int32_t lap, float time) {
    if (!inRange(car, lap) || m_splits == 0) return;
    m_times[slot(car, lap)] = time;
}
