// gaCameraBehaviour: the car lookup the following cameras share.
#include "game/camera/gaCameraBehaviour.h"

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"

const enMatrix44* gaCameraBehaviour::carTransform(enName car) {
    enEgg* egg = enEggManager::instance().findByName(car);
    if (!egg || !egg->part3d()) return nullptr;
    return &egg->part3d()->transform;
}
