// The finish area of a point-to-point or checkpoint race: a car inside the "FinishArea" loop has finished,
// with all checkpoints when it passed as many as the scene has.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaRaceFinishAreaAI : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;

    gaRaceFinishAreaAI() : enAI("gaRaceFinishAreaAI") {}

    enAI* create() const override { return new gaRaceFinishAreaAI(); }
    enXmlNode* writeProperties() const override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

private:
    int32_t m_cars = 0;
    bool m_firstUpdate = true;
};
