// A camera object: one picture's viewing data per tick (position, direction, roll, field of view, motion
// blur), eased channel by channel toward the desired values its behaviour writes, and written into a view.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enRandom.h"
#include "engine/core/enVector3.h"

class enView;
class gaCameraBehaviour;

/// The current view of a camera.
struct gaCameraView {
    enVector3 position{0, 0, 0};
    enVector3 direction{0, 0, 1};
    float roll = 0.0f;    // radians
    float fov = 45.0f;    // degrees
    float blur = 0.0f;    // 0 none to 1
    int32_t mode = 1;

    /// The rolled right and up axes; both zero when the direction is parallel to the world's up axis.
    void axes(enVector3& right, enVector3& up) const;
};

class gaCamera {
public:
    gaCamera();
    /// Puts the renderer's camera mode back to 1 and destroys the behaviour.
    virtual ~gaCamera();
    gaCamera(const gaCamera&) = delete;
    gaCamera& operator=(const gaCamera&) = delete;

    virtual float getRating();
    /// One easing step: the behaviour first, then every channel toward its desired value.
    virtual void update();
    /// Cut and active flags false, then the behaviour's on-deactivate.
    virtual void deactivate();
    /// Cut and active flags true (the next update jumps), then the behaviour's on-activate.
    virtual void activate();

    /// The camera owns the behaviour; the previous one is destroyed.
    void setBehaviour(gaCameraBehaviour* behaviour);
    gaCameraBehaviour* behaviour() const { return m_behaviour.get(); }

    void setDesiredPosition(const enVector3& p, bool snap) { desiredPosition = p, snapPosition = snap; }
    void setDesiredDirection(const enVector3& d, bool snap) { desiredDirection = d, snapDirection = snap; }
    void setDesiredRoll(float radians, bool snap) { desiredRoll = radians, snapRoll = snap; }
    /// The roll that turns the view's up axis toward `up` when looking along `direction`.
    void setDesiredRollFromUp(const enVector3& up, const enVector3& direction, bool snap);
    void setDesiredFov(float degrees, bool snap) { desiredFov = degrees, snapFov = snap; }
    void setDesiredBlur(float blur, bool snap) { desiredBlur = blur, snapBlur = snap; }
    void setPositionWeights(float right, float up, float forward) {
        positionWeights[0] = right, positionWeights[1] = up, positionWeights[2] = forward;
    }
    void setDirectionWeights(float right, float up) { directionWeights[0] = right, directionWeights[1] = up; }
    void setRollWeight(float w) { rollWeight = w; }
    void setFovWeight(float w) { fovWeight = w; }
    void setBlurWeight(float w) { blurWeight = w; }

    /// Writes the current view into the engine view (and the blur key and the renderer's camera mode).
    void writeView(enView& view, bool forceCut);
    void notifyBehaviour(bool flag);

    enVector3 desiredPosition{0, 0, 0};  // all desired values start as the current view's
    bool snapPosition = false;
    enVector3 desiredDirection{0, 0, 1};
    bool snapDirection = false;
    float desiredRoll = 0.0f;
    bool snapRoll = false;
    float desiredFov = 45.0f;
    bool snapFov = false;
    float desiredBlur = 0.0f;
    bool snapBlur = false;
    float positionWeights[3] = {100.0f, 100.0f, 100.0f};  // along the current view's right, up, forward
    float positionWeightsInUse[3] = {100.0f, 100.0f, 100.0f};
    float positionShake[3] = {0, 0, 0};
    float directionWeights[2] = {100.0f, 100.0f};
    float directionWeightsInUse[2] = {100.0f, 100.0f};
    float directionShake[2] = {0, 0};
    float rollWeight = 100.0f;
    float rollWeightInUse = 100.0f;
    float rollShake = 0.0f;
    float fovWeight = 2000.0f;
    float fovWeightInUse = 2000.0f;
    float blurWeight = 100.0f;
    float blurWeightInUse = 100.0f;
    int32_t mode = 1;
    gaCameraView current;
    bool cut = true;
    bool active = true;
    bool obstructed = false;
    enRandom random;
    enVector3 previousPosition{0, 0, 0};

protected:
    void runBehaviour();
    void copyWeights();
    /// Moves the current position toward `target` by the weights; D is the pull along the old axes.
    void easePosition(const enVector3& target, const enVector3& pull, const enVector3& right, const enVector3& up,
                      const enVector3& forward);
    /// Direction, roll, field of view and blur, with the axes of the view before this update.
    void easeOrientation(const enVector3& right, const enVector3& up);

private:
    std::unique_ptr<gaCameraBehaviour> m_behaviour;
};
