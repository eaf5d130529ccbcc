// enCameraBehaviour: the shared rules of the engine cameras.
#include "engine/camera/enCameraBehaviour.h"

#include <cmath>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enView.h"

// Gives the cameras a common way to reach a view, read an entity's transform and write a look-at
// placement. The constructor interns the broker key that editorsOpen polls. Derived cameras report
// a bad index through checkViewIndex, while viewAt returns null for it, so they must test the
// pointer before placing anything.
enCameraBehaviour::enCameraBehaviour(const char* className)
    : enAI(className, -1, 1), m_editorsOpen("Editing/EditorsOpen") {}

bool enCameraBehaviour::editorsOpen() const { return enBroker::instance().getInt(m_editorsOpen) > 0; }

enView* enCameraBehaviour::viewAt(int32_t index) {
    // enViewSet::view masks the index with 3, so the range is checked here first.
    if (index < 0 || index > 3) return nullptr;
    return &enViewSet::instance().view(index);
}

bool enCameraBehaviour::checkViewIndex(enEgg* egg, int32_t index) const {
    if (index >= 0 && index <= 3) return true;
    std::printf("%s: %s has view index %d, outside 0..3; it places no view\n", className.text(),
                egg ? egg->name().text() : "(no entity)", index);
    return false;
}

void enCameraBehaviour::placeLookAt(enView& view, const enVector3& eye, const enVector3& target, const enVector3& up) {
    enMatrix44 m;
    enMatrix44::makeLookAt(eye, target, up, m);
    // makeLookAt answers the identity without the eye for a degenerate sight line (its own test, repeated
    // here); the view keeps its axes then.
    const enVector3 f = enVector3::normalizeOrZero(target - eye, enTinySquare);
    const enVector3 u = enVector3::normalizeOrZero(up, enTinySquare);
    const bool noSight = enWithinEpsilon(f.x) && enWithinEpsilon(f.y) && enWithinEpsilon(f.z);
    // Catches a target straight above or below as well: f (0, 1, 0) against the default up gives a
    // dot product of 1, so no sideways axis can be derived.
    if (noSight || enWithinEpsilon(std::fabs(enVector3::dot(f, u)) - 1.0f)) {
        view.transform.m[3][0] = eye.x;
        view.transform.m[3][1] = eye.y;
        view.transform.m[3][2] = eye.z;
        return;
    }
    // Turns row 2 away from the target, as viewDirection expects. Negating two rows together keeps
    // the handedness; one alone would mirror the view.
    for (int i = 0; i < 3; ++i) {
        m.m[0][i] = -m.m[0][i];
        m.m[2][i] = -m.m[2][i];
    }
    view.transform = m;
}

enVector3 enCameraBehaviour::viewDirection(const enView& view) { return -view.transform.row(2); }

enVector3 enCameraBehaviour::viewEye(const enView& view) { return view.transform.row(3); }

enVector3 enCameraBehaviour::unit(const enVector3& v) {
    const float l = v.length();
    // Written as a negated test so that a NaN length also ends in the zero vector.
    if (!(l > 0.0f)) return {0, 0, 0};
    return v * (1.0f / l);
}

enVector3 enCameraBehaviour::entityRow(enEgg* egg, int row) {
    if (!egg || !egg->part3d()) return {0, 0, 0};
    return egg->part3d()->transform.row(row);
}
