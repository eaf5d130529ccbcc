// Track limits built around a circuit's points, shared by the limit tests and the benchmark: the four limit
// lists in driving order, the inner ones a half width either side of the line and the outer ones further out.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/enVector3.h"
#include "tests/support/raceRulesScenario.h"

namespace sfTest {

/// The side the limits' side test calls left, for a level direction of travel f: (fz, 0, -fx).
inline enVector3 limitLeft(const enVector3& f) { return {f.z, 0.0f, -f.x}; }

/// Stores "LeftInnerLimit", "RightInnerLimit", "LeftOuterLimit" and "RightOuterLimit" beside the points of
/// a closed loop, closed by repeating the first two (the direction at each point is towards the next one).
inline void makeLimitLists(const std::vector<enVector3>& points, float halfWidth, float outerBeyond) {
    std::vector<enVector3> li, ri, lo, ro;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        enVector3 d = points[(i + 1) % n] - points[i];
        d.y = 0.0f;
        const float len = d.length();
        const enVector3 f = len > 0.0f ? d * (1.0f / len) : enVector3{1, 0, 0};
        const enVector3 left = limitLeft(f);
        li.push_back(points[i] + left * halfWidth);
        ri.push_back(points[i] - left * halfWidth);
        lo.push_back(points[i] + left * (halfWidth + outerBeyond));
        ro.push_back(points[i] - left * (halfWidth + outerBeyond));
    }
    // The first two markers again at the end, so the side test also covers the segment that closes the loop.
    for (std::vector<enVector3>* list : {&li, &ri, &lo, &ro})
        if (list->size() >= 2) list->push_back((*list)[0]), list->push_back((*list)[1]);
    setMarkers("LeftInnerLimit", li);
    setMarkers("RightInnerLimit", ri);
    setMarkers("LeftOuterLimit", lo);
    setMarkers("RightOuterLimit", ro);
}

}  // namespace sfTest
