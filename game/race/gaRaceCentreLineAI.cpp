// gaRaceCentreLineAI: marker searches and the projection, the per-car measurement, the split and lap rules,
// the ranking and the finish-time order, and the turning split-point models.
#include "game/race/gaRaceCentreLineAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/gaLocal.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaLapTimeTable.h"
#include "game/race/gaRaceCarOutput.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceTextQueue.h"

namespace {
// Turns car positions into distances along the centre line and derives segments, laps, lap
// records, race positions and finish times from them. start measures the line, resets the keys and
// sets up the splits; update then measures the cars that are not resetting, applies the splits,
// ranks the unfinished cars and spaces out the finish times. Progress goes both to broker keys and
// to m_table, which progressTable hands out after start. A distance is a marker index times
// m_spacing, for cars and splits alike. applySplits needs the two distances measure has just
// stored, and ranking needs the laps applySplits sets.
constexpr int32_t kMaxCars = gaCarProgressTable::kMaxCars;
constexpr int32_t kModeNoLapRecords = 6;
constexpr int32_t kModeSplitModels = 8;
constexpr int32_t kCountdownRace = 2;
constexpr float kFinishGap = 0.005f;     // a finisher ranked behind another is at least this much later
// Larger than kFinishGap, so a time once moved passes the test on later updates and is not moved
// again.
constexpr float kFinishNudge = 0.01124f;
constexpr float kNoLapTime = 1000000.0f;
constexpr float kModelRaise = 4.0f;
constexpr float kModelScale = 3.0f;
constexpr float kModelBob = 0.25f;
constexpr float kModelPhaseStep = 0.087222226f;  // radians per update
constexpr float kModelTurnStep = 0.061055556f;

struct CarKeys {
    enName output, lastMarker, inFront, closestPoint, offset, distance, distancePrev, progress, carPosition, carDirection,
        velocity, position, currentLap, segment, totalDistance, finished, resetting, time, raceState, timeToAdd, networkName;
};

struct Keys {
    enName centreLine{"CentreLine"};
    enName startArea{"StartArea"};
    enName splitPoints{"SplitPoints"};
    enName totalDistance{"Race/TotalDistance"};
    enName recordLapTime{"Race/RecordLapTime"};
    enName recordLapCar{"Race/RecordLapCar"};
    enName addedTime{"Race/Countdown/AddedTime"};
    enName modelName{"Wheel1"};
    CarKeys car[kMaxCars];
    Keys() {
        char t[64];
        auto key = [&](const char* format, int32_t i) {
            std::snprintf(t, sizeof t, format, i);
            return enName(t);
        };
        for (int32_t i = 0; i < kMaxCars; ++i) {
            CarKeys& c = car[i];
            c.output = key("Car%d", i);
            c.lastMarker = key("Race/Car%d/LastMarker", i);
            c.inFront = key("Race/Car%d/CarMarkerCurrentlyInFront", i);
            c.closestPoint = key("Race/Car%d/ClosestPointOnLine", i);
            c.offset = key("Race/Car%d/CarOffsetFromCentre", i);
            c.distance = key("Race/Car%d/CarDistanceAroundTrack", i);
            c.distancePrev = key("Race/Car%d/CarDistanceAroundTrackPrev", i);
            c.progress = key("Race/Car%d/Progress", i);
            c.carPosition = key("Race/Car%d/CarPosition", i);
            c.carDirection = key("Race/Car%d/CarDirection", i);
            c.velocity = key("Race/Car%d/VelocityVector", i);
            c.position = key("Race/Car%d/Position", i);
            c.currentLap = key("Race/Car%d/CurrentLap", i);
            c.segment = key("Race/Car%d/CarCurrentSegment", i);
            c.totalDistance = key("Race/Car%d/CarTotalDistanceAroundTrack", i);
            c.finished = key("Race/Car%d/Finished", i);
            c.resetting = key("Race/Car%d/Resetting", i);
            c.time = key("Race/Car%d/Time", i);
            c.raceState = key("Race/Car%d/RaceState", i);
            c.timeToAdd = key("Race/Countdown/Car%d/TimeToAdd", i);
            c.networkName = key("Network/Car%d/Name", i);
        }
    }
};
const Keys& keys() {
    static const Keys k;
    return k;
}

gaRaceCentreLineAI* g_current = nullptr;
gaCarProgressTable* g_table = nullptr;

enVector3 flat(const enMarker& m) { return {m.x, 0.0f, m.z}; }
enVector3 flat(const enVector3& v) { return {v.x, 0.0f, v.z}; }
float flatDistanceSq(const enVector3& a, const enVector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The point of segment a-b nearest to p: p's projection onto the line, or the nearer end beyond them.
enVector3 closestOnSegment(const enVector3& p, const enVector3& a, const enVector3& b) {
    const enVector3 ab = b - a;
    const float len2 = ab.lengthSquared();
    // Two markers at the same place would divide by zero below; the segment is then just the point
    // a.
    if (!(len2 > 0.0f)) return a;
    const float t = enVector3::dot(p - a, ab) / len2;
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + ab * t;
}

// |M - P| / |M - E|: how far along the segment from M towards E the point lies; 0 for a segment of no length.
float fractionAlong(const enVector3& m, const enVector3& p, const enVector3& e) {
    const float whole = (e - m).length();
    if (!(whole > 0.0f)) return 0.0f;
    return (p - m).length() / whole;
}

int32_t boundedCars(int32_t n) { return std::clamp(n, 0, kMaxCars); }
}  // namespace

// The newest object becomes the current one. The destructor clears the globals only if they still
// point at its own object, so destroying an older one leaves its successor in place.
gaRaceCentreLineAI::gaRaceCentreLineAI() : enAI("gaRaceCentreLineAI") { g_current = this; }

gaRaceCentreLineAI::~gaRaceCentreLineAI() {
    if (g_current == this) g_current = nullptr;
    if (g_table == &m_table) g_table = nullptr;
    clearTrafficList();
}

gaRaceCentreLineAI* gaRaceCentreLineAI::current() { return g_current; }
gaCarProgressTable* gaRaceCentreLineAI::progressTable() { return g_table; }

enXmlNode* gaRaceCentreLineAI::writeProperties() const { return new enXmlNode(className); }

// An empty list is answered as null, so a caller that gets a list can index it and take a modulo
// by its size.
const enMarkerList* gaRaceCentreLineAI::centreLine() const {
    const enMarkerList* list = enMarkerListRegistry::instance().find(keys().centreLine);
    return list && list->size() > 0 ? list : nullptr;
}

// Searches the whole line and ignores height. The first of equally near markers wins, and -1 means
// none lies within kSearchLimitSq.
int32_t gaRaceCentreLineAI::findNearestMarker(const enVector3& point) const {
    const enMarkerList* list = centreLine();
    if (!list) return -1;
    float best = kSearchLimitSq;
    int32_t found = -1;
    const int32_t n = int32_t(list->size());
    for (int32_t i = 0; i < n; ++i) {
        const float d2 = flatDistanceSq(point, flat(list->markers[size_t(i)]));
        if (d2 < best) best = d2, found = i;
    }
    return found;
}

// Looks around the last known marker first, so another stretch of track passing close by, above or
// below is not picked by mistake. If nothing in the window fits, the whole line is searched at the
// height of the last marker.
int32_t gaRaceCentreLineAI::localSearch(const enVector3& point, int32_t last) const {
    const enMarkerList* list = centreLine();
    if (!list) return -1;
    const int32_t n = int32_t(list->size());
    float best = kSearchLimitSq;
    int32_t found = -1;
    // The window is clamped to the list, not wrapped: past the last marker only the fallback finds marker 0.
    for (int32_t j = last - kLocalBefore; j <= last + kLocalAfter; ++j) {
        const int32_t i = std::clamp(j, 0, n - 1);
        const enMarker& m = list->markers[size_t(i)];
        if (!(std::fabs(m.y - point.y) < kLocalHeight)) continue;
        const float d2 = flatDistanceSq(point, flat(m));
        if (d2 < best) best = d2, found = i;
    }
    if (found >= 0) return found;
    // The height comes from the last marker and not from the car, so a car high in the air can
    // still be placed.
    const float baseY = list->markers[size_t(std::clamp(last, 0, n - 1))].y;
    for (int32_t i = 0; i < n; ++i) {
        const enMarker& m = list->markers[size_t(i)];
        if (!(std::fabs(m.y - baseY) <= kLocalHeight)) continue;
        const float d2 = flatDistanceSq(point, flat(m));
        if (d2 < best) best = d2, found = i;
    }
    return found;
}

// Projects the position on the two segments that meet at the nearest marker and takes the closer
// one. With no line or no marker in reach it returns -1 and leaves q as it was.
int32_t gaRaceCentreLineAI::locate(gaCentreLineQuery& q, int32_t car) const {
    (void)car;
    const enMarkerList* list = centreLine();
    if (!list) return -1;
    const int32_t k = q.lastMarker == -1 ? findNearestMarker(q.position) : localSearch(q.position, q.lastMarker);
    if (k < 0) return -1;
    const int32_t n = int32_t(list->size());
    q.lastMarker = k;
    const enVector3 M = flat(list->markers[size_t(k % n)]);
    const enVector3 B = flat(list->markers[size_t((k - 1 + n) % n)]);
    const enVector3 A = flat(list->markers[size_t((k + 1) % n)]);
    const enVector3 c = flat(q.position);
    const enVector3 P1 = closestOnSegment(c, M, B);
    const enVector3 P2 = closestOnSegment(c, M, A);
    const float s = m_spacing;
    float distance;
    if ((c - P2).lengthSquared() > (c - P1).lengthSquared()) {
        q.inFront = 1;
        q.closestPoint = P1;
        const float f = (B - M).lengthSquared() > 0.0f ? 1.0f - fractionAlong(M, P1, B) : 0.0f;
        // Marker k is ahead of the car, so the distance falls short of it: with k 10, s 5 and the
        // car a fifth of the way back, f is 0.8 and the distance 50 - 1 = 49. Just before marker 0
        // the result is below zero, which lets applySplits see the finish line at 0 being crossed.
        distance = float(k) * s - s * (1.0f - f);
    } else {
        q.inFront = 0;
        q.closestPoint = P2;
        const float f = fractionAlong(M, P2, A);
        distance = float(k) * s + f * s;
    }
    q.previousDistance = q.distance;
    q.distance = distance;
    float offset = (c - q.closestPoint).length();
    // The sign of the cross product tells the side: with the line running along +z and the car 3
    // to the +x side, the product is positive and the offset is -3.
    if ((A.z - M.z) * (c.x - M.x) - (A.x - M.x) * (c.z - M.z) > 0.0f) offset = -offset;
    q.offset = offset;
    return k;
}

// The spacing, the start marker and the mode flags must be known before setUpSplits uses them, and
// the table is handed out only once it is filled.
void gaRaceCentreLineAI::start(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const Keys& k = keys();
    m_cars = boundedCars(race.getNumCars());
    m_table = gaCarProgressTable();
    m_table.count = m_cars;
    const float zero[3] = {0, 0, 0};
    for (int32_t i = 0; i < m_cars; ++i) {
        const CarKeys& c = k.car[i];
        // -1 makes the first locate search the whole line instead of a window.
        broker.setInt(c.lastMarker, -1);
        broker.setFloat(c.distance, 0.0f);
        broker.setFloat(c.distancePrev, 0.0f);
        broker.setFloat(c.totalDistance, 0.0f);
        broker.setInt(c.currentLap, 0);
        broker.setInt(c.segment, 0);
        broker.setInt(c.position, 0);
        broker.setBool(c.finished, false);
        broker.setInt(c.raceState, 0);
        broker.setVec3(c.carPosition, zero);
        broker.setVec3(c.carDirection, zero);
        broker.setVec3(c.velocity, zero);
        m_playerType[i] = race.getCarPlayerType(i);
        m_lapFarthest[i] = 0.0f;
    }

    m_length = 0.0f;
    if (const enMarkerList* list = centreLine()) {
        for (size_t i = 1; i < list->size(); ++i)
            m_length += std::sqrt(flatDistanceSq(flat(list->markers[i - 1]), flat(list->markers[i])));
        // An average, so marker distances are evenly spread however the markers lie: 99 markers
        // over a length of 1000 give 10, and marker 50 stands at 500.
        m_spacing = m_length / float(list->size() + 1);
    } else {
        m_spacing = 1.0f;
    }
    broker.setFloat(k.totalDistance, m_length);

    enVector3 origin{0, 0, 0};
    if (const enMarkerList* start = enMarkerListRegistry::instance().find(k.startArea); start && start->size() > 0)
        origin = {start->markers[0].x, start->markers[0].y, start->markers[0].z};
    m_startMarker = findNearestMarker(origin);
    m_startDistance = float(m_startMarker) * m_spacing;

    const int32_t mode = gaFrontendData::instance().getMode();
    m_noLapRecords = mode == kModeNoLapRecords;
    m_splitModels = mode == kModeSplitModels;
    setUpSplits();
    g_table = &m_table;
    m_started = true;
}

// Keeps the scene's split order and puts the finish line last, so split i ends segment i. The lap
// time table is sized at the end because it needs the final count.
void gaRaceCentreLineAI::setUpSplits() {
    const Keys& k = keys();
    const enMarkerList* line = centreLine();
    const int32_t n = line ? int32_t(line->size()) : 0;
    m_splitCount = 0;
    if (const enMarkerList* splits = enMarkerListRegistry::instance().find(k.splitPoints)) {
        // The finish line is stored after these, so the split arrays must hold kMaxSplits + 1
        // entries.
        const int32_t c = std::min(int32_t(splits->size()), kMaxSplits);
        for (int32_t i = 0; i < c; ++i) {
            const enMarker& m = splits->markers[size_t(i)];
            m_splitMarker[i] = findNearestMarker({m.x, m.y, m.z});
            m_splitDistance[i] = float(m_splitMarker[i]) * m_spacing;
        }
        m_splitCount = c;
    } else {
        for (int32_t i = 0; i < 3; ++i) {  // quarters of the lap
            // With 100 markers these are markers 25, 50 and 75.
            m_splitMarker[i] = n * (i + 1) / 4;
            m_splitDistance[i] = float(m_splitMarker[i]) * m_spacing;
        }
        m_splitCount = 3;
    }
    m_splitMarker[m_splitCount] = 0;  // the finish line
    m_splitDistance[m_splitCount] = 0.0f;
    ++m_splitCount;

    m_models.clear();
    if (m_splitModels && n > 0) {
        for (int32_t i = 0; i + 1 < m_splitCount; ++i) {
            // Kept within 0 to n - 1: with 100 markers, split marker 75 and start marker 40 give
            // 115 and so 15. The second modulo brings a negative sum back into range.
            const int32_t at = ((m_splitMarker[i] + std::max(m_startMarker, 0)) % n + n) % n;
            const enMarker& m = line->markers[size_t(at)];
            enEgg* model = new enEgg();
            model->setName(k.modelName);
            model->part3d()->setModel(enResourceRef::fromPath("Misc/Checkpoint/checkpoint"));
            model->part3d()->flags3d |= EN3D_VISIBLE;
            model->setDrawPriority(4);
            model->tickPriority = 2;
            SplitModel record;
            record.egg = model->handle();
            record.position = {m.x, m.y + kModelRaise, m.z};
            m_models.push_back(record);
        }
    }
    gaRaceData& race = gaRaceData::instance();
    gaLapTimeTable::instance().resize(race.getNumCars(), race.getNumLaps(), m_splitCount);
}

enEgg* gaRaceCentreLineAI::splitModel(int32_t k) const {
    return k >= 0 && k < int32_t(m_models.size()) ? m_models[size_t(k)].egg.get() : nullptr;
}

// Loads the car's last state from the broker, lets locate move it on and writes the result to the
// broker and the table. Without an output record or a centre line nothing is written and the old
// values stand.
void gaRaceCentreLineAI::measure(int32_t car) {
    enBroker& broker = enBroker::instance();
    const CarKeys& c = keys().car[car];
    const gaVehicleOutputData* out = gaVehicleOutputData::find(c.output);
    if (!out || !centreLine()) return;
    const enVector3 pos = gaRaceCarOutput::position(*out);
    gaCentreLineQuery q;
    q.position = pos;
    q.lastMarker = broker.getInt(c.lastMarker);
    q.distance = broker.getFloat(c.distance);
    q.previousDistance = broker.getFloat(c.distancePrev);
    // If no marker is found, q still holds the distances loaded above and they are written back
    // unchanged.
    locate(q, car);

    gaCarProgress& p = m_table.cars[car];
    const float closest[3] = {q.closestPoint.x, q.closestPoint.y, q.closestPoint.z};
    broker.setInt(c.lastMarker, q.lastMarker);
    broker.setInt(c.inFront, q.inFront);
    broker.setVec3(c.closestPoint, closest);
    broker.setFloat(c.offset, q.offset);
    broker.setFloat(c.distance, q.distance);
    broker.setFloat(c.distancePrev, q.previousDistance);
    // Clamped because the distance is negative just before marker 0; a line of no length gives 0.
    const float progress = m_length > 0.0f ? std::clamp(q.distance, 0.0f, m_length) / m_length : 0.0f;
    broker.setFloat(c.progress, progress);
    p.lastMarker = int16_t(q.lastMarker);
    p.inFront = q.inFront;
    p.closestPoint = q.closestPoint;
    p.distance = q.distance;
    p.previousDistance = q.previousDistance;
    p.offset = q.offset;
    p.progress = progress;

    const enVector3 dir = gaRaceCarOutput::forward(*out), vel = gaRaceCarOutput::velocity(*out);
    const float pv[3] = {pos.x, pos.y, pos.z}, dv[3] = {dir.x, dir.y, dir.z}, vv[3] = {vel.x, vel.y, vel.z};
    broker.setVec3(c.carPosition, pv);
    broker.setVec3(c.carDirection, dv);
    broker.setVec3(c.velocity, vv);
    p.moved = (pos - p.position).length();
    p.position = pos;
    p.direction = dir;
    p.velocity = vel;
}

// Moves a car into its next segment when its distance passes a split going forward. Passing the
// finish line from the last segment also closes the lap, stores its time, and may finish the race
// or set a lap record.
void gaRaceCentreLineAI::applySplits(int32_t car) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    gaLapTimeTable& laps = gaLapTimeTable::instance();
    const Keys& k = keys();
    const CarKeys& c = k.car[car];
    gaCarProgress& p = m_table.cars[car];
    const float d = broker.getFloat(c.distance), d0 = broker.getFloat(c.distancePrev);
    const int32_t seg = broker.getInt(c.segment), lap = broker.getInt(c.currentLap);

