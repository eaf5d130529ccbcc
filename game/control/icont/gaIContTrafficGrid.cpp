// The traffic grid's per-tick pass, pair rules, lane rules and cell operations.
#include "game/control/icont/gaIContTrafficGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/enBroker.h"
#include "game/control/icont/gaTrackPathModel.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaPoliceManager.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// The one grid lives here: instance() fills it on demand, destroy() empties it, and the next
// instance() builds a fresh one from the race data of that moment.
std::unique_ptr<gaIContTrafficGrid>& holder() {
    static std::unique_ptr<gaIContTrafficGrid> grid;
    return grid;
}

enName carKey(const char* format, int32_t car) {
    char text[64];
    std::snprintf(text, sizeof text, format, car);
    return enName(text);
}

// One cell per unit of offset from the ideal line, with 0 in cell 30: 2.7 gives 32 and -2.7 gives
// 28. Truncation goes toward zero, so cell 30 covers everything between -1 and 1.
int32_t cellOf(float lateral) {
    // Far outside the grid stays outside; the clamp only keeps the int conversion defined.
    const float c = std::trunc(std::clamp(std::isfinite(lateral) ? lateral : 0.0f, -1.0e6f, 1.0e6f));
    return int32_t(c) + 30;
}

bool inGrid(int32_t c) { return c >= 0 && c < gaIContTrafficGrid::kCells; }

constexpr float kSameLane = 3.75f;
constexpr float kAlongside = 1.875f;
const float kPreference[6] = {-2.1f, 0.2772f, -0.5628f, 0.567f, 1.7262f, -1.4406f};
}  // namespace

gaIContTrafficGrid& gaIContTrafficGrid::instance() {
    std::unique_ptr<gaIContTrafficGrid>& g = holder();
    if (!g) g = std::make_unique<gaIContTrafficGrid>();
    return *g;
}

void gaIContTrafficGrid::destroy() { holder().reset(); }

bool gaIContTrafficGrid::exists() { return holder() != nullptr; }

gaIContTrafficGrid::gaIContTrafficGrid() {
    gaRaceData& race = gaRaceData::instance();
    // m_cars keeps the race's count while m_records is cut to what the grid can hold; update()
    // compares the two and does nothing in a larger race.
    m_cars = std::clamp(race.getNumCars(), 0, gaRaceData::kMaxCars);
    m_records = std::min(m_cars, kMaxCars);
    enBroker& broker = enBroker::instance();
    for (int32_t i = 0; i < m_records; ++i) {
        m_key[i] = carKey("Car%d", i);
        m_type[i] = race.getCarPlayerType(i);
        const int32_t marker = broker.getInt(carKey("Race/Car%d/LastMarker", i));
        float offset = broker.getFloat(carKey("Race/Car%d/CarOffsetFromCentre", i));
        if (!std::isfinite(offset)) offset = 0.0f;
        CarRecord& r = m_rec[i];
        // Lane offsets are kept relative to the ideal line, not the centre line: a car 3 from the
        // centre where the ideal line is at 1 starts with 2.
        r.targetOffset = r.smoothedOffset = r.baseOffset = offset - idealAt(marker);
        r.resetOffset = kUncaptured;
        m_speed[i] = 0.0f;
    }
}

float gaIContTrafficGrid::idealAt(int32_t marker) const {
    if (!gaTrackPathModel::exists()) return 0.0f;
    const gaTrackPathPoint* p = gaTrackPathModel::instance().point(marker);
    return p ? p->ideal : 0.0f;
}

// Brings a gap along the lap into half a lap either way, so cars on both sides of the start line
// compare correctly: on a lap of 1000, a gap of 990 becomes -10. Without a length the gap is
// returned unchanged.
float gaIContTrafficGrid::wrapHalf(float g) const {
    if (!(m_length > 0.0f) || !std::isfinite(g)) return g;
    float w = std::fmod(g + 0.5f * m_length, m_length);
    if (w < 0.0f) w += m_length;
    return w - 0.5f * m_length;
}

