// enDrawOrderManager: kept in order incrementally; a full sort only after a load or a priority change.
#include "engine/core/enDrawOrderManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"

namespace {
// Compares positions held in row 3 of the matrices. The square root is left out because squares of
// distances sort the same way.
float squaredDistance(const enMatrix44& from, const enMatrix44& to) {
    float dx = to.m[3][0] - from.m[3][0], dy = to.m[3][1] - from.m[3][1], dz = to.m[3][2] - from.m[3][2];
    float d = dx * dx + dy * dy + dz * dz;
    return d == d ? d : -1.0f;  // a NaN position sorts as nearest instead of breaking the order
}
// The count indexes m_views, which has four entries, so it is held to 0 to 4.
int32_t activeViews() { return std::clamp(enViewSet::instance().activeViews, 0, 4); }
}  // namespace

// The lists are declared after m_views and not yet constructed here, so only their addresses may
// be taken.
enDrawOrderManager::enDrawOrderManager() : m_views{&m_view0, &m_view1, &m_view2, &m_view3} {}

// Walks from the back and ignores distance, which later passes settle. With priorities 5, 3, 3, 1
// a new 3 goes between the last 3 and the 1. The place is null when no entity has an equal or
// greater priority.
void enDrawOrderManager::enter(enEgg* egg) {
    for (enEggList* list : m_views) {
        enEgg* at = list->back();
        while (at && at->drawPriority < egg->drawPriority) at = list->prev(at);
        list->insertAfter(at, egg);
    }
}

void enDrawOrderManager::order() {
    int32_t n = activeViews();
    for (int32_t v = 0; v < n; ++v) {
        if (m_dirty) fullSort(v);
        else bubblePass(v);
    }
    // Cleared only after the loop, since each active view must see the flag to get its full sort.
    m_dirty = 0;
}

void enDrawOrderManager::fullSort(int32_t view) {
    const enMatrix44& eye = enViewSet::instance().view(view).transform;
    enEggList& list = *m_views[view];
    struct Key {
        int8_t priority;
        float distance;
        enEgg* egg;
    };
    // Distances are worked out once per entity, not once per comparison, and the walk is over
    // before relinking changes the list. Entities with equal keys may come out in either order.
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (enEgg* e = list.front(); e; e = list.next(e))
        keys.push_back({e->drawPriority, squaredDistance(eye, e->part3d()->transform), e});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.distance > b.distance;
    });
    for (const Key& k : keys) list.pushBack(k.egg);  // each push unlinks first, so this relinks in order
}

// One linear pass that relies on order changing little between calls. With equal priorities and
// squared distances 5, 9, 7, 10 it gives 9, 7, 10, 5: the nearest is carried to the end, while a
// farther one gains a single place per pass. Two more passes reach 10, 9, 7, 5.
void enDrawOrderManager::bubblePass(int32_t view) {
    const enMatrix44& eye = enViewSet::instance().view(view).transform;
    enEggList& list = *m_views[view];
    enEgg* current = list.front();
    if (!current) return;
    float d = squaredDistance(eye, current->part3d()->transform);
    // The next entity is read from current again because a swap has just moved current behind n.
    for (enEgg* n = list.next(current); n; n = list.next(current)) {
        const enMatrix44& at = n->part2d() ? n->part2d()->transform : n->part3d()->transform;
        float e = squaredDistance(eye, at);
        if (n->drawPriority > current->drawPriority || (n->drawPriority == current->drawPriority && e > d)) {
            list.insertAfter(n, current);  // swap: the current entity keeps its distance and moves on
        } else {
            current = n;
            d = e;
        }
    }
}

void enDrawOrderManager::drawView(int32_t view, bool firstView) {
    if (view < 0 || view > 3) return;
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    const enEggList& list = *m_views[view];
    // An entity can be dead and still linked, so it is filtered here. A hidden view of -1 matches
    // no view.
    for (enEgg* e = list.front(); e; e = list.next(e))
        if (!e->isDead() && e->getHiddenView() != view) draw->drawEntity(e, firstView);
}