    // The farthest distances do not shrink when a car reverses, so its ranking value holds.
    if (broker.getFloat(c.totalDistance) < d) {
        broker.setFloat(c.totalDistance, d);
        p.farthestDistance = d;
    }
    m_lapFarthest[car] = std::max(m_lapFarthest[car], d);
    if (d == d0) return;

    int32_t split = -1;
    // A split exactly at the old distance counts and one at the new distance waits for the next
    // update. If one step spans several splits, the last is kept.
    for (int32_t i = 0; i < m_splitCount; ++i)
        if (d0 <= m_splitDistance[i] && m_splitDistance[i] < d) split = i;
    if (split < 0) return;
    int32_t next = split + 1;
    if (next == m_splitCount) next = 0;
    // Only the entry into the next segment counts: skipped, repeated and backward crossings do not.
    const bool enters = next == seg + 1 || (next == 0 && seg == m_splitCount - 1);
    // With four splits, a car moving off over the line in segment 0 gets next 0, which needs
    // segment 3, so no lap is counted. The same check stops a second count when measure has left
    // the distances unchanged, since the segment has already moved on.
    if (!enters) return;

    broker.setInt(c.segment, next);
    p.segment = int16_t(next);
    if (next == 0) {
        broker.setInt(c.currentLap, lap + 1);
        p.lap = int16_t(lap + 1);
        // Restarts the mark for the new lap; the old one, close to a whole lap, would rank the car
        // too far ahead.
        m_lapFarthest[car] = d;
    }
    float t = broker.getFloat(c.time);
    // The race time less the laps already done: at 130 with laps of 60 and 58 behind it, the car
    // is 12 into its lap.
    for (int32_t i = 0; i < lap; ++i) t -= laps.getLapTime(car, i);
    laps.setSplitTime(car, lap, seg, t);

