// enPolygonLoop: corner classification, plane splits, merges, rotations and the corner planes of a loop.
#include "engine/physics/enPolygonLoop.h"

#include <new>

#include "engine/core/enBlockPools.h"
#include "engine/physics/enPackedPlaneSet.h"

namespace {
// Values strictly between -planeEpsilon and planeEpsilon count as in the plane; exactly plus or
// minus planeEpsilon already counts as off it.
int32_t sideOf(float v) { return v >= planeEpsilon ? 1 : v <= -planeEpsilon ? -1 : 0; }

// Compares addresses, not coordinates: two equal points stored in different places are different
// corners here.
bool contains(const enLineTest& side, const float* point) { return side.start == point || side.end == point; }
}  // namespace

enRecordPool& enPolygonLoopPool() {
    // Allocated once and not deleted, so no static destructor can take the pool away from code
    // that still runs at exit.
    static enRecordPool* pool = new enRecordPool(
        sizeof(enPolygonLoop), [](void* block) { new (block) enPolygonLoop(); },
        [](void* block) { static_cast<enPolygonLoop*>(block)->reset(); });
    return *pool;
}

namespace {
// Makes the pool during static initialisation rather than at the first query.
[[maybe_unused]] const bool g_loopPoolMade = (enPolygonLoopPool(), true);
}  // namespace

enPolygonLoop* takePolygonLoop() {
    enPolygonLoop* loop = enPolygonLoopPool().takeAs<enPolygonLoop>();
    loop->reset();
    return loop;
}

// Only the pointers are dropped; the side records stay with their pool. Clearing keeps the
// vectors' capacity, so a reused loop rarely has to allocate.
void enPolygonLoop::reset() {
    sides.clear();
    cornerSides.clear();
    cornersOnPlane.clear();
}

// Both loops then point at the same side records, so a change to a side shows in both. The corner
// lists are not copied: classify must run on this loop before splitByPlane accepts it.
void enPolygonLoop::assign(const enPolygonLoop& other) {
    sides = other.sides;
    cornerSides.clear();
    cornersOnPlane.clear();
}

const float* enPolygonLoop::corner(size_t i) const {
    if (sides.empty()) return nullptr;
    const size_t previous = i == 0 ? sides.size() - 1 : i - 1;
    return sharedVertex(*sides[previous], *sides[i]);
}

// Entry i of cornerSides belongs to corner(i), where side i begins, so side i runs from entry i to
// entry i + 1, wrapping at the end. splitByPlane relies on this pairing, and a change to the sides
// makes the lists stale.
bool enPolygonLoop::classify(const enCollisionPlane& plane) {
    cornerSides.clear();
    cornersOnPlane.clear();
    bool front = false, back = false;
    for (size_t i = 0; i < sides.size(); ++i) {
        const float* c = corner(i);
        // Sides that do not meet (a broken loop) give a corner in the plane, which no split accepts.
        const int32_t s = c ? sideOf(planeValue(plane, c)) : 0;
        cornerSides.push_back(s);
        if (s == 0 && c) cornersOnPlane.push_back(c);
        front |= s > 0;
        back |= s < 0;
    }
    return front && back;
}

// A loop that straddles the plane also gives 0, as does an empty corner list; classify's result
// tells straddling from lying in the plane.
int32_t enPolygonLoop::side() const {
    bool front = false, back = false;
    for (int32_t s : cornerSides) {
        front |= s > 0;
        back |= s < 0;
    }
    if (front && back) return 0;
    return front ? 1 : back ? -1 : 0;
}

