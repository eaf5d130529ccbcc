// gaVehicleParticleAI: one effects step per physics frame from the car's output record, into the car's request list.
#include "game/world/gaVehicleParticleAI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Turns one car's physics output into particle requests. A step first decides whether effects run
// at all, then handles sparks and exhaust once for the car, and then tyre effects and splashes for
// each wheel; all of them queue through emit into the car's own request list. The speed fields are
// shared state with a fixed order: speed and velocity are refreshed before the effects, while
// previousSpeed is replaced only after them, so the sparks still see the last step's value.
constexpr int32_t kMaxCars = 16;
constexpr int32_t kWarmUpSteps = 30;
constexpr float kCameraReachSquared = 10000.0f;  // 100 units
constexpr float kSparkImpactSquared = 2500.0f;   // an impact velocity of length 50
// Far more than a step makes (at most about 80): requests nothing drains (no particle renderer runs) stop here.
constexpr size_t kMaxWaitingRequests = 1024;

// Indexed by the type values: start resolves entry t into types[t] and emit reads types[type], so
// the order here has to follow the enumerators.
const char* const kTypeNames[gaVehicleParticleAI::kTypeCount] = {
    "particle/dirt_drive",          "particle/dirt_drive_persist",  "particle/tyresmoke",
    "particle/mud_drive",           "particle/water_drive_front",   "particle/water_drive_rear",
    "particle/sands_drive_front",   "particle/sands_drive_rear",    "particle/grass_drive_clump",
    "particle/grass_drive_curved1", "particle/grass_drive_curved2", "particle/grass_drive_straight",
    "particle/stones_drive",        "particle/yellowspark",         "particle/redspark",
    "particle/sparksmoke",          "particle/pipesmoke",           "particle/pipeflash"};

bool finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}
// A zero vector stays zero instead of being divided by its length; a length that is not a number
// fails the test and gives zero as well.
enVector3 normalisedOrZero(const enVector3& v) {
    const float l = v.length();
    return l > 0.0f ? v * (1.0f / l) : enVector3{0, 0, 0};
}
void put(float* out, const enVector3& v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }

// A request with the defaults of a particle emission, as the wheel effects start from.
enParticleRequest wheelRequest(const enVector3& spread) {
    enParticleRequest r;
    put(r.carrierVelocity, spread);
    r.sleepOffset = 0.0f;
    r.deathRadius = 50.0f;
    r.emitter = 0;
    return r;
}
}  // namespace

// Working values of one wheel for one step. The record points into the car's output data and is
// not owned, so a Wheel must not be kept beyond the step.
struct gaVehicleParticleAI::Wheel {
    int32_t index = 0;
    const gaVehicleOutputWheel* record = nullptr;
    enVector3 contact{}, contactVelocity{}, rawAxis{}, orientedAxis{}, firstRow{}, outward{};
    int32_t surface = -1;
    float spin = 0.0f;
    float slip = 0.0f;
    bool steerSuppress = false;
};

const char* gaVehicleParticleAI::typeName(int32_t type) { return type >= 0 && type < kTypeCount ? kTypeNames[type] : ""; }

// For a draw of 0..31 the bounds give 11 chances in 32 to the clump and 7 to each of the other
// three kinds.
gaVehicleParticleAI::Type gaVehicleParticleAI::grassKind(int32_t r) {
    if (r <= 10) return kGrassClump;
    if (r <= 17) return kGrassCurved1;
    if (r <= 24) return kGrassCurved2;
    return kGrassStraight;
}

// Reads digits up to the first other character, so "Car12b" is 12 and "Cart" is 0. A negative
// number gives -1, but "Car-0" is still car 0.
int32_t gaVehicleParticleAI::carIndexOf(const char* name) {
    // The number after "Car", read as the car boot reads it: "Car" alone is car 0.
    if (!name || std::strncmp(name, "Car", 3) != 0) return -1;
    const char* c = name + 3;
    while (*c == ' ' || (*c >= '\t' && *c <= '\r')) ++c;
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    long long value = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + (*c - '0');
        // Tested after every digit, so the value stays far inside the wider type however long the
        // digit string is.
        if (value > INT32_MAX) return -1;
    }
    return negative && value != 0 ? -1 : int32_t(value);
}