    if (race.getFinishingType() == kCountdownRace && car < race.getNumPlayers())
        broker.setFloat(c.timeToAdd, broker.getFloat(k.addedTime));
    if (next != 0) return;

    laps.setLapTime(car, lap, t);
    // A closed circuit has no finish area: the lap that completes the race finishes the car.
    const int32_t raceLaps = race.getNumLaps();
    // Laps count from 0, so a race of 3 is finished as lap 2 closes. A lap count of 0 finishes no
    // car here.
    if (raceLaps > 0 && lap + 1 == raceLaps) {
        broker.setBool(c.finished, true);
        broker.setInt(c.raceState, 3);
    }
    if (m_noLapRecords) return;

    // Laps the table does not hold (past the race's laps) have no time and are no candidates.
    float best = kNoLapTime;
    bool any = false;
    for (int32_t i = 0; i <= lap && i < laps.laps(); ++i) {
        const float lt = laps.getLapTime(car, i);
        if (lt < best) best = lt, any = true;
    }
    if (!any) return;
    auto setRecord = [&] {
        broker.setFloat(k.recordLapTime, best);
        broker.setInt(k.recordLapCar, car);
    };
    // In a network race any car can take the record, judged against m_networkLapRecord, and the
    // new record is announced. Otherwise only player cars can beat the stored key.
    if (gaNetworkSession::instance().active) {
        if (best < m_networkLapRecord) {
            const enString* name = broker.getString(c.networkName);
            char message[256];
            std::snprintf(message, sizeof message, "%s %s", name && name->text() ? name->text() : "",
                          gaLocal::instance().text(208, 2));
            gaRaceTextQueue::queue(message);
            m_networkLapRecord = best;
            setRecord();
        }
    } else if (broker.getFloat(k.recordLapTime) > best && car < race.getNumPlayers()) {
        setRecord();
    }
}

