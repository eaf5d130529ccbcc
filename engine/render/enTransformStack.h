// The three projection set-ups the renderer draws with (set 0 the camera's perspective, set 1 the
// 640 by 480 screen, set 2 orthographic for shadow images), built from views with the frame's
// interpolation, and the device transforms and viewport set from them.
#pragma once
#include "engine/core/enMatrix44.h"
#include "platform/gfx/gfxTypes.h"

#include <cstdint>

class enDeviceState;
class enSceneRenderer;
class enView;

struct enTransformSet {
    enMatrix44 camera = enMatrix44::identity();
    enMatrix44 viewMatrix = enMatrix44::identity();
    enMatrix44 projection = enMatrix44::identity();
    float fieldOfView = 0.0f;
    enView* view = nullptr;
};

class enTransformStack {
public:
    /// `renderer` gives the interpolation, the editors-open flag and the environment; `state` the caches.
    enTransformStack(enSceneRenderer* renderer, enDeviceState* state);
    enSceneRenderer* renderer() const { return m_renderer; }

    /// Gives the view to all three sets and builds them (sets 0 and 2 interpolated).
    void setCamera(enView* view);
    void setSetView(int set, enView* view, bool interpolate);
    /// Puts a view into a set without building it; answers the one it held.
    enView* exchangeView(int set, enView* view);
    /// The device viewport from the current set's view (depth 0 to 1); nothing without a view.
    void applyViewport();
    /// The device's projection and view transforms from the current set.
    void apply();
    /// The world transform of a 3D part's batch: billboards (type 1 upright, 2 facing) and
    /// following the camera over the ground (mode 2) for modes 0 and 2.
    void setWorld3D(const enMatrix44& matrix, int32_t mode, int32_t type);
    /// The world transform of a 2D part: world kinds 0 and 3 turn and scale it (keeping its size in
    /// pixels when `constantSize`); the screen kinds 1 and 2 set it unchanged.
    void setWorld2D(const enMatrix44& matrix, int32_t kind, int32_t type, bool constantSize);

    /// What setWorld3D and setWorld2D set (for tests and benchmarks without a device).
    static enMatrix44 world3D(const enTransformSet& camera, const enMatrix44& matrix, int32_t mode, int32_t type);
    static enMatrix44 world2D(const enTransformSet& camera, const enMatrix44& matrix, int32_t kind, int32_t type, bool constantSize);

    void select(int set) { m_current = set >= 0 && set < 3 ? set : 0; }
    int currentSet() const { return m_current; }
    const enTransformSet& set(int i) const { return m_sets[i >= 0 && i < 3 ? i : 0]; }
    enView* currentView() const { return m_sets[m_current].view; }
    bool keepSet = false;

    static gfxMatrix toDevice(const enMatrix44& m);

private:
    void build(int set, bool interpolate);

    enSceneRenderer* m_renderer;
    enDeviceState* m_state;
    enTransformSet m_sets[3];
    int m_current = 0;
};
