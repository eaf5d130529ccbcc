// enParticleRecords: records addressed by index in insertion order; the defaults of a new record.
#include "engine/render/enParticleRecords.h"

namespace {
constexpr float kTick = 0.033333335f;  // 1/30 s as a float: the divisor of every per-second rate
}

enParticleRecord::enParticleRecord() : name("particle/default") {}

void enParticleRecord::computeRates() {
    sleepRate = spawnSleepDecay * kTick;
    decayRate = birthDecayP * kTick;
    frictionRate = friction * kTick;
    const float gravityScale = mass * kTick;
    for (int i = 0; i < 3; ++i) gravityRate[i] = localGravity[i] * gravityScale;
    noiseRate = directionNoiseP * kTick;
    sizeRate = sizeEntropy * kTick;
    intensityRate = intensityEntropy * kTick;
    randomBirthRate = birthSpawnRandomP * kTick;
}

enParticleRecords& enParticleRecords::instance() {
    static enParticleRecords* records = new enParticleRecords();
    return *records;
}

enParticleRecords::enParticleRecords() { reset(); }

int32_t enParticleRecords::find(enName name) const {
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].name == name) return int32_t(i);
    return -1;
}

int32_t enParticleRecords::addOrReplace(const enParticleRecord& record) {
    const int32_t at = find(record.name);
    if (at >= 0) {
        m_records[size_t(at)] = record;
        return at;
    }
    m_records.push_back(record);
    return size() - 1;
}

void enParticleRecords::remove(int32_t index) {
    if (index < 0 || index >= size()) return;
    m_records.erase(m_records.begin() + index);
    // The seed keeps its meaning when records before it go; removing the seed itself stops emission.
    if (index < m_seedIndex) --m_seedIndex;
    else if (index == m_seedIndex) m_seedIndex = -1;
}

void enParticleRecords::clear() {
    while (!m_records.empty()) m_records.pop_back();
    m_seedIndex = -1;
}

void enParticleRecords::reset() {
    clear();
    enParticleRecord seed;
    seed.name = enName("particle/seed");
    m_records.push_back(seed);
    m_seedIndex = 0;
}
