// The options menu (screen 31): audio, video, controller and game options, the credits, and back.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenOptionsAI : public enAI {
public:
    static constexpr int32_t kScreen = 31;
    /// The buttons' ids in the scene, from the top.
    enum Button : int32_t { kAudio = 1, kVideo = 2, kControllers = 3, kGame = 4, kCredits = 5, kBack = 6 };

    gaFEScreenOptionsAI() : enAI("gaFEScreenOptionsAI") {}
    enAI* create() const override { return new gaFEScreenOptionsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;

private:
    bool m_firstTick = true;
};
