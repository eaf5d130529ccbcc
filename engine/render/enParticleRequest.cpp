// enParticleRequestList: found on and attached to an entity.
#include "engine/render/enParticleRequest.h"

#include "engine/core/enEgg.h"

// Keeps an entity's requests in its one attachment slot: ensure() fills the slot when it is empty,
// then leaves the type check to of().
enParticleRequestList* enParticleRequestList::of(const enEgg* egg) {
    return egg ? dynamic_cast<enParticleRequestList*>(egg->attachment()) : nullptr;
}

enParticleRequestList* enParticleRequestList::ensure(enEgg* egg) {
    if (!egg) return nullptr;
    if (!egg->attachment()) egg->setAttachment(new enParticleRequestList());
    return of(egg);
}
