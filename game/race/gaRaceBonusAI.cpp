// gaRaceBonusAI: the bonus objects' layout, the three-stage stunt step, rotation counting, landing scores
// and pickups.
#include "game/race/gaRaceBonusAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceCarOutput.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaBonusAI.h"

namespace {
// Scores each car's stunts and pickups on every update and adds them to its broker score. start
// zeroes the scores and stunt records and builds the bonus objects from the scene's marker lists;
// update then runs stuntStep and pickups for each car that has an output record. In stuntStep
// take-off clears the turn counts and notes where the jump began, the air state tracks it, and
// landing pays for it through landingPoints. m_objects and m_places are filled together and share
// their indices. Until start has run m_cars is 0 and nothing is scored.
constexpr int32_t kMaxCars = gaRaceBonusAI::kMaxCars;
constexpr int32_t kKinds = gaRaceBonusAI::kKinds;
constexpr const char* kModels[kKinds] = {"bonus/bonus20", "bonus/bonus100", "bonus/bonus150", "bonus/bonus200",
                                         "bonus/bonus500"};
constexpr int32_t kLandingWindow = 10;  // updates after touching something in the air in which a landing counts
constexpr float kHeadingMinSq = 1e-7f;
constexpr float kDropNeeded = 1.5f;
constexpr float kShortestJumpSq = 484.0f;   // 22 m
constexpr float kLongJumpSq = 12100.0f;     // 110 m
constexpr int32_t kLongJumpPoints = 500;
constexpr float kJumpStep = 0.5681818f;

struct CarKeys {
    enName output, score, controls, resetting;
};
struct Keys {
    enName bonusNumber{"BonusNumber"};
    enName lists[kKinds];
    enName bonusClass{"gaBonusAI"};
    CarKeys car[kMaxCars];
    Keys() {
        char t[64];
        auto key = [&](const char* format, int32_t i) {
            std::snprintf(t, sizeof t, format, i);
            return enName(t);
        };
        for (int32_t k = 0; k < kKinds; ++k) lists[k] = key("Bonus%d", k);
        for (int32_t i = 0; i < kMaxCars; ++i) {
            car[i].output = key("Car%d", i);
            car[i].score = key("Race/Car%d/Score", i);
            car[i].controls = key("Controller/Car%d", i);
            car[i].resetting = key("Race/Car%d/Resetting", i);
        }
    }
};
const Keys& keys() {
    static const Keys k;
    return k;
}

// stunt() returns a reference, so a car index out of range needs a record that outlives the call.
const gaRaceBonusAI::StuntRecord kNoRecord{};
}  // namespace

// c and s are the cosine and sine of the turn, from a and b projected on the axis. Going below the
// threshold notes the side, c under 0 arms the tracker, and rising above the threshold on the
// other side counts. With 0.3: 80 degrees gives c 0.17 and s 0.98, so side is 1; 180 degrees arms;
// 300 degrees gives c 0.5 and s -0.87, so count goes up. Rocking back the same way leaves sign
// equal to side and counts nothing.
void gaRaceBonusAI::RotationTracker::step(const enVector3& a, const enVector3& b, const enVector3& axis, bool resetting,
                                          float t) {
    const float pa = enVector3::dot(a, axis), pb = enVector3::dot(b, axis);
    const float L = std::sqrt(pa * pa + pb * pb);
    // Both directions are square to the axis, so the angle is undefined; the state is left as it
    // was.
    if (L < 1e-7f) return;
    const float c = pa / L, s = pb / L;
    const int32_t sign = s < 0.0f ? -1 : 1;
    if (!resetting) {
        if (c < t && lastCosine >= t) {
            side = sign;
            armed = false;
        }
        if (c < 0.0f) armed = true;
        // Back above the threshold from the other side after passing a quarter turn: one full turn.
        if (c > t && lastCosine <= t && armed && sign != side) ++count;
    }
    // Kept up during a reset too, so a change of pose in that time is not taken for a crossing
    // afterwards.
    lastCosine = c;
}

