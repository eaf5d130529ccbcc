// gaRaceCameraManager: the camera lists, the speed effects, the choice of camera by race state, the cut or
// blend to it, the rescue of a blend through a car, the HUD layers and the own-car hiding.
#include "game/camera/gaRaceCameraManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/camera/gaBlendCameraBehaviour.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaLandscapeCamera.h"
#include "game/camera/gaModelBounds.h"
#include "game/camera/gaMountCameraBehaviour.h"
#include "game/camera/gaStartCameraBehaviour.h"
#include "game/camera/gaSwingCameraBehaviour.h"
#include "game/camera/gaTrailCameraBehaviour.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/race/gaRaceData.h"

namespace {
const enName kFinishingType("Race/FinishingType");
const enName kHudManager("HudManager");
const enName kLandscape("landscape");

constexpr float kMph = 2.2356f;
constexpr float kFov = 40.0f;
constexpr float kTight = 1000.0f;
constexpr float kRollWeight = 100.0f;
constexpr float kNearInset = 0.04f;   // inside cameras sit just within the car's box
constexpr float kMountInset = 0.1f;
constexpr float kLookReach = 50.0f;
constexpr float kRescueRating = 0.4f;
constexpr float kRescuedRating = 0.5f;
constexpr float kRescueStep = 0.1f;
constexpr float kBlendSeconds = 1.0f;
constexpr int32_t kHumanPlayer = 1;
constexpr int32_t kFinishTypeKeepsCamera = 1;
constexpr int32_t kFinishingTypeKeepsCamera = 2;

enName formatName(const char* format, int32_t n) {
    char text[64];
    // A name longer than 63 characters is cut off, and the text stays terminated.
    std::snprintf(text, sizeof text, format, n);
    return enName(text);
}

void commonSettings(gaCamera& c) {
    c.setDesiredFov(kFov, true);
    c.setRollWeight(kRollWeight);
    c.setDirectionWeights(kTight, kTight);
    c.directionShake[0] = c.directionShake[1] = 0.0f;
    c.setDesiredBlur(0.0f, false);
}

// Adds the settings shared by the list cameras of a full-screen race. The trail cameras also get
// tight position weights and no position shake; the mounted ones keep the position settings a new
// camera has.
std::unique_ptr<gaCamera> landscapeCamera(gaCameraBehaviour* behaviour, bool trail) {
    auto c = std::make_unique<gaLandscapeCamera>();
    c->probeList.push_back(kLandscape);
    c->setBehaviour(behaviour);
    commonSettings(*c);
    if (trail) {
        c->setPositionWeights(kTight, kTight, kTight);
        c->positionShake[0] = c->positionShake[1] = c->positionShake[2] = 0.0f;
    }
    return c;
}

gaMountCameraBehaviour* mount(enName car, float eyeY, float eyeZ, float lookY, float lookZ, bool worldUp) {
    auto* m = new gaMountCameraBehaviour(car);
    m->eye[0] = 0.0f, m->eye[1] = eyeY, m->eye[2] = eyeZ;
    m->look[0] = 0.0f, m->look[1] = lookY, m->look[2] = lookZ;
    m->worldUp = worldUp;
    m->rollFollow = true;
    return m;
}
}  // namespace

gaRaceCameraManager::gaRaceCameraManager() = default;
gaRaceCameraManager::~gaRaceCameraManager() = default;

gaHudAiLayout* gaRaceCameraManager::hud() const {
    // The layout has flags for players 0 and 1 only; the views of players 2 and 3 switch nothing.
    if (player < 0 || player > 1) return nullptr;
    // The entity is fetched through its handle on every call and its behaviour's type is checked,
    // so callers must be ready for null.
    enEgg* egg = m_hudManager.get();
    return egg ? dynamic_cast<gaHudAiLayout*>(egg->behaviour(0)) : nullptr;
}

