// The graphics device interface the renderer draws through (its first operations; it grows with the renderer).
#pragma once
#include <cstdint>

class gfxDevice {
public:
    virtual ~gfxDevice() = default;
    /// True while the device cannot draw and must be reset (a lost device).
    virtual bool isLost() const = 0;
    /// Shows the finished frame; false when the device was lost.
    virtual bool present() = 0;
    /// Fills the render target with `colour` (0xAARRGGBB).
    virtual void clear(uint32_t colour) = 0;
};
