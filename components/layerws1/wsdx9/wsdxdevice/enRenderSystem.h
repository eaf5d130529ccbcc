// The render singleton: the device and its members, the video mode and its fallbacks.
#pragma once

class enRenderSystem {
public:
    static enRenderSystem& instance();
    /// The device framework's request to rebuild the device after the frame.
    bool needsReset() const { return m_needsReset; }
    void requestReset() { m_needsReset = true; }
    /// Rebuilds the device with the requested selection, then the last good one, then the safe mode.
    bool setVideoMode();

private:
    bool m_needsReset = false;
};