gaCamera* gaRaceCameraManager::cameraAt(int32_t index) const {
    // A non-negative index past the list falls through to the switch and gives null, as kNone
    // does.
    if (index >= 0 && size_t(index) < cameras.size()) return cameras[size_t(index)].get();
    switch (index) {
        case kFinish: return finishCamera.get();
        case kRear: return rearCamera.get();
        case kStart: return startCamera.get();
        default: return nullptr;
    }
}

void gaRaceCameraManager::init(enEgg* director) {
    (void)director;
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    player = cameraId;

    const int32_t numCars = std::clamp(race.getNumCars(), 0, int32_t(gaRaceData::kMaxCars));
    car = 0;
    // Human cars are numbered in car order and the camera id picks among them: with human,
    // computer, human, id 1 follows car 2. If there are too few humans, car 0 is kept.
    for (int32_t i = 0, humans = 0; i < numCars; ++i) {
        if (race.getCarPlayerType(i) != kHumanPlayer) continue;
        if (humans++ == cameraId) {
            car = i;
            break;
        }
    }
    const int32_t era = race.getCarEra(car);
    // speedEffects reaches its widest view at this speed. Each value is above the 25 where the
    // widening begins, so the divisor there stays positive.
    topSpeed = era == 0 || era == 1 ? 80.0f : (era >= 2 && era <= 5 ? 90.0f : 120.0f);

    splitScreen = enViewSet::instance().activeViews != 1;
    m_keys.next = formatName("Camera%d/Next", cameraId);
    m_keys.rear = formatName("Camera%d/Rear", cameraId);
    // Split screen stores its choice under a separate key, since its list has one camera where the
    // full screen has five.
    m_keys.selected = formatName(splitScreen ? "Camera%d/SplitScreen/CameraSelected" : "Camera%d/CameraSelected", cameraId);
    m_keys.finished = formatName("Race/Car%d/Finished", car);
    m_keys.finishType = formatName("Race/Car%d/FinishType", car);
    m_keys.resetNo = formatName("Race/Car%d/ResetNo", car);
    m_keys.bumperCam = formatName("Race/Car%d/BumperCam", car);
    m_keys.car = formatName("Car%d", car);
    m_keys.driver = formatName("Driver%d", car);
    m_keys.wheel = formatName("Wheel%d", car);
    // The present count is the starting point, so resets made before this call do not count as new
    // in the first update.
    lastReset = broker.getInt(m_keys.resetNo);

    // A car without bounds gives a zero box; the trail distances then shrink to their constants,
    // such as 6.0 for the first camera.
    const gaModelBounds box = gaModelBoundsSource::of(enEggManager::instance().findByName(m_keys.car));
    const enVector3 mn = box.minimum, mx = box.maximum;
    const float W = std::fabs(mx.x - mn.x);
    const enEnvironment* env = enGraphicsHooks::instance().draw->environment();
    // Pulls an inside eye back by nearly the near distance. With a near distance of 0.5 and the
    // box front at 2.0, the inset is 0.46 and the front eye sits at 2.0 - 0.46 - 0.1 = 1.44, so
    // the view begins at 1.94.
    const float nearInset = env ? env->nearDistance - kNearInset : 0.0f;
    const enName carName = m_keys.car;

    cameras.clear();
    if (!splitScreen) {
        // The order of these five pushes is the order in which the player steps through them, and
        // the bumper indices set below depend on it.
        cameras.push_back(landscapeCamera(new gaTrailCameraBehaviour(carName, W + 6.0f, 2.7f, 2.0f, 10.0f, W / 2 + 1.0f, 1.7f), true));
        cameras.push_back(landscapeCamera(new gaTrailCameraBehaviour(carName, W + 2.0f, 1.4f, 1.3f, 10.0f, W / 2 + 1.0f, 0.7f), true));
        cameras.push_back(landscapeCamera(new gaTrailCameraBehaviour(carName, W + 3.0f, 2.2f, 1.3f, 10.0f, W / 2 + 1.0f, 0.0f), true));
        const float eyeZ = mx.z - nearInset - kMountInset;
        cameras.push_back(landscapeCamera(mount(carName, 1.2f, eyeZ, 0.8f, eyeZ + kLookReach, true), false));
        cameras.push_back(landscapeCamera(mount(carName, 0.2f, eyeZ, 0.2f, eyeZ + kLookReach, false), false));
        // These are the positions of the two mounted cameras in the list; they make select cut
        // instead of blend and hudSwitch hide the own car.
        firstBumper = 3;
        secondBumper = 4;
    } else {
        const float eyeY = 0.4f * std::fabs(mx.y - mn.y);
        const float eyeZ = mx.z - nearInset - kMountInset;
        auto c = std::make_unique<gaCamera>();
        c->setBehaviour(mount(carName, eyeY, eyeZ, eyeY, eyeZ + kLookReach, false));
        c->setDesiredFov(kFov, true);
        c->setRollWeight(kRollWeight);
        c->setDirectionWeights(kTight, kTight);
        c->setDesiredBlur(0.0f, false);
        cameras.push_back(std::move(c));
        // The single split-screen camera is an inside view, so index 0 is the bumper. kNoBumper
        // differs from every index in use, kNone included, and so never matches.
        firstBumper = 0;
        secondBumper = kNoBumper;
    }
    // A stored choice may lie outside this list; the clamp makes it valid. Both branches above add
    // at least one camera, so the upper limit is never negative.
    selected = std::clamp(broker.getInt(m_keys.selected), 0, int32_t(cameras.size()) - 1);

    startCamera = std::make_unique<gaCamera>();
    startCamera->setBehaviour(new gaStartCameraBehaviour(carName, cameraId));
    startCamera->setDesiredFov(kFov, true);
    startCamera->setDesiredBlur(0.0f, false);

    finishCamera = std::make_unique<gaCamera>();
    finishCamera->setBehaviour(new gaSwingCameraBehaviour(carName, 8.5f, 2.3f, 1.2f, 10.0f, W / 2 + 2.0f, 2.0f, 0.2f, 0.2f, 0.2f));
    finishCamera->setDesiredFov(kFov, true);
    finishCamera->setPositionWeights(kTight, kTight, kTight);
    finishCamera->setDirectionWeights(kTight, kTight);
    finishCamera->setRollWeight(kRollWeight);
    finishCamera->setDesiredBlur(0.0f, false);

    const float midY = (mn.y + mx.y) / 2;
    const float rearZ = mn.z + nearInset;
    rearCamera = std::make_unique<gaCamera>();
    // The rear view looks at a point 50 behind its own eye and at the same height, so it faces
    // straight back along the car's axis.
    rearCamera->setBehaviour(mount(carName, midY, rearZ, midY, rearZ - kLookReach, false));
    rearCamera->setDesiredFov(kFov, true);
    rearCamera->setRollWeight(kRollWeight);
    rearCamera->setDesiredBlur(0.0f, false);

    outputCamera = std::make_unique<gaCamera>();
    // The manager keeps a plain pointer to steer the blend, while the output camera owns it;
    // giving that camera another behaviour would leave the pointer dangling.
    blend = new gaBlendCameraBehaviour();
    outputCamera->setBehaviour(blend);
    // The followed car is added first and the loop skips it, so it is not entered twice.
    blend->addCar(carName);
    for (int32_t i = 0; i < numCars; ++i)
        if (i != car) blend->addCar(formatName("Car%d", i));

    if (enEgg* egg = enEggManager::instance().findByName(kHudManager)) m_hudManager = egg->handle();
    if (gaHudAiLayout* layout = hud()) {
        layout->setCommonLayerActive(false);
        layout->setOverlayLayersActive(false);
        layout->setPlayerLayersActive(false);
    }
    // Equal arguments set the hide request and the bumper key for the first camera without
    // counting as a change, so applyLayers is not called.
    hudSwitch(selected, selected);
}

