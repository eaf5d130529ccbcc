// gaStartCameraBehaviour: the four stages, the shot markers, the fly-in's end test and the fades on
// "ScreenFader_StartCam".
#include "game/camera/gaStartCameraBehaviour.h"

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMatrix44.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaModelBounds.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaTransitionFadeAI.h"

namespace {
const enName kStartCamList("StartCamList");
const enName kStartArea("StartArea");
const enName kSkipStartCam("Race/SkipStartCam");
const enName kFader("ScreenFader_StartCam");
const enName kHudManager("HudManager");

constexpr int32_t kMarkersPerShot = 4;   // camera start, camera end, look start, look end
constexpr float kShotStep = 0.01f;       // a shot runs from its start to its end markers in 100 ticks
constexpr int32_t kShotFadeOut = 80;
constexpr int32_t kShotLength = 100;
constexpr float kFlySpeed = 0.2f;
constexpr float kFlySlowSpeed = 0.079f;
constexpr float kFlySlowDistance = 2.0f;
constexpr float kFlyArrived = 0.07f;
constexpr float kEaseWeight = 0.5f;
constexpr int8_t kFaderDrawPriority = 2;

enVector3 markerPosition(const enMarkerList& list, int32_t i) {
    const enMarker* m = list.at(size_t(i));
    // An index past the list gives the world's origin instead of failing.
    return m ? enVector3{m->x, m->y, m->z} : enVector3{0, 0, 0};
}

const enMarkerList* findList(enName name) { return enMarkerListRegistry::instance().find(name); }
}  // namespace

gaStartCameraBehaviour::gaStartCameraBehaviour(enName car, int32_t player) : car(car), player(player) {
    if (enEgg* egg = enEggManager::instance().findByName(kHudManager)) m_hudManager = egg->handle();
}

// Clearing started makes the next update repeat the list checks, the width lookup and the opening
// fade. The width of 3 stands when the model has no bounds.
void gaStartCameraBehaviour::onActivate() {
    snap = true;
    stage = kShots;
    stageEntry = true;
    started = false;
    cameraSpeed = lookSpeed = 0.0f;
    carWidth = 3.0f;
    shotIndex = markerCount = 0;
    jump = false;
    skipHandled = false;
}

gaHudAiLayout* gaStartCameraBehaviour::hud() const {
    enEgg* egg = m_hudManager.get();
    return egg ? dynamic_cast<gaHudAiLayout*>(egg->behaviour(0)) : nullptr;
}

enVector3 gaStartCameraBehaviour::carFramePoint(float x, float y, float z) const {
    // The height is doubled and laid along the world's x and y axes, not the car's up axis.
    return carPosition + carRight * x + carForward * z + enVector3{2.0f * y, 2.0f * y, 0.0f};
}

// Only marks the new stage. Its points are set up when its run method next sees stageEntry,
// normally one update later.
void gaStartCameraBehaviour::enterStage(int32_t s) {
    stage = s;
    stageEntry = true;
    tick = 0;
}

void gaStartCameraBehaviour::fade(float seconds, bool in) {
    // The fader is sought by handle, then by name, and created only when neither gives a living
    // one, so repeated fades share one entity.
    enEgg* egg = m_fader.get();
    if (!egg || egg->isDead()) {
        egg = enEggManager::instance().findByName(kFader);
        if (egg && egg->isDead()) egg = nullptr;
    }
    if (!egg) {
        egg = new enEgg();
        egg->setName(kFader);
        egg->setDrawPriority(kFaderDrawPriority);
        egg->setBehaviour(0, new gaTransitionFadeAI());
    }
    // A handle is kept instead of a pointer because end kills the entity, and it can be replaced
    // under the same name.
    m_fader = egg->handle();
    auto* f = dynamic_cast<gaTransitionFadeAI*>(egg->behaviour(0));
    if (!f) return;
    f->duration = seconds;
    const float clear[4] = {0, 0, 0, 0}, black[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        // Fading in runs from black to clear, fading out from clear to black. Colours and duration
        // are set before the restart so that the new run begins with them.
        f->startColour[i] = in ? black[i] : clear[i];
        f->endColour[i] = in ? clear[i] : black[i];
    }
    f->restart();
}

