// The drop-down chooser: closed it shows the chosen entry and navigates like a button; open it is a
// scrolling list with a selection arrow, where select keeps and back restores the entry.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

class en2d;

class gaFrontendPopupAI : public enAI {
public:
    gaFrontendPopupAI() : enAI("gaFrontendPopupAI") {}
    /// Kills the entities it made that are still alive.
    ~gaFrontendPopupAI() override;

    enAI* create() const override { return new gaFrontendPopupAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    void stepBack(bool mayRefuseAloud);
    void stepForward(bool mayRefuseAloud);
    void refreshText();

    enEgg* menu() const { return m_menu.get(); }
    enEgg* upArrow() const { return m_up.get(); }
    enEgg* downArrow() const { return m_down.get(); }
    enEgg* selectionArrow() const { return m_selection.get(); }

    int32_t buttonId = 0;
    int32_t upPath = 0, downPath = 0;
    int32_t first = 0;
    int32_t height = 0;
    int32_t fontId = 0;
    int32_t menuPriority = -1;
    int32_t savedValue = -1;
    int32_t flashCount = 0;
    bool open = false;
    bool showSelected = true;
    gaNavigationPaths paths;
    enName listKey, valueKey, textKey, openKey, tiles, flashKey, buttonEgg;
    const enStringList* lastList = nullptr;
    enResourceRef font;
    float arrowX = 0, upArrowY = 0, downArrowY = 0;
    bool firstUpdate = true;

private:
    void makeEntities(enEgg* owner);
    void setOpen(bool on);
    void handle(int32_t code);
    void drawOpen();
    void drawClosed();
    void setMenuPriority(int32_t p);
    void buttonState(int32_t state);
    enStringList* list() const;
    int32_t value() const;

    enEggHandle m_owner, m_menu, m_up, m_down, m_selection;
};
