// AISimulateeTransform: reads the broker every tick; it has no properties.
#include "engine/core/AISimulateeTransform.h"

#include <cstring>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enString.h"

namespace {
// Builds the broker keys that link an entity to its physics body by name. start interns them once
// and update polls them each tick, so an entity renamed later keeps using the old keys until start
// runs again.
enName physicsKey(const enEgg* egg, const char* suffix) {
    enString key("Physics/");
    const char* name = egg ? egg->name().text() : nullptr;
    key.append(name ? name : "");
    key.append(suffix);
    return enName::fromString(key);
}
}  // namespace

enName AISimulateeTransform::makePhysicsTransformKey(const enEgg* egg) { return physicsKey(egg, "/Transform"); }

void AISimulateeTransform::start(enEgg* egg) {
    transformKey = makePhysicsTransformKey(egg);
    delayKey = physicsKey(egg, "/DelayInterpolation");
    enBroker& broker = enBroker::instance();
    // Keeps a transform that was published before this behaviour started.
    if (!broker.exists(transformKey)) {
        const enMatrix44 identity = enMatrix44::identity();
        broker.setMatrix(transformKey, &identity.m[0][0]);
    }
}

void AISimulateeTransform::update(enEgg* egg) {
    if (!egg || !egg->part3d()) return;
    enBroker& broker = enBroker::instance();
    en3d* part = egg->part3d();
    if (const float* m = broker.getMatrix(transformKey)) std::memcpy(&part->transform.m[0][0], m, sizeof(float) * 16);
    const int32_t delay = broker.getInt(delayKey);
    // A delay of 2 switches interpolation off for two updates, 2 to 1 and 1 to 0; the third
    // switches it on again.
    if (delay > 0) {
        broker.setInt(delayKey, delay - 1);
        part->flags3d &= uint8_t(~EN3D_INTERPOLATED);
    } else {
        part->flags3d |= EN3D_INTERPOLATED;
    }
}