enXmlNode* gaVehicleParticleAI::writeProperties() const { return new enXmlNode(className); }

void gaVehicleParticleAI::start(enEgg* egg) {
    if (!egg) return;
    if (gaFrontendData::instance().getRunning()) enabled = 0;
    carName = egg->name();
    const int32_t index = carIndexOf(carName.text());
    if (index < 0 || index >= kMaxCars) {
        std::printf("gaVehicleParticleAI: entity %s has no car index 0..15; no particles for it\n",
                    carName.text() ? carName.text() : "(unnamed)");
        // Such a car is not registered and counts as not human, but the rest of start still runs
        // for it.
        carIndex = -1;
    } else {
        carIndex = index;
        registerAt(index, this);
    }
    humanCar = carIndex >= 0 && gaRaceData::instance().getCarPlayerType(carIndex) == 1 ? 1 : 0;
    // Scales the counts of tyre smoke, dirt and grass; tyre smoke, for example, asks for 0.33 on a
    // human car and 0.132 on the others.
    sizeFactor = humanCar ? 1.0f : 0.4f;
    enParticleRequestList::ensure(egg);
    for (int32_t t = 0; t < kTypeCount; ++t) types[t] = enParticleRecords::instance().find(enName(kTypeNames[t]));
}

// Holds the strongest recent skid of a wheel and lets it fade by 0.02 per call. A single skid of
// 0.5 followed by none reads 0.5, 0.48, 0.46 and so on, gone after about 25 calls. Reading changes
// the memory, so a second call in the same step would make the fade faster. Wheels 0 and 1 add no
// new skid while the car gains speed, and a skid counts half while it loses speed.
float gaVehicleParticleAI::readSkidMemory(int32_t wheel, float skid) {
    float v = skid;
    if (wheel < 2 && speedChange > 0.0f) v = 0.0f;
    if (speedChange < 0.0f) v *= 0.5f;
    v = std::clamp(v, 0.0f, 1.0f);
    float& memory = skidMemory[wheel & 3];
    if (v > memory) memory = v;
    const float result = memory;
    memory = std::max(memory - 0.02f, 0.0f);
    return result;
}

enVector3 gaVehicleParticleAI::randomDirection(float length) {
    // The braces fix the order of the draws as x, y, z. The result has the asked length whatever
    // was drawn, except that a zero draw gives a zero vector.
    enVector3 d{float(nextRandom()) / 32767.0f - 0.5f, float(nextRandom()) / 32767.0f - 0.5f, float(nextRandom()) / 32767.0f - 0.5f};
    const float l = d.length();
    return l > 0.0f ? d * (length / l) : enVector3{0, 0, 0};
}

// The common way out for every effect: it stamps the record index for the type into the caller's
// request and queues a copy. Requests that fail a test are dropped without a message, so callers
// cannot tell.
void gaVehicleParticleAI::emit(enParticleRequestList* list, enParticleRequest& r, int32_t type) {
    // A non-finite value from the simulation never reaches the particle system.
    if (!finite(r.position, 3) || !finite(r.velocity, 3) || !finite(r.carrierVelocity, 3) || !std::isfinite(r.countMin) ||
        !std::isfinite(r.countMax) || !std::isfinite(r.intensity))
        return;
    if (list->requests.size() >= kMaxWaitingRequests) return;
    r.recordIndex = types[type];
    list->requests.push_back(r);
}

