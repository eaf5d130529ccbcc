// Water surfaces: the live "reflectionwater" image looked up by screen position through a rippling
// bump map, blended over the water texture ("shader/water", "shader/watersimple"); water whose
// texture flows along v ("shader/runningwater"); and surf of two drifting, fading layers.
#pragma once
#include "engine/render/enShaderType.h"
#include "platform/window/wsTimer.h"

#include <cstdint>
#include <vector>

struct enShaderDeviceInfo;
class gfxTexture;

/// The ripple texture's 256 x 256 texels (du, dv as signed bytes, du first), row by row: each
/// adds its wave terms to a running du and dv that wrap in 8 bits across rows and columns.
std::vector<int8_t> enRippleTexels();

class enShaderWater : public enShaderType {
public:
    /// `simple` has no effect. The vertex program (and the ripple texture) need a device that runs
    /// vertex programs of model 1.1 itself.
    enShaderWater(bool simple, const enShaderDeviceInfo& device);
    wsTimer& timer() { return m_timer; }
    /// The ripple texture on the device, made when the pass was (null without the program or a device).
    gfxTexture* rippleTexture() const;

    static constexpr uint32_t kRippleSize = 256;
    /// The reflection's weight over the water texture.
    static constexpr uint32_t kReflectionFactor = 0x70707070;

private:
    wsTimer m_timer;
};

class enShaderRunningWater : public enShaderType {
public:
    enShaderRunningWater();
    wsTimer& timer() { return m_timer; }

private:
    wsTimer m_timer;
};

class enShaderSurf : public enShaderType {
public:
    enShaderSurf();
    wsTimer& timer() { return m_timer; }

private:
    wsTimer m_timer;
};