// Sorts each side by the signs of its two corners, cutting those that cross, then closes both
// halves. With corner signs +, +, -, - side 3 is cut, side 0 goes to the front, side 1 is cut and
// side 2 goes to the back. Uncut sides are handed over by pointer, so they are shared with this
// loop.
bool enPolygonLoop::splitByPlane(const enCollisionPlane& plane, enPolygonLoop& back, enPolygonLoop& front) {
    const size_t n = sides.size();
    // Catches a missing or outdated classify only when the counts differ; the plane must be the
    // one that was classified.
    if (n == 0 || cornerSides.size() != n) return false;
    const float* cuts[2] = {nullptr, nullptr};
    int cutCount = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (k + n - 1) % n;  // the last side first
        const int32_t s0 = cornerSides[i], s1 = cornerSides[(i + 1) % n];
        enLineTest* side = sides[i];
        if (s0 != 0 && s1 != 0 && s0 != s1) {
            if (cutCount == 2) return false;
            enLineTest *backPiece, *frontPiece;
            splitPieceByPlane(*side, plane, backPiece, frontPiece);
            back.sides.push_back(backPiece);
            front.sides.push_back(frontPiece);
            // The crossing point is taken from the back piece's end, and becomes one end of the
            // closing side.
            cuts[cutCount++] = backPiece->end;
        } else if (s0 == 0 && s1 == 0) {
            return false;
        } else {
            // At most one of the two corners is in the plane here, so the other one decides the
            // half.
            const int32_t s = s0 != 0 ? s0 : s1;
            (s < 0 ? back : front).sides.push_back(side);
        }
    }
    const float* from;
    const float* to;
    if (cutCount == 2) {
        from = cuts[0];
        to = cuts[1];
    } else if (cutCount == 1) {
        if (cornersOnPlane.size() != 1) return false;
        from = cuts[0];
        to = cornersOnPlane[0];
    } else {
        // Without a cut the plane must pass through two corners, as for signs 0, +, 0, -, where it
        // runs along a diagonal.
        if (cornersOnPlane.size() != 2) return false;
        from = cornersOnPlane[0];
        to = cornersOnPlane[1];
    }
    enLineTest* closing = enLineTestPool().takeAs<enLineTest>();
    closing->set(from, to);
    setSourcePlane(*closing, &plane);
    if (!back.insertSide(closing)) return false;
    // The front half gets its own record with the same ends, because closeSideEnds writes into a
    // side and would otherwise change both halves.
    closing = enLineTestPool().takeAs<enLineTest>();
    closing->set(from, to);
    setSourcePlane(*closing, &plane);
    return front.insertSide(closing);
}

bool enPolygonLoop::insertSide(enLineTest* side) {
    const size_t n = sides.size();
    // Tries the gap before side i, beginning with the one between the last side and the first. An
    // empty loop has no gap, so it answers false.
    for (size_t i = 0; i < n; ++i) {
        const enLineTest& previous = *sides[i == 0 ? n - 1 : i - 1];
        if (sharedVertex(previous, *side) && sharedVertex(*sides[i], *side)) {
            sides.insert(sides.begin() + std::ptrdiff_t(i), side);
            return true;
        }
    }
    return false;
}

void enPolygonLoop::popFront() { sides.erase(sides.begin()); }

void enPolygonLoop::rotateWhileLastBounded() {
    // A loop whose every side is bounded would turn for ever: one full turn is enough.
    for (size_t turns = 0; turns < sides.size() && bothSidesSet(*sides.back()); ++turns) {
        sides.push_back(sides.front());
        popFront();
    }
}

void enPolygonLoop::rotateUntilLast(const enLineTest* side) {
    // Empty loops stop at the size test, before back() is reached. If the side is not in the loop,
    // the full turn restores the original order.
    for (size_t turns = 0; turns < sides.size() && sides.back() != side; ++turns) {
        sides.push_back(sides.front());
        popFront();
    }
}

void enPolygonLoop::rotateUntilFirst(const enLineTest* side) {
    for (size_t turns = 0; turns < sides.size() && sides.front() != side; ++turns) {
        sides.push_back(sides.front());
        popFront();
    }
}

// Opens both loops at the common side, then joins the pieces that meet at the two open ends. Two
// four-sided loops keep three sides each; the joins absorb two of the other's, and one is
// appended, which makes four.
bool enPolygonLoop::merge(enPolygonLoop& other) {
    if (&other == this) return false;
    enLineTest* mine = nullptr;
    enLineTest* theirs = nullptr;
    for (enLineTest* a : sides) {
        const enCollisionPlane* source = sourcePlaneOf(*a);
        if (!source) continue;
        for (enLineTest* b : other.sides) {
            if (sourcePlaneOf(*b) == source) {
                theirs = b;
                break;
            }
        }
        if (theirs) {
            mine = a;
            break;
        }
    }
    if (!mine) return false;
    // With the common side last here and first in the other loop, removing it leaves the open ends
    // at the front and back of both lists.
    rotateUntilLast(mine);
    other.rotateUntilFirst(theirs);
    popBack();
    other.popFront();
    // Two sides must stay on each loop to be joined at both junctions.
    if (sides.size() < 2 || other.sides.size() < 2) {
        pushBack(mine);
        other.pushFront(theirs);
        return false;
    }
    // Pieces cut from one original side have the same owner. Here this loop's back meets the
    // other's front, so both run the same way round and the rest is appended in order.
    if (sides.back()->owner == other.sides.front()->owner && sides.front()->owner == other.sides.back()->owner) {
        if (!joinEdge(*sides.back(), *other.sides.front())) return false;
        other.popFront();
        if (!joinEdge(*sides.front(), *other.sides.back())) return false;
        other.popBack();
        for (enLineTest* s : other.sides) pushBack(s);
    } else if (sides.back()->owner == other.sides.back()->owner && sides.front()->owner == other.sides.front()->owner) {
        if (!joinEdge(*sides.back(), *other.sides.back())) return false;
        other.popBack();
        if (!joinEdge(*sides.front(), *other.sides.front())) return false;
        other.popFront();
        // The loops run in opposite directions, so the other's remaining sides are appended
        // backwards to keep neighbours adjacent.
        for (size_t i = other.sides.size(); i-- > 0;) pushBack(other.sides[i]);
    } else {
        // Neither pairing fits, so the common side goes back into both loops; they stay rotated.
        pushBack(mine);
        other.pushFront(theirs);
        return false;
    }
    other.sides.clear();
    return true;
}

