// The computer driver: init, per-tick inputs, the driving step and the controls it writes.
#include "game/control/icont/gaIContDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/model/enModelGeometry.h"
#include "game/control/gaCarControls.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriverParams.h"
#include "game/control/icont/gaIContGeometry.h"
#include "game/control/icont/gaIContTrafficGrid.h"
#include "game/control/icont/gaTrackPathModel.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/world/gaPoliceManager.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// Turns one car's physics output and race progress into throttle, brake, steering and handbrake
// values. init builds the broker keys, links the vehicle and reads the tuning factors; step does
// nothing until it has succeeded. The update methods store speed, sideslip, drag-out, catch-up,
// progress and the speed cap, and step reads those values as they stand, so they must be refreshed
// before it. Car 0 leaves its pace in the manager, and cars 1 to 5 derive their own catch-up from
// it. step refreshes the record pointers, runs the manager's controllers in a fixed order, applies
// the race rules and ends in writeControls.
constexpr int32_t kHuman = 1, kOpponent = 2, kPolice = 6;
// Used as the upper bound of the clamp in step, where it leaves the target speed as it was.
constexpr float kNoCap = std::numeric_limits<float>::max();
constexpr float kDefaultLength = 5.0f;
constexpr int32_t kMaxEra = 6;
// Per-car factors of cars 1 to 5: braking difficulty, and the cornering blend from start (A) to finish (B).
const float kBrakingScale[5] = {1.1f, 0.85f, 0.8f, 1.2f, 0.95f};
const float kCornerA[5] = {1.1f, 0.85f, 0.8f, 1.2f, 0.95f};
const float kCornerB[5] = {0.95f, 0.95f, 1.1f, 1.0f, 1.1f};

// A longer text is cut at 63 characters; the formats used here stay well below that with any int.
enName carKey(const char* format, int32_t car) {
    char text[64];
    std::snprintf(text, sizeof text, format, car);
    return enName(text);
}

/// A tuning key; a value that is not finite reads 0 with one line naming it.
float tuningKey(const char* key) {
    const float v = enBroker::instance().getFloat(enName(key));
    if (std::isfinite(v)) return v;
    std::printf("gaIContDriver: tuning key \"%s\" is not a finite number; 0 is used\n", key);
    return 0.0f;
}

