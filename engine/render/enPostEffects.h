// The post-effects chain: the frame drawn into an off-screen image, then turned into the final
// picture by a fixed chain of full-screen passes (the small copies for video walls and reflections,
// glare and bloom of the parts a mask picks out, heat shimmer or softening, and the copy back to
// the frame buffer, which also reduces a supersampled frame).
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/render/enPostPassParams.h"

#include <cstdint>
#include <vector>

class enDeviceState;
class gfxSurface;

class enPostEffects {
public:
    /// Reads the device and the display settings and makes the targets and programs; a target
    /// that cannot be made leaves the chain disabled for the device's life.
    enPostEffects();
    ~enPostEffects();
    enPostEffects(const enPostEffects&) = delete;
    enPostEffects& operator=(const enPostEffects&) = delete;

    /// Starts the frame in the chain's own target when enabled and `drawIntoTarget` (the debug-draw
    /// list is empty); false when the frame goes to the back buffer.
    bool begin(bool drawIntoTarget);
    /// Runs the chain into the frame buffer and makes the saved surfaces current again.
    void apply();
    /// Removes the chain's targets from the texture manager and releases its programs.
    void release();

    bool enabled() const { return m_enabled; }
    /// Glare, bloom and heat may run (the sky is drawn a little darker then).
    bool shaderPath() const { return m_shaderPath; }
    bool heatAllowed() const { return m_heatAllowed; }
    bool antiAliased() const { return m_antiAliased; }
    /// The size the current frame is drawn at: the target's while the chain draws into its own.
    uint32_t frameWidth() const { return uint32_t(m_frameWidth); }
    uint32_t frameHeight() const { return uint32_t(m_frameHeight); }
    int32_t targetWidth() const { return m_targetWidth; }
    int32_t targetHeight() const { return m_targetHeight; }
    /// The names of the targets made, in the order they were made.
    const std::vector<enResourceRef>& madeTargets() const { return m_made; }
    /// Runs one pass (exposed for the tests): prepare, bind, states, program, draw.
    void runPass(enPostPass& pass);

    /// The supersampling factors of an anti-aliasing level: (2, 1) for 2 up to (4, 4) for 16; (1, 1)
    /// for a level without a row.
    static void supersampleFactors(int32_t level, int32_t& x, int32_t& y);

    static constexpr int32_t kSmallWidth = 160, kSmallHeight = 120;
    /// When set, every pass run is appended here as it is drawn (after its program object
    /// prepared it); for the tests.
    std::vector<enPostPass>* passLog = nullptr;

private:
    bool makeTarget(const enResourceRef& name, int32_t width, int32_t height, uint32_t flags, int32_t kind, int32_t samples);
    /// The surface a pass names: the saved frame-buffer surfaces, none, or the texture manager's.
    gfxSurface* surfaceOf(const enResourceRef& name);
    void forgetSaved();

    bool m_enabled = false, m_shaderPath = false, m_heatAllowed = false;
    bool m_reflections = false, m_videoWall = false, m_antiAliased = false;
    bool m_clearNeeded = true;
    bool m_drawing = false;  // begin drew this frame into the proxy
    int32_t m_backBufferWidth = 0, m_backBufferHeight = 0;
    int32_t m_targetWidth = 0, m_targetHeight = 0;
    int32_t m_frameWidth = 0, m_frameHeight = 0;
    gfxSurface* m_savedColour = nullptr;
    gfxSurface* m_savedDepth = nullptr;
    std::vector<enResourceRef> m_made;

    enPostPrograms m_programs;
    enMaskParams m_mask{&m_programs};
    enStreakParams m_streak{&m_programs};
    enBloomParams m_bloom{&m_programs};
    enHeatParams m_heat{&m_programs};

    enName m_doHeat, m_doAntialiasing;
    enResourceRef m_proxy, m_proxyDepth, m_videoWallTexture, m_reflection, m_smaller, m_heatCopy, m_smaller2, m_smaller3, m_smaller4,
        m_hdr, m_ae, m_hdrMask, m_videoMask, m_frameBuffer, m_zedBuffer, m_none;
};
