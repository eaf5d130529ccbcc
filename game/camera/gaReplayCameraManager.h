// The camera manager of replays and of the camera cheat: the attract manager's shots, but a random shot
// inside each group instead of the next one, drawn from the shared generator.
#pragma once
#include "game/camera/gaAttractCameraManager.h"

class gaReplayCameraManager : public gaAttractCameraManager {
protected:
    int32_t nextShot(int32_t group) override;
    /// Draws one shot of the ending group and discards it.
    void beforeSwitch(int32_t group) override;
    bool notifiesShots() const override { return false; }
};
