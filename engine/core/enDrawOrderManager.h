// The per-view draw order: by draw priority, greater first, then by distance from the view, farther first.
#pragma once
#include <cstdint>

#include "engine/core/enEggList.h"
#include "engine/data/enSceneListener.h"

class enEgg;

class enDrawOrderManager {
public:
    enDrawOrderManager();
    /// The next ordering pass rebuilds every active view's list by a full sort.
    void markDirty() { m_dirty = 1; }
    bool dirty() const { return m_dirty != 0; }
    /// Joins all four views, behind the last entity of greater or equal priority.
    void enter(enEgg* egg);
    /// A full sort when dirty, else one bubble pass, over the active views only.
    void order();
    /// Hands every live entity not hidden in this view to the draw interface.
    void drawView(int32_t view, bool firstView);
    const enEggList& list(int32_t view) const { return *m_views[view]; }

private:
    void fullSort(int32_t view);
    void bubblePass(int32_t view);

    // Listed with the scene loads: a fresh scene is ordered from scratch.
    struct LoadListener : enSceneListener {
        explicit LoadListener(enDrawOrderManager& owner) : owner(owner) {}
        void sceneLoaded() override { owner.markDirty(); }
        enDrawOrderManager& owner;
    };

    enEggList* m_views[4];
    enEggList m_view0{0}, m_view1{1}, m_view2{2}, m_view3{3};
    LoadListener m_listener{*this};
    uint8_t m_dirty = 0;
};
