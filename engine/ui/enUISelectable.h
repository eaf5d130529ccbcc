// The selectable: a widget that, while highlighted, swallows the navigation code and passes the
// highlight on select or back.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class enUISelectable : public enAI {
public:
    enUISelectable() : enAI("enUISelectable") {}

    enAI* create() const override { return new enUISelectable(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    int32_t uiNo = 0;
    int32_t uiSelect = 0;
    int32_t uiUnselect = 0;
};
