// The first behaviour of class T an entity carries: in one of its four slots, or in a slot's behaviour list.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/enEgg.h"
#include "engine/ui/aiArray.h"

namespace sfTest {

template <class T>
T* behaviourOf(enEgg* e) {
    if (!e) return nullptr;
    for (int32_t i = 0; i < 4; ++i) {
        if (auto* b = dynamic_cast<T*>(e->behaviour(i))) return b;
        if (auto* list = dynamic_cast<aiArray*>(e->behaviour(i)))
            for (size_t k = 0; k < list->size(); ++k)
                if (auto* b = dynamic_cast<T*>(list->at(k))) return b;
    }
    return nullptr;
}

}  // namespace sfTest