// Like the three getters below, answers with a neutral value for a car that has no record.
float gaIContTrafficGrid::smoothedOffset(int32_t car) const {
    const CarRecord* r = record(car);
    return r ? r->smoothedOffset : 0.0f;
}
float gaIContTrafficGrid::speedLimit(int32_t car) const {
    const CarRecord* r = record(car);
    return r ? r->speedLimit : 0.0f;
}
bool gaIContTrafficGrid::blocksPositiveSide(int32_t car) const {
    const CarRecord* r = record(car);
    return r && r->blockPositive;
}
bool gaIContTrafficGrid::blocksNegativeSide(int32_t car) const {
    const CarRecord* r = record(car);
    return r && r->blockNegative;
}

// The passes depend on their order: all speeds before the pairs, the pairs before the flags, every
// cell marked before the lane rules search for room, and the reset hold last so that it overrides
// them.
void gaIContTrafficGrid::update() {
    gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    if (m_records == 0 || !table || m_cars > kMaxCars || table->count < m_records) return;
    m_length = gaRaceData::instance().getTotalDistance();

    for (int32_t i = 0; i < m_records; ++i) {
        CarRecord& r = m_rec[i];
        // Clearing the neighbour numbers is enough: the gaps and speeds stored with them are read
        // only after a neighbour has been found in this tick.
        r.aheadCar = r.leftCar = r.rightCar = -1;
        std::fill(std::begin(r.occupied), std::end(r.occupied), 0);
        std::fill(std::begin(r.time), std::end(r.time), 0.0f);
        r.blockPositive = r.blockNegative = 0;
    }
    enBroker& broker = enBroker::instance();
    // Done for all cars first because pairUpdate compares the speeds of both. A car without output
    // data of the expected type counts as standing.
    for (int32_t i = 0; i < m_records; ++i) {
        static const enName outType(gaVehicleOutputData::kClassName);
        const auto* out = static_cast<gaVehicleOutputData*>(broker.getObject(m_key[i], outType));
        const bool typed = out && out->typeName == outType;
        const float s = typed ? std::sqrt(out->block.velocity.x * out->block.velocity.x +
                                          out->block.velocity.y * out->block.velocity.y +
                                          out->block.velocity.z * out->block.velocity.z)
                              : 0.0f;
        m_speed[i] = std::isfinite(s) ? s : 0.0f;
    }
    for (int32_t a = 0; a < m_records; ++a) {
        bool first = true;
        for (int32_t b = 0; b < m_records; ++b) {
            if (a == b) continue;
            pairUpdate(a, b, first);
            first = false;
        }
    }
    for (int32_t i = 0; i < m_records; ++i) {
        const gaCarProgress& p = table->cars[i];
        m_rec[i].currentOffset = p.offset - idealAt(p.lastMarker);
        markTraffic(i);
        markEdges(i);
        setFlags(i);
    }
    for (int32_t i = 0; i < m_records; ++i) laneRules(i);
    // While its countdown runs, a car is held at the offset captured when resetOffset was still
    // kUncaptured, whatever laneRules chose.
    for (int32_t i = 0; i < m_records; ++i) {
        gaCarProgress& p = table->cars[i];
        if (p.resetCountdown == 0) continue;
        CarRecord& r = m_rec[i];
        if (r.resetOffset == kUncaptured) r.resetOffset = r.currentOffset;
        r.smoothedOffset = r.targetOffset = r.resetOffset;
        p.resetCountdown -= 1;
    }
    // Hands the aggressor role to the next car, wrapping to car 0. Writing 0 to the others also
    // clears the 1 that laneRules leaves behind.
    if (++m_tick > kAggressorPeriod) {
        m_tick = 0;
        m_aggressor = m_aggressor + 1 >= m_records ? 0 : m_aggressor + 1;
        for (int32_t i = 0; i < m_records; ++i) m_rec[i].aggressor = i == m_aggressor ? 100 : 0;
    }
}

