// 3x3 inversion by the adjugate, and transposition.
#include "engine/core/enMatrix33.h"

#include <cmath>

namespace {
// Below this the matrix counts as singular.
constexpr float kDeterminantLimit = 1e-6f;
} // namespace

bool enMatrix33::tryInverse(const enMatrix33& src, enMatrix33& out)
{
    // The adjugate is built in r because m still points into src, which may be the same object as
    // out.
    const float* m = src.m;
    enMatrix33 r;
    r.m[0] = m[4] * m[8] - m[7] * m[5];
    r.m[1] = m[7] * m[2] - m[8] * m[1];
    r.m[2] = m[5] * m[1] - m[4] * m[2];
    r.m[3] = m[5] * m[6] - m[8] * m[3];
    r.m[4] = m[0] * m[8] - m[6] * m[2];
    r.m[5] = m[3] * m[2] - m[5] * m[0];
    r.m[6] = m[7] * m[3] - m[4] * m[6];
    r.m[7] = m[6] * m[1] - m[7] * m[0];
    r.m[8] = m[4] * m[0] - m[3] * m[1];
    // Expands along row 0, reusing the cofactors just computed. For diag(2, 4, 5) they are 20, 10
    // and 8, det is 40, and k = 0.025 gives diag(0.5, 0.25, 0.2).
    const float det = m[0] * r.m[0] + m[1] * r.m[3] + m[2] * r.m[6];
    // The limit is absolute, so small scales fail too: diag(0.005, 0.005, 0.005) has det 1.25e-7.
    if (std::fabs(det) <= kDeterminantLimit) {
        out = r;
        return false;
    }
    const float k = 1.0f / det;
    for (float& e : r.m)
        e = e * k;
    out = r;
    return true;
}

void enMatrix33::inverse(const enMatrix33& m, enMatrix33& out)
{
    enMatrix33 r;
    // A failed tryInverse leaves the adjugate in r, so it is overwritten with zeros.
    if (!tryInverse(m, r))
        r = enMatrix33{};
    out = r;
}

void transposeMatrix3(enMatrix33& out, const enMatrix33& m)
{
    enMatrix33 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[3 * i + j] = m.m[3 * j + i];
    out = r;
}
