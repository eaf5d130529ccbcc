// enRigidBodySystem: the passes run over active bodies in list order, each on its own slice of the arrays.
#include "engine/physics/enRigidBodySystem.h"

#include <xmmintrin.h>

#include <algorithm>

#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSpinBody.h"

// The passes integrate runs, folded into it: the calls between them and their slot loops' set-up cost more
// than the passes of a car's few bodies themselves.
#define HOT_INLINE [[gnu::always_inline]] inline

namespace {
// The three state calls by the body's form: the engine's own bodies and named pairs without a virtual call.
inline void getStateOf(const enDynamicBody& b, float* out) {
    switch (b.form) {
        case enDynamicBody::RIGID:
            static_cast<const enRigidBody&>(b).getState(out);
            return;
        case enDynamicBody::SPIN:
            static_cast<const enSpinBody&>(b).enSpinBody::getState(out);
            return;
        case enDynamicBody::PLAIN_PAIR:
            out[0] = *b.plainState[0];
            out[1] = *b.plainState[1];
            return;
        default:
            b.getState(out);
    }
}

inline void setStateOf(enDynamicBody& b, const float* in) {
    switch (b.form) {
        case enDynamicBody::RIGID:
            static_cast<enRigidBody&>(b).setState(in);
            return;
        case enDynamicBody::SPIN:
            static_cast<enSpinBody&>(b).enSpinBody::setState(in);
            return;
        case enDynamicBody::PLAIN_PAIR:
            *b.plainState[0] = in[0];
            *b.plainState[1] = in[1];
            return;
        default:
            b.setState(in);
    }
}

// enDynamicBody::evaluate by the body's form.
inline void evaluateOf(enDynamicBody& b, float time, float step, float* out) {
    if (b.forceCallback) b.forceCallback(b.callbackData, &b, time, step);
    switch (b.form) {
        case enDynamicBody::RIGID:
            static_cast<enRigidBody&>(b).derivative(out);
            return;
        case enDynamicBody::SPIN:
            static_cast<enSpinBody&>(b).enSpinBody::derivative(out);
            return;
        case enDynamicBody::PLAIN_PAIR:
            out[0] = *b.plainRate[0];
            out[1] = *b.plainRate[1];
            return;
        default:
            b.derivative(out);
    }
}
}  // namespace

enRigidBodySystem::enRigidBodySystem(int32_t reserve) {
    const size_t n = reserve > 0 ? size_t(reserve) : 0;
    for (std::vector<float>* a : {&m_state, &m_k1, &m_k2, &m_k3, &m_k4, &m_scratch1, &m_scratch2, &m_saved})
        a->reserve(n);
}

void enRigidBodySystem::setScheme(int32_t value) {
    m_scheme = (value == EULER || value == RUNGE_KUTTA_4 || value == MIDPOINT) ? value : RUNGE_KUTTA_4;
}

void enRigidBodySystem::resizeArrays() {
    m_padded = (m_total + 3) & ~3;
    for (std::vector<float>* a : {&m_state, &m_k1, &m_k2, &m_k3, &m_k4, &m_scratch1, &m_scratch2}) {
        a->resize(size_t(m_padded), 0.0f);
        std::fill(a->begin() + m_total, a->end(), 0.0f);  // a slot left over from a removed body
    }
    m_saved.resize(size_t(m_total), 0.0f);
    rebuildSlots();
}

void enRigidBodySystem::rebuildSlots() {
    m_slots.clear();
    m_stateSlots.clear();
    int32_t offset = 0;
    for (size_t i = 0; i < m_bodies.size(); offset += m_sizes[i], ++i) {
        m_slots.push_back({m_bodies[i], offset, m_sizes[i]});
        if (m_sizes[i] > 0) m_stateSlots.push_back(m_slots.back());
    }
}

int32_t enRigidBodySystem::addBody(enDynamicBody* body, enForceCallback callback, void* callbackData) {
    if (!body) return -1;
    body->forceCallback = callback;
    body->callbackData = callbackData;
    m_bodies.push_back(body);
    // A body not yet initialised reports -1: it takes no room until it has state (syncSlices).
    const int32_t size = std::max(body->stateSize, 0);
    m_sizes.push_back(size);
    m_total += size;
    resizeArrays();
    return int32_t(m_bodies.size()) - 1;
}

