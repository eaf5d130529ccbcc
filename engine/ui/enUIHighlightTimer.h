// The timer that widget animators count up while their widget is highlighted and down while it is not.
#pragma once
#include <cstdint>

struct enUIHighlightTimer {
    int32_t value = 0;
    bool rising = false;

    /// One tick towards `top` while rising, towards 0 otherwise; `pulse` turns at the ends while highlighted.
    void run(bool highlighted, bool pulse, int32_t top) {
        if (!highlighted) {
            rising = false;
        } else if (pulse) {
            if (value == top) rising = false;
            else if (value == 0) rising = true;
        } else {
            rising = true;
        }
        if (rising) {
            if (value < top) ++value;
        } else if (value > 0) {
            --value;
        }
    }
};

/// Whether widget `uiNo` is highlighted: "UI/Active" equals it or its "Selected" key is true.
bool enUIWidgetHighlighted(int32_t uiNo);
