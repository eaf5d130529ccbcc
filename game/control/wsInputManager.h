// The input device manager: keyboard, mouse and controllers, and the input adapters run each tick.
#pragma once

class wsInputManager {
public:
    static wsInputManager& instance();
    /// False when the input system cannot be started.
    bool start(unsigned window);
    /// Polls every device and runs the input adapters; first in every tick.
    void update() {}
    void shutdown() {}
};
