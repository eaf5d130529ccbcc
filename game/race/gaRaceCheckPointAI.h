// A checkpoint of a point-to-point or checkpoint race: floats and bobs its model above its placed position
// and notes, once per car, that a car came within its radius and the car's race time then.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enVector3.h"

class gaRaceCheckPointAI : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;

    gaRaceCheckPointAI() : enAI("gaRaceCheckPointAI") {}

    enAI* create() const override { return new gaRaceCheckPointAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    bool passed(int32_t car) const { return car >= 0 && car < m_cars && m_passed[car]; }
    const enVector3& basePosition() const { return m_base; }

    int32_t splitTimeId = 0;
    float radius = 20.0f;  // metres
    float offset = 20.0f;  // height above the placed position at which the model floats

private:
    int32_t m_cars = 0;
    bool m_passed[kMaxCars] = {};
    enVector3 m_base{0, 0, 0};
    int32_t m_counter = 0;
};