// Takes a plain function pointer, so a lambda passed here cannot capture. The four single cameras
// are used without a null test, which requires that init has run.
void gaRaceCameraManager::forEachCamera(void (*step)(gaCamera&)) {
    for (auto& c : cameras) step(*c);
    step(*startCamera);
    step(*finishCamera);
    step(*rearCamera);
    step(*outputCamera);
}

// The order matters: a reset re-activates the cameras before they move, speedEffects updates them,
// select picks one and writes the view, and hideOwnCar acts on the request that hudSwitch left.
void gaRaceCameraManager::update(enEgg* director) {
    (void)director;
    // The list is empty until init has run, and the other cameras do not exist before that either.
    if (cameras.empty()) return;
    enBroker& broker = enBroker::instance();
    const int32_t reset = broker.getInt(m_keys.resetNo);
    if (reset != lastReset) {
        forEachCamera([](gaCamera& c) { c.activate(); });
        lastReset = reset;
    }
    speedEffects();
    select();
    // This waits until select is done, because select may still update the output camera and reads
    // its rating.
    forEachCamera([](gaCamera& c) { c.deactivate(); });
    hideOwnCar();
}

void gaRaceCameraManager::speedEffects() {
    float fov = 50.0f, blur = 0.0f, shake = 0.0f;
    if (const gaVehicleOutputData* out = gaVehicleOutputData::find(m_keys.car)) {
        const float s = out->block.forwardSpeed * kMph;
        // At 72.5 mph with a top speed of 120, l is 0.5 and the field of view 50 + 22.25 * 0.125 =
        // 52.8. The cube keeps the change small until the car nears its top speed.
        const float l = std::clamp((s - 25.0f) / (topSpeed - 25.0f), 0.0f, 1.0f);
        fov = 50.0f + 22.25f * l * l * l;
        blur = 0.4f * std::clamp((s - 15.0f) / 65.0f, 0.0f, 1.0f);
        // Shake grows with the square: 72.5 mph gives k = 0.55 and a shake of about 1.2 out of 4.
        const float k = std::clamp((s - 15.0f) / 105.0f, 0.0f, 1.0f);
        shake = 4.0f * k * k;
    }
    // The effects go to the selectable cameras only. All of them are updated, chosen or not, so a
    // switch finds its target already following the car.
    for (auto& c : cameras) {
        c->setDesiredBlur(blur, false);
        c->setDesiredFov(fov, false);
        c->directionShake[0] = c->directionShake[1] = shake;
        c->update();
    }
    startCamera->update();
    finishCamera->update();
    rearCamera->update();
    // The output camera comes last because its blend refers to the cameras updated before it.
    outputCamera->update();
}

