// gaAttractCameraManager: the shot table, the alternation of the groups with their hold times, manual
// mode, following another car and the published shot name.
#include "game/camera/gaAttractCameraManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/ui/gaLocal.h"
#include "game/camera/gaBlendCameraBehaviour.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaMarkerPathCameraBehaviour.h"
#include "game/camera/gaModelBounds.h"
#include "game/camera/gaMountCameraBehaviour.h"
#include "game/camera/gaTracksideCameraBehaviour.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaDriverManager.h"

namespace {
const enName kResetKey("Race/Car0/ResetNo");
const enName kChangeMode("Replay/PlaybackChangeCameraMode");
const enName kCameraMode("Replay/CameraMode");
const enName kIncrement("Replay/PlayBackCameraIncr");
const enName kCarNumber("Replay/PlayBackCarCameraNo");
const enName kDriverName("Replay/DriverName");
const enName kCameraName("Replay/CameraName");
const enName kPaused("Replay/Paused");
const enName kPlayback("Race/PlaybackReplay");
const enName kDriverManager("DriverManager");
const enName kCameras("Cameras");
const enName kCentreLine("CentreLine");

constexpr int32_t kTextGroup = 125;
constexpr int32_t kDirectorText = 20;

enName carName(int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "Car%d", n);
    return enName(text);
}

// Never returns null, because addShot builds a std::string from the result; a missing text becomes
// an empty one.
const char* localText(int32_t id) {
    const char* t = gaLocal::instance().text(kTextGroup, id);
    return t ? t : "";
}

void publishDriverName(int32_t car) {
    enString name;
    gaRaceData::instance().getDriverName(car, name);
    enBroker::instance().setStringFrom(kDriverName, name);
}

// A negative car number is no car: car 0 then.
int32_t clampCar(int32_t n) {
    // With eight cars a request for 9 gives 7. With no cars last is -1, so even 0 is pulled down
    // to -1 and the final test lifts it back to 0.
    const int32_t last = gaRaceData::instance().getNumCars() - 1;
    if (n > last) n = last;
    return n < 0 ? 0 : n;
}

// The camera comes back as a raw pointer that addShot must take over. A tilt of exactly 0 leaves
// the behaviour's own tilt angle and distance untouched.
gaCamera* tracksideShot(enName car, bool zoom, bool boom, float tilt) {
    auto* b = new gaTracksideCameraBehaviour(car, kCameras);
    b->zoom = zoom;
    b->boom = boom;
    b->zoomBase = 45.0f;
    if (tilt != 0.0f) {
        b->tiltAngle = tilt;
        b->tiltDistance = 5.0f;
    }
    auto* c = new gaCamera();
    c->setBehaviour(b);
    c->setDesiredBlur(0.0f, false);
    return c;
}

gaCamera* pathShot(enName car, float lead, float height, float shake, float wr, float wu, float wf, float dr, float du) {
    auto* b = new gaMarkerPathCameraBehaviour(car, kCentreLine);
    b->leadDistance = lead;
    b->offset[1] = height;
    b->shakeFactor = shake;
    auto* c = new gaCamera();
    c->setBehaviour(b);
    c->setDesiredFov(45.0f, true);
    c->setPositionWeights(wr, wu, wf);
    c->setDirectionWeights(dr, du);
    c->setDesiredBlur(0.0f, false);
    c->mode = 3;
    return c;
}
}  // namespace

gaAttractCameraManager::gaAttractCameraManager() = default;
gaAttractCameraManager::~gaAttractCameraManager() = default;

// Looks the behaviour up through the handle on each call instead of keeping a pointer. Null when
// init found no such egg, when the handle no longer resolves, or when the egg's first behaviour is
// of another type.
gaDriverManager* gaAttractCameraManager::driverManager() const {
    enEgg* egg = m_driverManager.get();
    return egg ? dynamic_cast<gaDriverManager*>(egg->behaviour(0)) : nullptr;
}

// Takes ownership of the camera. The four vectors are parallel, indexed by shot number, so an
// entry must be added to all of them together.
void gaAttractCameraManager::addShot(gaCamera* camera, const char* internalName, int32_t textId, int32_t hold) {
    shots.emplace_back(camera);
    internalNames.emplace_back(internalName);
    displayTexts.emplace_back(localText(textId));
    holdTimes.push_back(hold);
}