// Lap 2 with 300 covered on a length of 1000 gives 2300. In lap 0 the farthest distance is used. A
// car that has not reached a positive distance gets its distance less a lap, such as -10 - 1000 =
// -1010, which puts it behind those that have.
float gaRaceCentreLineAI::rankingValue(int32_t car) const {
    if (car < 0 || car >= m_cars) return 0.0f;
    const gaCarProgress& p = m_table.cars[car];
    if (p.lap > 0) return float(p.lap) * m_length + m_lapFarthest[car];
    const float farthest = enBroker::instance().getFloat(keys().car[car].totalDistance);
    return farthest > 0.0f ? farthest : p.distance - m_length;
}

// A finished car keeps the position it had. The others count the cars ahead of them; equal values
// count for neither, so tied cars share a position.
void gaRaceCentreLineAI::rank(int32_t car, const bool* finished, const float* values) {
    if (finished[car]) return;
    int32_t ahead = 0;
    for (int32_t j = 0; j < m_cars; ++j) {
        // Cars of player types 5 and 6 push nobody down the order but still receive a position
        // themselves.
        if (j == car || m_playerType[j] == 5 || m_playerType[j] == 6) continue;
        if (finished[j] || values[j] > values[car]) ++ahead;
    }
    enBroker::instance().setInt(keys().car[car].position, ahead + 1);
    m_table.cars[car].racePosition = int16_t(ahead + 1);
}