void gaVehicleParticleAI::effectsStep(enEgg* car, gaVehicle* vehicle) {
    (void)vehicle;
    enBroker& broker = enBroker::instance();
    static const enName kPaused("Replay/Paused"), kDisabled("VehicleParticles/Disabled");
    if (!car || broker.getBool(kPaused) || gaFrontendData::instance().getRunning() || !enabled || carName.isNull() ||
        broker.getBool(kDisabled))
        return;
    const en3d* part = car->part3d();
    bool near = false;
    if (part && (part->flags3d & EN3D_VISIBLE)) {
        const enVector3 at = part->transform.row(3);
        enViewSet& views = enViewSet::instance();
        const int32_t active = std::clamp(views.activeViews, 0, 4);
        // One near view is enough, and the loop stops at the first. A car whose part is hidden
        // skips this test and counts as out of reach.
        for (int32_t i = 0; i < active && !near; ++i) near = (views.view(i).position() - at).lengthSquared() < kCameraReachSquared;
    }
    if (!near) {
        // Out of reach the stored skids are forgotten, so a car coming back does not smoke from an
        // old skid.
        std::fill(std::begin(skidMemory), std::end(skidMemory), 0.0f);
        return;
    }
    gaVehicleOutputData* out = gaVehicleOutputData::find(carName);
    if (!out || !out->block.bound[0]) return;
    enParticleRequestList* list = enParticleRequestList::of(car);
    if (!list) return;

    const enVector3 v = out->block.velocity;
    // Taken before the previous velocity is overwritten: going from 20 to 21 gives 1. The first
    // step has nothing to compare with and leaves the change as it was.
    if (havePrevious) speedChange = v.length() - previousVelocity.length();
    previousVelocity = v;
    havePrevious = true;
    speed = v.length();

    sparks(list, *out);
    exhaust(list, car, *out);

    const gaSurfaceTypeIds& ids = surfaceIds ? *surfaceIds : gaSurfaceTypeIds::instance();
    const enVector3 carThird = out->block.transform.row(2);
    for (int32_t i = 0; i < 4; ++i) {
        Wheel w;
        w.index = i;
        w.record = &out->wheels[size_t(i)];
        w.contact = w.record->contactPoint;
        w.surface = w.record->surfaceIndex;
        w.spin = w.record->angularVelocity;
        w.contactVelocity = w.record->pointVelocity;
        const enEgg* wheelEgg = enEggManager::instance().findByName(w.record->wheelEntityName);
        if (!wheelEgg || !wheelEgg->part3d()) {
            ++warmUp;  // the warm-up counts every wheel step, effects or not
            continue;
        }
        const enMatrix44& wm = wheelEgg->part3d()->transform;
        w.rawAxis = wm.row(2);
        // Flipped when it points against the car's third row, so it faces the same way however far
        // the wheel has turned.
        w.orientedAxis = normalisedOrZero(enVector3::dot(w.rawAxis, carThird) < 0.0f ? -w.rawAxis : w.rawAxis);
        w.firstRow = wm.row(0);
        w.outward = (i == 0 || i == 2) ? -w.firstRow : w.firstRow;
        const float steer = enVector3::dot(carThird, w.outward);
        w.steerSuppress = (i == 0 && steer < -0.03f) || (i == 1 && steer > 0.03f);
        const float product = w.record->slipRatio * w.record->longitudinalSpeed;
        // Slip strength ignores products up to 2 and is full from 30 on; a product of 16 gives
        // 0.5. The sign is put back on the next line.
        const float magnitude = std::clamp((std::fabs(product) - 2.0f) / 28.0f, 0.0f, 1.0f);
        w.slip = product < 0.0f ? -magnitude : magnitude;
        ++warmUp;
        // The four wheels share this counter. Counted from 0, seven steps bring it to 28, so the
        // first wheel effects come at wheel 1 of the eighth step. Sparks and exhaust have already
        // run and do not wait for it.
        if (warmUp < kWarmUpSteps) continue;
        surfaceEffects(list, w, ids);
        // Sand is tried only when the water call reports that the wheel is not in water.
        if (!splash(list, w, *out, false)) splash(list, w, *out, true);
    }
    previousSpeed = speed;
}

