// aiCameraAccelerator: the speed ring, the offset from the average and the eye moved along the travel.
#include "engine/camera/aiCameraAccelerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

// Shifts a view's eye along its entity's horizontal travel by how far the present speed departs
// from the average of the last 60 ticks. start clears that history; each update then reads the eye
// as the placing camera left it, moves it and records the new speed. The look direction is carried
// over unchanged, so only the eye's position moves.
enXmlNode* aiCameraAccelerator::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("MaxDist", maxDist);
    p.writeFloat("MinDist", minDist);
    p.writeFloat("Speed multi 0.0 - 1.0", speedMulti);
    p.writeFloat("DistMulti 0.0 - 1.0", distMulti);
    p.writeInt("CameraID", cameraId);
    return e;
}

void aiCameraAccelerator::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("MaxDist", maxDist);
    p.readFloat("MinDist", minDist);
    p.readFloat("Speed multi 0.0 - 1.0", speedMulti);
    p.readFloat("DistMulti 0.0 - 1.0", distMulti);
    p.readInt("CameraID", cameraId);
}

void aiCameraAccelerator::start(enEgg* egg) {
    checkViewIndex(egg, cameraId);
    std::fill(std::begin(speeds), std::end(speeds), 0.0f);
    next = 0;
    lastPosition = entityRow(egg, 3);
    offset = 0.0f;
}

void aiCameraAccelerator::update(enEgg* egg) {
    if (editorsOpen() || !egg || !egg->part3d()) return;
    enView* view = viewAt(cameraId);
    if (!view) return;
    const enVector3 P = entityRow(egg, 3);
    const enVector3 m{P.x - lastPosition.x, 0.0f, P.z - lastPosition.z};
    const float u = m.length();
    const enVector3 F = viewDirection(*view);
    // 0.001: below a millimetre a tick the travel has no direction; the view's own one stands in.
    const enVector3 D = u > 0.001f ? m * (1.0f / u) : enVector3{F.x, 0.0f, F.z};
    const float s = 30.0f * u;
    float sum = 0.0f;
    for (float v : speeds) sum += v;
    // The present speed enters the ring only further down, so it is compared with earlier ticks
    // alone. The ring starts at zero, so even steady travel counts as speeding up until 60 ticks
    // have filled it.
    const float average = sum / float(kRing);
    // At 0.5 units a tick s is 15; against an average of 10 the defaults give 4.5, which moves the
    // eye back by 0.675.
    float A = (s - average) * distMulti;
    if (std::fabs(A) < minDist) A = 0.0f;
    A = std::clamp(A, -maxDist, maxDist);
    offset = A;
    const enVector3 eye = viewEye(*view);
    const enVector3 E = eye - D * (A * speedMulti);
    lastPosition = {P.x, 0.0f, P.z};
    speeds[next] = s;
    next = (next + 1) % kRing;
    if (E.x != eye.x || E.y != eye.y || E.z != eye.z) placeLookAt(*view, E, E + F);
}