// Makes finish times agree with the positions. With first at 60.000 and second at 60.002 the gap
// is under 0.005, so second becomes 60.01124. A third at 60.012 is then too close to that and
// becomes 60.02248.
void gaRaceCentreLineAI::orderFinishTimes() {
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    bool finished[gaCarProgressTable::kMaxCars];
    int32_t position[gaCarProgressTable::kMaxCars];
    float time[gaCarProgressTable::kMaxCars];
    bool changed[gaCarProgressTable::kMaxCars] = {};
    int32_t finishers = 0;
    for (int32_t i = 0; i < m_cars; ++i) {
        finished[i] = broker.getBool(k.car[i].finished);
        if (!finished[i]) continue;
        ++finishers;
        position[i] = broker.getInt(k.car[i].position);
        time[i] = broker.getFloat(k.car[i].time);
    }
    if (finishers < 2) return;
    // In pair order, each correction seen by the pairs after it, as if the keys were read each time.
    for (int32_t i = 0; i < m_cars; ++i) {
        // position and time are filled only for finished cars, so the others must be skipped
        // before either is read.
        if (!finished[i]) continue;
        for (int32_t j = 0; j < m_cars; ++j) {
            if (j == i || !finished[j]) continue;
            if (position[i] < position[j] && time[i] > time[j] - kFinishGap) {
                time[j] = time[i] + kFinishNudge;
                changed[j] = true;
            }
        }
    }
    for (int32_t i = 0; i < m_cars; ++i)
        if (changed[i]) broker.setFloat(k.car[i].time, time[i]);
}

