// aiFixedCamera: the six presets and the placement in the entity's frame with the entity's up.
#include "engine/camera/aiFixedCamera.h"

#include <cmath>

#include "engine/camera/enCameraModelBox.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

// Mounts a view on an entity by offsets along its own axes. start may replace the saved offsets
// with a preset worked out from the model's box, and then calls update so that the view is placed
// straight away. update keeps no state between ticks and rebuilds eye, direction and up from the
// entity's transform.
enXmlNode* aiFixedCamera::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Camera Type", cameraType);
    p.writeFloat("Dist", dist);
    p.writeFloat("Up", up);
    p.writeFloat("Right", right);
    p.writeBool("InvertLook", invertLook);
    p.writeBool("Flatten Dir", flattenDir);
    p.writeInt("CameraID", cameraId);
    return e;
}

void aiFixedCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Camera Type", cameraType);
    p.readFloat("Dist", dist);
    p.readFloat("Up", up);
    p.readFloat("Right", right);
    p.readBool("InvertLook", invertLook);
    p.readBool("Flatten Dir", flattenDir);
    p.readInt("CameraID", cameraId);
}

void aiFixedCamera::start(enEgg* egg) {
    checkViewIndex(egg, cameraId);
    enCameraModelBox b;
    if (!enCameraModelBoxSource::find(egg, b)) b = enCameraModelBox{};
    const float h = std::fabs(b.maximum.z - b.minimum.z) * 0.5f;
    const float H = std::fabs(b.maximum.y - b.minimum.y);
    struct Preset {
        float dist, up, right;
        bool invert;
    };
    // For a box with z from -2 to 2 and y from 0 to 1.5, h is 2 and H is 1.5. Type 0 then gives
    // dist 1.88 and up 1.425; type 2 gives dist -1.9 and up 0.75.
    const Preset presets[6] = {
        {h - 0.12f, b.maximum.y - 0.05f * H, 0.0f, false},  // front top
        {h - 0.12f, 0.25f * H, 0.0f, false},                // front, low
        {-(h - 0.1f), 0.5f * H, 0.0f, true},                // rear, looking back
        {-0.6f, 0.5f, b.minimum.x - 0.9f, false},           // beside the left
        {-0.6f, 0.5f, b.maximum.x + 0.9f, false},           // beside the right
        {-0.3f, b.maximum.y + 0.2f, 0.0f, false},           // above the roof
    };
    // A type outside 0 to 5 keeps the offsets and flags as they were loaded or set. A preset
    // overwrites them, so writeProperties then saves the preset's values.
    if (cameraType >= 0 && cameraType <= 5) {
        const Preset& p = presets[cameraType];
        dist = p.dist;
        up = p.up;
        right = p.right;
        invertLook = p.invert;
        flattenDir = false;
    }
    update(egg);
}

void aiFixedCamera::update(enEgg* egg) {
    if (editorsOpen() || !egg || !egg->part3d()) return;
    enView* view = viewAt(cameraId);
    if (!view) return;
    const enVector3 P = entityRow(egg, 3), R = entityRow(egg, 0), U = entityRow(egg, 1);
    enVector3 F = entityRow(egg, 2);
    // The flattened axis is not brought back to unit length, so dist covers less ground as the
    // entity pitches: at 60 degrees, half.
    if (flattenDir) F.y = 0.0f;
    const enVector3 E = P + F * dist + U * up + R * right;
    const enVector3 L = invertLook ? -F : F;
    placeLookAt(*view, E, E + L, U);
}