int32_t gaRaceBonusAI::jumpPoints(float distanceSq) {
    if (!(distanceSq >= kShortestJumpSq)) return 0;
    if (distanceSq >= kLongJumpSq) return kLongJumpPoints;
    const float D = std::sqrt(distanceSq);
    // The cast drops the fraction: 50 m gives 28 * 0.568 = 15.9, so 15 steps and 10 * (20 + 15) =
    // 350 points.
    return 10 * (20 + int32_t((D - 22.0f) * kJumpStep));
}

int32_t gaRaceBonusAI::landingPoints(const StuntRecord& r, float height) {
    int32_t points = 0;
    for (const RotationTracker* t : {&r.roll, &r.flip, &r.spin})
        if (t->count != 0) points += kTurnPoints;  // however many turns it counted
    // Measured to the last position in the air, not to where the car is now; the difference in
    // height is part of the length.
    const enVector3 d = r.takeOffPosition - r.lastAirbornePosition;
    if (std::fabs(r.peakHeight - height) > kDropNeeded) points += jumpPoints(d.lengthSquared());
    return points;
}

const gaRaceBonusAI::StuntRecord& gaRaceBonusAI::stunt(int32_t car) const {
    return car >= 0 && car < m_cars ? m_stunts[car] : kNoRecord;
}

int32_t gaRaceBonusAI::objectCount(int32_t kind) const {
    return kind >= 0 && kind < kKinds ? int32_t(m_objects[kind].size()) : 0;
}

enEgg* gaRaceBonusAI::object(int32_t kind, int32_t index) const {
    if (index < 0 || index >= objectCount(kind)) return nullptr;
    return m_objects[kind][size_t(index)].get();
}

void gaRaceBonusAI::start(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    m_cars = std::clamp(gaRaceData::instance().getNumCars(), 0, kMaxCars);
    for (int32_t i = 0; i < m_cars; ++i) {
        broker.setInt(k.car[i].score, 0);
        m_stunts[i] = StuntRecord();
    }
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        m_objects[kind].clear();
        m_places[kind].clear();
        const enMarkerList* list = enMarkerListRegistry::instance().find(k.lists[kind]);
        if (!list) continue;
        for (size_t j = 0; j < list->size(); ++j) {
            const enMarker& m = list->markers[j];
            enEgg* object = new enEgg();
            en3d* part = object->part3d();
            part->transform.m[1][0] = 0.0f, part->transform.m[1][1] = 1.0f, part->transform.m[1][2] = 0.0f;
            part->flags3d |= EN3D_VISIBLE;
            char name[32];
            std::snprintf(name, sizeof name, "Bonus%d:%d", kind, int32_t(j));
            object->setName(enName(name));
            part->transform.m[3][0] = m.x, part->transform.m[3][1] = m.y, part->transform.m[3][2] = m.z;
            part->transform.m[3][3] = 1.0f;
            object->setDrawPriority(1);
            // Slot 0 is where pickups looks for this behaviour when it hides the object.
            object->setBehaviour(0, new gaBonusAI());
            part->setModel(enResourceRef::fromPath(kModels[kind]));
            m_objects[kind].push_back(object->handle());
            m_places[kind].push_back({m.x, m.y, m.z});
        }
    }
}

