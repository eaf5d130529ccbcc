// aiCameraSmoother: the quadratic ease in and out between the start placement and the driven one.
#include "engine/camera/aiCameraSmoother.h"

#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

// Blends a view from the eye and direction captured by start to those its driving camera gives it,
// then switches itself off. The driving camera must place the view before each update, because
// update reads that placement as the moving goal and overwrites it with the blend.
enXmlNode* aiCameraSmoother::writeProperties() const { return new enXmlNode(className); }

void aiCameraSmoother::start(enEgg* egg) {
    (void)egg;
    if (enView* v = viewAt(viewIndex)) {
        startDirection = viewDirection(*v);
        startEye = viewEye(*v);
    }
    active = 1;
    counter.restart();
}

float aiCameraSmoother::factor(float t, float T, float* weight) {
    // 2^-23: the direction weight sits one step of float precision off the eye's factor.
    constexpr float kNudge = 1.0f / 8388608.0f;
    const int32_t half = int32_t(T * 0.5f);
    float d;
    if (t < float(half)) {
        // The two parabolas meet at one half: with T 60, tick 15 gives 0.125, tick 30 gives 0.5
        // and tick 45 gives 0.875.
        d = 2.0f * t * t / (T * T);
        if (weight) *weight = d - kNudge;
    } else {
        const float r = T - t;
        d = 1.0f - 2.0f * r * r / (T * T);
        if (weight) *weight = d + kNudge;
    }
    return d;
}

void aiCameraSmoother::update(enEgg* egg) {
    (void)egg;
    if (editorsOpen() || !active) return;
    const float t = float(counter.ticks);
    // Once the time is up the view is left as driven; a duration of zero ends the transition on
    // the first update.
    if (!(t < duration)) {
        counter.restart();
        active = 0;
        return;
    }
    enView* v = viewAt(viewIndex);
    if (!v) return;
    const enVector3 P = viewEye(*v), F = viewDirection(*v);
    float e = 0.0f;
    const float d = factor(t, duration, &e);
    const enVector3 E = startEye + (P - startEye) * d;
    const enVector3 V = unit(startDirection * (1.0f - e) + F * e);
    placeLookAt(*v, E, E + V);
}