void gaRaceCameraManager::select() {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const int32_t count = int32_t(cameras.size());
    // Clearing the key makes one request advance one camera; after the last the choice returns to
    // 0. The new index is stored so that a later init can restore it.
    if (broker.getBool(m_keys.next)) {
        selected = (selected + 1) % count;
        broker.setBool(m_keys.next, false);
        broker.setInt(m_keys.selected, selected);
    }

    int32_t c = selected;
    // The order gives the priority: a finished race beats the rear view, which beats the start
    // sequence, which beats the player's choice. The choice itself is left alone and returns once
    // none of these applies.
    if (broker.getBool(m_keys.finished)) {
        const bool keeps = broker.getInt(kFinishingType) == kFinishingTypeKeepsCamera &&
                           broker.getInt(m_keys.finishType) == kFinishTypeKeepsCamera;
        c = keeps ? selected : kFinish;
    } else if (broker.getBool(m_keys.rear)) {
        c = kRear;
    } else if (race.getStartCameraState(player)) {
        c = kStart;
    }

    bool forceCut = false;
    if (c != previousIndex) {
        hudSwitch(c, previousIndex);
        // Blending is left to changes between outside views. The first choice has nothing to blend
        // from, and moves to or from the rear and bumper views cut at once.
        const bool cut = previousIndex == kNone || c == kRear || previousIndex == kRear || isBumper(c) || isBumper(previousIndex);
        if (cut) {
            blend->from = nullptr;
            blend->to = cameraAt(c);
            blend->factor = 1.0f;
            // The output camera was already updated this tick with the old blend, so it is run
            // again before the view is written; otherwise the cut would show the previous camera's
            // picture.
            outputCamera->update();
            forceCut = true;
        } else {
            blend->from = cameraAt(previousIndex);
            blend->to = cameraAt(c);
            blend->duration = kBlendSeconds;
            blend->factor = 0.0f;
        }
    }

    // A blend passing through a car is hurried on until the output leaves it.
    if (outputCamera->getRating() < kRescueRating && blend->factor < 0.999f) {
        blend->to = cameraAt(c);
        while (blend->factor < 1.0f && outputCamera->getRating() < kRescuedRating) {
            blend->factor += kRescueStep;
            outputCamera->update();
        }
    }

    outputCamera->writeView(enViewSet::instance().view(cameraId), forceCut);
    // Set last, since both the change test and the blend's starting camera need the index from the
    // tick before.
    previousIndex = c;
}

