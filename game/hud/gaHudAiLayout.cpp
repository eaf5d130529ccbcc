// gaHudAiLayout: the wished and applied flags of the HUD layers and the group switching between them.
#include "game/hud/gaHudAiLayout.h"

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

// Collects wishes about which HUD layers are on and turns them into group visibility calls. The
// setters and the visibility queries use only the wished flags, so a query answers the new wish
// before it is applied. applyLayers compares the wishes with the applied copies and sets the
// groups that differ. A layer needs both its active and its visible flag to count as shown, and
// nothing is applied until the start delay has run out.
gaHudAiLayout::gaHudAiLayout() : enAI("gaHudAiLayout") {}

enAI* gaHudAiLayout::create() const { return new gaHudAiLayout(); }

enXmlNode* gaHudAiLayout::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList(e).writeInt("Hud No", hudNo);
    return e;
}

void gaHudAiLayout::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList(element).readInt("Hud No", hudNo);
}

void gaHudAiLayout::start(enEgg* egg) {
    if (egg) egg->flags &= uint8_t(~EN_EGG_FREEZABLE);
}

void gaHudAiLayout::update(enEgg* egg) {
    (void)egg;
    if (m_startDelay > 0) {
        // With a delay of 15, the first 15 updates only count and the 16th is the first to apply
        // anything.
        --m_startDelay;
        m_changed = false;
        return;
    }
    // Cleared before applying, so a flag raised by applyLayers lasts until the next update.
    m_changed = false;
    applyLayers();
}

void gaHudAiLayout::setCommonLayerActive(bool on) { m_commonActive = on; }
void gaHudAiLayout::setCommonLayerVisible(bool on) { m_commonVisible = on; }

void gaHudAiLayout::setPlayerLayersActive(bool on) { m_playerActive[0] = m_playerActive[1] = on; }
void gaHudAiLayout::setOverlayLayersActive(bool on) { m_overlayActive[0] = m_overlayActive[1] = on; }

void gaHudAiLayout::setPlayerLayerActive(int32_t p, bool on) {
    if (validPlayer(p)) m_playerActive[p] = on;
}
void gaHudAiLayout::setPlayerLayerVisible(int32_t p, bool on) {
    if (validPlayer(p)) m_playerVisible[p] = on;
}
void gaHudAiLayout::setOverlayLayerActive(int32_t p, bool on) {
    if (validPlayer(p)) m_overlayActive[p] = on;
}
void gaHudAiLayout::setOverlayLayerVisible(int32_t p, bool on) {
    if (validPlayer(p)) m_overlayVisible[p] = on;
}

bool gaHudAiLayout::isOverlayLayerVisible(int32_t p) const {
    return validPlayer(p) && m_overlayActive[p] && m_overlayVisible[p];
}
bool gaHudAiLayout::isPlayerLayerVisible(int32_t p) const {
    return validPlayer(p) && m_playerActive[p] && m_playerVisible[p];
}

void gaHudAiLayout::applyLayers() {
    // Checked here as well as in update, because applyLayers can also be called directly.
    if (m_startDelay > 0) return;
    enEggManager& eggs = enEggManager::instance();
    // One differing active flag is enough to have the active layers all set again below.
    bool activeChanged = m_commonActive != m_commonActiveApplied;
    for (int p = 0; p < 2; ++p)
        activeChanged = activeChanged || m_overlayActive[p] != m_overlayActiveApplied[p] ||
                        m_playerActive[p] != m_playerActiveApplied[p];
    if (activeChanged) {
        m_commonActiveApplied = m_commonActive;
        // Only an inactive common layer is hidden here; an active one gets its state from the
        // visibility step below.
        if (!m_commonActive) eggs.setGroupVisibility(kCommonGroup, 0, 0);
        // Inverted applied copies force the visibility steps below to set every group again.
        m_commonVisibleApplied = !m_commonVisible;
        for (int p = 0; p < 2; ++p) {
            m_overlayActiveApplied[p] = m_overlayActive[p];
            m_playerActiveApplied[p] = m_playerActive[p];
            // Both player groups are hidden first, 2D and 3D. An active layer is set again by the
            // step below, while an inactive one is skipped there and so stays hidden.
            eggs.setGroupVisibility(kPlayerGroup + p, 0, 0);
            m_overlayVisibleApplied[p] = !m_overlayVisible[p];
            m_playerVisibleApplied[p] = !m_playerVisible[p];
        }
    }
    // After the inversion above the two flags differ whichever way the wish points, so a layer
    // wished hidden is set explicitly too.
    if (m_commonActive && m_commonVisible != m_commonVisibleApplied) {
        eggs.setGroupVisibility(kCommonGroup, m_commonVisible, m_commonVisible);
        m_commonVisibleApplied = m_commonVisible;
        m_changed = true;
    }
    for (int p = 0; p < 2; ++p) {
        // A visibility wish for an inactive layer waits: activating the layer inverts the applied
        // copy, and the wish then goes through.
        if (m_overlayActive[p] && m_overlayVisible[p] != m_overlayVisibleApplied[p]) {
            eggs.setGroupVisibility(kOverlayGroup + p, m_overlayVisible[p], m_overlayVisible[p]);
            m_overlayVisibleApplied[p] = m_overlayVisible[p];
            m_changed = true;
        }
        // A player layer keeps its 3D parts shown: only the 2D parts follow the wish.
        if (m_playerActive[p] && m_playerVisible[p] != m_playerVisibleApplied[p]) {
            eggs.setGroupVisibility(kPlayerGroup + p, m_playerVisible[p], 1);
            m_playerVisibleApplied[p] = m_playerVisible[p];
            m_changed = true;
        }
    }
}
