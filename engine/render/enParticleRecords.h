// The table of named particle records; until the particle system arrives, its reset does nothing.
#pragma once

class enParticleRecords {
public:
    static enParticleRecords& instance() {
        static enParticleRecords* records = new enParticleRecords();
        return *records;
    }
    void reset() {}
};
