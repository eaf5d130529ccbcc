// The police manager: registered so that scenes naming it load, it removes its own entity at start, so no
// chase runs and none of the keys it names is written. Its per-car table, which the computer drivers read,
// is therefore never installed.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

struct gaPoliceCarRecord {
    int32_t state = 0;        // 0 inactive; 2 and 3 are chase states
    int32_t chasedCar = -1;   // -1 none
    int32_t useBlocks = 0;    // non-zero: the traffic grid's side blocks and obstacle marks apply
};

class gaPoliceManager : public enAI {
public:
    gaPoliceManager();
    enAI* create() const override;
    /// Kills the entity that carries it.
    void start(enEgg* egg) override;

    // The interface a chase would write: the police meter reads the first two.
    enName playerEnergy;    // "Race/Car0/PlayerEnergy", float 0..1
    enName policeDistance;  // "Race/Car0/PlayerPoliceDistance", float metres, 0 = no chase
    enName spawnPoints;     // "PoliceSpawnPoints"
    enName playerFinished;  // "Race/Car0/Finished"

    /// The record of a car, or null when there is no table or the car is outside it.
    static const gaPoliceCarRecord* record(int32_t car) {
        const std::vector<gaPoliceCarRecord>* t = slot();
        if (!t || car < 0 || size_t(car) >= t->size()) return nullptr;
        return &(*t)[size_t(car)];
    }
    static bool hasTable() { return slot() != nullptr; }
    /// Installs the table (not owned); null removes it. Only tests install one.
    static void installTable(const std::vector<gaPoliceCarRecord>* t) { slot() = t; }

private:
    static const std::vector<gaPoliceCarRecord>*& slot() {
        static const std::vector<gaPoliceCarRecord>* s = nullptr;
        return s;
    }
};
