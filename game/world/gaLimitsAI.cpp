// gaLimitsAI: the windowed nearest-marker search, the side test against the inner and outer lists, the
// outside counter and the debug output.
#include "game/world/gaLimitsAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enVector3.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Classifies each car against four marker lists and publishes the result as a number from 0 to 2.
// start() resolves the lists and builds the names; update() then finds the nearest segment of each
// list, tests which side of it the car is on, and counts consecutive updates outside. The segment
// found is remembered per car and list and is where the next windowed search begins. The list
// names stand in the order of the List enum, because both index m_lists.
const char* const kListNames[4] = {"LeftInnerLimit", "RightInnerLimit", "LeftOuterLimit", "RightOuterLimit"};
constexpr int32_t kWholeListEvery = 15;  // a car's whole-list search comes when car x 3 = counter mod 15
constexpr int32_t kDebugEvery = 16;
constexpr float kDebugHeight = 80.0f;

// Left squared, since the search only compares distances and needs no root. Height counts here,
// unlike in the side test.
float squaredDistance(const enMarker& m, const enVector3& p) {
    const float dx = m.x - p.x, dy = m.y - p.y, dz = m.z - p.z;
    return dx * dx + dy * dy + dz * dz;
}

// car() returns a reference, so the fallback for a bad index has to outlive the call.
const gaLimitsAI::CarState kFresh{};
}  // namespace

gaLimitsAI::gaLimitsAI() : enAI("gaLimitsAI"), m_debug("Debug/Limits") {}

const gaLimitsAI::CarState& gaLimitsAI::car(int32_t i) const { return i >= 0 && i < m_cars ? m_car[i] : kFresh; }

void gaLimitsAI::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    // The per-car arrays hold kMaxCars entries, so a larger race is cut to the first 16 cars.
    m_cars = std::clamp(gaRaceData::instance().getNumCars(), 0, kMaxCars);
    m_counter = 0;
    char text[64];
    for (int32_t i = 0; i < m_cars; ++i) {
        std::snprintf(text, sizeof text, "Car%d", i);
        m_output[i] = enName(text);
        std::snprintf(text, sizeof text, "Race/Car%d/LimitState", i);
        m_state[i] = enName(text);
        m_car[i] = CarState();
        // Publishes 0 at once, so readers do not see a value left under this name by an earlier
        // run.
        broker.setInt(m_state[i], 0);
    }
    bool found = true;
    for (int32_t l = 0; l < 4; ++l) {
        // Fewer than 3 markers would let the side test read past the list's end: such a list is missing.
        const enMarkerList* list = enMarkerListRegistry::instance().find(enName(kListNames[l]));
        m_lists[l] = list && list->size() >= 3 ? list : nullptr;
        // The loop goes on after a missing list so that all four pointers are set afresh; update()
        // returns while one of them is null.
        found = found && m_lists[l];
    }
    if (!found) {
        std::printf("Limits not found\n");
        if (egg) egg->kill();
    }
}

int32_t gaLimitsAI::nearestMarker(const enMarkerList& list, const enVector3& car, int32_t remembered, bool wholeList) {
    const int32_t count = int32_t(list.size());
    int32_t from = 0, to = count;
    if (!wholeList) {
        // The window is cut at the ends of the list and does not wrap. With 100 markers and 90
        // remembered, it covers 66 to 99.
        from = std::max(0, remembered - kWindow);
        to = std::min(count, remembered + kWindow);
    }
    // Starting from the clamped old index gives a valid answer even when the window is empty. A
    // negative best means that nothing has been measured yet.
    int32_t k = std::clamp(remembered, 0, count - 1);
    float best = -1.0f;
    for (int32_t i = from; i < to; ++i) {
        const float d = squaredDistance(list.markers[size_t(i)], car);
        if (best < 0.0f || d < best) best = d, k = i;
    }
    // The nearest marker may lie ahead of the car. With markers 10 apart on a straight line, a car
    // 2 short of marker k is 12 from marker k + 1, more than the segment's 10, so the segment
    // before is taken. The ends are left out: marker 0 has none before it and the last has none
    // after it.
    if (k != 0 && k != count - 1) {
        const enMarker& a = list.markers[size_t(k)];
        const enMarker& b = list.markers[size_t(k + 1)];
        const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        if (dx * dx + dy * dy + dz * dz < squaredDistance(b, car)) k -= 1;
    }
    // Keeps k + 1 and k + 2 inside the list for the side test. Below 3 markers the upper bound
    // would be negative and std::clamp undefined.
    return std::clamp(k, 0, count - 3);
}