// Appends to the table, so selectCar empties the vectors first. The order here fixes the shot
// numbers: 0 to 3 form the main group, 4 and 5 the other. Anything read while building, such as
// the car's bounds or the near distance, stays as it was until the next build.
void gaAttractCameraManager::buildShots() {
    const enName car = followedCar;
    const gaModelBounds box = gaModelBoundsSource::of(enEggManager::instance().findByName(car));
    const enEnvironment* env = enGraphicsHooks::instance().draw->environment();
    const float nearClip = env ? env->nearDistance : 0.0f;
    const float tilt = 0.5f;  // radians

    groups[kMain].first = int32_t(shots.size());
    gaCamera* c = tracksideShot(car, false, false, tilt);
    c->setPositionWeights(100.0f, 100.0f, 100.0f);
    c->setDirectionWeights(0.5f, 1.0f);
    c->setRollWeight(0.1f);
    c->mode = enBroker::instance().getBool(kPlayback) ? 1 : 5;
    addShot(c, "MAIN Non-boom markerlist", 2, 300);

    c = tracksideShot(car, true, false, tilt);
    c->setPositionWeights(2000.0f, 2000.0f, 2000.0f);
    c->setDirectionWeights(1.0f, 1.0f);
    c->setFovWeight(2000.0f);
    c->setRollWeight(0.1f);
    c->mode = 3;
    addShot(c, "MAIN Zoom markerlist", 3, 300);

    c = tracksideShot(car, false, true, 0.0f);
    c->setPositionWeights(0.1f, 0.1f, 0.1f);
    c->setDirectionWeights(0.5f, 1.0f);
    c->mode = 1;
    addShot(c, "MAIN Boom markerlist", 1, 300);

    auto* bumper = new gaMountCameraBehaviour(car);
    // Half the car's length less the near distance: a box 4 long with a near distance of 0.5 puts
    // the eye at 1.5, so the near plane falls at 2, level with half the box's length. The look
    // point lies 50 further on at the same height, which keeps the view level along the car.
    const float eyeZ = std::fabs(box.maximum.z - box.minimum.z) / 2 - nearClip;
    bumper->eye[0] = 0.0f, bumper->eye[1] = 0.5f, bumper->eye[2] = eyeZ;
    bumper->look[0] = 0.0f, bumper->look[1] = 0.5f, bumper->look[2] = eyeZ + 50.0f;
    bumper->worldUp = false;
    bumper->rollFollow = true;
    c = new gaCamera();
    c->setBehaviour(bumper);
    c->setDesiredFov(60.0f, true);
    c->setDesiredBlur(0.0f, false);
    addShot(c, "MAIN Bumper", 4, 200);
    // Taken from how far the table grew, so a shot added between the two group lines is counted
    // without further edits.
    groups[kMain].count = int32_t(shots.size()) - groups[kMain].first;

    groups[kSfx].first = int32_t(shots.size());
    addShot(pathShot(car, 40.0f, 1.7f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f), "SFX Car in front far", 10, 200);
    addShot(pathShot(car, 15.0f, 2.5f, 0.04f, 0.2f, 0.3f, 1.0f, 0.1f, 0.1f), "SFX Car in front near", 11, 300);
    groups[kSfx].count = int32_t(shots.size()) - groups[kSfx].first;
}

// setCameraId has to come before this, since the camera id decides the car followed here: 0 gives
// Car0, any other id Car1.
void gaAttractCameraManager::init(enEgg* director) {
    enBroker& broker = enBroker::instance();
    followedCar = enName(cameraId == 0 ? "Car0" : "Car1");
    buildShots();
    // One before the first shot, so that the first advance of each group lands on its first: -1
    // leads to 0 and 3 leads to 4.
    for (Group& g : groups) g.current = g.first - 1;
    resetKey = kResetKey;
    // Starts from the present count, so only resets after this point reactivate the cameras.
    lastReset = broker.getInt(resetKey);

    outputCamera = std::make_unique<gaCamera>();
    blend = new gaBlendCameraBehaviour();
    outputCamera->setBehaviour(blend);
    blend->addCar(followedCar);

    // The cameras keep running while the game is paused.
    if (director) director->flags &= uint8_t(~EN_EGG_FREEZABLE);
    publishDriverName(clampCar(broker.getInt(kCarNumber)));
    if (enEgg* egg = enEggManager::instance().findByName(kDriverManager)) m_driverManager = egg->handle();
}

void gaAttractCameraManager::update(enEgg* director) {
    (void)director;
    // Later steps rely on at least one shot: the clamp in show() needs an upper bound that is not
    // below 0.
    if (shots.empty()) return;
    enBroker& broker = enBroker::instance();
    const int32_t reset = broker.getInt(resetKey);
    if (reset != lastReset) {
        for (auto& s : shots) s->activate();
        outputCamera->activate();
        lastReset = reset;
    }
    if (broker.getBool(kChangeMode)) {
        // The request is consumed here; left set, it would toggle the mode again on every update.
        broker.setBool(kChangeMode, false);
        manualMode = !manualMode;
        // Before any shot was shown the manual steps start at the first shot.
        if (manualMode) manualShot = displayedShot >= 0 ? displayedShot : 0;
        else displayedShot = manualShot;
        broker.setBool(kCameraMode, manualMode);
    }
    const int32_t carNumber = broker.getInt(kCarNumber);
    if (carNumber != lastCarNumber) {
        selectCar(carNumber);
        // Keeps the number as requested, not as clamped, so an out-of-range request rebuilds the
        // shots once instead of on every update.
        lastCarNumber = carNumber;
    }
    // Runs before anything is shown, so a view written from a shot in show() uses this update's
    // state.
    for (auto& s : shots) s->update();
    if (firstUpdate) advance(kMain);
    else holdOrSwitch(currentGroup);
    for (auto& s : shots) s->deactivate();
    firstUpdate = false;
    // advance() leaves the counter at 1 and this makes it 2, so the next update is the shot's
    // second tick.
    ++tickInShot;
}

