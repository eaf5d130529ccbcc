// gaDriver: the figure and its steering wheel following the car, and the rules of its body animations.
#include "game/world/gaDriver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enAnimChannelSet.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaDriverManager.h"
#include "game/world/gaDriverPositions.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// Seats a driver figure and a separate steering wheel entity in a car and animates the figure from
// the car's output data. start() finds the car, works out the offsets and makes the wheel; the
// first update picks the models. Each update then settles visibility, runs the animation rules,
// advances the player and places both entities from the car's matrix. In the player, layer 0 holds
// the steering pose, layer 1 the gear change or cheer, and layers 2 and 3 the knocks.
constexpr float kQuarterTurn = 1.5707964f;    // 90 degrees at full steering
constexpr float kWheelTilt = -0.17453292f;    // -10 degrees
// The change of a speed between two ticks must exceed this to count as a knock.
constexpr float kKnockChange = 4.0f;

enName formatted(const char* format, int32_t n) {
    char text[48];
    std::snprintf(text, sizeof text, format, int(n));
    return enName(text);
}
bool finite3(const enVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rodrigues' turn of v about the unit axis.
enVector3 turn(const enVector3& v, const enVector3& axis, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const enVector3 k = enVector3::cross(axis, v);
    return v * c + k * s + axis * (enVector3::dot(axis, v) * (1.0f - c));
}
enVector3 unit(const enVector3& v) {
    const float l = v.length();
    // A zero vector stays zero instead of being divided by its length.
    return l > 0.0f ? v * (1.0f / l) : enVector3{0, 0, 0};
}
void setRow(enMatrix44& m, int r, const enVector3& v) { m.m[r][0] = v.x, m.m[r][1] = v.y, m.m[r][2] = v.z; }

const gaCarControls* controlsOf(enName key) {
    static const enName kClass("ControllerCarBrokerAccess");
    const auto* access = dynamic_cast<const ControllerCarBrokerAccess*>(enBroker::instance().getObject(key, kClass));
    return access ? access->record() : nullptr;
}
}  // namespace

enXmlNode* gaDriver::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Driver", driver);
    return e;
}

void gaDriver::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Driver", driver);
}

float gaDriver::knockSpeed(float da, float db) {
    float speed = 0.0f;
    // The change is capped at 26, divided by 12 and held to 0.5..2: a change of 18 gives 1.5, and
    // one of 5 gives 0.5.
    if (std::fabs(da) > kKnockChange) speed = std::max(speed, std::clamp(std::min(std::fabs(da), 26.0f) / 12.0f, 0.5f, 2.0f));
    // Divided by 8, so an equal sideways change plays faster: 12 gives 1.5 here and 1.0 above. The
    // larger of the two speeds wins.
    if (std::fabs(db) > kKnockChange) speed = std::max(speed, std::clamp(std::min(std::fabs(db), 26.0f) / 8.0f, 0.5f, 2.0f));
    return speed;
}

void gaDriver::placeAt(const enMatrix44& carMatrix, const enVector3& offset, enMatrix44& out) {
    out = carMatrix;
    // The offset is measured along the car's own axes, so it turns with the car.
    const enVector3 p = carMatrix.row(3) + carMatrix.row(0) * offset.x + carMatrix.row(1) * offset.y + carMatrix.row(2) * offset.z;
    setRow(out, 3, p);
}

void gaDriver::placeWheel(const enMatrix44& carMatrix, const enVector3& offset, float value, enMatrix44& out) {
    placeAt(carMatrix, offset, out);
    // turn() needs unit axes, and the car's rows may carry a scale.
    const enVector3 third = unit(carMatrix.row(2)), first = unit(carMatrix.row(0));
    const float steer = std::isfinite(value) ? value * kQuarterTurn : 0.0f;
    // The steering turn comes first and the fixed tilt second, both about the car's axes; a value
    // of 0.5 turns the wheel by 45 degrees.
    for (int r = 0; r < 3; ++r) setRow(out, r, turn(turn(out.row(r), third, steer), first, kWheelTilt));
    enMatrix44::orthonormalize(out);
}

