// The sound layer singleton: device start-up, the per-tick voice update and shutdown.
#pragma once

class wsDsDevice {
public:
    static wsDsDevice& instance();
    /// True when sound runs or was deliberately left off; false when the device fails.
    bool start(unsigned window);
    void update() {}
    void shutdown() {}
};