void gaIContTrafficGrid::markEdges(int32_t a) {
    if (isPolice(a)) return;
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    if (!table || !gaTrackPathModel::exists()) return;
    const gaTrackPathModel& model = gaTrackPathModel::instance();
    if (model.count() == 0) return;
    // The least room left and right of the ideal line over the last marker and the next two, so a
    // narrowing ahead counts early.
    float m = 1.0e9f, o = 1.0e9f;
    for (int32_t k = 0; k < 3; ++k) {
        const gaTrackPathPoint* p = model.point(table->cars[a].lastMarker + k);
        m = std::min(m, std::max(0.0f, p->ideal - p->left));
        o = std::min(o, std::max(0.0f, p->right - p->ideal));
    }
    // Keeps one unit from the edge and fills outward: with 6 of room on the left, cell 25 and all
    // below it are occupied.
    markRun(a, 1.0f - m, -1);
    markRun(a, o - 1.0f, +1);
}

// Writes only to car a's record, which is why update() calls it for both orders of a pair.
void gaIContTrafficGrid::pairUpdate(int32_t a, int32_t b, bool first) {
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    const gaCarProgress& pa = table->cars[a];
    const gaCarProgress& pb = table->cars[b];
    CarRecord& r = m_rec[a];
    const gaPoliceCarRecord* police = isPolice(a) ? gaPoliceManager::record(a) : nullptr;

    // The edges need marking once per car, not once per pair. This also covers police cars, which
    // markEdges skips, while a lone car has no pairs and relies on markEdges.
    if (first && gaTrackPathModel::exists()) {
        const gaTrackPathModel& model = gaTrackPathModel::instance();
        if (model.count() > 0) {
            float m = 1.0e9f, o = 1.0e9f;
            for (int32_t k = 0; k < 3; ++k) {
                const gaTrackPathPoint* p = model.point(pa.lastMarker + k);
                m = std::min(m, std::max(0.0f, p->ideal - p->left));
                o = std::min(o, std::max(0.0f, p->right - p->ideal));
            }
            markRun(a, 1.0f - m, -1);
            markRun(a, o - 1.0f, +1);
        }
    }
    // Positive when b is ahead of a.
    const float G = wrapHalf(pb.distance - pa.distance);
    const float lateral = pb.offset - pa.offset;
    // Cells count from the ideal line, so b's offset is converted at b's own marker; lateral above
    // stays a plain difference between the cars.
    const float lb = pb.offset - idealAt(pb.lastMarker);
    const float sa = m_speed[a], sb = m_speed[b];

    // Keeps the nearest car ahead in the same lane; one no more than 1 ahead is left to the
    // alongside test.
    if (G > 1.0f && std::fabs(lateral) < kSameLane && (r.aheadCar < 0 || G < r.aheadGap)) {
        r.aheadCar = b;
        r.aheadGap = G;
        r.aheadLateral = lateral;
        r.aheadClosing = sb - sa;
        r.aheadSpeed = sb;
    }
    if (std::fabs(G) < kAlongside) {
        // A car at exactly the same offset counts as left. Left laterals are zero or negative, so
        // the largest one is the nearest car.
        if (lateral > 0.0f) {
            if (r.rightCar < 0 || lateral < r.rightLateral) {
                r.rightCar = b;
                r.rightGap = G;
                r.rightLateral = lateral;
                r.rightClosing = sb - sa;
            }
        } else if (r.leftCar < 0 || lateral > r.leftLateral) {
            r.leftCar = b;
            r.leftGap = G;
            r.leftLateral = lateral;
            r.leftClosing = sb - sa;
        }
    }
    const bool chasesB = police && police->chasedCar == b;
    if (chasesB) {
        // Measured to a point 2 beyond the chased car: it reaches 0 when the police car is 2 in
        // front and turns negative past that.
        r.chaseDistance = wrapHalf(pb.distance - pa.distance + 2.0f);
        r.chaseLateralDiff = lateral;
        r.chaseClosing = sb - sa;
        r.chaseSpeed = sb;
        r.chaseLateral = lb;
    }
    // Time until the gap closes, or 0 when a is not faster: speeds 30 and 20 with a gap of 25 give
    // 2.5.
    const float t = sa > sb ? std::fabs(G) / (sa - sb) : 0.0f;
    // An obstacle is a car within 5.5 either way, or one farther ahead that is reached within 3.5,
    // is slower than 10, is car 0, or is met by an aggressor going faster than 0.8 of its speed.
    const bool obstacle = std::fabs(G) < 5.5f ||
                          (G > 5.0f && ((t > 0.0f && t < 3.5f) || (r.aggressor > 0 && 0.8f * sb < sa) ||
                                        sb < 10.0f || b == 0));
    // With useBlocks at 0 the chased car's cells stay free, so the police car can steer right at
    // it.
    if (obstacle && !(chasesB && police->useBlocks == 0)) markCells(a, lb, 4.0f, t);
    if (!isPolice(a)) {
        markCells(a, -30.0f, 1.0f, 0.0f);
        markCells(a, 29.0f, 1.0f, 0.0f);
    }
}

