// A world of moving entities with two behaviours each, built in code; shared by the world-update tests and
// the benchmark, so the benchmark measures what the tests check.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"

/// Moves its entity round a circle about the origin, a little each tick, so distances from the view change.
class enScenarioOrbitAI : public enAI {
public:
    enScenarioOrbitAI(float radius = 10.0f, float angle = 0.0f)
        : enAI("enScenarioOrbitAI"), radius(radius), angle(angle) {}
    enAI* create() const override { return new enScenarioOrbitAI(); }
    void update(enEgg* egg) override {
        angle += 0.01f;
        enMatrix44& m = egg->part3d()->transform;
        m.m[3][0] = radius * std::cos(angle);
        m.m[3][2] = -radius * std::sin(angle) - radius;
    }
    float radius;
    float angle;
};

/// Counts its updates.
class enScenarioCounterAI : public enAI {
public:
    enScenarioCounterAI() : enAI("enScenarioCounterAI") {}
    enAI* create() const override { return new enScenarioCounterAI(); }
    void update(enEgg* egg) override {
        (void)egg;
        ++updates;
    }
    int32_t updates = 0;
};

/// Builds `count` entities spread over the seven tick priorities and eight draw priorities, each with an
/// orbit behaviour in slot 0 and a counter in slot 1, and runs one world update so all of them have arrived.
inline std::vector<enEgg*> buildWorldScenario(int32_t count) {
    std::vector<enEgg*> eggs;
    eggs.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        enEgg* egg = new enEgg();
        egg->tickPriority = int8_t(i % 7);
        egg->drawPriority = int8_t((i * 5) % 8);
        egg->setBehaviour(0, new enScenarioOrbitAI(5.0f + float(i % 97), float(i) * 0.37f));
        egg->setBehaviour(1, new enScenarioCounterAI());
        eggs.push_back(egg);
    }
    enEggManager::instance().update();
    return eggs;
}
