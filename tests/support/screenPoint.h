// Where a world point shows in a 640x480 picture through view 0's camera set, for the picture tests'
// probes, and view 0 aimed from a point at another.
#pragma once

struct enVector3;

namespace sfTest {

/// The pixel (top row first) that the point lands on; false when it lies behind the camera or off the
/// picture (x and y then still say on which side, held one pixel past the edge).
bool screenOf(const enVector3& p, int& x, int& y);

/// View 0 at the eye looking at the target, level sideways (rows: right, up, back, eye).
void aimView0(const enVector3& eye, const enVector3& target);

}  // namespace sfTest
