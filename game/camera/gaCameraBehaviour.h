// The logic a camera owns and runs at the start of each of its updates: where the camera should be and
// look. Plain objects made by the camera managers, not entity behaviours.
#pragma once

#include "engine/core/enName.h"

class gaCamera;
struct enMatrix44;

class gaCameraBehaviour {
public:
    virtual ~gaCameraBehaviour() = default;
    /// Writes desired values, weights and shakes into the camera.
    virtual void update(gaCamera& camera) = 0;
    /// How well this camera shows its subject, 0 (not at all) to 1.
    virtual float getRating(gaCamera& camera) {
        (void)camera;
        return 0.5f;
    }
    virtual void onDeactivate() {}
    virtual void onActivate() {}
    virtual void notify(bool flag) { (void)flag; }

protected:
    /// The world transform of the named entity's 3D part, or null when there is no such entity.
    static const enMatrix44* carTransform(enName car);
};
