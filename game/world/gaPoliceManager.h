// The police manager's per-car table as the computer drivers read it: chase state, chased car and the flag
// that lets a police car use lane blocks. Absent until a police manager installs one.
#pragma once
#include <cstdint>
#include <vector>

struct gaPoliceCarRecord {
    int32_t state = 0;        // 0 inactive; 2 and 3 are chase states
    int32_t chasedCar = -1;   // -1 none
    int32_t useBlocks = 0;    // non-zero: the traffic grid's side blocks and obstacle marks apply
};

class gaPoliceManager {
public:
    /// The record of a car, or null when there is no table or the car is outside it.
    static const gaPoliceCarRecord* record(int32_t car) {
        const std::vector<gaPoliceCarRecord>* t = table();
        if (!t || car < 0 || size_t(car) >= t->size()) return nullptr;
        return &(*t)[size_t(car)];
    }
    static bool hasTable() { return table() != nullptr; }
    /// Installs the table (not owned); null removes it.
    static void installTable(const std::vector<gaPoliceCarRecord>* t) { slot() = t; }

private:
    static const std::vector<gaPoliceCarRecord>* table() { return slot(); }
    static const std::vector<gaPoliceCarRecord>*& slot() {
        static const std::vector<gaPoliceCarRecord>* s = nullptr;
        return s;
    }
};
