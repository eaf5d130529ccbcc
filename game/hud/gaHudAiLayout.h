// The HUD's layer switcher that a race start makes on "HudManager"; the HUD lands later, until then
// there are no layers to switch, and the switches its users throw change nothing.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaHudAiLayout : public enAI {
public:
    gaHudAiLayout();
    enAI* create() const override;

    // Flags stored by plain setters and applied only by applyLayers; players are 0 and 1.
    virtual void setCommonLayerActive(bool on) { (void)on; }
    virtual void setCommonLayerVisible(bool on) { (void)on; }
    virtual void setPlayerLayersActive(bool on) { (void)on; }
    virtual void setOverlayLayersActive(bool on) { (void)on; }
    virtual void setPlayerLayerActive(int32_t player, bool on) { (void)player, (void)on; }
    virtual void setPlayerLayerVisible(int32_t player, bool on) { (void)player, (void)on; }
    virtual void setOverlayLayerActive(int32_t player, bool on) { (void)player, (void)on; }
    virtual void setOverlayLayerVisible(int32_t player, bool on) { (void)player, (void)on; }
    virtual void applyLayers() {}
};