void gaVehicleParticleAI::surfaceEffects(enParticleRequestList* list, const Wheel& w, const gaSurfaceTypeIds& ids) {
    const enVector3 velocity = previousVelocity;  // this step's car velocity
    const int32_t s = w.surface;
    // The test for a negative surface keeps a wheel without a surface from matching an id that is
    // negative too.
    const bool dirt = s >= 0 && (s == ids.gravel || s == ids.harddirt || s == ids.harddirt2 || s == ids.shortcut_dirt);
    const bool grass = s >= 0 && (s == ids.grass || s == ids.shortcut_grass);
    if (s >= 0 && s == ids.tarmac) {
        enParticleRequest r = wheelRequest(w.contactVelocity);
        put(r.velocity, w.contactVelocity + randomDirection(1.5f));
        // The intensity is half the remembered skid: 0.4 gives 0.2, and from 0.6 on it is held at
        // 0.3.
        r.intensity = std::min(0.5f * readSkidMemory(w.index, w.record->effectIntensity), 0.3f);
        r.countMin = r.countMax = 0.33f * sizeFactor;
        put(r.position, w.contact + enVector3{0.0f, 0.5f, -0.1f});
        emit(list, r, kTyreSmoke);
    } else if (dirt) {
        enParticleRequest r = wheelRequest(w.contactVelocity);
        put(r.velocity, w.contactVelocity + enVector3{0, 1, 0});
        r.intensity = 1.0f;
        const float k = std::clamp(speed * 0.1f, 0.0f, 1.0f);
        // Grows with the square of the speed and is full at 10: at speed 5 a human car gets 0.5 *
        // 0.5 * 0.5 = 0.125, and half that on harddirt.
        float size = k * k * sizeFactor * 0.5f;
        if (s == ids.harddirt) size *= 0.5f;
        r.countMin = r.countMax = size;
        put(r.position, w.contact + enVector3{0.0f, 0.25f, -0.1f});
        emit(list, r, kDirtDrive);
    }
    if (!(dirt || grass) || w.steerSuppress) return;
    const float t = std::clamp(w.spin * 0.005f + w.slip, -1.0f, 1.0f);
    if (!grass) return;
    enVector3 d = w.slip > 0.0f ? -w.orientedAxis : w.orientedAxis;
    const enVector3 out = (w.index == 1 || w.index == 3) ? -w.outward : w.outward;
    d.x += 0.1f * out.x;
    d.z += 0.1f * out.z;
    d.y = 0.5f;  // sin 30 degrees
    // The throw is as strong as the slip, up to 20 at full slip; a wheel without slip keeps only
    // the share of the car's velocity added next.
    d = normalisedOrZero(d) * (20.0f * std::fabs(w.slip));
    if (w.slip >= 0.0f) d = d + velocity * 1.2f;
    enParticleRequest r = wheelRequest(w.contactVelocity);
    r.intensity = 1.0f;
    r.countMin = 0.0f;
    // Spin and slip add up before the limit: spin 40 with slip 0.3 gives t = 0.5 and a maximum of
    // 16 on a human car.
    r.countMax = std::fabs(t) * sizeFactor * 32.0f;
    put(r.position, w.contact + enVector3{0.0f, 0.0f, -0.1f});
    put(r.velocity, d);
    emit(list, r, grassKind(nextRandom() % 32));
}

