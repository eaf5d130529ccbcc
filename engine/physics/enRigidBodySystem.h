// Integrates a set of dynamic bodies together over one step: explicit Euler, fourth-order Runge-Kutta or midpoint.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/enDynamicBody.h"

class enRigidBodySystem {
public:
    enum Scheme : int32_t { EULER = 0, RUNGE_KUTTA_4 = 1, MIDPOINT = 2 };

    /// Empty system with scheme 1; every array reserves room for `reserve` floats.
    explicit enRigidBodySystem(int32_t reserve = 0);

    /// 0, 1 and 2 select that scheme; any other value selects fourth-order Runge-Kutta.
    void setScheme(int32_t value);
    /// Stores the callback in the body, appends it and grows the arrays; answers its position in the list.
    int32_t addBody(enDynamicBody* body, enForceCallback callback, void* callbackData);
    /// Removes the first entry equal to the body; the others keep their index values.
    void removeBody(enDynamicBody* body);
    void saveStates();
    void restoreStates();
    /// One step; mode 0 restores the saved states first, mode 1 saves them first, any other mode neither.
    void integrate(float time, float step, int32_t mode);

    int32_t bodyCount() const { return int32_t(m_bodies.size()); }
    int32_t totalStateSize() const { return m_total; }
    float time() const { return m_time; }
    float step() const { return m_step; }
    int32_t scheme() const { return m_scheme; }
    const std::vector<float>& savedState() const { return m_saved; }

private:
    // A body with its slice: where the slice starts in the arrays and how many floats it holds.
    struct Slot {
        enDynamicBody* body;
        int32_t offset;
        int32_t size;
    };

    /// withDerivatives false: the force callbacks only, but for a body with virtual state calls (see integrate).
    void evaluate(float t, std::vector<float>& k, bool withDerivatives = true);
    void gather();
    /// stage: a rigid body leaves its world inverse inertia as it is (see scatter).
    void scatter(const std::vector<float>& v, bool stage = false);
    /// gather, then scatter of what it gathered.
    void gatherAndScatter();
    /// out = state + h · k over every slot, padding included.
    void addScaled(std::vector<float>& out, float h, const std::vector<float>& k);
    void resizeArrays();
    /// Lays the slots out again from the bodies and their slice sizes.
    void rebuildSlots();
    /// Sizes every slice from the bodies' state sizes now, when any differs from the one it had.
    void syncSlices();
    /// syncSlices' work once a size differs.
    [[gnu::noinline]] void reslice();
    /// saveStates and restoreStates on slices already sized.
    void saveSlices();
    void restoreSlices();

    int32_t m_total = 0;
    float m_time = 0.0f;
    float m_step = 0.0f;
    std::vector<enDynamicBody*> m_bodies;  // not owned
    // The state size each slice was laid out for; syncSlices follows a body that gained state since.
    std::vector<int32_t> m_sizes;
    // Every body in list order, and those of them with a slice (the state passes).
    std::vector<Slot> m_slots, m_stateSlots;
    // The arrays but the saved one run on to a whole number of four-float groups; the padding is no body's.
    int32_t m_padded = 0;
    int32_t m_scheme = RUNGE_KUTTA_4;
    std::vector<float> m_state, m_k1, m_k2, m_k3, m_k4, m_scratch1, m_scratch2, m_saved;
};
