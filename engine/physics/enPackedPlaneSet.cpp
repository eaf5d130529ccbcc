// enPackedPlaneSet: point, nearest-face and clip tests over a run of a tree's plane table.
#include "engine/physics/enPackedPlaneSet.h"

#include <cmath>

#include "engine/core/enBlockPools.h"
#include "engine/core/enLineTest.h"

// Tests points and segments against a convex solid given as a run of table planes. Each query
// first checks that the run fits the table, then walks its planes in order. Clipping feeds the
// piece left by one plane into the next plane's test and draws its pieces from the shared pools.
enLineTest* pooledCopy(const enLineTest& piece) {
    enLineTest* copy = enLineTestPool().takeAs<enLineTest>();
    copy->copy(piece);
    return copy;
}

void splitPieceByPlane(const enLineTest& piece, const enCollisionPlane& plane, enLineTest*& back, enLineTest*& front) {
    float* cut = enPointPool().takeAs<float>();
    back = enLineTestPool().takeAs<enLineTest>();
    front = enLineTestPool().takeAs<enLineTest>();
    splitByPlane(piece, plane, *back, *front, cut);
}

enLineTest* splitPieceSide(const enLineTest& piece, const enCollisionPlane& plane, bool back) {
    float* cut = enPointPool().takeAs<float>();
    enLineTest* side = enLineTestPool().takeAs<enLineTest>();
    splitOneSideByPlane(piece, plane, back, *side, cut);
    return side;
}

bool enPackedPlaneSet::containsPoint(const enPlaneTable* table, const float* point) const {
    if (!table || !fits(table->size())) return false;
    const uint32_t n = count();
    // Negated so that a NaN value also counts as outside.
    for (uint32_t i = 0; i < n; ++i)
        if (!(planeValue((*table)[first() + i], point) <= -planeEpsilon)) return false;
    return true;
}

void enPackedPlaneSet::nearestPlane(const enPlaneTable* table, const float* point, enCollisionPlane& out, float& best) const {
    if (!table || !fits(table->size())) return;
    const uint32_t n = count();
    for (uint32_t i = 0; i < n; ++i) {
        const enCollisionPlane& p = (*table)[first() + i];
        const float v = planeValue(p, point);
        // Strict comparison keeps the earlier plane on a tie. best carries over between calls, so
        // it must be set before the first: from 5, values -3, -1, -1 leave 1 and the second plane.
        if (v < planeEpsilon && p.id >= 0 && std::fabs(v) < best) {
            best = std::fabs(v);
            out = p;
        }
    }
}

void enPackedPlaneSet::clipSegment(const enPlaneTable* table, const enLineTest& piece, std::vector<enLineTest*>& out) const {
    if (!table || !fits(table->size())) return;
    const enLineTest* current = &piece;
    enLineTest* cut = nullptr;  // the last back piece made here, which nothing else holds
    const uint32_t n = count();
    for (uint32_t i = 0; i < n; ++i) {
        const enCollisionPlane& p = (*table)[first() + i];
        // Measured on the current piece, since an earlier cut may have moved an end. With an
        // epsilon of 0.1, values 0 and -2 do not cross and give side -1, so the piece stays whole.
        const float vs = planeValue(p, current->start), ve = planeValue(p, current->end);
        if (valuesCross(vs, ve)) {
            current = cut = splitPieceSide(*current, p, true);  // the front part is outside the solid
        } else if (lineTestSide(vs, ve) != -1) {
            return;  // in front of one plane of the set, or in it: outside the solid
        }
    }
    // Uncut, the piece still belongs to the caller, so a copy goes out; an empty set takes this
    // path too.
    out.push_back(cut ? cut : pooledCopy(piece));
}
