// Transform blending, Euler angles to a transform, and the point-in-loop test on marker loops.
#include "engine/core/enMathUtil.h"

#include "engine/core/enMatrix44.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamped so that acos never sees a rounding step past 1.
constexpr float kLoopCosineClamp = 0.99999f;
// A point inside a loop sees it turn once around: the angles sum to 2 pi within this.
constexpr float kLoopTolerance = 0.1f;
constexpr float kFullTurn = 6.2831855f;
constexpr float kDegreesToRadians = 0.017453292f;

enVector2 unitTowards(const enVector3& from, const enMarker& to)
{
    enVector2 v = {to.x - from.x, to.z - from.z};
    normalizeVector2d(v, v);
    return v;
}

} // namespace

void normalizeVector2d(const enVector2& in, enVector2& out)
{
    const float x = in.x, y = in.y;
    const float q = x * x + y * y;
    if (q <= 0.0f) {
        out = {0.0f, 0.0f};
        return;
    }
    if (enWithinEpsilon(q - 1.0f)) {
        out = {x, y};
        return;
    }
    const float k = 1.0f / std::sqrt(q);
    out = {x * k, y * k};
}

void interpolateTransform(const enMatrix44& a, const enMatrix44& b, float t, enMatrix44& out)
{
    const float sa = a.row(0).lengthSquared();
    const float sb = b.row(0).lengthSquared();
    const bool isScaled = !(enWithinEpsilon(sa - 1.0f) && enWithinEpsilon(sb - 1.0f));

    enVector3 row[4];
    for (int i = 0; i < 4; ++i) {
        const enVector3 ra = a.row(i);
        const enVector3 rb = b.row(i);
        row[i] = {ra.x + t * (rb.x - ra.x), ra.y + t * (rb.y - ra.y), ra.z + t * (rb.z - ra.z)};
    }

    float scale = 1.0f;
    if (isScaled) {
        const float la = std::sqrt(sa);
        const float lb = std::sqrt(sb);
        scale = la + (lb - la) * t;
    }

    // Forward leads, up is made orthogonal to it, and right follows, keeping the blended side.
    row[2] = enVector3::normalizeOrZero(row[2], 0.0);
    enVector3::orthogonalPart(row[1], row[2], row[1]);
    enVector3 right = enVector3::cross(row[1], row[2]);
    if (enVector3::dot(right, row[0]) < 0.0f)
        right = -right;
    row[0] = right;

    if (isScaled)
        for (int i = 0; i < 3; ++i)
            row[i] = row[i] * scale;

    for (int i = 0; i < 4; ++i) {
        out.m[i][0] = row[i].x;
        out.m[i][1] = row[i].y;
        out.m[i][2] = row[i].z;
        out.m[i][3] = i == 3 ? 1.0f : 0.0f;
    }
}

bool isPointInsideLoop(std::span<const enMarker> loop, const enVector3& point)
{
    if (loop.size() < 3)
        return false;
    // Sum of the angles between the directions to neighbouring loop points.
    enVector2 prev = unitTowards(point, loop.back());
    float sum = 0.0f;
    for (const enMarker& marker : loop) {
        const enVector2 cur = unitTowards(point, marker);
        const float c = std::clamp(cur.x * prev.x + cur.y * prev.y, -kLoopCosineClamp, kLoopCosineClamp);
        sum += std::acos(c);
        prev = cur;
    }
    return std::fabs(sum - kFullTurn) < kLoopTolerance;
}

void positionAnglesToMatrix(const enPositionAngles& record, enMatrix44& out)
{
    const float p = record.pitch * kDegreesToRadians;
    const float r = record.roll * kDegreesToRadians;
    const float y = record.yaw * kDegreesToRadians;
    const float cP = std::cos(p), sP = std::sin(p);
    const float cR = std::cos(r), sR = std::sin(r);
    const float cY = std::cos(y), sY = std::sin(y);

    out.m[0][0] = cR * cY - sR * sP * sY;
    out.m[0][1] = -sR * cP;
    out.m[0][2] = -sR * sP * cY - cR * sY;
    out.m[1][0] = cR * sP * sY + sR * cY;
    out.m[1][1] = cR * cP;
    out.m[1][2] = cR * sP * cY - sR * sY;
    out.m[2][0] = cP * sY;
    out.m[2][1] = -sP;
    out.m[2][2] = cP * cY;
    out.m[3][0] = record.x;
    out.m[3][1] = record.y;
    out.m[3][2] = record.z;
    for (int i = 0; i < 3; ++i)
        out.m[i][3] = 0.0f;
    out.m[3][3] = 1.0f;
}
