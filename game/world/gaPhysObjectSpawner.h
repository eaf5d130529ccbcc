// Places one object of a configured model, mass and inertia at every marker of a named marker list.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enString.h"

class gaPhysObjectSpawner : public enAI {
public:
    static constexpr const char* kClassName = "gaPhysObjectSpawner";

    gaPhysObjectSpawner() : enAI(kClassName) {}
    enAI* create() const override { return new gaPhysObjectSpawner(); }
    /// "markerListName", "Mass", "Model", "Inertia", in that order.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// An object named "PhysObj<list>:<i>" at every marker of the list, turned by the marker's angles; the
    /// objects get no bodies when "Mass" is not positive and finite or "Inertia" is not finite.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    enName markerListName;
    enString model;
    float mass = 100.0f;
    float inertia[3] = {0.0f, 0.0f, 0.0f};
    std::vector<enEggHandle> objects;

    /// Shared by every spawner of the process, like the cacti's.
    static int32_t sleepCountdown;
};
