// Something drawn over the finished frame just before it is presented (the developer UI), and the
// one installed for every scene renderer the device makes.
#pragma once

class enFrameOverlay {
public:
    virtual ~enFrameOverlay() = default;
    virtual void drawOverlay() = 0;
    /// The device is about to go: release what was made on it.
    virtual void releaseDeviceObjects() {}

    /// The overlay every scene renderer draws unless given its own (not owned; null for none).
    static void install(enFrameOverlay* overlay) { slot() = overlay; }
    static enFrameOverlay* installed() { return slot(); }

private:
    static enFrameOverlay*& slot() {
        static enFrameOverlay* s = nullptr;
        return s;
    }
};
