// The render singleton: the device and its members, the video mode and its fallbacks.
#pragma once
#include <memory>

class enParticleRenderer;

class enRenderSystem {
public:
    static enRenderSystem& instance();
    enRenderSystem();
    ~enRenderSystem();

    /// Makes the device members on the display window (so far the particle renderer); a second start
    /// keeps the members it has.
    bool startDevice();
    /// Deletes the device members, and with the particle renderer every live particle.
    void stopDevice();
    /// The particle renderer while the device runs, else null.
    enParticleRenderer* particleRenderer() const { return m_particleRenderer.get(); }

    /// The device framework's request to rebuild the device after the frame.
    bool needsReset() const { return m_needsReset; }
    void requestReset() { m_needsReset = true; }
    /// Rebuilds the device with the requested selection, then the last good one, then the safe mode.
    bool setVideoMode();

private:
    bool m_needsReset = false;
    std::unique_ptr<enParticleRenderer> m_particleRenderer;
};
