// The graphics device that draws nothing: never lost, every present succeeds.
#pragma once
#include "platform/gfx/gfxDevice.h"

class gfxNullDevice : public gfxDevice {
public:
    bool isLost() const override;
    bool present() override;
    void clear(uint32_t colour) override;
};
