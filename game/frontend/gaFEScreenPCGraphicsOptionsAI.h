// The graphics options screen (screen 38): adapter, vertex processing, resolution, colour depth, full
// screen and special effects chosen from the display settings, applied by re-creating the device.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class enDisplayModeList;

class gaFEScreenPCGraphicsOptionsAI : public enAI {
public:
    static constexpr int32_t kScreen = 38;
    enum Selector : int32_t { kAdapter = 0, kHardware, kResolution, kColourDepth, kFullScreen, kSpecialFX, kSelectors };
    static constexpr int32_t kBack = 7, kApply = 8;

    gaFEScreenPCGraphicsOptionsAI();
    enAI* create() const override { return new gaFEScreenPCGraphicsOptionsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The adapter name as the screen shows it: small letters as capitals, UTF-8 code points other than
    /// capitals, digits, the space and the listed signs dropped (so is a broken sequence).
    static std::string filterAdapterName(const char* name);
    /// The display settings the screen works on: the render system's, or null when there are none.
    static enDisplayModeList* displayModes();
    /// The device's pixel shader version (major in the high byte).
    static uint32_t pixelShaderVersion();

    /// The index of each selector into its list; -1 while the current setting matches no entry (its own
    /// text is shown and applied unchanged until the selector is stepped).
    int32_t index[kSelectors] = {-1, 0, -1, -1, -1, 0};
    std::unique_ptr<gaFEScreenBase> base;
    bool firstTick = true;

private:
    void buildLists();
    void findIndices();
    void showValue(int32_t selector);
    int32_t listSize(int32_t selector) const;
    void step(int32_t selector, int32_t by);
    void apply();
};
