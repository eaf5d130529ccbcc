// The entity manager: owns the entities, runs the world update, and holds the frozen flag that pauses the game.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enDrawOrderManager.h"
#include "engine/core/enEggList.h"
#include "engine/core/enEggNameIndex.h"
#include "engine/core/enName.h"

class enEgg;
class enEntitySegmentTester;
struct enVector3;

class enEggManager {
public:
    static enEggManager& instance() {
        static enEggManager* manager = new enEggManager();
        return *manager;
    }

    /// The game is paused; changes only at the end of a world update (from frozenRequest) and at clear.
    bool frozen() const { return m_frozen != 0; }
    /// Sets the pause at once, for tools and tests outside a world update.
    void setFrozen(bool frozen) { m_frozen = frozenRequest = frozen ? 1 : 0; }
    /// The pause asked for during this world update; behaviours write this, never the frozen flag.
    uint8_t frozenRequest = 0;

    /// The first entity inserted under the name (dead or alive), or null.
    enEgg* findByName(enName name) const { return m_nameIndex.find(name); }
    /// Every entity registered under the name id, in insertion order (the list may be empty); null for an
    /// id of 0 or below and for an id the index has no slot for.
    const std::vector<enEgg*>* entitiesByName(enName id) const { return m_nameIndex.bucket(id); }
    /// Raised by every change of the name index (an entity made, renamed or destroyed, clear): while it reads
    /// the same, every findByName answers as it did.
    uint64_t nameChanges() const { return m_nameIndex.changes(); }
    void killGroup(int32_t group);
    void killGroupsExcept(int32_t group);
    void setGroupVisibility(int32_t group, int32_t visible2d, int32_t visible3d);
    /// Destroys every entity; does nothing while the world update runs.
    void clear();
    /// Offers the collision tester every entity whose mask shares a bit; answers the tester.
    enEntitySegmentTester* querySegment(const enVector3& start, const enVector3& end, uint32_t mask);
    void releaseRenderObjects();
    void resetRenderObjects();
    /// The world update: deletions, arrivals, parts pass, behaviours pass, draw order, group release.
    void update();
    bool updating() const { return m_updating != 0; }

    enEggNameIndex& nameIndex() { return m_nameIndex; }
    enDrawOrderManager& drawOrder() { return m_drawOrder; }
    const enEggList& tickList(int32_t priority) const { return m_tickLists[priority]; }
    const enEggList& newList() const { return m_newList; }
    const enEggList& killList() const { return m_killList; }
    /// Entities on the tick, new and kill lists, each counted once.
    size_t count() const;

private:
    friend class enEgg;
    enEggManager();
    void addNew(enEgg* egg) { m_newList.pushBack(egg); }
    void addKilled(enEgg* egg) { m_killList.pushBack(egg); }
    template <typename F> void forEachOnTickLists(F&& f);

    uint8_t m_frozen = 0;
    enEggList m_killList{0};
    enEggList m_newList{enEggList::kTickLink};
    enEggNameIndex m_nameIndex;
    enDrawOrderManager m_drawOrder;
    enEggList m_tickLists[7] = {enEggList(4), enEggList(4), enEggList(4), enEggList(4),
                                enEggList(4), enEggList(4), enEggList(4)};
    uint8_t m_updating = 0;
};
