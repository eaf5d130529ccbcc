// sfTest::screenOf: a world point through view 0's view and projection to its pixel at 640x480; aimView0.
#include "tests/support/screenPoint.h"

#include <algorithm>
#include <cmath>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enVector3.h"
#include "engine/core/enView.h"
#include "engine/render/enTransformStack.h"

namespace sfTest {

bool screenOf(const enVector3& p, int& x, int& y) {
    const enTransformSet& s = enRenderSystem::instance().transformStack->set(0);
    enMatrix44 vp;
    enMatrix44::multiply(s.viewMatrix, s.projection, vp);
    float c[4];
    for (int k = 0; k < 4; ++k) c[k] = p.x * vp.m[0][k] + p.y * vp.m[1][k] + p.z * vp.m[2][k] + vp.m[3][k];
    if (c[3] <= 0.0f) return false;
    const float sx = std::floor((c[0] / c[3] + 1.0f) * 0.5f * 640.0f), sy = std::floor((1.0f - c[1] / c[3]) * 0.5f * 480.0f);
    if (std::isnan(sx) || std::isnan(sy)) return false;
    // Held one pixel past the edges: a point far off the picture stays off it and fits an int.
    x = int(std::clamp(sx, -1.0f, 640.0f));
    y = int(std::clamp(sy, -1.0f, 480.0f));
    return x >= 0 && x < 640 && y >= 0 && y < 480;
}

void aimView0(const enVector3& eye, const enVector3& target) {
    const enVector3 f = enVector3::normalizeOrZero(target - eye, 1e-12);
    const enVector3 r = enVector3::normalizeOrZero({-f.z, 0.0f, f.x}, 1e-12);
    const enVector3 b = -f;
    const enVector3 u = enVector3::cross(b, r);
    const enVector3 rows[4] = {r, u, b, eye};
    enView& view = enViewSet::instance().view(0);
    for (int i = 0; i < 4; ++i) view.transform.m[i][0] = rows[i].x, view.transform.m[i][1] = rows[i].y, view.transform.m[i][2] = rows[i].z;
    view.storePrevious();
}

}  // namespace sfTest