void gaStartCameraBehaviour::update(gaCamera& cam) {
    gaRaceData& race = gaRaceData::instance();
    // Once end has switched this state off, the behaviour returns here and leaves the camera
    // untouched.
    if (!race.getStartCameraState(player)) return;
    camera = &cam;
    enEgg* carEgg = enEggManager::instance().findByName(car);
    if (!carEgg || !carEgg->part3d()) return;
    const enMatrix44& t = carEgg->part3d()->transform;
    carRight = t.row(0);
    carUp = t.row(1);
    carForward = t.row(2);
    carPosition = t.row(3);

    if (!started) {
        gaModelBounds b;
        if (gaModelBoundsSource::find(carEgg, b)) carWidth = std::fabs(b.maximum.x - b.minimum.x);
        // A list without one whole shot plays as no list.
        const enMarkerList* shots = findList(kStartCamList);
        // The later check wins: with fewer than two start area markers the sequence goes straight
        // behind the car, even if there are shots to play.
        if (!shots || shots->size() < size_t(kMarkersPerShot)) enterStage(kFlyIn);
        const enMarkerList* area = findList(kStartArea);
        if (!area || area->size() < 2) enterStage(kBehindCar);  // the fly-in needs two markers
        fade(3.0f, true);
        started = true;
    }
    // skipHandled lets a key that stays set act once; without it the stage would be entered again
    // on every update and never reach its end.
    if (enBroker::instance().getBool(kSkipStartCam) && !skipHandled) {
        enterStage(kBehindCar);
        skipHandled = true;
    }

    switch (stage) {
        case kShots: runShots(); break;
        case kFlyIn: runFlyIn(); break;
        case kBehindCar: runBehindCar(); break;
        default: end(); break;
    }

    // On a jump or snap the current position still belongs to the old view, so the direction is
    // taken from the new point.
    const enVector3 from = snap || jump ? cameraPoint : cam.current.position;
    const enVector3 direction = enVector3::normalizeOrZero(lookPoint - from, 0.0);
    // A jump moves position, direction and roll at once and marks a cut; otherwise the camera
    // eases towards the moving points with a weight of 0.5.
    if (jump) {
        cam.cut = true;
        cam.setDesiredPosition(cameraPoint, true);
        cam.setDesiredDirection(direction, true);
        cam.setDesiredRoll(0.0f, true);
    } else {
        cam.setDirectionWeights(kEaseWeight, kEaseWeight);
        cam.setPositionWeights(kEaseWeight, kEaseWeight, kEaseWeight);
        cam.setDesiredPosition(cameraPoint, snap);
        cam.setDesiredDirection(direction, snap);
        cam.setDesiredRoll(0.0f, snap);
    }
    snap = false;
}

bool gaStartCameraBehaviour::loadShot() {
    const enMarkerList* list = findList(kStartCamList);
    const int32_t count = list ? int32_t(list->size()) : 0;
    // A shot needs four markers from shotIndex on. With 8 markers, 0 and 4 pass and 8 fails, since
    // the limit is 5; on failure the old points and speeds remain.
    if (!list || shotIndex >= count - 3) return false;
    cameraPoint = markerPosition(*list, shotIndex);
    cameraEnd = markerPosition(*list, shotIndex + 1);
    lookPoint = markerPosition(*list, shotIndex + 2);
    lookEnd = markerPosition(*list, shotIndex + 3);
    const enVector3 c = cameraEnd - cameraPoint;
    cameraDirection = enVector3::normalizeOrZero(c, 0.0);
    // A hundredth of the way per tick: a 30 m move advances 0.3 m each time. The look point has
    // its own speed, so both arrive together.
    cameraSpeed = kShotStep * c.length();
    const enVector3 l = lookEnd - lookPoint;
    lookDirection = enVector3::normalizeOrZero(l, 0.0);
    lookSpeed = kShotStep * l.length();
    return true;
}

