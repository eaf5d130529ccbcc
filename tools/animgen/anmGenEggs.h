// The generators' scene entities: a descriptor in a list with its behaviours' property blocks, and the
// front end's entity drawn at a screen place from an image bank.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "tools/modelgen/mdlGenSpelling.h"

struct anmEgg {
    enEggDescriptor* d;
    /// Names the behaviour of the slot and answers its empty property block for writing.
    enPropertyList behaviour(int slot, const char* className) {
        d->behaviours[slot].className = enName(className);
        d->behaviours[slot].properties = std::make_unique<enXmlNode>(enName(className));
        return enPropertyList(d->behaviours[slot].properties.get());
    }
};

/// A front-end entity with a 2D overlay part at (x, y) showing `index` of `bank`, or no bank.
inline anmEgg anmAdd2d(enEggDescriptorList& list, const char* name, int32_t tickPriority, float x, float y,
                       const char* bank = nullptr, int32_t index = 0) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(tickPriority);
    d->use2d = 1;
    d->flags3d = 0;
    d->flags2d = EN_EGGD_DRAW2D | EN_EGGD_GLOBAL2D | EN_EGGD_VISIBLE | EN_EGGD_INTERPOLATED;
    if (bank) d->model2d = enResourceRef::fromPath(bank);
    d->imageBankIndex = index;
    d->transform2d.m[3][0] = x, d->transform2d.m[3][1] = y;
    return {d};
}
