// The era screen: one of the five eras or the special cars, taken once, then the car screen.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenEraSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 20;

    gaFEScreenEraSelectAI() : enAI("gaFEScreenEraSelectAI") {}
    enAI* create() const override { return new gaFEScreenEraSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool taken = false;
};