// Moves the car's state on, steps the turn trackers, then acts on the new state. Only a landing
// returns points.
int32_t gaRaceBonusAI::stuntStep(int32_t car, const gaVehicleOutputData& out) {
    enBroker& broker = enBroker::instance();
    const CarKeys& c = keys().car[car];
    StuntRecord& r = m_stunts[car];
    const int32_t onGround = gaRaceCarOutput::wheelsOnGround(out);
    const bool touching = gaRaceCarOutput::bodyContact(out);

    // LANDED and TOOK_OFF last one update, so a jump is paid once and its start is recorded once.
    if (r.state == LANDED) r.state = GROUND;
    if (r.state == TOOK_OFF) r.state = AIR;
    switch (r.state) {
    case TOUCHED:
        ++r.landingCounter;
        // The counter starts at -1 and is raised first, so the ten updates after the touch give 0
        // to 9 and can still land. From 10 on, three wheels down lead to GROUND without points.
        if (onGround >= 3) r.state = r.landingCounter < kLandingWindow ? LANDED : GROUND;
        break;
    case GROUND:
        if (!touching && onGround == 0) r.state = TOOK_OFF;
        break;
    case AIR:
        if (onGround >= 1) {
            r.state = LANDED;
        } else if (touching) {
            r.state = TOUCHED;
            r.landingCounter = -1;
        }
        break;
    case RESETTING:
        if (onGround >= 3) r.state = GROUND;
        break;
    default:
        break;
    }

    if (broker.exists(c.controls) && broker.getObject(c.controls, enName()) != nullptr) {
        const bool resetting = broker.getBool(c.resetting);
        // Set after the switch, so a landing found in this same update is dropped and pays
        // nothing.
        if (resetting) r.state = RESETTING;
        const enVector3 R = gaRaceCarOutput::right(out), U = gaRaceCarOutput::up(out), F = gaRaceCarOutput::forward(out);
        const enVector3 Y{0, 1, 0};
        r.roll.step(U, R, Y, resetting, kTurnThreshold);
        r.flip.step(U, F, Y, resetting, kTurnThreshold);
        r.spin.step({F.x, 0.0f, F.z}, {F.z, 0.0f, -F.x}, r.takeOffHeading, resetting, kTurnThreshold);
    }

    const enVector3 pos = gaRaceCarOutput::position(out);
    switch (r.state) {
    case LANDED:
        return landingPoints(r, pos.y);
    case TOOK_OFF: {
        // The trackers also run on the ground, and spin was just stepped against the old heading,
        // so the counts start afresh here.
        r.roll.count = r.flip.count = r.spin.count = 0;
        r.spin.lastCosine = 1.0f;
        enVector3 h = gaRaceCarOutput::velocity(out);
        if (h.lengthSquared() > kHeadingMinSq) h = h * (1.0f / h.length());
        // step divides by its own length, so a short heading still gives a true cosine; a zero one
        // makes it return early and no spin counts.
        h.y = 0.0f;  // not made unit length again
        r.takeOffHeading = h;
        r.takeOffPosition = pos;
        // Refreshed here too, so a landing right after take-off never measures the previous jump.
        r.lastAirbornePosition = pos;
        r.peakHeight = pos.y;
        return 0;
    }
    case AIR:
        r.peakHeight = std::max(r.peakHeight, pos.y);
        r.lastAirbornePosition = pos;
        return 0;
    default:
        return 0;
    }
}

int32_t gaRaceBonusAI::pickups(const enVector3& position) {
    const Keys& k = keys();
    int32_t points = 0;
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        const size_t count = m_objects[kind].size();
        for (size_t j = 0; j < count; ++j) {
            // The place first: most objects are far from most cars.
            if (!((position - m_places[kind][j]).lengthSquared() < kPickupSq)) continue;
            enEgg* object = m_objects[kind][j].get();
            if (!object || object->isDead()) continue;
            en3d* part = object->part3d();
            // An object already hidden gives no points while its visible flag is clear.
            if (!(part->flags3d & EN3D_VISIBLE)) continue;
            if (!((position - part->transform.row(3)).lengthSquared() < kPickupSq)) continue;
            enAI* behaviour = object->behaviour(0);
            if (behaviour && behaviour->className == k.bonusClass)
                static_cast<gaBonusAI*>(behaviour)->hide(0);
            else
                part->flags3d &= uint8_t(~EN3D_VISIBLE);
            points += kKindPoints[kind];
        }
    }
    return points;
}

void gaRaceBonusAI::update(enEgg* egg) {
    (void)egg;
    enBroker& broker = enBroker::instance();
    const Keys& k = keys();
    const int32_t hudCar = gaRaceData::instance().getHudPlayerID(0);
    for (int32_t i = 0; i < m_cars; ++i) {
        const CarKeys& c = k.car[i];
        const gaVehicleOutputData* out = gaVehicleOutputData::find(c.output);
        if (!out) continue;
        int32_t points = stuntStep(i, *out);
        points += pickups(gaRaceCarOutput::position(*out));
        broker.setInt(c.score, broker.getInt(c.score) + points);
        // Holds this update's points alone, 0 included, while the score key adds up.
        if (i == hudCar) broker.setInt(k.bonusNumber, points);
    }
}