void gaStartCameraBehaviour::runShots() {
    if (stageEntry) {
        shotIndex = 0;
        const enMarkerList* list = findList(kStartCamList);
        markerCount = list ? int32_t(list->size()) : 0;
        // Makes the block below load the first shot. It is cleared again in the same call, so the
        // first placing relies on the snap from activation, not on a jump.
        jump = true;
        stageEntry = false;
        tick = 0;
    }
    if (jump) {
        // The counter restarts and the screen fades in whether or not a shot is left to load.
        loadShot();
        jump = false;
        tick = 0;
        fade(0.5f, true);
    }
    cameraPoint = cameraPoint + cameraDirection * cameraSpeed;
    lookPoint = lookPoint + lookDirection * lookSpeed;
    // The screen starts to darken 20 ticks before the shot ends, to cover the cut.
    if (tick == kShotFadeOut) fade(0.5f, false);
    if (tick == kShotLength) {
        shotIndex += kMarkersPerShot;
        jump = true;
        // Loading here lets this update cut to the new shot's first points. The flag stays set, so
        // the next call loads the same shot again, restarts the counter and fades in.
        loadShot();
        // With 8 markers the index reaches 8 after the second shot and the fly-in follows.
        if (shotIndex >= markerCount) enterStage(kFlyIn);
    }
    ++tick;
}

void gaStartCameraBehaviour::runFlyIn() {
    if (stageEntry) {
        const enMarkerList* area = findList(kStartArea);
        if (!area || area->size() < 2) {
            enterStage(kBehindCar);
            runBehindCar();
            return;
        }
        const enVector3 m0 = markerPosition(*area, 0), m1 = markerPosition(*area, 1);
        // The midpoint's height averages the two markers after raising them by 4.7 and 2.7, so two
        // markers at height 0 give 3.7.
        const enVector3 mid{(m0.x + m1.x) / 2.0f, (m0.y + 4.7f + m1.y + 2.7f) / 2.0f, (m0.z + m1.z) / 2.0f};
        const enVector3 L = mid + carRight * 4.0f;
        cameraEnd = carFramePoint(5.0f, 1.2f, -(carWidth + 5.0f));
        const enVector3 toEnd = cameraEnd - L;
        cameraDirection = enVector3::normalizeOrZero(toEnd, 0.0);
        const float dist = toEnd.length();
        // Start, L and end lie on one line, so the flight passes through L on its way to the point
        // by the car.
        cameraPoint = cameraEnd - cameraDirection * (dist + 5.0f);  // 5 m beyond L
        lookPoint = carPosition + enVector3{0, 1, 0};
        cameraSpeed = kFlySpeed;
        stageEntry = false;
        // The entry call only places the camera with a cut; the movement starts with the next one.
        jump = true;
        tick = 0;
        return;
    }
    if (tick == 2) fade(3.0f, true);
    jump = false;
    cameraPoint = cameraPoint + cameraDirection * cameraSpeed;
    // The distance is measured from the eased camera, which trails behind cameraPoint, so the
    // stage lasts until the view itself gets there.
    const float d = (cameraEnd - camera->current.position).length();
    if (d < kFlySlowDistance) cameraSpeed = kFlySlowSpeed;
    // A growing distance also ends the flight, which catches a camera that passes the end point
    // without coming within 0.07 of it.
    const bool arrived = d < kFlyArrived || d > previousDistance;
    previousDistance = d;
    ++tick;
    if (arrived) enterStage(kEnd);
}

void gaStartCameraBehaviour::runBehindCar() {
    // This stage takes two updates: the first cuts to the point behind the car, the second starts
    // the fade in and hands over to the end stage.
    if (stageEntry) {
        cameraPoint = carFramePoint(0.0f, 1.2f, -(carWidth + 3.0f));
        lookPoint = carPosition + enVector3{0, 2.8f, 0};
        stageEntry = false;
        jump = true;
        return;
    }
    fade(0.5f, true);
    jump = false;
    enterStage(kEnd);
}

void gaStartCameraBehaviour::end() {
    // Switching the state off stops further updates here and lets the camera manager leave its
    // start camera.
    gaRaceData::instance().setStartCameraState(player, false);
    if (enEgg* egg = enEggManager::instance().findByName(kFader)) egg->kill();
    // The handle is dropped with the killed fader, so a later fade looks for one by name or
    // creates it.
    m_fader.reset();
    if (gaHudAiLayout* layout = hud()) layout->setCommonLayerActive(true);
}