void enPolygonLoop::cornerFacePlanes(std::vector<const enCollisionPlane*>& out) {
    // Changes where the loop starts, which decides the side whose source plane is carried into the
    // first corner.
    rotateWhileLastBounded();
    if (sides.empty()) return;
    const size_t before = out.size();
    const enCollisionPlane* carried = sourcePlaneOf(*sides.back());
    for (size_t i = 0; i < sides.size(); ++i) {
        const enLineTest& side = *sides[i];
        const float* shared = corner(i);
        // Picks the plane at the end where this side meets the previous one, as a side may be
        // stored in either direction.
        const enCollisionPlane* here = shared == side.start ? side.polygons[0] : side.polygons[1];
        if (carried && here && carried->id >= 0 && here->id >= 0 && carried->id != here->id) {
            out.push_back(carried);
            out.push_back(here);
        }
        carried = here;
    }
    // Fallback when no corner gave a pair: the end planes of each side with two valid ones go in
    // at the front of the list, ahead of entries the caller already had.
    if (out.size() != before) return;
    for (const enLineTest* side : sides) {
        if (!bothSidesValid(*side)) continue;
        out.insert(out.begin(), side->polygons[0]);
        out.insert(out.begin(), side->polygons[1]);
    }
}

bool enPolygonLoop::hasCornerOnSide(const enLineTest* side, int32_t sign) const {
    const enCollisionPlane* source = sourcePlaneOf(*side);
    if (!source) return false;
    const size_t n = sides.size();
    for (size_t i = 0; i < n; ++i) {
        const enLineTest* previous = sides[i == 0 ? n - 1 : i - 1];
        // Skips the side's own two corners, which touch it and say nothing about where the rest of
        // the loop lies.
        if (previous == side || sides[i] == side) continue;
        const float* c = sharedVertex(*previous, *sides[i]);
        if (c && sideOf(planeValue(*source, c)) == sign) return true;
    }
    return false;
}

void enPolygonLoop::closeSideEnds() {
    for (enLineTest* side : sides) {
        const enCollisionPlane* source = sourcePlaneOf(*side);
        if (!source || !hasCornerOnSide(side, 1)) continue;
        // A new record is needed because other sides may refer to the same source plane; turning
        // that one in place would turn it for them too. The id is kept.
        enCollisionPlane* turned = enPlanePool().takeAs<enCollisionPlane>();
        *turned = {-source->a, -source->b, -source->c, -source->d, source->id};
        side->polygons[1] = turned;
    }
}

float enPolygonLoop::area() const {
    if (sides.size() < 3) return 0.0f;
    const enLineTest& last = *sides.back();
    const float* shared = sharedVertex(last, *sides.front());
    // The fan starts from the last side's far end, so the walk from the first side reaches it only
    // at the next to last side, where it stops. A four-sided loop gives two triangles.
    const float* apex = last.start == shared ? last.end : last.start;
    float sum = 0.0f;
    for (const enLineTest* side : sides) {
        if (contains(*side, apex)) break;
        sum += triangleArea(apex, side->start, side->end);
    }
    return sum;
}

void enPolygonLoop::centre(float* out) const {
    out[0] = out[1] = out[2] = 0.0f;
    if (sides.empty()) return;
    for (size_t i = 0; i < sides.size(); ++i) {
        const float* c = corner(i);
        if (!c) continue;
        for (int k = 0; k < 3; ++k) out[k] += c[k];
    }
    for (int k = 0; k < 3; ++k) out[k] /= float(sides.size());
}