void enRigidBodySystem::removeBody(enDynamicBody* body) {
    auto it = std::find(m_bodies.begin(), m_bodies.end(), body);
    if (it == m_bodies.end()) return;
    const size_t i = size_t(it - m_bodies.begin());
    m_total -= m_sizes[i];
    m_bodies.erase(it);
    m_sizes.erase(m_sizes.begin() + std::ptrdiff_t(i));
    resizeArrays();
}

HOT_INLINE void enRigidBodySystem::syncSlices() {
    const size_t n = m_bodies.size();
    for (size_t i = 0; i < n; ++i)
        if (std::max(m_bodies[i]->stateSize, 0) != m_sizes[i]) [[unlikely]] {
            reslice();
            return;
        }
}

void enRigidBodySystem::reslice() {
    // Bodies initialised after they were added: every slice is laid out again from the sizes now.
    // An unchanged body keeps its saved state; a resized one saves what it holds now, so a restore
    // before the next save gives it back its own state, never another body's.
    std::vector<float> saved;
    std::vector<int32_t> sizes(m_bodies.size());
    int32_t oldOffset = 0, total = 0;
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        sizes[i] = std::max(m_bodies[i]->stateSize, 0);
        saved.resize(size_t(total + sizes[i]), 0.0f);
        if (sizes[i] == m_sizes[i])
            std::copy(m_saved.begin() + oldOffset, m_saved.begin() + oldOffset + sizes[i], saved.begin() + total);
        else if (!m_bodies[i]->inactive && sizes[i] > 0)
            m_bodies[i]->getState(saved.data() + total);
        oldOffset += m_sizes[i];
        total += sizes[i];
    }
    m_sizes.swap(sizes);
    m_total = total;
    m_saved.swap(saved);
    resizeArrays();
}

void enRigidBodySystem::saveStates() {
    syncSlices();
    saveSlices();
}

void enRigidBodySystem::restoreStates() {
    syncSlices();
    restoreSlices();
}

// A body without a slice (state size 0) is handed no state: its calls would read and write its neighbour's
// slice, or past the arrays when it is the last. Its force callback still runs.
HOT_INLINE void enRigidBodySystem::saveSlices() {
    float* saved = m_saved.data();
    for (const Slot& s : m_stateSlots)
        if (!s.body->inactive) getStateOf(*s.body, saved + s.offset);
}

void enRigidBodySystem::restoreSlices() {
    const float* saved = m_saved.data();
    for (const Slot& s : m_stateSlots)
        if (!s.body->inactive) setStateOf(*s.body, saved + s.offset);
}

HOT_INLINE void enRigidBodySystem::evaluate(float t, std::vector<float>& k, bool withDerivatives) {
    // By index, every value read afresh: a callback may run any code.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Slot s = m_slots[i];
        enDynamicBody& b = *s.body;
        if (b.inactive) continue;
        if (s.size > 0 && (withDerivatives || b.form == enDynamicBody::VIRTUAL))
            evaluateOf(b, t, m_step, k.data() + s.offset);
        else if (b.forceCallback) b.forceCallback(b.callbackData, &b, t, m_step);
    }
}

HOT_INLINE void enRigidBodySystem::gather() {
    float* state = m_state.data();
    for (const Slot& s : m_stateSlots)
        if (!s.body->inactive) getStateOf(*s.body, state + s.offset);
}

// The world inverse inertia is read by the contact stages between steps, never by a force callback, and no
// callback makes a body idle: a step's inner stages may leave it, as its last scatter writes it in full.
HOT_INLINE void enRigidBodySystem::scatter(const std::vector<float>& v, bool stage) {
    const float* in = v.data();
    for (const Slot& s : m_stateSlots) {
        enDynamicBody& b = *s.body;
        if (b.inactive) continue;
        if (stage && b.form == enDynamicBody::RIGID) static_cast<enRigidBody&>(b).setStageState(in + s.offset);
        else setStateOf(b, in + s.offset);
    }
}

