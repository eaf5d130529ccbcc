// The HUD's layer switcher on "HudManager": the one place through which the cameras, the pause menu and
// the HUD behaviours switch the HUD's entity groups on and off and ask whether they are shown.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaHudAiLayout : public enAI {
public:
    // The HUD layers are entity groups.
    static constexpr int32_t kCommonGroup = 10;
    static constexpr int32_t kPlayerGroup = 12;   // + player
    static constexpr int32_t kOverlayGroup = 14;  // + player
    static constexpr int32_t kStartDelay = 15;

    gaHudAiLayout();
    enAI* create() const override;
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Clears the entity's freezable flag: the layers keep switching while the game is paused.
    void start(enEgg* egg) override;
    /// Counts the start delay down; afterwards clears the changed flag and applies the wishes.
    void update(enEgg* egg) override;

    // The setters only record the wish; the next update (or applyLayers) applies it. Players are 0 and
    // 1: another player changes nothing and its questions answer false.
    virtual void setCommonLayerActive(bool on);
    virtual void setCommonLayerVisible(bool on);
    virtual void setPlayerLayersActive(bool on);
    virtual void setOverlayLayersActive(bool on);
    virtual void setPlayerLayerActive(int32_t player, bool on);
    virtual void setPlayerLayerVisible(int32_t player, bool on);
    virtual void setOverlayLayerActive(int32_t player, bool on);
    virtual void setOverlayLayerVisible(int32_t player, bool on);
    /// Applies the recorded wishes to the groups now, setting the changed flag for each group shown or
    /// hidden; does nothing while the start delay runs.
    virtual void applyLayers();

    /// A layer's visibility was set in the last update.
    bool wasChanged() const { return m_changed; }
    bool isCommonLayerVisible() const { return m_commonActive && m_commonVisible; }
    bool isOverlayLayerVisible(int32_t player) const;
    bool isPlayerLayerVisible(int32_t player) const;
    int32_t startDelay() const { return m_startDelay; }

    int32_t hudNo = 0;

private:
    static bool validPlayer(int32_t p) { return p == 0 || p == 1; }

    int32_t m_startDelay = kStartDelay;
    bool m_changed = true;
    bool m_commonActive = false, m_commonActiveApplied = false;
    bool m_overlayActive[2] = {false, false}, m_overlayActiveApplied[2] = {false, false};
    bool m_playerActive[2] = {true, true}, m_playerActiveApplied[2] = {true, true};
    bool m_commonVisible = false, m_commonVisibleApplied = false;
    bool m_overlayVisible[2] = {false, false}, m_overlayVisibleApplied[2] = {false, false};
    bool m_playerVisible[2] = {true, true}, m_playerVisibleApplied[2] = {true, true};
};
