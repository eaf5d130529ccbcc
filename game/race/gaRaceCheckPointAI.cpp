// gaRaceCheckPointAI and gaRaceFinishAreaAI: the checkpoint's bob and passes, the finish area's loop test and
// the checkpoint list it completes for the HUD.
#include "game/race/gaRaceCheckPointAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceCarOutput.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceFinishAreaAI.h"

namespace {
// Runs the checkpoints and the finish area for up to 16 cars and leaves the results in the broker.
// Each checkpoint adds one to Race/NumSplits when it starts, then measures the cars against its
// placed position and counts a car's first pass in that car's SplitPoint key. The finish area
// compares this count with NumSplits while a car is inside its marker loop, then writes the car's
// finish flags and race state. Checkpoints have to start before the finish area's first update,
// which uses NumSplits to choose where the area's centre goes in the marker list.
constexpr int32_t kMaxCars = gaRaceCheckPointAI::kMaxCars;
constexpr float kBob = 5.0f;
constexpr float kBobRate = 0.06666667f;  // radians per update: one bob every 94.25 updates
constexpr int32_t kLastRaceOfSeries = 5;
constexpr int32_t kSeriesCheckpoints = 3;

struct CarKeys {
    enName output, splitPoint, time, finished, allCheckpoints, raceState;
};
// Built once, on the first call of keys(), so the loops over the cars find their standing keys
// without formatting text. checkPointsFlag and checkPoints share one text but serve two stores:
// the first is a broker integer, the second names a marker list in the registry.
struct Keys {
    enName numSplits{"Race/NumSplits"};
    enName checkPointsFlag{"CheckPoints"};
    enName checkPoints{"CheckPoints"};
    enName finishArea{"FinishArea"};
    enName playerName{"Settings/Player1Name"};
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
            c.splitPoint = key("Race/Car%d/SplitPoint", i);
            c.time = key("Race/Car%d/Time", i);
            c.finished = key("Race/Car%d/Finished", i);
            c.allCheckpoints = key("Race/Car%d/AllCheckpoints", i);
            c.raceState = key("Race/Car%d/RaceState", i);
        }
    }
};
const Keys& keys() {
    static const Keys k;
    return k;
}

// The ID is a property of the checkpoint, so this key is formatted on demand: ID 2 and car 0 give
// Race/SplitTime2/Car0. Checkpoints with equal IDs write to the same keys.
enName splitTimeKey(int32_t id, int32_t car) {
    char t[64];
    std::snprintf(t, sizeof t, "Race/SplitTime%d/Car%d", id, car);
    return enName(t);
}

// Limits the published count to the size of the per-car arrays: 20 gives 16 and -1 gives 0.
int32_t boundedCars() { return std::clamp(gaRaceData::instance().getNumCars(), 0, kMaxCars); }
}  // namespace

enXmlNode* gaRaceCheckPointAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Split Time ID", splitTimeId);
    p.writeFloat("Radius", radius);
    p.writeFloat("Offset", offset);
    return e;
}

void gaRaceCheckPointAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Split Time ID", splitTimeId);
    p.readFloat("Radius", radius);
    p.readFloat("Offset", offset);
}

void gaRaceCheckPointAI::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    broker.setInt(k.numSplits, broker.getInt(k.numSplits) + 1);
    std::printf("CheckPoint: Check Point %d initialised\n", splitTimeId);
    m_cars = boundedCars();
    for (int32_t i = 0; i < m_cars; ++i) {
        m_passed[i] = false;
        const enName key = splitTimeKey(splitTimeId, i);
        broker.setFloat(key, 0.0f);
        broker.setScope(key, 0);
    }
    m_counter = 0;
    if (!egg) return;
    enMatrix44& t = egg->part3d()->transform;
    // Only row 0 changes sign. Row 3, the translation, keeps the placed position that is read as
    // the base next.
    for (int c = 0; c < 3; ++c) t.m[0][c] = -t.m[0][c];  // the model is mirrored
    m_base = t.row(3);
}