void gaIContTrafficGrid::markTraffic(int32_t a) {
    gaRaceCentreLineAI* centre = gaRaceCentreLineAI::current();
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    if (!centre || !table) return;
    const float da = table->cars[a].distance;
    for (const auto& q : centre->trafficList()) {
        if (!q) continue;
        const float closing = m_speed[a] - q->trafficSpeed;
        // Equal speeds would divide by zero, and the cars would not meet.
        if (closing == 0.0f) continue;
        // Gap and closing speed share a sign when the two approach, whichever is in front: 30
        // ahead and 20 slower gives 1.5, which is marked.
        const float t = (q->distance - da) / closing;
        if (t > 0.0f && t < 2.5f) markCells(a, q->offset - idealAt(q->lastMarker), 4.0f, t);
    }
}

void gaIContTrafficGrid::setFlags(int32_t a) {
    CarRecord& r = m_rec[a];
    r.leftNear = r.rightNear = r.aheadClose = r.leftAdjacent = r.rightAdjacent = r.aheadNear = r.aheadClosingFlag = 0;
    if (r.leftCar >= 0) {
        r.leftNear = std::fabs(r.leftLateral) < 5.0f;
        r.leftAdjacent = std::fabs(r.leftLateral) < kSameLane;
    }
    if (r.rightCar >= 0) {
        r.rightNear = std::fabs(r.rightLateral) < 5.0f;
        r.rightAdjacent = std::fabs(r.rightLateral) < kSameLane;
    }
    // Tighter than the lane width used to pick the car ahead, so one that is merely offset in the
    // lane raises no flag.
    if (r.aheadCar >= 0 && std::fabs(r.aheadLateral) < 1.5f) {
        const float d = std::fabs(r.aheadGap);
        r.aheadNear = d < 7.5f;
        r.aheadClose = d < 5.0f;
        // aheadClosing is the other car's speed minus this one's, so a negative value means this
        // car is catching up.
        r.aheadClosingFlag = d < 10.0f && r.aheadClosing < -1.5f;
    }
}