void gaRaceCentreLineAI::animateModels() {
    for (SplitModel& m : m_models) {
        enEgg* egg = m.egg.get();
        if (!egg) continue;
        const float ca = std::cos(m.angle), sa = std::sin(m.angle);
        enMatrix44 t = enMatrix44::identity();
        t.m[0][0] = ca, t.m[0][1] = 0.0f, t.m[0][2] = -sa;
        t.m[2][0] = sa, t.m[2][1] = 0.0f, t.m[2][2] = ca;
        enMatrix44::scaled(t, kModelScale, t);
        // Written after the scaling, so the position itself is not scaled.
        t.m[3][0] = m.position.x;
        t.m[3][1] = m.position.y + kModelBob * std::sin(m.phase);
        t.m[3][2] = m.position.z;
        egg->part3d()->transform = t;
        m.phase += kModelPhaseStep;
        m.angle += kModelTurnStep;
    }
}

void gaRaceCentreLineAI::update(enEgg* egg) {
    (void)egg;
    if (!m_started) return;
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    for (int32_t i = 0; i < m_cars; ++i) {
        // While a car is resetting its moves are not tested against the splits; it is still ranked
        // by its last values.
        if (broker.getBool(k.car[i].resetting)) continue;
        measure(i);
        applySplits(i);
    }
    // Every car's flag and value once, then the counts.
    bool finished[gaCarProgressTable::kMaxCars];
    float values[gaCarProgressTable::kMaxCars];
    for (int32_t i = 0; i < m_cars; ++i) {
        finished[i] = broker.getBool(k.car[i].finished);
        values[i] = rankingValue(i);
    }
    for (int32_t i = 0; i < m_cars; ++i) rank(i, finished, values);
    orderFinishTimes();
    animateModels();
}