// Makes the splashes at the body's contact points and then the one at the wheel. The result speaks
// of the wheel alone: true when it stands in the water or sand, even if it is too slow to throw
// anything up.
bool gaVehicleParticleAI::splash(enParticleRequestList* list, const Wheel& w, const gaVehicleOutputData& out, bool sand) {
    const gaVehicleOutputBlock& b = out.block;
    const enVector3 v = b.velocity;
    const bool splashing = sand ? b.inSand : b.inWater;
    const std::vector<enVector3>& points = sand ? b.sandPoints : b.waterPoints;
    const std::vector<enVector3>& velocities = sand ? b.sandVelocities : b.waterVelocities;
    if (splashing) {
        // Points and velocities are paired by index, so the shorter list sets the count.
        const size_t n = std::min(points.size(), velocities.size());
        for (size_t i = 0; i < n; ++i) {
            enParticleRequest r;
            enVector3 pv = velocities[i];
            // Scaled by the car's speed and not by the point's own: at speed 14 each point
            // velocity is halved.
            if (speed > 7.0f) pv = pv * (7.0f / speed);
            put(r.velocity, pv);
            r.intensity = std::clamp(speed / 7.0f, 0.0f, 1.0f);
            r.spin = 0.0f;
            r.countMin = 0.0f;
            r.countMax = r.intensity;
            r.deathRadius = 50.0f;
            put(r.position, points[i]);
            emit(list, r, sand ? kSandsDriveFront : kWaterDriveFront);
        }
    }
    const float d = sand ? w.record->sandDepth : w.record->waterDepth;
    // Water has an upper bound as well: a wheel 1.5 or deeper makes no splash of its own, while
    // sand has no such limit.
    const bool deepEnough = sand ? d > 0.0f : (d > 0.0f && d < 1.5f);
    // The wheel splash needs the car's second row not to point downwards, so an overturned car
    // makes none. The negated test also turns away a value that is not a number.
    if (!deepEnough || !(b.transform.m[1][1] >= 0.0f)) return false;
    float c = d * speed * 3.0f;
    // Too weak to show, yet still true, since the wheel is in this medium and the caller must not
    // try the other one.
    if (c < 0.0f || c <= 0.2f) return true;
    c = std::min(c, 7.0f);
    enVector3 raw = w.rawAxis;
    if (w.spin < -20.0f) raw = -raw;
    const enVector3 f = w.firstRow;
    const bool left = w.index == 0 || w.index == 2;
    const enVector3 at = w.contact + enVector3{0, d, 0} - f * 0.0015f + (left ? -raw * 0.35f : raw * 0.35f);
    enVector3 vel = enVector3{-0.35f * f.x, 1.0f - 0.35f * f.y, -0.35f * f.z} * c + v * 0.5f;
    if (sand) vel = vel * 0.25f;
    enParticleRequest r;
    // Depth 0.1 at speed 9 gives c = 2.7 and an intensity of 0.5; it is full from c = 5.2 on.
    r.intensity = std::clamp((c - 0.2f) * 0.2f, 0.0f, 1.0f);
    put(r.position, at);
    put(r.velocity, vel);
    put(r.carrierVelocity, v);
    r.spin = 0.0f;
    r.deathRadius = 50.0f;
    const bool front = w.index < 2;
    if (sand) {
        r.countMin = 1.0f;
        r.countMax = 5.0f;
        emit(list, r, front ? kSandsDriveFront : kSandsDriveRear);
    } else {
        r.countMin = front ? 2.0f : 1.0f;
        r.countMax = front ? 4.0f : 2.0f;
        emit(list, r, front ? kWaterDriveFront : kWaterDriveRear);
    }
    return true;
}