float dot(const enVector3& a, const enVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// One blank record built on first use; it lets refreshRecords give m_output a valid target when a
// car has no output record.
const gaVehicleOutputData& sharedDefaultOutput() {
    static const gaVehicleOutputData blank;
    return blank;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

float modelLength(enEgg* egg) {
    en3d* part = egg->part3d();
    const enModelGeometry* geo = part ? part->getModelObject(0) : nullptr;
    if (!geo || geo->positions.size() < 3) return kDefaultLength;
    float lo = geo->positions[0], hi = geo->positions[0];
    // The i + 2 bound skips an incomplete triple at the end of the array.
    for (size_t i = 0; i + 2 < geo->positions.size(); i += 3) {
        lo = std::min(lo, geo->positions[i]);
        hi = std::max(hi, geo->positions[i]);
    }
    const float len = hi - lo;
    return std::isfinite(len) && len > 0.0f ? len : kDefaultLength;
}
}  // namespace

// Gives 0 without a progress table or for a car outside it, so callers need no check of their own.
// In a race of several laps the ranking value replaces the farthest distance, provided a
// centre-line object exists.
float gaIContDriver::raceDistance(int32_t c) {
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    if (!table || c < 0 || c >= table->count) return 0.0f;
    float d = table->cars[c].farthestDistance;
    if (gaRaceData::instance().getNumLaps() > 1) {
        const gaRaceCentreLineAI* centre = gaRaceCentreLineAI::current();
        if (centre) d = centre->rankingValue(c);
    }
    return finiteOr(d, 0.0f);
}

// Must cover the same span as raceDistance, because updateCatchUp divides one by the other to get
// the share of the race done.
float gaIContDriver::raceLength() {
    gaRaceData& race = gaRaceData::instance();
    const float lap = finiteOr(race.getTotalDistance(), 0.0f);
    const int32_t laps = race.getNumLaps();
    return laps > 1 ? lap * float(laps) : lap;
}

// Keys come first because refreshRecords and the entity lookup use them. A missing entity or 3D
// part returns before initialised is set. Missing physics is no failure: the driver still steers,
// and setTorqueScale then does nothing.
bool gaIContDriver::init(gaIContAIManager* owner, int32_t carIndex, int32_t human, enName dataSetName,
                         int32_t driverSlot, int32_t type) {
    manager = owner;
    car = carIndex;
    firstHuman = human;
    dataSet = dataSetName;
    slot = std::clamp(driverSlot, 0, 9);
    playerType = type;
    carName = carKey("Car%d", car);
    finishedKey = carKey("Race/Car%d/Finished", car);
    raceStateKey = carKey("Race/Car%d/RaceState", car);
    controlsKey = gaCarControls::brokerKey(car);
    autoDriveKey = carKey("Race/Car%d/AutoDriveMode", car);
    paramsKey = gaIContDriverParams::slotKey(slot);
    // Clearing a vector keeps its capacity, so paths of up to 32 points need no allocation when
    // build refills them.
    path.reserve(32);
    // Gives m_output and m_params valid targets before any accessor dereferences them; carName and
    // paramsKey must be set by now.
    refreshRecords();

    gaRaceData& race = gaRaceData::instance();
    // This era goes into the controls record as 3 + 3 * era, so era 2 gives 9. The tuning keys
    // below use the descriptor's tyre era instead.
    const int32_t era = race.getCarEra(car);
    // The era is data: worked out wide and held to an int, so no era overflows.
    if (gaCarControls* controls = ControllerCarBrokerAccess::find(car))
        controls->driverValue = int32_t(std::clamp<int64_t>(3 + 3 * int64_t(era), std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));

    enEgg* egg = enEggManager::instance().findByName(carName);
    if (!egg || !egg->part3d()) return false;
    carLength = modelLength(egg);

    if (gaPhysicsManager* physics = gaPhysicsManager::find()) {
        vehicle = physics->findVehicleForEntity(egg);
        drivetrain = vehicle ? vehicle->drivetrain.get() : nullptr;
        // The unscaled torque is kept so that setTorqueScale can multiply from it again and again
        // without the factors building up.
        baseTorque = drivetrain ? drivetrain->peakTorque : 0.0f;
    }

    gaVehicleParams block;
    // A car whose descriptor cannot be applied uses era 0, and the clamp keeps the key names
    // within Era0 to Era6.
    int32_t E = applyCarVehicleDescriptor(car, block) ? block.TyreEra : 0;
    E = std::clamp(E, 0, kMaxEra);
    char key[64];
    std::snprintf(key, sizeof key, "ICont/CorneringFactor/Era%d", E);
    // A tuning value of 2.0 becomes 1.9 with a non-zero handling setting and 2.4 with a zero one.
    corneringFactor = tuningKey(key) * (gaFrontendData::instance().getHandling() != 0 ? 0.95f : 1.2f);
    std::snprintf(key, sizeof key, "ICont/BrakingDeceleration/Era%d", E);
    brakingDeceleration = tuningKey(key);
    difficultyCornering = tuningKey("ICont/Difficulty/CorneringFactor");
    difficultyBraking = tuningKey("ICont/Difficulty/BrakingFactor");
    // The table starts at car 1, hence the index car - 1; other cars keep the plain factor.
    if (car >= 1 && car <= 5) difficultyBraking *= kBrakingScale[car - 1];
    dragOutDistance = tuningKey("ICont/Difficulty/DragOutDistance");
    // The two terms are checked separately, so one that is not finite counts as 0 without
    // discarding the other.
    difficultySum = finiteOr(gaFrontendData::instance().getDifficultyFactor(), 0.0f) + finiteOr(race.getDifficulty(), 0.0f);

    // The race's name does not change during the race: its track factor is looked up once.
    enString raceName;
    race.getRaceName(raceName);
    const gaFrontendTables& tables = gaFrontendTables::instance();
    const int32_t row = tables.trackIndexByKey(raceName.c_str());
    // A race missing from the table, or a factor of zero or less, gives 1, which leaves the target
    // speed unchanged in step.
    trackFactor = row >= 0 && tables.trackSpeedFactor(row) > 0.0f ? tables.trackSpeedFactor(row) : 1.0f;

    dragOut = sideslip = speed = catchUp = speedCap = progress = 0.0f;
    initialised = true;
    return true;
}

// Runs at the start of a step, so a record replaced in the broker since the last one is picked up.
// The type name is compared before the cast, and both pointers end up valid even when the broker
// holds nothing.
void gaIContDriver::refreshRecords() {
    enBroker& broker = enBroker::instance();
    static const enName outType(gaVehicleOutputData::kClassName);
    const enXmlData* out = broker.getObject(carName, outType);
    m_output = out && out->typeName == outType ? static_cast<const gaVehicleOutputData*>(out) : &sharedDefaultOutput();
    m_params = &gaIContDriverParams::find(paramsKey);
}

enVector3 gaIContDriver::velocity() const { return m_output->block.velocity; }
// Row 2 of the transform is the forward axis and row 3, below, the position.
enVector3 gaIContDriver::forward() const { return m_output->block.transform.row(2); }
enVector3 gaIContDriver::position() const { return m_output->block.transform.row(3); }
enVector3 gaIContDriver::frontPoint() const { return position() + forward() * (0.5f * carLength); }
int32_t gaIContDriver::gear() const { return m_output->block.gear - 1; }
bool gaIContDriver::inContact() const { return m_output->block.inContact; }
enVector3 gaIContDriver::contactNormal() const { return m_output->block.strongestForce.normal; }
// The mask keeps the index within 0 to 3, so 4 reads wheel 0 again.
float gaIContDriver::wheelLoad(int32_t w) const { return m_output->wheels[size_t(w & 3)].gripRatio; }

const gaCarProgress* gaIContDriver::progressRecord() const {
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    return table && car >= 0 && car < table->count ? &table->cars[car] : nullptr;
}
gaCarProgress* gaIContDriver::progressRecord() {
    gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    return table && car >= 0 && car < table->count ? &table->cars[car] : nullptr;
}

// Falls in a straight line from 1 at the start to 0 at the drag-out distance: 50 into a distance
// of 200 gives 0.75. While it is above 0.5, step holds the torque scale of cars other than car 0
// and the police at 1. A distance of zero or less turns it off.
void gaIContDriver::updateDragOut() {
    const float D = dragOutDistance;
    dragOut = D > 0.0f ? 1.0f - std::clamp(raceDistance(car), 0.0f, D) / D : 0.0f;
}

// One minus the cosine between travel and heading in the x-z plane: 0 when they agree, 0.5 at 60
// degrees on level ground, 1 at a right angle.
void gaIContDriver::updateSideslip() {
    const enVector3 v = velocity();
    const float len2 = v.x * v.x + v.z * v.z;
    sideslip = 0.0f;
    // The limit is on the squared speed, about 0.03 in speed; below it the direction means little
    // and the division would be unstable.
    if (len2 > 0.001f) {
        const float len = std::sqrt(len2);
        const enVector3 f = forward();
        float c = (v.x / len) * f.x + (v.z / len) * f.z;
        // Moving backwards counts as no slip, so reversing does not read as a full slide.
        if (c < 0.0f) c = 1.0f;
        sideslip = finiteOr(1.0f - c, 0.0f);
    }
}

void gaIContDriver::updateSpeed() { speed = finiteOr(icontLength(velocity()), 0.0f); }

// Car 0 writes the leader's pace into the manager and the others read it, so car 0 has to be
// updated first for them to see this tick's value. Cars from 6 up leave at once with a cap of 35
// and their catch-up and progress untouched.
void gaIContDriver::updateCatchUp() {
    speedCap = 35.0f;
    if (car >= 6) return;
    gaRaceData& race = gaRaceData::instance();
    const float L = raceLength();
    const float d = raceDistance(car);
    progress = L > 0.0f ? std::clamp(d / L, 0.0f, 1.0f) : 0.0f;
    const float t = finiteOr(race.getCarTime(car), 0.0f);
    if (car == 0) {
        const float d0 = d, t0 = t;
        manager->leaderPaceUnknown = !(t0 > 0.0f) && !(d0 > 0.0f);
        if (!manager->leaderPaceUnknown) {
            // The average speed is held to 35 to 55: 1000 covered in 25 s gives 40, and with 4000
            // left the remaining time is 100 s. Distance without a race time uses 55.
            const float rate = t0 > 0.0f ? std::clamp(d0 / t0, 35.0f, 55.0f) : 55.0f;
            manager->leaderRemainingTime = (L - d0) / rate;
        }
    }
    if (manager->leaderPaceUnknown) {
        // Before car 0 has moved or been timed its pace means nothing: no catch-up and no cap.
        catchUp = 0.0f;
        speedCap = kNoCap;
        return;
    }
    const float g = manager->leaderRemainingTime;
    // With progress 0.5, a leader time of 100 and a race time of 48 this is (50 - 48) / 3, about
    // 0.67. A positive value slows the car, through cornerFactor and the torque scale in step; a
    // negative one can raise the torque.
    catchUp = std::clamp(finiteOr((progress * g - t) / 3.0f, 0.0f), -1.0f, 1.0f);
    const float r = std::clamp(L - d, 0.0f, std::max(L, 0.0f));
    const float k = finiteOr(gaFrontendData::instance().getDifficultyFactor(), 0.0f);
    float v;
    // The base speed is what covers the remaining distance in the leader's remaining time, held to
    // a band chosen by the difficulty factor. With 4000 left and 100 s it is 40 for a negative
    // factor and 45, the lower bound, for a positive one. A factor of 0 gives 45.
    if (g > 0.0f && k < 0.0f) v = std::clamp(r / g, 35.0f, 55.0f);
    else if (k > 0.0f) v = g > 0.0f ? std::clamp(r / g, 45.0f, 70.0f) : 70.0f;
    else v = 45.0f;
    const float s = difficultySum;
    float w;
    // Straight lines through 0.9 at 0, 1.0 at 0.5 and 1.2 at 1: a sum of 0.25 gives 0.95 and 0.75
    // gives 1.1.
    if (s <= 0.0f) w = 0.9f;
    else if (s >= 1.0f) w = 1.2f;
    else if (s < 0.5f) w = 0.9f * (1.0f - 2.0f * s) + 1.0f * 2.0f * s;
    else w = 1.0f * (1.0f - 2.0f * (s - 0.5f)) + 1.2f * 2.0f * (s - 0.5f);
    v *= w;
    const float lts = manager->leaderTopSpeed;
    // Above a leader top speed of 50 the cap stays within 1 of it. In the last tenth of the race
    // the next line makes that same value a floor, so with a top speed of 60 the cap is then
    // exactly 61.
    if (lts > 50.0f) v = std::clamp(v, 0.0f, lts + 1.0f);
    if (progress > 0.9f) v = std::max(v, lts + 1.0f);
    speedCap = finiteOr(v, 35.0f);
}

// The car index spreads the cars out so that they do not rev alike: with the oscillator at 0.2,
// car 3 gets 0.8, while car 6 would reach 1.1 and gets 0.5.
float gaIContDriver::revThrottle() const {
    float t = 0.1f * float(car) + manager->oscillator + 0.3f;
    if (t > 1.0f) t = 0.5f;
    return t;
}

float gaIContDriver::cornerFactor() const {
    // A negative catch-up gives 0, so it cannot raise cornering above the tuned factor. A catch-up
    // of 0.5 with a difficulty factor of 0.4 takes away a fifth.
    const float k = std::clamp(std::clamp(catchUp, 0.0f, 2.0f) * difficultyCornering, 0.0f, 1.0f);
    float F = corneringFactor * (1.0f - k);
    // The blend follows race progress: car 3 starts at 0.8, ends at 1.1 and has 0.95 halfway.
    if (car >= 1 && car <= 5) F *= (1.0f - progress) * kCornerA[car - 1] + progress * kCornerB[car - 1];
    return F;
}

float gaIContDriver::cornerSpeedSquared(float radius) const { return cornerSpeedSquared(radius, cornerFactor()); }

// Each call moves the stored offset, so a second call in the same tick shifts the probe twice. The
// steering used is the value last passed to writeControls.
enVector3 gaIContDriver::probePoint() {
    const enVector3 f = forward();
    const enVector3 front = position() + f * (0.49f * carLength);
    // For a level heading this is the horizontal direction at right angles to it.
    const enVector3 side = icontNormalise(enVector3{-f.z, f.y, f.x});
    const gaIContDriverParams& p = params();
    if (speed >= 10.0f && dot(targetDirection, targetDirection) >= 0.35f &&
        std::fabs(probeSteering) < p.steerOffsetSteerLimit) {
        // The step is a share of the maximum: 2.0 with a movement of 0.05 shifts 0.1 a call, so
        // the limit is reached from the centre in 20 calls.
        float g = p.steerOffsetMax * p.steerOffsetMovement;
        if (p.steerOffsetInverted) g = -g;
        probeOffset += probeSteering >= 0.0f ? g : -g;
    } else {
        // When slow, steering hard or without a clear target direction, the offset shrinks by one
        // percent a call instead of jumping back to the centre.
        probeOffset *= 0.99f;
    }
    probeOffset = std::clamp(probeOffset, -p.steerOffsetMax, p.steerOffsetMax);
    return front + side * probeOffset;
}

// Reports no hit when the landscape entity is missing or has an empty collision mask. The tester
// belongs to the shared collision query, so the calls from begin to hasHit have to stay together.
bool gaIContDriver::rayHitsLandscape(const enVector3& start, const enVector3& end) const {
    static const enName landscapeName("landscape");
    enEgg* landscape = enEggManager::instance().findByName(landscapeName);
    if (!landscape || landscape->collisionMask == 0) return false;
    enEntitySegmentTester* tester = enCollisionQuery::instance().segmentTester;
    tester->begin();
    tester->testSegment(start, end, landscape);
    return tester->hasHit();
}

// Multiplies the stored base, so passing 1.15 at every step stays at 1.15. The last scale remains
// in force until another call changes it.
void gaIContDriver::setTorqueScale(float m) {
    if (playerType != kOpponent && playerType != kPolice) return;
    if (!manager || manager->tickCounter < 2 || !drivetrain) return;
    drivetrain->setPeakTorque(m * baseTorque);
}

// A human's car is left alone unless its auto-drive key is set; the early return leaves its
// controls record as it was.
void gaIContDriver::step() {
    if (!initialised || !manager) return;
    refreshRecords();
    enBroker& broker = enBroker::instance();
    if (playerType == kHuman && broker.getInt(autoDriveKey) == 0) return;

    // The revving branch works out no steering of its own, so it starts from the value last
    // written.
    float steering = lastSteering;
    const float d = raceDistance(car);
    const float d0 = raceDistance(0);
    // A tie counts as ahead, which also makes car 0 ahead of itself.
    const bool ahead = d >= d0;
    gaIContTrafficGrid& grid = gaIContTrafficGrid::instance();
    manager->advanceOscillator();

    const int32_t raceState = broker.getInt(raceStateKey);
    const bool finished = broker.getBool(finishedKey);
    const bool police = playerType == kPolice;
    const gaPoliceCarRecord* policeRecord = police ? gaPoliceManager::record(car) : nullptr;
    // Only a police car whose record switches blocks off skips the side-block correction; without
    // a record it is treated like the others.
    const bool ignoresBlocks = police && policeRecord && policeRecord->useBlocks == 0;
    static const enName attractKey("Race/AttractMode");
    const bool attract = broker.getBool(attractKey);
    float throttle = 0.0f, brake = 0.0f;

    // Outside race states 0 and 1 the car just revs, but a finished car goes on to the driving
    // branch whatever its state.
    if (raceState != 0 && raceState != 1 && !finished) {
        throttle = revThrottle();
        brake = 0.0f;
    } else {
        // The order matters: the path is rebuilt before the speed and steering controllers run,
        // and the steering corrections for load and side blocks each work on the result before
        // them.
        manager->stuckController->update(*this);
        manager->pathBuilder->build(*this);
        float target = manager->speedController->targetSpeed(*this);
        manager->steerController->targetDirection(*this, targetDirection);
        steering = manager->steerController->steering(*this, targetDirection);
        steering = manager->steerController->correctForLoad(*this, steering);
        if (!ignoresBlocks) steering = manager->steerController->applySideBlock(*this, steering);

        const float limit = grid.speedLimit(car);
        // A grid limit of 0 means no limit. It must not be applied as a speed, or the car would
        // stop on a free road.
        if (target > limit && limit != 0.0f) target = limit;
        if (police) {
            // An unhindered police car aims 30 percent higher, 39 instead of 30. Its state then
            // decides: 2 keeps the target, 3 replaces it with about 12.5, and others, or no
            // record, stop the car.
            if (limit == 0.0f) target *= 1.3f;
            const int32_t state = policeRecord ? policeRecord->state : 0;
            if (state == 3) target = 12.499999f;
            else if (state != 2) target = 0.0f;
        }
        if (car != 0 && !police && !attract) {
            const gaCarProgress* p = progressRecord();
            const gaTrackPathPoint* pt =
                gaTrackPathModel::exists() ? gaTrackPathModel::instance().point(p ? p->lastMarker : 0) : nullptr;
            // The cap comes first and the marker and track factors after it: a target of 60 with a
            // cap of 50, a marker speed of 0.9 and a track factor of 1 gives 45. Without a path
            // point the marker factor is 1.
            target = std::clamp(target, 0.0f, speedCap) * (pt ? pt->speed : 1.0f) * trackFactor;
        }
        if (finished) {
            target = std::min(target, 40.0f);
            if (playerType == kHuman) target = 0.0f;
        }
        // Both pedals work from the final target, so changes to it belong above this line; the
        // brake also takes the corrected steering.
        throttle = manager->pedal->throttle(*this, target);
        brake = manager->pedal->brake(*this, target, steering);
        if (!police) {
            const int32_t t = manager->speedController->carZeroTest(*this, car, 0);
            if (t != 0) {
                // Ahead by less than 5, the car brakes fully and steers by 0.075, the sign
                // depending on the test result. Further ahead, the result has no effect.
                if (ahead && std::fabs(d - d0) < 5.0f) {
                    if (t == 1) steering += 0.075f;
                    if (t == 2) steering -= 0.075f;
                    brake = 1.0f;
                } else if (!ahead) {
                    // The 3 percent margin decides between braking and lifting off: with the
                    // leader at 30, a speed of 31 gives 30.07 and brakes, while 30.5 gives 29.59
                    // and just closes the throttle.
                    if (0.97f * speed > manager->leaderSpeed) brake = 1.0f;
                    else throttle = 0.0f;
                }
            }
        }
    }
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    brake = std::clamp(brake, 0.0f, 1.0f);

    if (police) {
        setTorqueScale(1.15f);
        steering *= 1.5f;
    } else if (car != 0 && !attract) {
        // Catch-up moves the torque scale by up to 5 percent: 1 gives 0.96 and -1 gives 1.06.
        float m = std::clamp(1.0f - 0.05f * std::clamp(catchUp, -1.0f, 1.0f) + 0.01f, 0.0f, 1.3f);
        // Past 16 percent of the race, a car less than 60 behind car 0, or ahead of it, gets no
        // extra torque.
        if (progress > 0.16f && d0 - 60.0f < d) m = std::clamp(m, 0.5f, 1.0f);
        if (dragOut > 0.5f) m = 1.0f;
        else if (m > 1.0f) m = difficultySum + m * (1.0f - difficultySum);
        m = std::clamp(m, 0.95f, 1.05f);
        if (playerType != kHuman && progress > 0.05f) setTorqueScale(m);
    }
    // The finite check has to come first, because a clamp lets NaN through.
    steering = std::clamp(finiteOr(steering, 0.0f), -1.0f, 1.0f);
    if (playerType == kHuman) {
        const gaCarProgress* p = progressRecord();
        // While the reset countdown runs, an auto-driven human car steers at a fifth of the value.
        if (p && p->resetCountdown != 0) steering *= 0.2f;
    }
    writeControls(throttle, brake, 0.0f, steering);
}

// probeSteering is stored before the record lookup, so probePoint follows the wanted steering even
// if no record is found. The last values change only after a real write, which keeps them equal to
// what was sent to the controls.
void gaIContDriver::writeControls(float throttle, float brake, float handbrake, float steering) {
    probeSteering = steering;
    static const enName accessType("ControllerCarBrokerAccess");
    enXmlData* held = enBroker::instance().getObject(controlsKey, accessType);
    if (!held || held->typeName != accessType) return;
    gaCarControls* controls = static_cast<ControllerCarBrokerAccess*>(held)->record();
    if (!controls) return;
    controls->setThrottle(throttle);
    controls->setBrake(brake);
    controls->setSteering(steering);
    controls->setHandbrake(handbrake);
    controls->setLatchedFlag(gaCarControls::LATCH_REVERSE, reverseLatch);
    lastThrottle = throttle;
    lastBrake = brake;
    lastHandbrake = handbrake;
    lastSteering = steering;
}
