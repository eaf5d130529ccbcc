// The traffic car: parked advance, junctions, lane changes, the kinematic drive and its checks.
#include "game/world/traffic/gaTrafficCar.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/sound/enSoundManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/world/traffic/gaRoadNetworkManager.h"

namespace {

// Moves a traffic car along its lane's markers, either cheaply or with a real vehicle. A parked
// car steps its marker index on a countdown; activate() borrows a vehicle from the pool, and
// drive() then steers it towards the markers ahead until park() returns it. Each update() settles
// junctions and lane changes first, so the movement that follows works on the current lane. The
// deviation, obstacle and oncoming checks run apart from update() and leave their results in
// fields that drive() reads on its next call.
const enMarkerList* markersOf(enName lane) { return enMarkerListRegistry::instance().find(lane); }

int32_t countOf(const enMarkerList* list) { return list ? int32_t(list->size()) : 0; }

enVector3 at(const enMarkerList& list, int32_t i) {
    const enMarker& m = list.markers[size_t(i)];
    return {m.x, m.y, m.z};
}

/// A true modulo: the result lies in 0..n - 1 for negative values too.
int32_t wrap(int32_t i, int32_t n) {
    // The remainder takes the sign of the dividend: -3 % 20 is -3, which becomes 17.
    const int32_t r = i % n;
    return r < 0 ? r + n : r;
}

float length3(const enVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

/// x and z normalised, y 0; zero stays zero.
enVector3 flatUnit(float x, float z) {
    const float l = std::sqrt(x * x + z * z);
    return l > 0.0f ? enVector3{x / l, 0.0f, z / l} : enVector3{0.0f, 0.0f, 0.0f};
}

/// The closest point of segment a-b to p.
enVector3 closestOnSegment(const enVector3& a, const enVector3& b, const enVector3& p) {
    const enVector3 ab = b - a;
    const float l2 = ab.lengthSquared();
    // Coincident points would otherwise divide by zero below.
    if (l2 <= 0.0f) return a;
    const float t = enVector3::dot(p - a, ab) / l2;
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + ab * t;
}

const enName kSfxVolume("Sound/SFX/Volume");
const enName kNumCars("Race/NumCars");
const enName kHornOdd("vehicles/horn1quick");
const enName kHornEven("vehicles/horn2quick");
constexpr float kEffectVolumeFactor = 1.0f;

}  // namespace

// Leaves lane, currentMarker and the vehicle reference as they are. An alternation of 1 makes the
// car take its first optional junction; with 0 it passes that one and takes the next.
bool gaTrafficCar::reset(int32_t alternation) {
    state = kIdle;
    targetSpeed = 0.0f;
    laneNumber = 0;
    rightHand = 0;
    heldUp = knocked = junctionTaken = false;
    knockTimer = 0;
    number = 0;
    sideBias = 0.0f;
    ticksSinceDeviationCheck = ticksSinceObstacleCheck = 10;
    markerSpacing = 10.0f;
    tickRate = 30.0f;
    junctionAlternation = alternation;
    return true;
}

gaRoadNetworkManager* gaTrafficCar::network() { return gaRoadNetworkManager::find(roadNetwork); }

gaSwitchableLODVehicle* gaTrafficCar::vehicle() const { return pool ? pool->resolve(vehicleRef) : nullptr; }

enVector3 gaTrafficCar::forward() const {
    if (const gaSwitchableLODVehicle* v = vehicle()) return v->forward;
    return {1.0f, 0.0f, 0.0f};
}

enVector3 gaTrafficCar::position() const {
    if (state == kActive)
        if (const gaSwitchableLODVehicle* v = vehicle()) return v->position();
    const enMarkerList* list = markersOf(lane);
    // The marker must have a successor; on the lane's last marker, or without a list, the answer
    // is the origin.
    if (list && currentMarker >= 0 && currentMarker <= countOf(list) - 2) return at(*list, currentMarker);
    return {0.0f, 0.0f, 0.0f};
}

// Follows a taken junction: on marker 18, with a junction from marker 20 to marker 4 of another
// lane, k = 2 stays at 20 but k = 3 gives marker 5 over there. The index is not checked against
// the list, so callers must do that.
void gaTrafficCar::markerAhead(int32_t k, enName& outLane, int32_t& index) const {
    outLane = lane;
    index = currentMarker + k;
    if (junctionPending && junctionTaken && junctionFromLane == lane && junctionFromMarker < currentMarker + k) {
        outLane = junctionToLane;
        index = junctionToMarker + currentMarker + k - junctionFromMarker;
    }
}

bool gaTrafficCar::activate(gaTrafficVehiclePool& p) {
    if (currentMarker < 0 || state == kActive) return false;
    const enMarkerList* list = markersOf(lane);
    if (!list || currentMarker >= countOf(list)) return false;
    pool = &p;
    const gaTrafficVehicleRef ref = p.take();
    gaSwitchableLODVehicle* v = p.resolve(ref);
    if (!v) {
        // The reference goes back even though it resolves to nothing, and the car's own state is
        // still unchanged, so activation can be tried again.
        p.giveBack(ref);
        return false;
    }
    vehicleRef = ref;
    // The traffic owns the enabled flag: set before placing, so the placed vehicle drives and collides.
    v->enabled = true;
    const enVector3 here = at(*list, currentMarker);
    v->placeAt(here.x, here.y, here.z);
    enVector3 direction{1.0f, 0.0f, 0.0f};
    // The car faces the way it would have arrived, from the previous marker. On the first marker
    // it looks to the second if the lane has three or more; otherwise it keeps +x.
    if (currentMarker > 0) direction = enVector3::normalizeOrZero(here - at(*list, currentMarker - 1), 0.0);
    else if (countOf(list) >= 3) direction = enVector3::normalizeOrZero(at(*list, 1) - here, 0.0);
    v->placeAtDirection(direction);
    targetSpeed = cruiseSpeed();
    v->maxSpeed = cruiseSpeed();
    knocked = false;
    knockTimer = 0;
    laneChangeUnderWay = false;
    ticksSinceDeviationCheck = 10;
    probe.lastMarker = -1;
    // drive() takes its sign of travel from rightHand, so the lane's number and hand must be known
    // before the first active tick.
    if (gaRoadNetworkManager* net = network()) refreshLaneInfo(*net);
    state = kActive;
    return true;
}

void gaTrafficCar::park(gaTrafficVehiclePool& p) {
    if (state == kParked) return;
    if (!vehicleRef.isEmpty()) p.giveBack(vehicleRef);
    // Cleared so that the same vehicle cannot be handed back twice.
    vehicleRef = {};
    state = kParked;
}

void gaTrafficCar::lookForJunction(gaRoadNetworkManager& net) {
    const gaRoadLink* link = net.nextLink(lane, currentMarker);
    if (!link) {
        junctionPending = false;
        return;
    }
    junctionPending = true;
    const bool same = link->fromLane == junctionFromLane && link->toLane == junctionToLane &&
                      link->fromMarker == junctionFromMarker && link->toMarker == junctionToMarker;
    // This runs every tick, but the choice to take or pass is made once per junction; without this
    // exit the alternation would flip each tick while the car approaches.
    if (same) return;
    junctionFromLane = link->fromLane;
    junctionToLane = link->toLane;
    junctionFromMarker = link->fromMarker;
    junctionToMarker = link->toMarker;
    // Unsigned, so a lane of fewer than 4 markers never forces a junction.
    const uint32_t lastForced = uint32_t(countOf(markersOf(lane))) - 4u;
    // Loops and junctions close to the lane's end are always taken and leave the alternation
    // alone. With 20 markers the bound is 16, so junctions at 17 to 19 are forced. The others are
    // taken and passed in turn.
    if (link->fromLane == link->toLane || uint32_t(link->fromMarker) > lastForced) {
        junctionTaken = true;
    } else if (junctionAlternation == 1) {
        junctionTaken = true;
        junctionAlternation = 0;
    } else {
        junctionTaken = false;
        junctionAlternation = 1;
    }
}

void gaTrafficCar::refreshLaneInfo(gaRoadNetworkManager& net) {
    bool hand = false;
    if (net.getLaneInfo(lane, laneNumber, hand)) rightHand = hand ? 1 : 0;
}

void gaTrafficCar::tryLaneChange(gaRoadNetworkManager& net) {
    // Counts even while the car is not held up, so a car that has driven freely for long enough
    // may change lane as soon as it is blocked. An attempt restarts the wait whether or not it
    // finds a lane.
    ++laneChangeTimer;
    if (state != kActive || laneChangeUnderWay || !heldUp || laneChangeTimer < kLaneChangeTicks) return;
    laneChangeTimer = 0;
    junctionAlternation ^= 1;
    refreshLaneInfo(net);
    int32_t wanted = 0;
    // Lanes 0 and 2 both aim for lane 1. From lane 1 the side follows the alternation flipped just
    // above, which the junction choice shares.
    if (laneNumber == 0 || laneNumber == 2) wanted = 1;
    else if (laneNumber == 1) wanted = junctionAlternation == 0 ? 0 : 2;
    enName other;
    int32_t j = -1;
    if (!net.findParallelMarker(lane, position(), wanted, rightHand != 0, other, j)) return;
    // A lane change is written as a taken junction one marker ahead, so update() and markerAhead()
    // treat it like any other. laneChangeUnderWay keeps lookForJunction() from overwriting it
    // before the car has crossed. Marker j + 1 exists because the search leaves out a lane's last
    // five.
    junctionPending = junctionTaken = true;
    junctionFromLane = lane;
    junctionFromMarker = currentMarker + 1;
    junctionToLane = other;
    junctionToMarker = j + 1;
    laneChangeUnderWay = true;
}

void gaTrafficCar::advance() {
    const enMarkerList* list = markersOf(lane);
    if (!list || currentMarker < 0) return;
    // -1 means that a new wait must be worked out: 10 m between markers at a cruise speed of 20
    // and 30 ticks a second give 15 ticks. The marker moves when the count reaches 0, and the next
    // call brings it back to -1.
    if (advanceCountdown == -1) advanceCountdown = int32_t(markerSpacing / cruiseSpeed() * tickRate);
    --advanceCountdown;
    if (advanceCountdown == 0 && currentMarker < countOf(list) - 1) ++currentMarker;
}

void gaTrafficCar::update() {
    ++ticksSinceDeviationCheck;
    ++ticksSinceObstacleCheck;
    gaRoadNetworkManager* net = network();
    if (!net) return;
    if (!laneChangeUnderWay) lookForJunction(*net);
    // currentMarker comes from the previous tick's advance() or drive(), so the lane switches at
    // the start of the tick after the junction marker was reached.
    if (junctionPending && junctionTaken && currentMarker == junctionFromMarker) {
        lane = junctionToLane;
        currentMarker = junctionToMarker;
        laneChangeUnderWay = false;
        refreshLaneInfo(*net);
    }
    gaSwitchableLODVehicle* v = vehicle();
    // A borrowed vehicle whose entity is gone: the car parks and may be given another one later.
    if (state == kActive && !v && pool) park(*pool);
    if (v) speed = v->forwardSpeed();
    if (v) {
        const gaVehicleOutputData* out = nullptr;
        if (const enEgg* egg = vehicleRef.entity.get()) out = gaVehicleOutputData::find(egg->name());
        // The relative speed can have either sign, hence the absolute value. Each hard contact
        // starts the knock count again at 1, since 0 means that it is not running.
        if (out && out->block.inContact && std::fabs(out->block.impact.relativeSpeed) > kKnockImpact) {
            knocked = true;
            knockTimer = 1;
        }
    }
    tryLaneChange(*net);
    if (state == kParked) advance();
    else if (state == kActive && v) drive(v);
}

void gaTrafficCar::drive(gaSwitchableLODVehicle* v) {
    if (knockTimer != 0) ++knockTimer;
    if (knocked && knockTimer > kKnockTicks) {
        // Once the wait is over, the car drives on only if the last deviation check found it
        // within 2 m of its lane; otherwise it stays knocked and keeps braking.
        if (std::fabs(laneDeviation) < 2.0f) knocked = false;
        knockTimer = 0;
    }
    const enVector3 P = position();
    const enVector3 F = forward();

    gaRaceCentreLineAI* centre = gaRaceCentreLineAI::current();
    probe.position = P;
    if (!centre) return;
    centre->locate(probe, -1);
    // Speed is signed by the lane's hand: a left-hand car at 12 is entered as -12. Set before the
    // push, because the list receives its own copy of the probe.
    probe.trafficSpeed = rightHand ? speed : -speed;
    centre->trafficList().push_back(std::make_unique<gaCentreLineQuery>(probe));

    const enMarkerList* list = markersOf(lane);
    const int32_t count = countOf(list);
    if (count == 0) {
        currentMarker = -1;
        return;
    }
    int32_t nearest = -1;
    float nearestDistance = 0.0f;
    // Searches from five markers behind to four ahead, wrapping round the list: from marker 2 of
    // 30 that is 27 to 29 and 0 to 6. The window keeps the car from jumping to a distant stretch
    // of the same lane that passes close by.
    for (int32_t step = 0; step < 10; ++step) {
        const int32_t m = wrap(currentMarker - 5 + step, count);
        const float d = length3(at(*list, m) - P);
        if (nearest < 0 || d < nearestDistance) {
            nearest = m;
            nearestDistance = d;
        }
    }
    if (nearestDistance >= kTrackingRange) {
        // Lost: no driving this tick. From -1 the next search covers the lane's last six and first
        // four markers.
        currentMarker = -1;
        return;
    }
    currentMarker = nearest;

    // Heading: towards the next two markers, moved sideways by the side bias.
    enVector3 wanted{0.0f, 0.0f, 0.0f};
    for (int32_t k = 1; k <= 2; ++k) {
        enName aheadLane;
        int32_t index = 0;
        markerAhead(k, aheadLane, index);
        const enMarkerList* aheadList = markersOf(aheadLane);
        const int32_t n = countOf(aheadList);
        // Where the lane offers no marker, the present heading stands in, so the car runs straight
        // on.
        enVector3 d{F.x, 0.0f, F.z};
        if (index >= 0 && index < n) {
            const enVector3 m = at(*aheadList, index);
            enVector3 t{1.0f, 0.0f, 0.0f};
            if (index > 0) {
                const enVector3 b = at(*aheadList, index - 1);
                t = flatUnit(m.x - b.x, m.z - b.z);
            } else if (n > 1) {
                const enVector3 c = at(*aheadList, 1);
                t = flatUnit(c.x - m.x, c.z - m.z);
            }
            // The shift is at right angles to the lane: for a lane running along +x, a bias of 1
            // moves the aim by 1 towards +z.
            const enVector3 aim{m.x - t.z * sideBias, m.y, m.z + t.x * sideBias};
            d = flatUnit(aim.x - P.x, aim.z - P.z);
        }
        wanted = wanted + d;
    }
    const enVector3 D = flatUnit(wanted.x, wanted.z);
    const enVector3 f = flatUnit(F.x, F.z);
    float s = f.z * D.x - D.z * f.x;
    // s is the sine of the angle to the wanted heading and shrinks again beyond 90 degrees, so a
    // target behind the car gets full lock instead.
    if (f.x * D.x + f.z * D.z < 0.0f) s = s < 0.0f ? -1.0f : 1.0f;
    steer = std::clamp(-s, -kSteerLimit, kSteerLimit);

    float q = 1.0f;
    if (junctionPending && junctionGap < 2) {
        const int32_t n = junctionFromMarker - currentMarker;
        // Markers left to the junction scale the target speed: 3 or 4 give 0.4, 2 gives 0.2, and 1
        // or fewer bring the car to a stop.
        if (n < 2) q = 0.0f;
        else if (n < 3) q = 0.2f;
        else if (n < 5) q = 0.4f;
    }

    float c = 0.5f;
    {
        enName aheadLane;
        int32_t index = 0;
        markerAhead(5, aheadLane, index);
        const enMarkerList* aheadList = markersOf(aheadLane);
        if (index >= 0 && index < countOf(aheadList)) {
            const enVector3 u = enVector3::normalizeOrZero(at(*aheadList, index) - P, 0.0);
            // The sine of the angle to the fifth marker ahead measures the coming bend: 0 is
            // straight on, 1 is square to the car. The 0.5 above stays when that marker does not
            // exist.
            c = std::fabs(u.x * F.z - u.z * F.x);
        }
    }

    // With a target of 20, c = 0.5 and q = 1 the wanted speed is 12. At 27 the car is 15 too fast,
    // which gives half brake; a difference of 30 or more gives full pedal.
    const float e = speed - (1.0f - 0.8f * c) * q * targetSpeed;
    const float effort = std::min(std::fabs(e), 30.0f) / 30.0f;
    throttle = e < 0.0f ? effort : 0.0f;
    brake = e < 0.0f ? 0.0f : effort;

    if (obstacleAhead) {
        throttle = 0.0f;
        brake = 1.0f;
        // The horn repeats every kHornTicks while the obstacle stays, and the reset below lets it
        // sound at once for the next one. A silenced sound manager still uses up the wait.
        if (hornCooldown == 0) {
            hornCooldown = kHornTicks;
            enSoundManager& sound = enSoundManager::instance();
            if (!sound.silenced) {
                const float at3[3] = {P.x, P.y, P.z};
                const float volume = enBroker::instance().getFloat(kSfxVolume) * kEffectVolumeFactor;
                sound.play3d(number % 2 == 1 ? kHornOdd : kHornEven, volume, 1.0f, at3, 6.0f, 85.0f, 0);
            }
        }
        if (hornCooldown != 0) --hornCooldown;
    } else {
        hornCooldown = 0;
    }

    // A frozen vehicle (made immovable by the switch manager) only brakes.
    const gaVehicle* car = v->vehicle();
    // A vehicle without a car, chassis or body counts as movable; these tests come first so that
    // body() is asked only when there is one.
    const bool movable = !car || !car->chassis || !car->chassis->body || car->body().movable;
    // The kinematic model turns positive steering towards +x, the side this steering value calls negative.
    if (!knocked && movable) v->driveSimple(throttle, brake, -steer);
    else v->driveSimple(0.0f, 1.0f, 0.0f);
}

void gaTrafficCar::runDeviationCheck() {
    ticksSinceDeviationCheck = 0;
    const gaSwitchableLODVehicle* v = vehicle();
    if (!v) return;
    const enMarkerList* list = markersOf(lane);
    const int32_t n = countOf(list);
    if (!list || currentMarker < 0 || currentMarker >= n) {
        laneDeviation = 0.0f;
        return;
    }
    const enVector3 P = v->position();
    const enVector3 C = at(*list, currentMarker);
    // A single marker has no neighbour on either side to build a segment from, so it is handled
    // before the mirroring below.
    if (n == 1) {
        laneDeviation = 0.0f;
        nearestLanePoint = C;
        return;
    }
    // At a lane's ends the missing neighbour is the mirror of the other through C.
    const enVector3 B = currentMarker + 1 < n ? at(*list, currentMarker + 1) : C * 2.0f - at(*list, currentMarker - 1);
    const enVector3 A = currentMarker > 0 ? at(*list, currentMarker - 1) : C * 2.0f - B;
    // The deviation is the distance to the nearer of the two segments that meet at the current
    // marker, so it stays small just before and just after it.
    const enVector3 onAC = closestOnSegment(A, C, P), onCB = closestOnSegment(C, B, P);
    const float dAC = length3(P - onAC), dCB = length3(P - onCB);
    if (dAC < dCB) {
        laneDeviation = dAC;
        nearestLanePoint = onAC;
    } else {
        laneDeviation = dCB;
        nearestLanePoint = onCB;
    }
}

void gaTrafficCar::runObstacleCheck() {
    ticksSinceObstacleCheck = 0;
    const gaSwitchableLODVehicle* v = vehicle();
    const enVector3 P = position(), F = forward();
    // The look-ahead grows with speed: 8 m at rest, 18 m at a speed of 20. The two parallel
    // segments start 0.8 m to either side of the car and 0.3 m up.
    const float L = speed * 0.5f + 8.0f;
    const enVector3 starts[2] = {P + enVector3{0.8f * F.z, 0.3f, -0.8f * F.x}, P + enVector3{-0.8f * F.z, 0.3f, 0.8f * F.x}};
    const enEgg* own = vehicleRef.entity.get();
    bool hit = false;
    enEntitySegmentTester* tester = enCollisionQuery::instance().segmentTester;
    if (racingCars && tester && v) {
        const int32_t cars = std::min(int32_t(racingCars->size()), enBroker::instance().getInt(kNumCars));
        for (int32_t i = 0; i < cars && !hit; ++i) {
            enEgg* egg = enEggManager::instance().findByName((*racingCars)[size_t(i)]);
            // A racing car that is absent, hidden or not collidable is no obstacle, nor is this
            // car's own entity.
            if (!egg || egg == own || !(egg->part3d()->flags3d & EN3D_VISIBLE) || egg->collisionMask == 0) continue;
            for (const enVector3& s : starts) {
                tester->begin();
                tester->testSegment(s, s + F * L, egg);
                if (tester->hasHit()) hit = true;
            }
        }
    }
    obstacleAhead = hit;
}

void gaTrafficCar::runOncomingCheck() {
    const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable();
    if (!table) return;
    const enVector3 P = position(), F = forward();
    const enMarkerList* list = markersOf(lane);
    const int32_t n = countOf(list);
    bool left = false, right = false;
    // The table's count is capped at the size of its array.
    const int32_t cars = std::min(table->count, int32_t(gaCarProgressTable::kMaxCars));
    for (int32_t i = 0; i < cars; ++i) {
        const gaCarProgress& car = table->cars[i];
        const enVector3 r = P - car.position;
        // Kept at 0.1 or more so that the division below holds even when both cars share a
        // position.
        const float a = std::max(length3(r), 0.1f);
        const enVector3 u = r * (1.0f / a);
        enVector3 w = F;
        // One marker per 10 m of distance: for a racing car 200 m away, w points to the marker 20
        // further on, which follows the bend better than the car's own heading. Near the lane's
        // ends the heading is used.
        const int32_t ahead = currentMarker + int32_t(0.1f * a);
        if (list && ahead >= 2 && ahead <= n - 2 && currentMarker >= 0 && currentMarker <= n - 2)
            w = enVector3::normalizeOrZero(at(*list, ahead) - at(*list, currentMarker), 0.0);
        // u points from the racing car to this one, so a dot product below -0.8 means that it lies
        // ahead, within about 37 degrees. At a speed of 50 it counts up to 350 m away.
        if (a > 2.0f * length3(car.velocity) + 250.0f || enVector3::dot(u, w) >= -0.8f) continue;
        if (w.z * u.x - u.z * w.x >= 0.0f) left = true;
        else right = true;
    }
    // For a car driving towards +z, a racing car ahead on the +x side sets right and a bias of 1,
    // and drive() then aims 1 m towards -x, away from it. Racing cars on both sides cancel out.
    sideBias = left && !right ? -1.0f : right && !left ? 1.0f : 0.0f;
}
