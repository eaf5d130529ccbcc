// gaCamera: the view axes, the per-channel easing with shake, and the write into an engine view.
#include "game/camera/gaCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "game/camera/gaCameraBehaviour.h"

namespace {
const enName kSoftCam("Cheats/SoftCam");
const enName kMotionBlur("PS2/MotionBlur");
constexpr int32_t kSoftCamMode = 4;

// The environment is copied, changed in one field and set again, so its other settings are kept.
// Nothing happens when there is no environment.
void setRendererCameraMode(int32_t mode) {
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    if (const enEnvironment* env = draw->environment()) {
        enEnvironment settings = *env;
        settings.carried8 = mode;
        draw->setEnvironment(settings);
    }
}
}  // namespace

void gaCameraView::axes(enVector3& right, enVector3& up) const {
    // For direction (0,0,1) and roll 0 this gives right (-1,0,0) and up (0,1,0). A roll of 90
    // degrees turns them into right (0,-1,0) and up (-1,0,0).
    const enVector3 r = enVector3::normalizeOrZero(enVector3::cross(direction, {0, 1, 0}), 0.0);
    const enVector3 u = enVector3::cross(r, direction);
    const float c = std::cos(roll), s = std::sin(roll);
    right = r * c - u * s;
    up = u * c + r * s;
}

gaCamera::gaCamera() {
    // With the desired values equal to the current view, a camera nobody steers has no pull in its
    // first update.
    desiredPosition = previousPosition = current.position;
    desiredDirection = current.direction;
    desiredRoll = current.roll;
    desiredFov = current.fov;
    desiredBlur = current.blur;
    random.seed();
    // Read once, at construction; a behaviour that writes the mode, as the blend does, replaces
    // it.
    if (enBroker::instance().getBool(kSoftCam)) mode = kSoftCamMode;
}

gaCamera::~gaCamera() { setRendererCameraMode(1); }

// No hook runs here: the old behaviour gets no onDeactivate, and the new one hears onActivate only
// at the next activate().
void gaCamera::setBehaviour(gaCameraBehaviour* behaviour) { m_behaviour.reset(behaviour); }

// Without a behaviour the rating lies just above the 0.5 a behaviour gives by default.
float gaCamera::getRating() { return m_behaviour ? m_behaviour->getRating(*this) : 0.51f; }

void gaCamera::activate() {
    // update() does not clear `cut`, so every channel keeps jumping until deactivate() or other
    // code resets it.
    cut = active = true;
    if (m_behaviour) m_behaviour->onActivate();
}

void gaCamera::deactivate() {
    cut = active = false;
    if (m_behaviour) m_behaviour->onDeactivate();
}

void gaCamera::notifyBehaviour(bool flag) {
    if (m_behaviour) m_behaviour->notify(flag);
}

void gaCamera::setDesiredRollFromUp(const enVector3& up, const enVector3& direction, bool snap) {
    const enVector3 r = enVector3::normalizeOrZero(enVector3::cross(direction, {0, 1, 0}), 0.0);
    const enVector3 u = enVector3::cross(r, direction);
    // Inverts axes(): there the rolled up is u * cos + r * sin, so its dot products with r and u
    // are the sine and cosine of the roll. For direction (0,0,1) and up (-1,0,0) they are 1 and 0,
    // a roll of 90 degrees.
    desiredRoll = std::atan2(enVector3::dot(r, up), enVector3::dot(u, up));
    snapRoll = snap;
}

void gaCamera::runBehaviour() {
    if (m_behaviour) m_behaviour->update(*this);
}

// The easing reads only these copies. The shakes have no copy and are used directly.
void gaCamera::copyWeights() {
    std::copy(positionWeights, positionWeights + 3, positionWeightsInUse);
    std::copy(directionWeights, directionWeights + 2, directionWeightsInUse);
    rollWeightInUse = rollWeight;
    fovWeightInUse = fovWeight;
    blurWeightInUse = blurWeight;
}

