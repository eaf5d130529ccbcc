// gaNetworkCarInput: the slot a network car shows, setting a car from a slot, held controls, pushes for the
// local car, parking, and the snapshot of a local car.
#include "game/network/gaNetworkCarInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/enQuat.h"
#include "engine/physics/enContact.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enRigidBody.h"
#include "game/control/gaCarControls.h"
#include "game/network/gaNetPacket.h"
#include "game/network/gaNetworkCarHistory.h"
#include "game/network/gaNetworkSession.h"
#include "gaPhysicsManager/gaVehicle.h"

namespace {
constexpr int32_t kSettleTicks = 10;
constexpr int32_t kStartDelay = 2;
constexpr int32_t kLastShown = 9;        // slots from 10 on are too old to show
constexpr float kTakeBack = 0.005f;      // a move that would leave the car where it is is taken back
constexpr float kSmoothing = 0.9f;       // of the way from the shown orientation to the slot's
constexpr float kSteeringFull = 32700.0f;  // the controls record's steering at full lock
constexpr float kLinearLimitXZ = 1.3f, kLinearLimitY = 0.25f, kAngularLimit = 0.7f;
constexpr float kPushShare = 0.75f;

float distance(const enVector3& p, const float* q) {
    const float dx = p.x - q[0], dy = p.y - q[1], dz = p.z - q[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
float magnitude(const enVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
enName carKey(const char* format, int32_t car) {
    char key[48];
    std::snprintf(key, sizeof key, format, car);
    return enName(key);
}
}  // namespace

gaNetworkCarInput& gaNetworkCarInput::instance() { return gaNetworkSession::instance().carInput; }

gaNetworkCarInput::gaNetworkCarInput() : accessName("ControllerCarBrokerAccess") { reset(); }

// The broker keys are formatted once here, so the per-tick code can use them without building
// strings. The pending push is left to beginTick.
void gaNetworkCarInput::reset() {
    for (int32_t i = 0; i < kCars; ++i) {
        cars[i].delay = 1;
        cars[i].settle = 0;
        cars[i].hold = kHoldMax;
        cars[i].controlsKey = carKey("Controller/Car%d", i);
        cars[i].finishedKey = carKey("Network/Car%d/Finished", i);
        // The histories belong to the peers, so this only leaves a mark; the next showCar for the
        // car starts its history over.
        cars[i].restart = true;
    }
    updates = 0;
}

void gaNetworkCarInput::beginTick() {
    pushPending = false;
    pendingLinear = pendingAngular = enVector3{};
}

// The other methods here follow these pointers without testing them, so a vehicle has to pass this
// check first.
bool gaNetworkCarInput::complete(const gaVehicle& v) {
    if (!v.chassis || !v.chassis->body || !v.drivetrain || !v.controlState || !v.controlState->controls) return false;
    for (const gaVehicleWheel* w : v.wheels)
        if (!w) return false;
    return true;
}

void gaNetworkCarInput::park(gaVehicle& v) {
    enRigidBody& b = v.body();
    b.position.y = kParkHeight;
    // The body stores momenta and velocities side by side, so both are cleared; a momentum left
    // over would disagree with the zero velocity.
    b.linearMomentum = b.angularMomentum = b.velocity = b.angularVelocity = enVector3{};
    for (gaVehicleWheel* w : v.wheels) {
        w->angle = w->angularVelocity = w->angularAcceleration = 0.0f;
        w->driveTorque = w->brakingTorque = w->brakeTorque = w->handbrakeTorque = 0.0f;
        w->compression = w->compressionRate = 0.0f;
    }
}

void gaNetworkCarInput::holdControls(gaVehicle& v, const gaNetworkCarHistory& h, int32_t n) {
    const int32_t s = h.at(n), older = h.at(n + 1);
    gaCarControls& c = *v.controlState->controls;
    c.setSteering(h.steering[s]);
    // Twice the slot's value less the older one carries the last change on by one step: 0.6 after
    // 0.4 gives 0.8, and 0.9 after 0.6 gives 1.2, cut to 1.
    c.setThrottle(unit(2.0f * h.throttle[s] - h.throttle[older]));
    c.setBrake(unit(2.0f * h.brake[s] - h.brake[older]));
    c.setHandbrake(unit(2.0f * h.handbrake[s] - h.handbrake[older]));
    // A gear this car's drivetrain does not have is ignored and the current one stays.
    if (h.gear[s] < v.drivetrain->gearCount) v.drivetrain->gear = h.gear[s];
}

// Looks at the slot being shown and up to three newer ones, and takes the first contact that names
// the local car. The further ahead of the shown slot it lies, the less it counts, down to 1/6 for
// n - 3.
void gaNetworkCarInput::collectPush(gaNetworkCarHistory& h, int32_t n, int32_t localSlot) {
    static constexpr float kWeights[4] = {1.0f, 1.0f / 3.0f, 2.0f / 9.0f, 1.0f / 6.0f};
    for (int32_t i = 0; i < 4 && n - i >= 0; ++i) {
        const int32_t s = h.at(n - i);
        if (!h.contact[s] || int32_t(h.contactCar[s]) != localSlot) continue;
        const float w = kWeights[i];
        pendingLinear = pendingLinear + enVector3{h.contactLinear[s][0], h.contactLinear[s][1], h.contactLinear[s][2]} * w;
        pendingAngular =
            pendingAngular + enVector3{h.contactAngular[s][0], h.contactAngular[s][1], h.contactAngular[s][2]} * w;
        pushPending = true;
        // The same slot can be shown or looked at again next tick, so a used contact is cleared.
        // The slot one older is cleared too, as the display may step back to it.
        h.contact[s] = false;
        h.contact[h.at(n - i + 1)] = false;
        return;
    }
}

void gaNetworkCarInput::setFromSlot(gaVehicle& v, gaNetworkCarHistory& h, int32_t n, bool smooth, int32_t localSlot) {
    const int32_t s = h.at(n);
    collectPush(h, n, localSlot);
    enRigidBody& b = v.body();
    b.position = {h.position[s][0], h.position[s][1], h.position[s][2]};
    enQuat q{h.orientation[s][0], h.orientation[s][1], h.orientation[s][2], h.orientation[s][3]};
    if (smooth) {
        // The first slot shown comes with smooth false, so the car takes its orientation at once
        // instead of turning from wherever it stood.
        const enQuat from = b.orientation;
        enQuat::slerp(q, kSmoothing, from, q);
    }
    b.orientation = q;
    // The body is set through its momentum, so the received velocity is multiplied by the mass. A
    // slot without velocities leaves the body's own motion alone.
    if (h.angularValid[s]) b.linearMomentum = enVector3{h.velocity[s][0], h.velocity[s][1], h.velocity[s][2]} * b.mass;
    b.updateDerived();  // the matrix and the axes
    if (h.angularValid[s]) {
        b.setAngularVelocity({h.angularVelocity[s][0], h.angularVelocity[s][1], h.angularVelocity[s][2]});
        for (int i = 0; i < 4; ++i) v.wheels[i]->angularVelocity = h.wheels[s][i];
        gaDrivetrain& d = *v.drivetrain;
        d.angularVelocity = h.engine[s];
        d.angularMomentum = h.engine[s] * d.inertia;
    }
    gaCarControls& c = *v.controlState->controls;
    c.setSteering(h.steering[s]);
    c.setThrottle(h.throttle[s]);
    c.setBrake(h.brake[s]);
    c.setHandbrake(h.handbrake[s]);
    if (h.gear[s] < v.drivetrain->gearCount) v.drivetrain->gear = h.gear[s];
}

// Picks an offset n near the car's delay, corrects it by what has arrived, then shows that slot or
// holds the controls. n counts back from the newest slot, so a larger n is older. Each path after
// freeze has to end in release, or the read index stops following new slots.
void gaNetworkCarInput::showCar(gaVehicle& v, int32_t car, gaNetworkCarHistory& h, int32_t localSlot) {
    if (car < 0 || car >= kCars) return;
    Car& c = cars[car];
    if (c.restart) {
        h.shown = -1;
        h.startCount = true;
        c.restart = false;
    }
    h.freeze();
    // The start: the count of usable slots begins once, then the car waits until more slots than the delay
    // have arrived. Showing the first slot ends it.
    if (h.shown < 0) {
        if (h.startCount) h.usable = 0;
        h.startCount = false;
        // After a reset the first tick finds usable 0 and delay 1, so the car waits and the delay
        // becomes 2; from then on three slots must arrive before one is shown. settle is set again
        // on each waiting tick, so its countdown gets going only once the waiting ends.
        if (h.usable <= c.delay) {
            holdControls(v, h, 0);
            c.settle = kSettleTicks;
            c.delay = kStartDelay;
            h.release();
            return;
        }
    }

    const int32_t a = std::clamp(c.delay, 0, kLastShown);
    int32_t n = a;
    const bool compared = h.shown >= 0;
    const enVector3 at = v.body().position;
    if (compared) {
        // Nearest of the delay and its neighbours, a newer one favoured; compared in the order a, a-1, a+1.
        const int32_t slots[3] = {a, a - 1, a + 1};
        // A neighbour's distance is raised so that the delay changes only for a clear gain: the
        // newer slot wins below 1/1.25 = 0.8 of the distance to slot a, the older one below about
        // 0.74 of it.
        const float weights[3] = {1.0f, 1.25f, 1.35f};
        float best = std::numeric_limits<float>::infinity();
        int32_t winner = -1;
        for (int i = 0; i < 3; ++i) {
            const int32_t k = slots[i];
            if (k < 0 || k >= gaNetworkCarHistory::kSlots || !h.positionValid[h.at(k)]) continue;
            const float d = distance(at, h.position[h.at(k)]) * weights[i];
            if (d < best) best = d, winner = k;
        }
        // None of the three has a usable position, so the choice falls back to a slot close to the
        // newest. Slot 2 is not tested here; the positionValid check before setFromSlot covers it.
        n = winner >= 0 ? winner : (h.positionValid[h.at(1)] ? 1 : 2);
    }
    if (h.skipped != 0) {
        h.jitter = 2 * h.skipped;
        h.skipped = 0;
    }
    if (n != a) {
        // Going older is undone if the car already stands at the older slot; going newer is undone
        // if it still stands at the slot just behind the new one. Otherwise a standing car would
        // change its delay over tiny differences.
        if (n > a && distance(at, h.position[h.at(n)]) < kTakeBack) --n;
        else if (n < a && distance(at, h.position[h.at(n + 1)]) < kTakeBack) ++n;
    }
    if (n >= 0 && n <= kLastShown) c.delay = n;

    // With usable 1 and n 3, 3 > 2 holds, so n becomes 1 and the hold counter drops by one. An n
    // of usable + 1 is still let through.
    if (n > h.usable + 1) {
        --c.hold;
        n = h.usable;
    }
    if (n < 0) {
        holdControls(v, h, 0);
    } else if (n > kLastShown) {
        // n is 10 here, reached from a delay of 9. The controls run on from slots 2 and 3, and
        // zeroing usable makes the limit above pull n back to newer slots. shown becomes 0 rather
        // than -1, so the start wait does not run again.
        holdControls(v, h, 2);
        ++h.skipped;
        h.usable = 0;
        h.shown = 0;
    } else {
        if (n < h.usable) {
            // Slots older than the one shown are given up: showing n = 2 with 6 usable leaves 3.
            h.usable = n + 1;
            // Slot 1 leaves just one newer slot in reserve, so the next search centres on 2.
            if (n == 1) {
                ++c.delay;
                --c.hold;
            }
        }
        if (!h.positionValid[h.at(n)]) {
            holdControls(v, h, n);
        } else {
            setFromSlot(v, h, n, compared, localSlot);
            h.shown = n;
            // Runs down only when a slot is shown: three lost packets give 6, which becomes 4,
            // then 3, 2, 1 and 0.
            if (h.jitter > 5) h.jitter = 4;
            else if (h.jitter > 0) --h.jitter;
            ++c.hold;
        }
    }
    h.release();
}

void gaNetworkCarInput::applyPush(const std::vector<gaVehicle*>& vehicles) {
    if (!pushPending) return;
    for (gaVehicle* v : vehicles) {
        if (!v || v->PlayerType != 1 || !complete(*v)) continue;
        enRigidBody& b = v->body();
        // With an own momentum of 3 along x and a pending 1, (3 - 1) * 0.75 = 1.5 is limited to
        // 1.3, so the momentum becomes 4.3.
        const enVector3 dl = (b.linearMomentum - pendingLinear) * kPushShare;
        const enVector3 da = (b.angularMomentum - pendingAngular) * kPushShare;
        b.linearMomentum = b.linearMomentum + enVector3{std::clamp(dl.x, -kLinearLimitXZ, kLinearLimitXZ),
                                                        std::clamp(dl.y, -kLinearLimitY, kLinearLimitY),
                                                        std::clamp(dl.z, -kLinearLimitXZ, kLinearLimitXZ)};
        // The linear velocity is stored separately and has to be renewed from the new momentum;
        // the spin goes through setAngularMomentum instead.
        b.velocity = b.linearMomentum * b.inverseMass;
        b.setAngularMomentum(b.angularMomentum + enVector3{std::clamp(da.x, -kAngularLimit, kAngularLimit),
                                                           std::clamp(da.y, -kAngularLimit, kAngularLimit),
                                                           std::clamp(da.z, -kAngularLimit, kAngularLimit)});
    }
    for (Car& c : cars) c.hold = kHoldMax;
}

// The vehicle must have passed complete(). The first contact with another listed car is reported
// and the rest are left out.
void gaNetworkCarInput::snapshot(const gaVehicle& v, const std::vector<gaVehicle*>& vehicles,
                                 const enContactList* contacts, float previous[4], gaNetCarSnapshot& out) {
    const enRigidBody& b = v.body();
    const gaCarControls& c = *v.controlState->controls;
    out.steering = float(c.steering) / kSteeringFull;
    out.throttle = v.controlState->throttle;
    out.brake = v.controlState->brake;
    out.handbrake = v.controlState->handbrake;
    // Kept within 0 to 7, the range gaNetworkCarHistory::store accepts.
    out.gear = std::clamp(v.drivetrain->gear, 0, 7);
    out.position[0] = b.position.x, out.position[1] = b.position.y, out.position[2] = b.position.z;
    const float q[4] = {b.orientation.w, b.orientation.x, b.orientation.y, b.orientation.z};
    // The old quaternion is copied out before `previous` is overwritten; the other way round both
    // orientations sent would be the same.
    std::memcpy(out.previousOrientation, previous, sizeof out.previousOrientation);
    std::memcpy(out.orientation, q, sizeof out.orientation);
    std::memcpy(previous, q, sizeof q);
    out.velocity[0] = b.velocity.x, out.velocity[1] = b.velocity.y, out.velocity[2] = b.velocity.z;
    out.angularVelocity[0] = b.angularVelocity.x, out.angularVelocity[1] = b.angularVelocity.y;
    out.angularVelocity[2] = b.angularVelocity.z;
    for (int i = 0; i < 4; ++i) out.wheels[i] = v.wheels[i]->angularVelocity;
    out.engine = v.drivetrain->angularVelocity;

    out.contact = false;
    if (!contacts) return;
    for (const enContact* k : contacts->contacts()) {
        // This car may be body A or body B of a contact; a contact between two other bodies gives
        // null and is passed over.
        const enRigidBody* other = k->bodyA == &b ? k->bodyB : (k->bodyB == &b ? k->bodyA : nullptr);
        if (!other) continue;
        const gaVehicle* car = nullptr;
        for (const gaVehicle* w : vehicles)
            if (w && w != &v && w->chassis && w->chassis->body.get() == other) car = w;
        if (!car || car->carIndex < 0 || car->carIndex >= 16) continue;
        // The other car's momenta, or ours turned round when the other car carries less.
        const bool ours = magnitude(other->linearMomentum) + magnitude(other->angularMomentum) <
                          magnitude(b.linearMomentum) + magnitude(b.angularMomentum);
        const enVector3 l = ours ? b.linearMomentum * -1.0f : other->linearMomentum;
        const enVector3 a = ours ? b.angularMomentum * -1.0f : other->angularMomentum;
        out.contact = true;
        out.contactCar = uint8_t(car->carIndex);
        out.contactLinear[0] = l.x, out.contactLinear[1] = l.y, out.contactLinear[2] = l.z;
        out.contactAngular[0] = a.x, out.contactAngular[1] = a.y, out.contactAngular[2] = a.z;
        return;
    }
}