void gaDriver::start(enEgg* egg) {
    if (!egg) return;
    self = egg->handle();
    if (!egg->part3d()) egg->set3d(nullptr);
    enBroker& broker = enBroker::instance();
    static const enName kTotal("Race/TotalNumCars");
    const int32_t total = std::clamp(broker.getInt(kTotal), 0, 16);
    car = driver;
    carEntity = formatted("Car%d", car);
    // With 4 cars in the race, driver numbers 0 to 3 are looked up; any other number, or a car
    // without an entity, ends the figure.
    enEgg* carE = car >= 0 && car < total ? enEggManager::instance().findByName(carEntity) : nullptr;
    if (!carE) {
        egg->kill();
        return;
    }
    carEgg = carE->handle();
    finishedKey = formatted("Race/Car%d/Finished", car);
    controllerKey = formatted("Controller/Car%d", car);
    lastGear = 1;
    player = gaDriverAnimationPlayer();

    enString carName;
    gaRaceData::instance().getCarName(car, carName);
    const std::string name = carName.text() ? carName.text() : "";
    std::string lower = name;
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    // Only a car whose name contains "conv", in either case, can get the cheer in
    // animationRules().
    nameTest = lower.find("conv") != std::string::npos;
    gaVehicleParams params = gaVehicleParams::makeDefault("Default");
    if (!name.empty()) applyVehicleDescriptorByName(name.c_str(), params);
    noGearAnimation = params.engine.AutoGears;

    const gaDriverPositions* positions = gaDriverPositions::fromBroker();
    // Without the positions record no wheel is made here, which is one reason why the later code
    // checks the wheel's handle before using it.
    if (!positions) return;
    static const enName kDescriptorClass("gaVehicleDescriptorXml");
    const enName descriptorKey(("Vehicles/" + (name.empty() ? std::string("Default") : name) + "_xbox").c_str());
    steeringScale = kDefaultSteeringScale;
    if (const auto* d = dynamic_cast<const gaVehicleDescriptorXml*>(broker.getObject(descriptorKey, kDescriptorClass))) {
        if (const float* seat = d->getVec3("Driver Pos")) {
            const enVector3 s{seat[0], seat[1], seat[2]};
            // An all-zero or non-finite seat counts as not given and leaves seatOffset as it was.
            if (finite3(s) && (s.x != 0.0f || s.y != 0.0f || s.z != 0.0f)) seatOffset = s;
        }
    }
    wheelPosition = enVector3{positions->defaultWheel[0], positions->defaultWheel[1], positions->defaultWheel[2]} + seatOffset;
    if (!finite3(wheelPosition)) wheelPosition = seatOffset;
    enEgg* w = new enEgg();
    w->setName(formatted("Wheel%d", car));
    // This call has to leave the entity with a 3D part, because the next line writes the part's
    // flags.
    w->set3d(nullptr);
    w->part3d()->flags3d |= EN3D_VISIBLE;
    w->setDrawPriority(kDrawPriority);
    wheel = w->handle();
    resetAnimationState();
}

void gaDriver::resetAnimationState() {
    const gaVehicleOutputData* out = gaVehicleOutputData::find(carEntity);
    if (!out || !controlsOf(controllerKey)) return;
    // These fields hold the last speeds, not accelerations; animationRules() takes the
    // differences. Starting from the current speeds keeps a moving car from causing a knock on the
    // first tick.
    lastAcceleration[0] = out->block.forwardSpeed;
    lastAcceleration[1] = out->block.lateralSpeed;
    knockPlaying = false;
    gearPlaying = false;
    // The name test is kept: clearing it here would leave the cheer rule nothing to read.
}

void gaDriver::setPartsVisible(enEgg* egg, bool visible) {
    for (enEgg* e : {egg, wheel.get()}) {
        if (!e || !e->part3d()) continue;
        en3d* p = e->part3d();
        p->flags3d = uint8_t(visible ? p->flags3d | EN3D_VISIBLE : p->flags3d & ~EN3D_VISIBLE);
    }
}

void gaDriver::update(enEgg* egg) {
    if (!egg || !egg->part3d()) return;
    enEgg* carE = carEgg.get();
    if (firstUpdate) {
        firstUpdate = false;
        enString modelName;
        gaRaceData::instance().getDriverModelName(car, modelName);
        const std::string m = modelName.text() && *modelName.text() ? modelName.text() : kDefaultModel;
        model = enResourceRef::fromPath(m.c_str());
        staticModel = enResourceRef::fromPath((m + "_Static").c_str());
        enMatrix44& t = egg->part3d()->transform;
        t.m[1][0] = 0.0f, t.m[1][1] = 1.0f, t.m[1][2] = 0.0f, t.m[1][3] = 0.0f;
        egg->part3d()->flags3d |= EN3D_VISIBLE;
        egg->setDrawPriority(kDrawPriority);
        if (enEgg* w = wheel.get()) w->part3d()->setModel(staticModel);
        // The race marks the figures it shows when it starts, which may be before this figure was made.
        if (const gaDriverManager* manager = gaDriverManager::find(); manager && manager->driverViewFlag(car)) viewFlag = true;
    }
    // Runs when the flag differs from the state last applied. The figure's model and animations
    // are loaded only here, so a figure whose flag was never raised has none from this class.
    if (viewFlag != appliedView) {
        resetAnimationState();
        viewFlag = true;
        egg->part3d()->setModel(model);
        static const enResourceRef kAnims = enResourceRef::fromPath("drivers/Anims/Anims");
        egg->part3d()->setAnimationSet(kAnims);
        channels = new enAnimChannelSet();
        egg->setAnimation(channels);
        player = gaDriverAnimationPlayer();
        player.setBank(egg->part3d()->getAnimationSetObject());
        static const enName kTurnLeft("turnleft");
        player.start(0, kTurnLeft, 0.0f, 0.0f, 1.0f, false, 0.0f, gaDriverAnimationPlayer::kOnce);
        appliedView = viewFlag;
    }
    const bool carVisible = carE && carE->part3d() && (carE->part3d()->flags3d & EN3D_VISIBLE);
    const bool visible = shown && carVisible;
    // The parts are touched only on a change, compared with the state that animationRules() may
    // also have rewritten.
    if (appliedVisible != int8_t(visible)) {
        appliedVisible = int8_t(visible);
        setPartsVisible(egg, visible);
    }
    if (visible) {
        animationRules(egg);
        if (viewFlag) {
            player.advance();
            player.apply(channels);
        }
    }
    // Placement also runs while the figure is hidden, so it is already in the car when it is shown
    // again.
    if (!carE || !carE->part3d()) return;
    const enMatrix44& carMatrix = carE->part3d()->transform;
    placeAt(carMatrix, seatOffset, egg->part3d()->transform);
    if (enEgg* w = wheel.get()) placeWheel(carMatrix, wheelPosition, steeringValue, w->part3d()->transform);
}