void gaCamera::easePosition(const enVector3& target, const enVector3& pull, const enVector3& right, const enVector3& up,
                            const enVector3& forward) {
    // Separate statements fix the order of the draws; inside one expression the compiler could
    // choose it.
    const float rF = random.nextFloat(-1.0f, 1.0f);
    const float rU = random.nextFloat(-1.0f, 1.0f);
    const float rR = random.nextFloat(-1.0f, 1.0f);
    // A share of 1/(weight + 1) of the pull is left over as lag. With weight 100, a pull of 10 and
    // no shake, the camera ends 10/101, about 0.1, short of the target; with weight 0 it does not
    // move along that axis. The shake is divided too, so a heavier weight also calms it.
    const float a = (enVector3::dot(right, pull) + rR * positionShake[0]) / (positionWeightsInUse[0] + 1.0f);
    const float b = (enVector3::dot(up, pull) + rU * positionShake[1]) / (positionWeightsInUse[1] + 1.0f);
    const float c = (enVector3::dot(forward, pull) + rF * positionShake[2]) / (positionWeightsInUse[2] + 1.0f);
    current.position = target - right * a - up * b - forward * c;
}

void gaCamera::easeOrientation(const enVector3& right, const enVector3& up) {
    // A jump also skips the shake and its random draws.
    if (snapDirection || cut) {
        current.direction = desiredDirection;
    } else {
        const enVector3 d = desiredDirection - current.direction;
        const float rU = random.nextFloat(-1.0f, 1.0f);
        const float rR = random.nextFloat(-1.0f, 1.0f);
        const float a = (enVector3::dot(right, d) + rR * directionShake[0]) / (directionWeightsInUse[0] + 1.0f);
        const float b = (enVector3::dot(up, d) + rU * directionShake[1]) / (directionWeightsInUse[1] + 1.0f);
        // Only the sideways and vertical parts of the change lag behind. Subtracting them alters
        // the length, hence the normalising.
        current.direction = enVector3::normalizeOrZero(desiredDirection - right * a - up * b, 0.0);
    }

    if (snapRoll || cut) {
        current.roll = desiredRoll;
    } else {
        const float r = random.nextFloat(-1.0f, 1.0f);
        // A larger weight means a faster approach here as well: 100 takes the roll 100/101 of the
        // way in one update, and 0 leaves it where it was, apart from shake.
        current.roll = (desiredRoll * rollWeightInUse + current.roll + r * rollShake) / (rollWeightInUse + 1.0f);
    }

    if (snapFov || cut) current.fov = desiredFov;
    else current.fov = (desiredFov * fovWeightInUse + current.fov) / (fovWeightInUse + 1.0f);

    if (snapBlur || cut) current.blur = desiredBlur;
    else current.blur = (desiredBlur * blurWeightInUse + current.blur) / (blurWeightInUse + 1.0f);
}

void gaCamera::update() {
    runBehaviour();
    // After the behaviour, so weights it has just written count in this update.
    copyWeights();
    enVector3 right, up;
    // Taken before anything moves: position and orientation are both eased along the axes of the
    // old view.
    current.axes(right, up);
    if (snapPosition || cut) {
        current.position = desiredPosition;
    } else {
        easePosition(desiredPosition, desiredPosition - previousPosition, right, up, current.direction);
    }
    // Stored after a jump too; otherwise the next eased update would measure its pull from a place
    // the camera has left.
    previousPosition = current.position;
    // Must follow the position step, which still needs the old direction as its forward axis.
    easeOrientation(right, up);
    current.mode = mode;
}

void gaCamera::writeView(enView& view, bool forceCut) {
    enVector3 right, up;
    current.axes(right, up);
    // The third row points backwards, so the view looks along its negative z axis.
    const enVector3 back = -current.direction;
    const enVector3 rows[4] = {right, up, back, current.position};
    for (int i = 0; i < 4; ++i) {
        view.transform.m[i][0] = rows[i].x;
        view.transform.m[i][1] = rows[i].y;
        view.transform.m[i][2] = rows[i].z;
        view.transform.m[i][3] = i == 3 ? 1.0f : 0.0f;
    }
    view.fov = current.fov;
    const float blur = std::clamp(current.blur, 0.0f, 1.0f);
    // The key runs opposite to the blur: 0 writes 128, 0.25 writes 96 and 1 writes 0. The clamp
    // keeps it within 0 to 128.
    enBroker::instance().setInt(kMotionBlur, 128 - int32_t(std::lround(128.0f * blur)));
    setRendererCameraMode(current.mode);
    // The flag is only ever raised here, so a cut already requested on the view survives.
    if (forceCut || cut) view.cut = 1;
}
