// The list browser: a scrolling window over a string list in the broker, the selected row lit, moved
// with up and down while the widget is the highlighted one.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enName.h"

class enUIBrowser : public enAI {
public:
    enUIBrowser() : enAI("enUIBrowser") {}

    enAI* create() const override { return new enUIBrowser(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    int32_t uiNo = 0;
    int32_t uiSelect = 0;
    int32_t uiUnselect = 0;
    int32_t fontNo = 0;
    int32_t height = 5;
    float scale = 1.0f;
    enName indexKey;
    enName listKey;
    int32_t heightSpacing = 0;
    bool topDown = false;
    int32_t hJustify = 0;
    bool highlight = true;
    bool dropShadow = false;
    float dropShadowOffset[2] = {2, -2};

    /// The entry shown in the window's top row.
    int32_t firstRow() const { return m_first; }

private:
    void input();
    void draw(enEgg* egg);

    int32_t m_first = 0;
    // The list last drawn, by address and by the key's change counter: a list set in its place may
    // reuse the freed address, so the counter tells the two apart.
    const enStringList* m_lastList = nullptr;
    int32_t m_lastCounter = -1;
};