void gaIContTrafficGrid::laneRules(int32_t i) {
    CarRecord& r = m_rec[i];
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    r.speedLimit = 0.0f;
    const float d = table->cars[i].farthestDistance;
    // Weight of the starting offset: 1 on the grid, 0.75 after 20 and 0 from 80 on. With traffic
    // in the race it is 0 from the start.
    float s = 1.0f - std::clamp(std::isfinite(d) ? d : 0.0f, 0.0f, 80.0f) / 80.0f;
    if (gaRaceData::instance().getUsingTraffic()) s = 0.0f;
    const gaPoliceCarRecord* police = isPolice(i) ? gaPoliceManager::record(i) : nullptr;
    // A police car also counts as chasing when there is no table or no record for it.
    const bool chasing = isPolice(i) && (!gaPoliceManager::hasTable() || !police || police->chasedCar >= 0);

    float desired = s * r.baseOffset;
    // chasePinned is still the value from the previous tick here; it is cleared and set again
    // further down.
    if ((r.chaseDistance > -30.0f && r.chaseDistance < 0.0f) || r.chasePinned) desired = r.chaseLateral;
    // Gives each of the first six cars its own bias, so their wished-for lanes differ.
    if (i < 6) desired += kPreference[i];

    // Must run before the search, since the cells it empties are what nearestFree may then find.
    freeLatest(i);
    const float g = nearestFree(i, desired);
    float o = centreInGap(i, g);
    // nearestFree returns whole units; this restores the exact wish when the result is close to
    // it.
    if (std::fabs(o - desired) < 1.0f) o = desired;

    // The target creeps 0.1 per tick, so a lane 3 away takes about 30 ticks, and it does not creep
    // toward a side with a car near.
    if (o > r.targetOffset && !r.rightNear) r.targetOffset += 0.1f;
    if (o <= r.targetOffset && !r.leftNear) r.targetOffset -= 0.1f;
    // A neighbour in the way pins the target to where the car is now. A chasing car is exempt.
    if (!chasing && ((o > r.targetOffset && r.rightNear) || (o <= r.targetOffset && r.leftNear)))
        r.targetOffset = r.currentOffset;

    if (s < 0.7f && !chasing) {
        if (r.aggressor == 0) {
            if (r.aheadNear && !r.aheadClosingFlag) r.speedLimit = 0.9f * r.aheadSpeed;
            if (r.aheadNear && r.aheadClosingFlag) r.speedLimit = 0.8f * r.aheadSpeed;
            // Comes after the two lines above so that a very close car overrides both factors.
            if (r.aheadClose) r.speedLimit = 0.9f * r.aheadSpeed;
            // From the next tick on this car takes the branch below, with the looser 1.5 limit,
            // until the aggressor role next moves and resets the value.
            if (r.aheadNear || r.aheadClosingFlag) r.aggressor = 1;
        } else if (r.aheadNear || r.aheadClose) {
            r.speedLimit = 1.5f * r.aheadSpeed;
        }
    }
    // Over about the first 40 of distance this overrides the limits above.
    if (s >= 0.5f && (r.aheadClose || r.aheadNear)) r.speedLimit = 0.8f * r.aheadSpeed;
    // Read by the steering through blocksPositiveSide and blocksNegativeSide: a left neighbour
    // stops positive steering, a right one negative.
    if (r.leftAdjacent) r.blockPositive = 1;
    if (r.rightAdjacent) r.blockNegative = 1;
    r.chasePinned = 0;

    if (chasing) {
        const float cd = r.chaseDistance;
        if (cd > 0.0f) {
            r.speedLimit = 0.0f;
        } else {
            // Once past the chase point the police car slows the farther in front it is: at -20
            // the limit is 0.4 of the chased car's speed. The 0.001 floor keeps it apart from the
            // 0 used when no limit is set.
            r.speedLimit = std::max(0.001f, 0.8f * (1.0f - std::clamp(std::fabs(cd), 0.0f, 40.0f) * 0.025f) * r.chaseSpeed);
        }
        if (std::fabs(cd) < 100.0f) r.chasePinned = 1;
        if (std::fabs(cd) < 10.0f) {
            // Farther than 2 to one side, the target lies 2 beyond the chased car, so the police
            // car cuts across its line: from 0 toward a car at 5 it aims for 7.
            if (std::fabs(r.currentOffset - r.chaseLateral) <= 2.0f) r.targetOffset = r.chaseLateral;
            else if (r.currentOffset <= r.chaseLateral) r.targetOffset = r.chaseLateral + 2.0f;
            else r.targetOffset = r.chaseLateral - 2.0f;
        }
    }
    if (s < 0.5f) r.smoothedOffset = r.targetOffset;
    // Replaces the line above whenever s exceeds 0.01: with s = 0.75, base 0 and target 4 the
    // result is 1.
    if (s > 0.01f) r.smoothedOffset = (1.0f - s) * r.targetOffset + s * r.baseOffset;
}

