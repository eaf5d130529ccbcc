// Products, inversion, re-orthonormalisation and look-at of 4x4 transforms.
#include "engine/core/enMatrix44.h"

#include "engine/core/enMathUtil.h"

#include <cmath>

namespace {

// Column 3 is left alone, so the caller must have set it already.
void setRow(enMatrix44& m, int i, const enVector3& v)
{
    m.m[i][0] = v.x;
    m.m[i][1] = v.y;
    m.m[i][2] = v.z;
}

// Row i of a times column j of b. With row vectors this means that a * b applies a first, then b.
float productTerm(const enMatrix44& a, const enMatrix44& b, int i, int j)
{
    return a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
}

} // namespace

enMatrix44 enMatrix44::identity()
{
    return {{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
}

enMatrix44 enMatrix44::fromRows(const float r0[4], const float r1[4], const float r2[4], const float r3[4])
{
    enMatrix44 out;
    const float* rows[4] = {r0, r1, r2, r3};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = rows[i][j];
    return out;
}

void enMatrix44::multiply(const enMatrix44& a, const enMatrix44& b, enMatrix44& out)
{
    enMatrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = productTerm(a, b, i, j);
    out = r;
}

void enMatrix44::multiplyRotation(const enMatrix44& a, const enMatrix44& b, enMatrix44& out)
{
    // The result is gathered in r because productTerm still reads rows of a and b that out may
    // share.
    enMatrix44 r;
    for (int i = 0; i < 3; ++i) {
        // productTerm also adds a.m[i][3] * b.m[3][j], so b's position stays out of the axes only
        // while a's column 3 is zero there.
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = productTerm(a, b, i, j);
        r.m[i][3] = a.m[i][3];
    }
    for (int j = 0; j < 4; ++j)
        r.m[3][j] = a.m[3][j];
    out = r;
}

bool enMatrix44::orthonormalize(enMatrix44& m)
{
    enVector3 axis[3];
    for (int i = 0; i < 3; ++i)
        axis[i] = enVector3::normalizeOrZero(m.row(i), 0.0);

    // The axes are unit length here, so these are absolute cosines: 0 for a right angle, 1 for
    // parallel.
    const float d01 = std::fabs(enVector3::dot(axis[0], axis[1]));
    const float d12 = std::fabs(enVector3::dot(axis[1], axis[2]));
    const float d02 = std::fabs(enVector3::dot(axis[0], axis[2]));
    const float sum = d01 + d12 + d02;
    if (sum <= enFloatEpsilon)
        return true; // already orthogonal: lengths other than 1 are kept on purpose
    // The mean of the three cosines reaches 1 only when all three axes are parallel, which leaves
    // no plane to rebuild from.
    if (enWithinEpsilon(sum * 0.33333334f - 1.0f))
        return false;

    // Keep the most orthogonal pair (a, b) and rebuild the third axis, then a, from it.
    int a = 2, b = 0, c = 1;
    // The smallest cosine picks the pair, and ties go to the earlier test. With d01 = 0.1, d12 =
    // 0.3 and d02 = 0.2, rows 0 and 1 are the pair and row 2 is rebuilt. The initial 2, 0, 1
    // stands when d02 is the smallest.
    if (d01 <= d12 && d01 <= d02) {
        a = 0; b = 1; c = 2;
    } else if (d12 <= d01 && d12 <= d02) {
        a = 1; b = 2; c = 0;
    }

    enVector3 newC = enVector3::normalizeOrZero(enVector3::cross(axis[a], axis[b]), 0.0);
    // A cross product may point against the old row. Flipping it keeps each rebuilt axis on its
    // former side, so a mirrored transform stays mirrored.
    if (enVector3::dot(newC, m.row(c)) < 0.0f)
        newC = -newC;
    // Both factors are unit length and perpendicular, so newA needs no normalising.
    enVector3 newA = enVector3::cross(axis[b], newC);
    if (enVector3::dot(newA, m.row(a)) < 0.0f)
        newA = -newA;

    setRow(m, a, newA);
    setRow(m, b, axis[b]);
    setRow(m, c, newC);
    return true;
}

const enMatrix44& enMatrix44::scaled(const enMatrix44& source, float factor, enMatrix44& destination)
{
    // The position row is scaled along with the axes: (1, 2, 3) by 2 becomes (2, 4, 6). A fresh
    // destination needs its column 3 filled in separately.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            destination.m[i][j] = factor * source.m[i][j];
    return source;
}

void enMatrix44::invertSimilarity(const enMatrix44& m, enMatrix44& out)
{
    // Rows are the axes times the scale s; the inverse is the transpose divided by s².
    const float s = m.row(0).lengthSquared();
    // Written as a negated comparison so that a NaN length also ends in identity.
    if (!(s > enFloatEpsilon)) {
        out = identity();
        return;
    }
    const float k = 1.0f / s;
    enMatrix44 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m.m[j][i] * k;
    // The position is negated and projected on each axis. With scale 2 and position (6, 0, 0) and
    // unrotated axes, k is 0.25, the axis entries become 0.5 and x becomes -(6 * 2) * 0.25 = -3,
    // so 8 maps back to 1.
    for (int j = 0; j < 3; ++j)
        r.m[3][j] = -(m.m[3][0] * m.m[j][0] + m.m[3][1] * m.m[j][1] + m.m[3][2] * m.m[j][2]) * k;
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = 0.0f;
    r.m[3][3] = 1.0f;
    out = r;
}

void enMatrix44::makeLookAt(const enVector3& eye, const enVector3& target, const enVector3& up, enMatrix44& out)
{
    const enVector3 f = enVector3::normalizeOrZero(target - eye, enTinySquare);
    const enVector3 u = enVector3::normalizeOrZero(up, enTinySquare);

    const bool noSight = enWithinEpsilon(f.x) && enWithinEpsilon(f.y) && enWithinEpsilon(f.z);
    // With f and u parallel, in either direction, there is no unique right axis.
    if (noSight || enWithinEpsilon(std::fabs(enVector3::dot(f, u)) - 1.0f)) {
        out = identity();
        return;
    }

    enVector3 side;
    enVector3::orthogonalPart(u, f, side);
    // Identity goes in first because it supplies column 3, which the setRow calls do not write.
    out = identity();
    setRow(out, 0, enVector3::cross(side, f));
    setRow(out, 1, side);
    setRow(out, 2, f);
    setRow(out, 3, eye);
}