HOT_INLINE void enRigidBodySystem::gatherAndScatter() {
    // A body of the engine's own forms reads and writes only its own fields, so body after body is the same as
    // the two passes; a body with virtual state calls may reach others' and gets the two passes.
    for (const Slot& s : m_stateSlots)
        if (s.body->form == enDynamicBody::VIRTUAL) {
            gather();
            scatter(m_state);
            return;
        }
    float* state = m_state.data();
    for (const Slot& s : m_stateSlots) {
        enDynamicBody& b = *s.body;
        if (b.inactive) continue;
        float* slice = state + s.offset;
        getStateOf(b, slice);
        // setState would first copy back the bits getState just read: for a rigid body only its re-derivation is
        // left, for a plain pair nothing.
        if (b.form == enDynamicBody::RIGID) static_cast<enRigidBody&>(b).updateStageDerived();
        else if (b.form == enDynamicBody::SPIN) static_cast<enSpinBody&>(b).enSpinBody::setState(slice);
    }
}

HOT_INLINE void enRigidBodySystem::addScaled(std::vector<float>& out, float h, const std::vector<float>& k) {
    // One flat pass over every slot: an idle body's slot is never scattered, so what it holds does not matter,
    // and four slots go at once, each as s + h · d on its own.
    float* o = out.data();
    const float* s = m_state.data();
    const float* d = k.data();
    const __m128 hh = _mm_set1_ps(h);
    for (int32_t e = 0; e < m_padded; e += 4)
        _mm_storeu_ps(o + e, _mm_add_ps(_mm_loadu_ps(s + e), _mm_mul_ps(hh, _mm_loadu_ps(d + e))));
}

void enRigidBodySystem::integrate(float time, float step, int32_t mode) {
    syncSlices();  // once: nothing below changes a body's state size
    if (mode == 0) restoreSlices();
    else if (mode == 1) saveSlices();
    m_time = time;
    m_step = step;
    const float t = time;
    const float half = 0.5f * step;

    // Each scheme's first evaluation runs for its callbacks: the derivatives of the engine's own forms (no more
    // than reads of the body) would go into k1, which the second overwrites in every slot before anything reads
    // it, as no callback makes a body idle or active.
    switch (m_scheme) {
        case EULER:
            evaluate(t, m_k1, false);
            gather();
            evaluate(t, m_k1);
            addScaled(m_scratch1, step, m_k1);
            scatter(m_scratch1);
            break;
        case MIDPOINT:
        case RUNGE_KUTTA_4:
        default: {
            evaluate(t, m_k1, false);
            gatherAndScatter();
            evaluate(t, m_k1);
            addScaled(m_scratch1, half, m_k1);
            scatter(m_scratch1, true);
            evaluate(t + half, m_k2);
            if (m_scheme == MIDPOINT) {
                addScaled(m_state, step, m_k2);
                scatter(m_state);
                break;
            }
            addScaled(m_scratch2, half, m_k2);
            scatter(m_scratch2, true);
            evaluate(t + half, m_k3);
            addScaled(m_scratch1, step, m_k3);
            scatter(m_scratch1, true);
            evaluate(t + step, m_k4);
            // Every slot, as in addScaled: gather refills an idle body's slot before anything reads it. Four
            // slots at once, each as s + (((k2 + k3) · 2 + k4 + k1) · step) · 1/6 on its own.
            float* s = m_state.data();
            const float *k1 = m_k1.data(), *k2 = m_k2.data(), *k3 = m_k3.data(), *k4 = m_k4.data();
            const __m128 two = _mm_set1_ps(2.0f), h = _mm_set1_ps(step), sixth = _mm_set1_ps(0.16666667f);
            for (int32_t e = 0; e < m_padded; e += 4) {
                const __m128 sum = _mm_add_ps(
                    _mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_loadu_ps(k2 + e), _mm_loadu_ps(k3 + e)), two), _mm_loadu_ps(k4 + e)),
                    _mm_loadu_ps(k1 + e));
                _mm_storeu_ps(s + e, _mm_add_ps(_mm_loadu_ps(s + e), _mm_mul_ps(_mm_mul_ps(sum, h), sixth)));
            }
            scatter(m_state);
            break;
        }
    }
    // Nothing in the step reads the clock; it only records where the step ended.
    m_time = time + step;
}
