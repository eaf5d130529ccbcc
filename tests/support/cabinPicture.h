// Where a seated driver shows in a picture of the sample body: the pixels at which a frame with the figure
// and one without it differ, counted inside and outside the cabin's outline as view 0 sees it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/enMatrix44.h"
#include "engine/core/enVector3.h"
#include "tests/support/screenPoint.h"
#include "tools/modelgen/mdlGenCarVariants.h"

namespace sfTest {

struct CabinPixels {
    int inCabin = 0;  // inside the cabin's outline on screen
    int outside = 0;  // anywhere else: above the roof, below the belt line, beside the body
    int top = 480;    // the cabin's outline, top row first
    int bottom = -1;
};

/// A point of the car's frame (x across, y up, z forward) in the world.
inline enVector3 onCar(const enMatrix44& car, float x, float y, float z) {
    return car.row(3) + car.row(0) * x + car.row(1) * y + car.row(2) * z;
}

/// The two 640x480 frames compared within the outline of the cabin of a body scaled by (sx, sy, sz) at the
/// car's matrix: the bounding rectangle on screen of the box as wide and long as the glass, from the belt line
/// to the roof's underside.
inline CabinPixels cabinPixels(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without, const enMatrix44& car,
                               float sx = 1.0f, float sy = 1.0f, float sz = 1.0f) {
    CabinPixels p;
    int left = 640, right = -1;
    const float* c = kMdlGenCabinCentre;
    const float* h = kMdlGenCabinHalf;
    for (int k = 0; k < 8; ++k) {
        const float x = (c[0] + ((k & 1) ? h[0] : -h[0])) * sx, y = ((k & 2) ? kMdlGenRoofUnderside : kMdlGenBeltLine) * sy;
        const float z = (c[2] + ((k & 4) ? h[2] : -h[2])) * sz;
        int px = 0, py = 0;
        screenOf(onCar(car, x, y, z), px, py);
        left = std::min(left, px), right = std::max(right, px);
        p.top = std::min(p.top, py), p.bottom = std::max(p.bottom, py);
    }
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const size_t i = size_t(y) * 640 + size_t(x);
            if (i >= with.size() || i >= without.size() || with[i] == without[i]) continue;
            ++(x >= left && x <= right && y >= p.top && y <= p.bottom ? p.inCabin : p.outside);
        }
    return p;
}

}  // namespace sfTest