int32_t gaAttractCameraManager::nextShot(int32_t group) {
    const Group& g = groups[group];
    const int32_t shot = g.current + 1;
    // Wraps within the group: after shot 3 the main group returns to 0, after shot 5 the other
    // returns to 4.
    return shot >= g.first + g.count ? g.first : shot;
}

void gaAttractCameraManager::advance(int32_t group) {
    // An empty group changes nothing, so the current group and its counter carry on.
    if (groups[group].count <= 0) return;
    const int32_t shot = nextShot(group);
    show(shot);
    tickInShot = 1;
    currentGroup = group;
    groups[group].current = shot;
}

void gaAttractCameraManager::holdOrSwitch(int32_t group) {
    const int32_t s = groups[group].current;
    if (s < 0 || size_t(s) >= shots.size()) {
        advance(group);
        return;
    }
    // At least 1, as the hold time is a divisor below.
    const int32_t hold = std::max(holdTimes[size_t(s)], 1);
    // With a hold of 300 the flag is true for ticks 256 to 299 and false again at 300, where the
    // remainder is 0.
    if (notifiesShots()) shots[size_t(s)]->notifyBehaviour(tickInShot % hold > hold - kNotifyTicks);
    // While paused the counter still runs, so a switch missed at tick 300 waits for the next
    // multiple, 600, that falls outside a pause.
    if (tickInShot % hold == 0 && !enBroker::instance().getBool(kPaused)) {
        // Called while the group's current index still names the shot that is ending.
        beforeSwitch(group);
        advance(group == kMain ? kSfx : kMain);
    } else {
        show(s);
    }
}

// The alternation keeps calling this in manual mode too, where the shot passed in only feeds the
// blend and the view is written from manualShot instead.
void gaAttractCameraManager::show(int32_t shot) {
    enBroker& broker = enBroker::instance();
    if (shot != displayedShot) {
        blend->from = nullptr;
        blend->to = shots[size_t(shot)].get();
        blend->factor = 1.0f;
        outputCamera->cut = true;
    }
    outputCamera->update();
    enView& view = enViewSet::instance().view(cameraId);
    const char* text = localText(kDirectorText);
    const int32_t count = int32_t(shots.size());
    if (manualMode) {
        if (broker.getBool(kIncrement)) {
            ++manualShot;
            broker.setBool(kIncrement, false);
        }
        // Stepping past the last shot leaves manual mode. Shot 0 is still written for this one
        // update, under the director text, and the automatic camera takes over on the next.
        if (manualShot >= count) {
            manualShot = 0;
            manualMode = false;
        }
        manualShot = std::clamp(manualShot, 0, count - 1);
        shots[size_t(manualShot)]->writeView(view, manualShot != displayedShot || forceCut);
        displayedShot = manualShot;
        if (manualMode) text = displayTexts[size_t(manualShot)].c_str();
    } else {
        // A step request in automatic mode only enters manual mode; this update still writes the
        // automatic view, and manualShot keeps its earlier value.
        if (broker.getBool(kIncrement)) {
            manualMode = true;
            broker.setBool(kIncrement, false);
        }
        outputCamera->writeView(view, false);
        displayedShot = shot;
    }
    broker.setString(kCameraName, text);
    outputCamera->deactivate();
    forceCut = false;
}

void gaAttractCameraManager::selectCar(int32_t n) {
    n = clampCar(n);
    // Only Car1 to Car7 are named by number; 0 and anything above 7 follow Car0.
    followedCar = n >= 1 && n <= 7 ? carName(n) : enName("Car0");
    publishDriverName(n);
    // The blend holds plain pointers into shots, so they are dropped before the cameras are
    // destroyed.
    blend->from = blend->to = nullptr;
    shots.clear();
    internalNames.clear();
    displayTexts.clear();
    holdTimes.clear();
    // Matches no shot, so the next show() points the blend at a new camera and cuts. The groups'
    // current indices and the tick counter are kept, which works because buildShots makes the same
    // six shots for any car.
    displayedShot = -1;
    buildShots();

    enRenderLayerList& layers = enRenderLayerList::instance();
    // Empties the whole list, so the layer added below for the new car becomes its only entry.
    layers.clear();
    enRenderLayer layer;
    layer.source = followedCar;
    layer.targetName = enResourceRef::fromPath("reflection0");
    layer.depthName = enResourceRef::fromPath("reflection0DS");
    layer.entities = {enName("Layer0"), enName("landscape")};
    layer.kind = 0;
    layer.fieldOfView = 70.0f;
    layer.size = 256;
    layers.add(layer);

    if (gaDriverManager* drivers = driverManager()) {
        // Cleared first so that the flag of the car followed before does not linger beside the new
        // one.
        drivers->clearDriverViewFlags();
        drivers->setDriverViewFlag(n);
    }
    // Read by the manual branch of show(); the automatic branch gets its cut from the reset
    // displayedShot.
    forceCut = true;
}
