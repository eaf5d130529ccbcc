// The full-screen passes of the post-effects chain: the pass record filled from defaults for each
// pass, the chain's pixel and vertex programs, and the program objects that adjust a pass's
// coordinates and select its program and constants.
#pragma once
#include "engine/core/enResourceRef.h"

#include <cstdint>

class enDeviceState;
class gfxPixelShader;
class gfxVertexShader;
class enPostPassParams;

/// One pass: a rectangle of the target (fractions of its size), up to four textured stages and how
/// they combine, and the target it draws into.
struct enPostPass {
    enPostPass();
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
    float coordStart[4][2] = {};
    float coordEnd[4][2] = {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}};
    enResourceRef inputs[4];
    int32_t inputCount = 0;
    enResourceRef target;       // "_proxyFramebuffer_"
    enResourceRef depthTarget;  // "_noRenderTarget"
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // r, g, b, a
    enPostPassParams* params = nullptr;
    int32_t filter[4] = {1, 1, 1, 1};  // 1 linear; 2 Gaussian-quad minification, point magnification; else point
    bool clamp[4] = {true, true, true, true};
    int32_t colourOp[4] = {2, 2, 2, 2};  // 0 first argument, 1 second, 3 add, else modulate
    int32_t alphaOp[4] = {2, 2, 2, 2};
    uint32_t writeMask = 15;
    int32_t blend = 0;  // 0 none, 1 source alpha over inverse source alpha, 2 adding

    /// Moves stage `stage`'s coordinates at both corners by (du, dv).
    void shift(int stage, float du, float dv);
    /// All four stages read `name`.
    void readAll(const enResourceRef& name);
};

/// The chain's programs on the device; null where a program was not made.
struct enPostPrograms {
    gfxVertexShader* vertex = nullptr;  // postVertex
    gfxPixelShader* maskMultiply = nullptr;
    gfxPixelShader* maskExtract = nullptr;
    gfxPixelShader* streak = nullptr;
    gfxPixelShader* average = nullptr;
    gfxPixelShader* dilate = nullptr;
    gfxPixelShader* heat = nullptr;

    /// Makes the model 1.1 programs, and the heat program (model 2.0) when `heat`; false when one
    /// of the 1.1 programs cannot be made (all are released then).
    bool create(enDeviceState& state, bool heat);
    void release();
};

class enPostPassParams {
public:
    explicit enPostPassParams(const enPostPrograms* programs) : m_programs(programs) {}
    virtual ~enPostPassParams() = default;
    /// May adjust the pass's coordinates before it runs.
    virtual void prepare(enPostPass& pass) { (void)pass; }
    /// Selects the pass's pixel program and sets its constants.
    virtual void apply(enDeviceState& state, const enPostPass& pass) = 0;

protected:
    const enPostPrograms* m_programs;
};

/// The bright or glowing parts: the frame times the mask.
class enMaskParams : public enPostPassParams {
public:
    using enPostPassParams::enPostPassParams;
    void apply(enDeviceState& state, const enPostPass& pass) override;
    bool extract = false;
    float scale = 1.0f;
};

/// Four taps along a direction, spaced by 4^level texels.
class enStreakParams : public enPostPassParams {
public:
    using enPostPassParams::enPostPassParams;
    void prepare(enPostPass& pass) override;
    void apply(enDeviceState& state, const enPostPass& pass) override;
    float width = 160.0f, height = 120.0f;
    int32_t level = 0;
    float dx = 0.0f, dy = 0.0f;
};

/// Four taps on the corners of a square `step` + 0.5 texels out: the brightest (dilate) or the mean.
class enBloomParams : public enPostPassParams {
public:
    using enPostPassParams::enPostPassParams;
    void prepare(enPostPass& pass) override;
    void apply(enDeviceState& state, const enPostPass& pass) override;
    float width = 160.0f, height = 120.0f;
    float step = 0.0f;
    bool dilate = false;
    float gain = 1.0f;
};

/// The shimmer: the frame read with a vertical offset that waves with time.
class enHeatParams : public enPostPassParams {
public:
    /// Takes the start time from the platform clock.
    explicit enHeatParams(const enPostPrograms* programs);
    void apply(enDeviceState& state, const enPostPass& pass) override;
    /// Seconds since the start, at millisecond resolution.
    float elapsedSeconds() const;

private:
    uint64_t m_startSeconds = 0, m_startMilliseconds = 0;
};