// A cross product in the ground plane, whose sign tells the side and which is 0 on the line. For P
// = (0, 0, 0) and Q = (0, 0, 10), a car at x = 3, z = 5 gives 10 x -3 - 5 x 0 = -30, and one at x
// = -3 gives 30.
float gaLimitsAI::side(const float* p, const float* q, float cx, float cz) {
    // p and q are marker positions (x, y, z).
    return (q[2] - p[2]) * (q[0] - cx) - (q[2] - cz) * (q[0] - p[0]);
}

bool gaLimitsAI::beyond(const enMarkerList& list, int32_t k, float cx, float cz, bool left) {
    if (k < 0 || size_t(k) + 2 >= list.size()) return false;
    // side() reads elements 0 and 2 from this pointer, so x, y and z must stay adjacent floats in
    // enMarker.
    const float* a = &list.markers[size_t(k)].x;
    const float* b = &list.markers[size_t(k + 1)].x;
    const float* d = &list.markers[size_t(k + 2)].x;
    const float s1 = side(a, b, cx, cz), s2 = side(b, d, cx, cz);
    // Both segments must agree, so a car past only one of them at a bend still counts as inside,
    // as does a car exactly on a line.
    return left ? s1 < 0.0f && s2 < 0.0f : s1 > 0.0f && s2 > 0.0f;
}

void gaLimitsAI::update(enEgg* egg) {
    (void)egg;
    if (!m_lists[0] || !m_lists[1] || !m_lists[2] || !m_lists[3]) return;
    enBroker& broker = enBroker::instance();
    const bool debug = broker.getBool(m_debug);
    for (int32_t i = 0; i < m_cars; ++i) {
        const gaVehicleOutputData* out = gaVehicleOutputData::find(m_output[i]);
        // A car without output data keeps its last published state and does not advance the
        // counter.
        if (!out) continue;
        // Counts cars handled, not updates, so the debug interval of 16 is also measured in cars.
        ++m_counter;
        const enVector3 p = out->block.transform.row(3);
        const bool whole = i * 3 == m_counter % kWholeListEvery;
        const bool print = debug && m_counter % kDebugEvery == 0;
        CarState& c = m_car[i];
        for (int32_t l = LEFT_INNER; l <= RIGHT_INNER; ++l) c.nearest[l] = nearestMarker(*m_lists[l], p, c.nearest[l], whole);
        const bool outInner = beyond(*m_lists[LEFT_INNER], c.nearest[LEFT_INNER], p.x, p.z, true) ||
                              beyond(*m_lists[RIGHT_INNER], c.nearest[RIGHT_INNER], p.x, p.z, false);
        int32_t state = 0;
        if (!outInner) {
            // Any update inside a limit clears the count, which is what makes it a count of
            // consecutive updates.
            c.outside = 0;
            if (print) std::printf("Car inside inner limit %d %d\n", 0, 0);
        } else {
            // The outer lists are searched only for a car beyond an inner limit; otherwise their
            // remembered markers stay as they were.
            for (int32_t l = LEFT_OUTER; l <= RIGHT_OUTER; ++l) c.nearest[l] = nearestMarker(*m_lists[l], p, c.nearest[l], whole);
            const bool outOuter = beyond(*m_lists[LEFT_OUTER], c.nearest[LEFT_OUTER], p.x, p.z, true) ||
                                  beyond(*m_lists[RIGHT_OUTER], c.nearest[RIGHT_OUTER], p.x, p.z, false);
            if (!outOuter) {
                c.outside = 0;
                state = 1;
                if (print) std::printf("Car inside outer limit\n");
            } else {
                ++c.outside;
                // The first seven updates outside still publish 1; the eighth publishes 2.
                state = c.outside < kOutsideUpdates ? 1 : 2;
                if (print)
                    std::printf("Car outside %f,%f, markers L %d, R %d\n", double(p.x), double(p.z), c.nearest[LEFT_OUTER],
                                c.nearest[RIGHT_OUTER]);
            }
        }
        broker.setInt(m_state[i], state);
        if (debug && i == 0) drawDebug(0, p.y + kDebugHeight);
    }
}

void gaLimitsAI::drawDebug(int32_t car, float height) const {
    static const float kInner[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    static const float kOuter[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const CarState& c = m_car[car];
    for (int32_t l = 0; l < 4; ++l) {
        const enMarkerList& list = *m_lists[l];
        const int32_t k = c.nearest[l];
        // Three markers are read from k on, so a segment too close to the end is not drawn.
        if (k < 0 || size_t(k) + 2 >= list.size()) continue;
        const enMarker &a = list.markers[size_t(k)], &b = list.markers[size_t(k + 1)], &d = list.markers[size_t(k + 2)];
        // All three corners share one height, which shows the tested segments as a flat triangle
        // above the car.
        enDebugDraw::instance().addTriangle({a.x, height, a.z}, {b.x, height, b.z}, {d.x, height, d.z},
                                            l <= RIGHT_INNER ? kInner : kOuter, nullptr);
    }
}
