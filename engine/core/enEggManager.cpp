// enEggManager: the world update; nearly all game logic runs here as behaviour updates.
#include "engine/core/enEggManager.h"

#include <algorithm>

#include "engine/core/enAI.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceGroupStack.h"

// Runs the world update over entities that move from the new list to one of seven tick lists,
// joining the kill list as well once killed. update() first deletes killed entities whose delay
// has run out, then files the arrivals, updates parts, then behaviours, and settles the draw
// order. Entities made during the passes wait on the new list until the next update. The group,
// render and query calls walk the same tick lists.
enEggManager::enEggManager() = default;

// Runs from priority 6 down to 0. The next entity is read after f returns, so f must not delete e
// or take it off its tick list; killing is possible because the kill list threads link 0, not the
// tick link.
template <typename F> void enEggManager::forEachOnTickLists(F&& f) {
    for (int p = 6; p >= 0; --p)
        for (enEgg* e = m_tickLists[p].front(); e; e = m_tickLists[p].next(e)) f(e);
}

void enEggManager::killGroup(int32_t group) {
    forEachOnTickLists([group](enEgg* e) {
        if (!e->isDead() && e->group == group) e->kill();
    });
}

void enEggManager::killGroupsExcept(int32_t group) {
    forEachOnTickLists([group](enEgg* e) {
        if (!e->isDead() && e->group != group) e->kill();
    });
}

void enEggManager::setGroupVisibility(int32_t group, int32_t visible2d, int32_t visible3d) {
    forEachOnTickLists([&](enEgg* e) {
        if (e->isDead() || e->group != group) return;
        if (en2d* p = e->part2d()) p->flags2d = uint8_t((p->flags2d & ~EN2D_VISIBLE) | (visible2d & 1));
        e->set3dPartFlag((visible3d & 1) != 0);
    });
}

void enEggManager::clear() {
    if (m_updating) return;
    m_nameIndex.clear();
    m_frozen = 0;
    // Destructors of behaviours may make or kill entities: go on until every list is empty.
    auto drain = [](enEggList& list) {
        bool any = false;
        // Ends only if deleting an entity also takes it off this list.
        while (enEgg* e = list.back()) {
            delete e;
            any = true;
        }
        return any;
    };
    bool again = true;
    while (again) {
        again = drain(m_killList);
        // With |= every list is drained on each round; a short-circuiting || would skip the rest
        // once one had held something.
        again |= drain(m_newList);
        for (enEggList& list : m_tickLists) again |= drain(list);
    }
}

enEntitySegmentTester* enEggManager::querySegment(const enVector3& start, const enVector3& end, uint32_t mask) {
    enEntitySegmentTester* tester = enCollisionQuery::instance().segmentTester;
    tester->begin();
    forEachOnTickLists([&](enEgg* e) {
        if (e->collisionMask & mask) tester->testSegment(start, end, e);
    });
    return tester;
}

void enEggManager::releaseRenderObjects() {
    forEachOnTickLists([](enEgg* e) { e->releaseRenderObjects(); });
    // Also reaches entities killed while still on the new list. One killed on a tick list is met
    // by both loops, so the call must bear repeating.
    for (enEgg* e = m_killList.front(); e; e = m_killList.next(e)) e->releaseRenderObjects();
}

void enEggManager::resetRenderObjects() {
    forEachOnTickLists([](enEgg* e) { e->resetRenderObjects(); });
    for (enEgg* e = m_killList.front(); e; e = m_killList.next(e)) e->resetRenderObjects();
}

void enEggManager::update() {
    // Starting from the current state keeps the pause unchanged when no behaviour writes a
    // request.
    frozenRequest = m_frozen;
    const bool frozenAtStart = m_frozen != 0;

    for (enEgg* e = m_killList.front(); e;) {
        enEgg* next = m_killList.next(e);
        // A delay of 2 is counted down in two updates and the entity is deleted in the third.
        if (e->deleteDelay != 0) --e->deleteDelay;
        else delete e;
        e = next;
    }

    while (enEgg* e = m_newList.front()) {
        // Priorities outside 0 to 6 would index past the lists; such entities tick with the nearest one.
        int p = std::clamp<int>(e->tickPriority, 0, 6);
        // Both lists use the tick link, so this also takes the entity off the new list and lets
        // the loop end.
        m_tickLists[p].pushBack(e);
        if (!e->isDead()) m_drawOrder.enter(e);  // a dead one's first draw link holds its kill-list place
    }

    m_updating = 1;
    forEachOnTickLists([](enEgg* e) {
        if (e->isDead()) return;
        if (enEggObject* x = e->extension()) x->update(e);
        if (enEggObject* m = e->part3d()->modelInstance()) m->update(e);
        if (en2d* p = e->part2d())
            if (enEggObject* d = p->drawObject()) d->update(e);
    });
    forEachOnTickLists([frozenAtStart](enEgg* e) {
        if (e->isDead()) return;
        // Uses the state from the start: a pause requested in this update still lets every
        // behaviour run, and freezable entities stop from the next one. The parts pass above
        // ignores the pause.
        bool paused = e->isFreezable() && frozenAtStart;
        if (paused) return;
        for (int slot = 0; slot < 4; ++slot)
            if (enAI* b = e->behaviour(slot)) b->update(e);
    });
    m_frozen = frozenRequest;
    m_updating = 0;

    m_drawOrder.order();
    enResourceGroupStack::instance().releasePending();
}

size_t enEggManager::count() const {
    size_t n = m_newList.size();
    for (const enEggList& list : m_tickLists) n += list.size();
    // Killed entities are on a tick list or the new list as well.
    return n;
}
