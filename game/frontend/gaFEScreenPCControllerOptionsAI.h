// The controller options screen: which keyboard layout or controller each of the two players drives with,
// the force-feedback strength, and the way to the set-up screen of either player's layout.
#pragma once
#include <memory>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenPCControllerOptionsAI : public enAI {
public:
    static constexpr int32_t kScreen = 36;
    static constexpr int32_t kSetupScreen = 35, kOptionsMenu = 31;
    static constexpr int32_t kPlayer1 = 1, kPlayer2 = 2, kDefine1 = 4, kDefine2 = 5, kBack = 6, kApply = 7;

    gaFEScreenPCControllerOptionsAI() : enAI("gaFEScreenPCControllerOptionsAI") {}
    /// Saves the options when a copy value or the strength changed, or the stored copies were reset.
    ~gaFEScreenPCControllerOptionsAI() override;
    enAI* create() const override { return new gaFEScreenPCControllerOptionsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The player's text for a copy value: its list entry, past the list the controller's name.
    static std::string playerText(int32_t copy);

    std::unique_ptr<gaFEScreenBase> base;
    bool firstTick = true;
    bool deviceMapReset = false;
    bool started = false;
    int32_t startCopy[2] = {0, 1};
    float startStrength = 0.0f;
    enName strengthKey, strengthTextKey;

private:
    void firstTickSetup();
    void step(int32_t player, int32_t by);
};
