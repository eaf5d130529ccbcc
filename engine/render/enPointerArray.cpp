// enPointerArray: the unordered removal.
#include "engine/render/enPointerArray.h"

// Searches from the front and shifts nothing: [a, b, c] without a becomes [c, b]. Of several equal
// pointers one goes per call.
bool enPointerArray::removeUnordered(void* item) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] != item) continue;
        m_items[i] = m_items.back();
        m_items.pop_back();
        return true;
    }
    return false;
}