void gaIContTrafficGrid::markCells(int32_t car, float lateral, float width, float time) {
    CarRecord* r = record(car);
    if (!r) return;
    const int32_t n = std::max(int32_t(std::trunc(std::clamp(width, 0.0f, float(kCells)))), 1);
    // An even width reaches one cell farther down than up: width 4 at offset 3.5 marks cells 31 to
    // 34.
    const int32_t start = cellOf(lateral) - n / 2;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t c = start + k;
        if (!inGrid(c)) continue;
        r->occupied[c] = 1;
        // Keeps the earliest time for a cell. 0 means no time, so it neither replaces a time nor
        // wins the comparison.
        if (time > 0.0f && (r->time[c] == 0.0f || r->time[c] > time)) r->time[c] = time;
    }
}

void gaIContTrafficGrid::markRun(int32_t car, float lateral, int32_t step) {
    CarRecord* r = record(car);
    if (!r) return;
    int32_t c = cellOf(lateral);
    // Cells outside the grid are passed over rather than ending the walk, so a run that starts
    // beyond one edge still fills inward.
    for (int32_t k = 0; k < kCells; ++k, c += step)
        if (inGrid(c)) r->occupied[c] = 1;
}

void gaIContTrafficGrid::freeLatest(int32_t car) {
    CarRecord* r = record(car);
    if (!r) return;
    int32_t n = 0;
    float largest = 0.0f;
    for (int32_t c = 0; c < kCells; ++c) {
        if (!r->occupied[c]) continue;
        ++n;
        largest = std::max(largest, r->time[c]);
    }
    if (n < 54) return;  // nine tenths full: the latest obstacles give way so a lane can be found
    // Cells without a time count as 0, so they stay occupied as long as the largest time is above
    // 0.02.
    for (int32_t c = 0; c < kCells; ++c)
        if (r->occupied[c] && std::fabs(r->time[c] - largest) <= 0.02f) r->occupied[c] = 0;
}

float gaIContTrafficGrid::nearestFree(int32_t car, float desired) const {
    const CarRecord* r = record(car);
    if (!r) return 0.0f;
    const int32_t c = std::clamp(cellOf(r->currentOffset), 0, kCells - 1);
    if (r->occupied[c]) {
        // Searches outward from the car's own cell; at equal distance the lower side wins.
        for (int32_t k = 0; k < kCells; ++k) {
            if (inGrid(c - k) && !r->occupied[c - k]) return float(c - k - 30);
            if (inGrid(c + k) && !r->occupied[c + k]) return float(c + k - 30);
        }
        // No cell is free, so the car stays where it is.
        return r->currentOffset;
    }
    // Only the free run around the car is open to it, so it does not cross an occupied cell: in a
    // run of cells 28 to 33, a wish for 6 (cell 36) gives 3.
    int32_t lo = c, hi = c;
    while (lo - 1 >= 0 && !r->occupied[lo - 1]) --lo;
    while (hi + 1 < kCells && !r->occupied[hi + 1]) ++hi;
    const int32_t target = cellOf(desired);
    if (target >= lo && target <= hi) return std::trunc(desired);
    return float((r->currentOffset > desired ? lo : hi) - 30);
}

float gaIContTrafficGrid::centreInGap(int32_t car, float lateral) const {
    const CarRecord* r = record(car);
    if (!r) return lateral;
    const int32_t c = cellOf(lateral);
    int32_t dn = 0, up = 0;
    // A cell beyond the grid counts as occupied, so the walk never reads outside it.
    for (int32_t k = 1; k <= 6; ++k) {
        if (!inGrid(c - k) || r->occupied[c - k]) break;
        ++dn;
    }
    for (int32_t k = 1; k <= 6; ++k) {
        if (!inGrid(c + k) || r->occupied[c + k]) break;
        ++up;
    }
    // Shifts by half the difference in free cells: 2 below and 6 above move the lane up by 2, and
    // equal room leaves it alone.
    return lateral + float(up - dn) * 0.5f;
}
