// The developer main menu: an alternative main menu offering every mode of the game and the tool screens.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenToolMainMenuAI : public enAI {
public:
    static constexpr int32_t kScreen = 5;
    static constexpr int32_t kButtons = 12;
    /// The menu rows in order; result n belongs to row n - 1.
    static const char* const kNames[kButtons];

    gaFEScreenToolMainMenuAI() : enAI("gaFEScreenToolMainMenuAI") {}
    enAI* create() const override { return new gaFEScreenToolMainMenuAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Carries out a result of the menu (a pending online invitation already folded in).
    void apply(int32_t result);

    std::unique_ptr<gaFEScreenBase> base;
};