void gaRaceCameraManager::hudSwitch(int32_t next, int32_t previous) {
    gaHudAiLayout* layout = hud();
    enBroker& broker = enBroker::instance();
    // During the start sequence the layers stay off, and the early return leaves the hide request
    // and the bumper key as they were.
    if (gaRaceData::instance().getStartCameraState(player)) {
        if (layout) {
            layout->setCommonLayerActive(false);
            layout->setOverlayLayerActive(player, false);
            layout->setPlayerLayerActive(player, false);
        }
        return;
    }
    // Leaving the start camera turns on this player's layers; the common layer is turned on by the
    // start behaviour when it ends.
    if (previous == kStart && layout) {
        layout->setOverlayLayerActive(player, true);
        layout->setPlayerLayerActive(player, true);
    }
    // The request is worked out afresh on each switch, so going to an outside camera brings the
    // car back.
    hideRequested = false;
    if (next == kRear) {
        broker.setBool(m_keys.bumperCam, false);
        hideRequested = true;
    } else {
        if (splitScreen && next == 0) hideRequested = true;
        if (layout) {
            layout->setCommonLayerVisible(true);
            layout->setOverlayLayerVisible(player, false);
            layout->setPlayerLayerVisible(player, true);
        }
        const bool bumper = isBumper(next);
        broker.setBool(m_keys.bumperCam, bumper);
        if (bumper) hideRequested = true;
    }
    // In split screen the layers are applied by player 1's manager alone, not once for each view.
    if (next != previous && layout && (!splitScreen || player == 1)) layout->applyLayers();
}

void gaRaceCameraManager::hideOwnCar() {
    enEggManager& eggs = enEggManager::instance();
    const enName names[3] = {m_keys.car, m_keys.driver, m_keys.wheel};
    // The car, driver and wheel entities are looked up by name each time, and a missing one is
    // skipped.
    auto setHidden = [&](int32_t view) {
        for (const enName& n : names)
            if (enEgg* egg = eggs.findByName(n)) egg->setHiddenView(view);
    };
    // The counter moves by 1 per tick against limits of 1 and 0, so a request takes effect in the
    // same tick. carHidden keeps the entities from being set again while nothing changes.
    if (hideRequested && !carHidden) {
        hideCounter += 1.0f;
        if (hideCounter >= 1.0f) {
            // The car is hidden in this camera's view only, so other players still see it; -1
            // below lifts the hiding.
            setHidden(cameraId);
            carHidden = true;
            hideCounter = 1.0f;
        }
    } else if (!hideRequested && carHidden) {
        hideCounter -= 1.0f;
        if (hideCounter <= 0.0f) {
            setHidden(-1);
            carHidden = false;
            hideCounter = 0.0f;
        }
    }
}
