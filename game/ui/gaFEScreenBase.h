// What the front end's screens offer the widgets and helpers that hold one: the change of screen. The
// screens come with the front end; a base screen changes nothing.
#pragma once
#include <cstdint>

class gaFEScreenBase {
public:
    virtual ~gaFEScreenBase() = default;
    /// The screen changes to `screen` (an index of the front end's screen table) at its next tick.
    virtual void setNextScreen(int32_t screen) { (void)screen; }
};
