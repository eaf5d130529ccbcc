// The arcade screen: amateur or, once opened, professional arcade races, then the track screen.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenArcadeModeAI : public enAI {
public:
    static constexpr int32_t kScreen = 6;

    gaFEScreenArcadeModeAI() : enAI("gaFEScreenArcadeModeAI") {}
    enAI* create() const override { return new gaFEScreenArcadeModeAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool professionalOpen = false;
};
