// Colour comparison with the widgets' tolerance of a hundredth per component.
#pragma once

/// True when any of r, g, b, a of `a` lies outside `b` +- 0.01.
inline bool colourDiffers(const float a[4], const float b[4]) {
    for (int i = 0; i < 4; ++i)
        if (a[i] < b[i] - 0.01f || a[i] > b[i] + 0.01f) return true;
    return false;
}