void gaVehicleParticleAI::sparks(enParticleRequestList* list, const gaVehicleOutputData& out) {
    // Each step recharges the build-up, and a burst at the end of this method spends it all. Under
    // constant scraping every burst therefore has only 0.15 of its sparks: a draw of 50 gives 7.
    // After about seven quiet steps a burst is at full strength again.
    scrapeBuildUp = std::min(scrapeBuildUp + 0.15f, 1.0f);
    const gaVehicleOutputBlock& b = out.block;
    // Written as a negation so that a force that is not a number makes no sparks.
    if (!b.inContact || !(b.strongestForce.force.lengthSquared() >= kSparkImpactSquared)) return;
    const enVector3 at = b.forcePoint;  // no field holds an offset from the force point
    const enVector3 v = b.velocity;
    // Runs from 0.5 at rest to 1 at speed 20 and above; speed 10 gives 0.75.
    sparkLift = (std::clamp(speed * 0.05f, 0.0f, 1.0f) + 1.0f) * 0.5f;
    // Uses the speed of the step before: up to 7 the sparks have a count of 0, and from 12 on it
    // is full.
    const float size = std::clamp((previousSpeed - 7.0f) * 0.2f, 0.0f, 1.0f);
    const int32_t n = int32_t(float(nextRandom() % 40 + 20) * scrapeBuildUp);
    enVector3 last{0, 0, 0};
    for (int32_t i = 0; i < n; ++i) {
        enVector3 ball{0, 0, 0};
        // Rejection keeps the draw in the upper half ball; a point inside comes within a few draws.
        for (int tries = 0; tries < 64; ++tries) {
            const enVector3 p{float(nextRandom()) / 16383.5f - 1.0f, float(nextRandom()) / 32767.0f,
                              float(nextRandom()) / 16383.5f - 1.0f};
            if (p.lengthSquared() <= 1.0f) {
                ball = p;
                break;
            }
        }
        enVector3 vel = v * 0.6f + ball * 1.5f;
        vel.y += (2.0f + float(nextRandom()) * 3.0f / 32767.0f) * sparkLift;
        enParticleRequest r;
        put(r.position, at);
        put(r.velocity, vel);
        put(r.carrierVelocity, v);
        r.countMin = r.countMax = size;
        r.intensity = 1.0f;
        r.deathRadius = 100.0f;
        emit(list, r, kYellowSpark);
        last = vel;
    }
    // One smoke request closes the burst and takes the velocity of the last spark.
    enParticleRequest smoke;
    put(smoke.position, at);
    put(smoke.velocity, last);
    put(smoke.carrierVelocity, v);
    smoke.intensity = 1.0f;
    smoke.deathRadius = 100.0f;
    smoke.countMin = 0.0f;
    smoke.countMax = 0.8f;
    emit(list, smoke, kSparkSmoke);
    scrapeBuildUp = 0.0f;
}

void gaVehicleParticleAI::exhaust(enParticleRequestList* list, enEgg* car, gaVehicleOutputData& out) {
    // A reference into the output block, so the countdown below is written back and carries over
    // to the next step.
    int32_t& counter = out.block.gearChangeCounter;
    if (counter <= 0) return;
    enString name;
    if (carIndex >= 0) gaRaceData::instance().getCarName(carIndex, name);
    char key[96];
    // A car without a name falls back to the key "Vehicles/Default_xbox".
    std::snprintf(key, sizeof key, "Vehicles/%s_xbox", name.text() && *name.text() ? name.text() : "Default");
    static const enName kDescriptorClass("gaVehicleDescriptorXml");
    const auto* d = dynamic_cast<const gaVehicleDescriptorXml*>(enBroker::instance().getObject(enName(key), kDescriptorClass));
    if (!d) {
        // Without a descriptor there are no pipe positions; dropping the count keeps the lookup
        // from being repeated on every step until the next gear change.
        counter = 0;
        return;
    }
    // Lowered before the odd test: a counter of 4 runs through 3, 2, 1, 0 and puffs at 3 and 1.
    --counter;
    const bool puff = counter % 2 != 0;  // the puffs come on odd counts; the draws are made on every count
    const enMatrix44& m = car->part3d() ? car->part3d()->transform : out.block.transform;
    for (const char* element : {"Pipe Pos 1", "Pipe Pos 2"}) {
        const float* p = d->getVec3(element);
        // A position of all zeros counts as no pipe, just like a missing one.
        if (!p || (p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f) || !finite(p, 3)) continue;
        // Carries the pipe position from the car's space into the world: the first three rows are
        // the axes and row 3 is the origin.
        const enVector3 at = m.row(0) * p[0] + m.row(1) * p[1] + m.row(2) * p[2] + m.row(3);
        enParticleRequest r;
        put(r.position, at);
        put(r.velocity, out.block.velocity + randomDirection(0.001f));
        put(r.carrierVelocity, out.block.velocity);
        r.intensity = 0.5f;
        r.spin = 0.0f;
        r.countMin = 1.0f;
        r.countMax = 100.0f;
        r.deathRadius = 20.0f;
        r.emitter = 0;
        if (puff) emit(list, r, kPipeSmoke);
    }
}
