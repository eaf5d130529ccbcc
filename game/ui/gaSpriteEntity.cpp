// makeSpriteEntity and setSpritePosition.
#include "game/ui/gaSpriteEntity.h"

#include <new>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"

// Builds an overlay sprite from a 2D part and the entity that carries it; moving it later writes
// the part's translation directly. The part is allocated first, so a failed entity allocation has
// just the part to free.
enEgg* makeSpriteEntity(const char* path) {
    en2d* part = new (std::nothrow) en2d();
    if (!part) return nullptr;
    enEgg* egg = new (std::nothrow) enEgg();
    if (!egg) {
        delete part;
        return nullptr;
    }
    egg->group = 0;
    egg->set2d(part);
    egg->setName(enName(path ? path : ""));
    egg->setDrawPriority(0);
    part->flags2d = uint8_t(part->flags2d & ~EN2D_ZBUFFERED);
    part->setModel(enResourceRef::fromPath(path));
    part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE | EN2D_ADDITIVE);
    part->setColour(1, 1, 1, 1);
    part->drawMode = 2;
    part->justify = 2;
    part->transform.m[3][0] = part->transform.m[3][1] = part->transform.m[3][2] = 0;
    part->appendIndex(0);
    return egg;
}

void setSpritePosition(enEgg* egg, float x, float y) {
    if (!egg || !egg->part2d()) return;
    // Only x and y are written, so the z of 0 set at creation stays.
    egg->part2d()->transform.m[3][0] = x;
    egg->part2d()->transform.m[3][1] = y;
}