void gaDriver::animationRules(enEgg* egg) {
    const gaVehicleOutputData* out = gaVehicleOutputData::find(carEntity);
    if (!out || !controlsOf(controllerKey)) {
        setPartsVisible(egg, false);
        // Recording 0 makes the next visible update see a change and show the parts, so they
        // return by themselves once the data is back.
        appliedVisible = 0;
        return;
    }
    static const enName kTurnLeft("turnleft"), kTurnRight("turnright"), kGear("gearchange"), kBangRear("bangrear"),
        kBangLeft("bangleft"), kBangRight("bangright"), kCheer("cheer"), kPlayback("Race/PlaybackReplay");
    const float steering = out->block.steering;
    steeringValue = std::isfinite(steering) ? steering * kSteeringInputUnits * steeringScale : 0.0f;
    // The sign picks the clip and the size picks the point in it: a steeringValue of -0.5 gives
    // "turnright" at 0.45.
    const float pose = 0.9f * std::fabs(steeringValue);
    player.start(0, steeringValue > 0.0f ? kTurnLeft : kTurnRight, pose, pose, 1.0f, false, 0.0f, gaDriverAnimationPlayer::kOnce);

    enBroker& broker = enBroker::instance();
    if (!cheerStarted && nameTest && !broker.getBool(kPlayback) && broker.getBool(finishedKey)) {
        // Set whether or not the cheer plays, so the result is judged once. From then on the
        // return below also stops knocks and gear changes.
        cheerStarted = true;
        gaRaceData& race = gaRaceData::instance();
        if (race.getCarPosition(car) == 1 && race.getFinishType(car) != 1)
            player.start(1, kCheer, 0.0f, 1.0f, 1.0f, true, 1.0f, gaDriverAnimationPlayer::kLoop);
    }
    if (cheerStarted) return;

    const float a = out->block.forwardSpeed, b = out->block.lateralSpeed;
    // A speed that is not finite counts as no change and keeps the last good value, with which the
    // next finite one is compared.
    const float da = std::isfinite(a) ? a - lastAcceleration[0] : 0.0f;
    const float db = std::isfinite(b) ? b - lastAcceleration[1] : 0.0f;
    if (std::isfinite(a)) lastAcceleration[0] = a;
    if (std::isfinite(b)) lastAcceleration[1] = b;

    // The last speeds were updated above, so changes during a knock are absorbed and do not set
    // off another when it ends.
    if (knockPlaying) {
        if (player.idle(2) && player.idle(3)) {
            knockPlaying = false;
            player.disable(2);
            player.disable(3);
        }
        return;
    }
    const bool rear = std::fabs(da) > kKnockChange, side = std::fabs(db) > kKnockChange;
    if (rear || side) {
        const float speed = knockSpeed(da, db);
        if (rear) player.start(2, kBangRear, 0.0f, 1.0f, speed, true, 2.5f, gaDriverAnimationPlayer::kOnce);
        // A side knock alone uses layer 2 and moves to layer 3 when a rear knock has taken it.
        // With da = 6 and db = -5, "bangrear" plays on 2 and "bangright" on 3, both at 0.625, the
        // larger of 0.5 and 0.625.
        if (side) player.start(rear ? 3 : 2, db > 0.0f ? kBangLeft : kBangRight, 0.0f, 1.0f, speed, true, 2.5f,
                               gaDriverAnimationPlayer::kOnce);
        knockPlaying = true;
        gearPlaying = false;
        return;
    }
    if (gearPlaying) {
        if (player.idle(1)) {
            player.disable(1);
            gearPlaying = false;
        }
        return;
    }
    if (noGearAnimation) return;
    const int32_t gear = out->block.gear;
    // Gear 1 neither plays nor is remembered: the gears 2, 1, 2 play the change once, while 2, 1,
    // 3 play it twice if each clip has ended in time.
    if (gear != 1 && gear != lastGear) {
        lastGear = gear;
        gearPlaying = true;
        player.start(1, kGear, -1.0f, 1.0f, 1.0f, true, 2.5f, gaDriverAnimationPlayer::kOnce);
    }
}
