// The controller set-up screen: binds each driving action of one keyboard layout or one controller to a
// key, a button or an axis by capture, loads the layout's defaults and restores the bindings it found.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enAI.h"
#include "game/frontend/gaControllerKeyTable.h"
#include "game/frontend/gaControllerProfile.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenPCControllerSetupAI : public enAI {
public:
    static constexpr int32_t kScreen = 35;
    static constexpr int32_t kOptionsScreen = 36;
    /// The button ids that start a capture, by action (0: the action has no row).
    static const int32_t kCaptureButtons[gaControllerProfile::kActions];
    /// The y of each action's row, in action order (0: no row).
    static const int32_t kRowY[gaControllerProfile::kActions];
    static constexpr int32_t kDefaultsButton = 14, kTypeButton = 13, kBackButton = 20, kApplyButton = 21;

    gaFEScreenPCControllerSetupAI() : enAI("gaFEScreenPCControllerSetupAI") {}
    /// Marks the profile defined, writes a controller's type, saves the options when anything was bound
    /// or created, and kills entity group 2.
    ~gaFEScreenPCControllerSetupAI() override;
    enAI* create() const override { return new gaFEScreenPCControllerSetupAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The (code, character) pairs of the keyboard layout the screen last opened on, in action order.
    static std::vector<std::pair<int32_t, int32_t>>& snapshot();

    std::unique_ptr<gaFEScreenBase> base;
    std::unique_ptr<gaControllerProfile> profile;
    bool firstTick = true;
    bool started = false;
    int32_t state = 0;  // 0 idle, 1 capturing
    int32_t action = -1;
    int32_t savedHighlight = -1, restoreHighlight = -1;
    int32_t capturedButton = -1, capturedAxis = -1, capturedKey = -1;
    int32_t countdown = -1;
    bool keyLatch[gaControllerKeyTable::kRows] = {};  // a latched key is ignored until released
    std::vector<bool> buttonLatch;  // one a button of the controller
    std::vector<float> axisRest;  // each axis where it stood when the capture began
    bool escapeDown = false;

private:
    void layOut();
    void idleTick();
    void captureTick();
    void startCapture(int32_t which);
    void endCapture();
    void loadDefaults();
    void restoreSnapshot();
};