void gaRaceCheckPointAI::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    ++m_counter;
    if (egg) {
        enMatrix44& t = egg->part3d()->transform;
        t.m[3][0] = m_base.x;
        // Computed from the stored base, not from the last height, so the bob cannot drift. With
        // the default offset of 20, update 24 gives sin(1.6), nearly 1, and the model floats about
        // 25 above its base.
        t.m[3][1] = m_base.y + offset + kBob * std::sin(float(m_counter) * kBobRate);
        t.m[3][2] = m_base.z;
    }
    // An infinite or undefined radius is a data fault: such a checkpoint is passed by nothing.
    if (!std::isfinite(radius)) return;
    const int32_t hudCar = gaRaceData::instance().getHudPlayerID(0);
    for (int32_t i = 0; i < m_cars; ++i) {
        const gaVehicleOutputData* out = gaVehicleOutputData::find(k.car[i].output);
        if (!out) continue;
        // The distance is three-dimensional and runs to the placed position, not to the floating
        // model. A car exactly at the radius does not count, and the negated test also turns away
        // a position that is not a number.
        if (!((gaRaceCarOutput::position(*out) - m_base).length() < radius)) continue;
        if (m_passed[i]) continue;
        // Set before the writes and cleared only in start, so a car that lingers or comes back is
        // counted once.
        m_passed[i] = true;
        if (i == hudCar) broker.setInt(k.checkPointsFlag, 1);
        broker.setInt(k.car[i].splitPoint, broker.getInt(k.car[i].splitPoint) + 1);
        const enName key = splitTimeKey(splitTimeId, i);
        broker.setFloat(key, broker.getFloat(k.car[i].time));
        broker.setScope(key, 0);
    }
}

enXmlNode* gaRaceFinishAreaAI::writeProperties() const { return new enXmlNode(className); }

void gaRaceFinishAreaAI::start(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    m_firstUpdate = true;
    m_cars = boundedCars();
    for (int32_t i = 0; i < m_cars; ++i) {
        broker.setBool(keys().car[i].finished, false);
        broker.setScope(keys().car[i].finished, 0);
    }
}

void gaRaceFinishAreaAI::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    enMarkerListRegistry& lists = enMarkerListRegistry::instance();
    const Keys& k = keys();
    const enMarkerList* area = lists.find(k.finishArea);
    if (!area) {
        std::printf("gaRaceFinishAreaAI: No FinishArea markers found!\n");
        if (egg) egg->kill();
        return;
    }
    if (m_firstUpdate) {
        m_firstUpdate = false;
        const int32_t n = broker.getInt(k.numSplits);
        enMarkerList* marks = lists.find(k.checkPoints);
        if (marks && n >= 0 && n < 4096 && area->size() > 0) {
            // The centre goes to index n, just after the n checkpoints. With n = 3 a shorter list
            // grows to 4 entries, while a longer one keeps its size and has entry 3 overwritten.
            if (marks->size() < size_t(n) + 1) marks->markers.resize(size_t(n) + 1, enMarker{0, 0, 0, 0, 0, 0});
            double sx = 0, sy = 0, sz = 0;
            for (const enMarker& m : area->markers) sx += m.x, sy += m.y, sz += m.z;
            const double count = double(area->size());
            enMarker& centre = marks->markers[size_t(n)];
            centre.x = float(sx / count);
            centre.y = float(sy / count);
            centre.z = float(sz / count);
        }
    }
    const int32_t n = broker.getInt(k.numSplits);
    const std::span<const enMarker> loop(area->markers.data(), area->size());
    for (int32_t i = 0; i < m_cars; ++i) {
        const CarKeys& c = k.car[i];
        const gaVehicleOutputData* out = gaVehicleOutputData::find(c.output);
        if (!out || !isPointInsideLoop(loop, gaRaceCarOutput::position(*out))) continue;
        broker.setBool(c.finished, true);
        const int32_t passed = broker.getInt(c.splitPoint);
        // Passes are only counted, so their order does not matter. With n = 5, a car with 5 passes
        // has them all, one with 3 needs the series rule below, and one with 4 gets nothing here.
        if (passed == n) {
            broker.setBool(c.allCheckpoints, true);
        } else if (passed == kSeriesCheckpoints) {
            // The last race of a series counts three checkpoints as all of them.
            const enString* player = broker.getString(k.playerName);
            char key[160];
            std::snprintf(key, sizeof key, "Sorn/%s/MaxRace", player && player->text() ? player->text() : "");
            if (broker.getInt(enName(key)) == kLastRaceOfSeries) broker.setBool(c.allCheckpoints, true);
        }
        // Written for any car inside the loop, whether or not it has all its checkpoints.
        broker.setInt(c.raceState, 3);
    }
}
