// The traffic manager: the cars' spread, activation, following, junction gaps and check scheduling.
#include "game/world/traffic/gaTrafficManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlNode.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "game/world/traffic/gaRoadNetworkManager.h"

namespace {

// Height is left out, so a car on a bridge and one on the road beneath it measure as close
// together. The result stays squared, and callers compare it with squared limits: 30 stands for
// about 5.5 m.
float flatDistanceSquared(const enVector3& a, const enVector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float distance3d(const enVector3& a, const enVector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

gaTrafficManager::~gaTrafficManager() = default;

enXmlNode* gaTrafficManager::writeProperties() const { return new enXmlNode(className); }

void gaTrafficManager::start(enEgg* egg) {
    (void)egg;
    // The pool has to exist before the cars, because each one is handed its raw pointer below. It
    // is made once and kept if start runs again.
    if (!pool) {
        pool = std::make_unique<gaTrafficVehiclePool>();
        pool->setUp();
    }
    cars.clear();
    startLockKey = enName("Race/Car0/StartLock");
    if (started) return;
    for (int32_t j = 0; j < carCount; ++j) {
        auto car = std::make_unique<gaTrafficCar>();
        // Neighbouring cars start with opposite junction alternation, 0, 1, 0, 1 and so on.
        car->reset(j % 2);
        car->number = j + 1;  // odd and even numbers sound different horns
        car->pool = pool.get();
        // The cars hold the address of the vector and not a copy, so the names filled in after
        // this loop still reach them.
        car->racingCars = &racingCars;
        cars.push_back(std::move(car));
    }
    racingCars.clear();
    const int32_t n = gaRaceData::instance().getNumCars();
    for (int32_t i = 0; i < n; ++i) {
        // Room for the prefix, the longest 32-bit number with its sign and the terminator: 3 + 11
        // + 1 = 15 characters.
        char name[16];
        std::snprintf(name, sizeof name, "Car%d", int(i));
        racingCars.push_back(enName(name));
    }
    carCount = int32_t(cars.size());
    started = carCount > 0;
    activationCursor = 0;
}

void gaTrafficManager::update(enEgg* egg) {
    (void)egg;
    ++tickCount;
    // Repeated each tick because the switch manager may have had no vehicles yet at start; once
    // the pool is ready this returns immediately.
    if (pool) pool->setUp();
    gaRoadNetworkManager::find(roadNetwork);

    gaRaceData& race = gaRaceData::instance();
    // A closed gate holds back just the cars' own updates. Following, junction gaps, checks and
    // activation still run, so traffic is already in place when the gate opens.
    const bool gateOpen =
        !race.getStartCameraState(0) && !race.getStartCameraState(1) && !enBroker::instance().getBool(startLockKey);

    // Without a progress table the last known position stays. The initial one has a height of
    // 1000, which keeps the leader distance test in placeParkedCar from rejecting markers near
    // ground level.
    if (const gaCarProgressTable* table = gaRaceCentreLineAI::progressTable(); table && table->count > 0)
        leadingCarPosition = table->cars[0].position;

    // Both passes come before the cars' updates, so an update works with this tick's target speed,
    // held-up flag and junction gap and not with those of the tick before.
    followCarsAhead();
    measureJunctionGaps();
    if (gateOpen)
        for (auto& car : cars)
            if (car->state != gaTrafficCar::kIdle) car->update();
    runDeviationChecks(3);
    runObstacleChecks(1);
    // The spread happens once, and the full pass must follow it, since later passes activate
    // parked cars only in the outer ring. Once car 0 has finished, cars are neither activated nor
    // parked here.
    if (tickCount == 2) {
        spreadCars();
        activationPass(true);
    } else if (tickCount > 2 && !race.getCarFinished(0)) {
        activationPass(false);
    }
}

void gaTrafficManager::spreadCars() {
    gaRoadNetworkManager* net = gaRoadNetworkManager::find(roadNetwork);
    if (!net) return;
    int32_t total = 0;
    for (const gaRoadLane& l : net->lanes()) total += l.markerCount();
    if (total <= 0) return;  // no markers: nothing to place, and no division by zero
    // Cars per marker, divided by ten; the factor 10 below undoes it. 100 cars on 4000 markers
    // give 0.0025.
    spreadDensity = float(carCount) / float(total * 10);
    const std::vector<gaRoadLane>& lanes = net->lanes();
    for (size_t j = 0; j < lanes.size(); ++j) {
        const enMarkerList* list = lanes[j].markers();
        const int32_t c = list ? int32_t(list->size()) : 0;
        // The lane's part of the cars in proportion to its markers, rounded down. At a density of
        // 0.0025, 420 markers give 10.5, so 10 cars with a spacing of 42. Lanes too short for one
        // whole car get none.
        const int32_t share = int32_t(float(c) * spreadDensity * 10.0f);
        if (share <= 0) continue;
        int32_t spacing = c / share;
        if (spacing < 2) spacing = 2;
        // The first j slots of lane j stay empty, so lanes do not all start with a car at marker 0.
        for (int32_t k = int32_t(j); k < share; ++k) {
            int32_t m = k * spacing;
            if (m >= c) continue;
            const int32_t u = firstIdleCar();
            // Moves forward up to 20 markers to get clear of active cars. If that does not
            // suffice, placeParkedCar makes the same test again and refuses the spot.
            for (int32_t step = 0; step < 20 && m + 1 < c; ++step) {
                const enMarker& k0 = list->markers[size_t(m)];
                if (nearestActiveDistanceSquared({k0.x, k0.y, k0.z}) >= kMinFreeSquared) break;
                ++m;
            }
            if (u == -1) continue;
            const enMarker& at = list->markers[size_t(m)];
            // A refused spot leaves the car idle, so firstIdleCar offers the same car for the next
            // slot.
            placeParkedCar(u, {at.x, at.y, at.z}, lanes[j].markerList, m);
        }
    }
}

void gaTrafficManager::placeParkedCar(int32_t index, const enVector3& position, enName lane, int32_t marker) {
    if (index < 0 || size_t(index) >= cars.size()) return;
    if (nearestActiveDistanceSquared(position) < kMinFreeSquared) return;
    if (distance3d(position, leadingCarPosition) < kMinLeaderDistance) return;
    gaTrafficCar& car = *cars[size_t(index)];
    // Parking comes first so that a vehicle the car still holds goes back to the pool before its
    // lane and marker are replaced.
    if (pool) car.park(*pool);
    car.state = gaTrafficCar::kParked;
    car.lane = lane;
    car.currentMarker = marker;
    // Spreads cruising speeds without a random source: the marker alone picks an offset from 0 to
    // 3.5 in steps of 0.5. Marker 10 gives -70, shifted to -9, masked to 7, so 3.5.
    car.cruiseOffset = float(((marker * -7) >> 3) & 7) * 0.5f;
}

void gaTrafficManager::activationPass(bool all) {
    const int32_t n = int32_t(cars.size());
    if (n == 0 || !pool) return;
    const float r2 = spawnRadius * spawnRadius;
    const float inner = 0.75f * spawnRadius;
    // Six looks a tick spread the work: 100 cars are gone through in 17 ticks. The cursor keeps
    // its place between calls, and idle cars use up a look too.
    const int32_t looks = all ? n : 6;
    for (int32_t look = 0; look < looks; ++look) {
        if (activationCursor >= n || activationCursor < 0) activationCursor = 0;
        gaTrafficCar& car = *cars[size_t(activationCursor)];
        activationCursor = activationCursor + 1 >= n ? 0 : activationCursor + 1;
        if (car.state == gaTrafficCar::kIdle) continue;
        const enVector3 p = car.position();
        const float d = flatDistanceSquared(p, leadingCarPosition);
        const float g = nearestActiveOnLaneSquared(car.lane, p);
        const bool k = laneHasKnockedCar(car.lane);
        // An active car finds itself on its lane at distance 0, so it fails this test and goes on
        // to the parking branch.
        if (d < r2 && g > kLaneGapSquared && !k) {
            // The ring from 337.5 to 450 m keeps cars from appearing close to the leader; the full
            // pass drops the inner limit. If the pool has no vehicle, the car stays parked and is
            // tried again on a later round.
            if (car.state == gaTrafficCar::kParked && (d > inner * inner || all)) car.activate(*pool);
        } else if (d >= r2 + 25.0f && car.state == gaTrafficCar::kActive) {
            car.park(*pool);
        }
    }
}

void gaTrafficManager::followCarsAhead() {
    for (auto& a : cars) {
        if (a->state != gaTrafficCar::kActive) continue;
        a->heldUp = false;
        a->targetSpeed = a->cruiseSpeed();
        const gaTrafficCar* ahead = nullptr;
        int32_t best = 0;
        for (const auto& b : cars) {
            if (b.get() == a.get() || b->state != gaTrafficCar::kActive || b->lane != a->lane) continue;
            // Nearness is judged by marker index first; the distance in metres is measured only
            // for the car chosen.
            if (b->currentMarker < a->currentMarker) continue;
            const int32_t difference = b->currentMarker - a->currentMarker;
            if (!ahead || difference < best) {
                ahead = b.get();
                best = difference;
            }
        }
        if (!ahead) continue;
        const float t = distance3d(a->position(), ahead->position());
        if (t > kFollowDistance) continue;
        const float v = ahead->speed > 0.0f ? ahead->speed : 0.0f;
        if (a->speed <= v) {
            a->targetSpeed = v;
        } else {
            // Slows in proportion to the gap: 28 m behind a car doing 10, the target is 28 / 35 *
            // 10 = 8.
            a->targetSpeed = t / kFollowDistance * v;
            a->heldUp = true;
        }
        // Replaces whichever target was set above, so at 14 m behind a car doing 10 the target is
        // 7.
        if (t < kCloseDistance) a->targetSpeed = 0.7f * v;
    }
}

void gaTrafficManager::measureJunctionGaps() {
    for (auto& a : cars) {
        if (a->state != gaTrafficCar::kActive) continue;
        // 50 markers is the cap and also means that no car is near the junction's end. With the
        // end at marker 12 and cars at 9 and 20, the gap becomes 3. Cars 2 or more off their lane
        // are not counted.
        a->junctionGap = 50;
        for (const auto& b : cars) {
            if (b.get() == a.get() || b->state != gaTrafficCar::kActive || b->lane != a->junctionToLane) continue;
            const int32_t gap = std::abs(a->junctionToMarker - b->currentMarker);
            if (gap < a->junctionGap && std::fabs(b->laneDeviation) < 2.0f) a->junctionGap = gap;
        }
    }
}

// Each round picks the active car that has waited longest, the earlier one on a tie. The counters
// are not touched here, so reaching different cars within one call depends on the check resetting
// its own. When no active car has waited, the first car is checked whatever its state.
void gaTrafficManager::runDeviationChecks(int32_t n) {
    if (cars.empty()) return;
    for (int32_t i = 0; i < n; ++i) {
        gaTrafficCar* pick = nullptr;
        int32_t most = 0;
        for (auto& car : cars)
            if (car->state == gaTrafficCar::kActive && car->ticksSinceDeviationCheck > most) {
                pick = car.get();
                most = car->ticksSinceDeviationCheck;
            }
        (pick ? pick : cars.front().get())->runDeviationCheck();
    }
}

void gaTrafficManager::runObstacleChecks(int32_t n) {
    if (cars.empty()) return;
    for (int32_t i = 0; i < n; ++i) {
        gaTrafficCar* pick = nullptr;
        int32_t most = 0;
        for (auto& car : cars)
            if (car->state == gaTrafficCar::kActive && car->ticksSinceObstacleCheck > most) {
                pick = car.get();
                most = car->ticksSinceObstacleCheck;
            }
        gaTrafficCar* c = pick ? pick : cars.front().get();
        c->runObstacleCheck();
        c->runOncomingCheck();
    }
}

float gaTrafficManager::nearestActiveDistanceSquared(const enVector3& position) const {
    // Also a ceiling: an active car more than about 316 m away gives the same result as none.
    float best = 100000.0f;
    for (const auto& car : cars)
        if (car->state == gaTrafficCar::kActive) {
            const float d = flatDistanceSquared(car->position(), position);
            if (d < best) best = d;
        }
    return best;
}

float gaTrafficManager::nearestActiveOnLaneSquared(enName lane, const enVector3& position) const {
    float best = 100000.0f;
    for (const auto& car : cars)
        if (car->state == gaTrafficCar::kActive && car->lane == lane) {
            const float d = flatDistanceSquared(car->position(), position);
            if (d < best) best = d;
        }
    return best;
}

bool gaTrafficManager::laneHasKnockedCar(enName lane) const {
    for (const auto& car : cars)
        if (car->state == gaTrafficCar::kActive && car->lane == lane && car->knocked) return true;
    return false;
}

int32_t gaTrafficManager::firstIdleCar() const {
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i]->state == gaTrafficCar::kIdle) return int32_t(i);
    return -1;
}

int32_t gaTrafficManager::activeCount() const {
    int32_t n = 0;
    for (const auto& car : cars) n += car->state == gaTrafficCar::kActive ? 1 : 0;
    return n;
}
