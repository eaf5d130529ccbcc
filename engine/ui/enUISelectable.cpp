// enUISelectable: swallows the navigation code while highlighted; select and back move the highlight.
#include "engine/ui/enUISelectable.h"

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"

// Acts only while the shared UI state names its number as active and the editors are closed. It
// then takes the code and may pass the highlight to another number, where 0 means no target.
enXmlNode* enUISelectable::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeInt("UiSelect", uiSelect);
    p.writeInt("UiUnselect", uiUnselect);
    return e;
}

void enUISelectable::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    p.readInt("UiSelect", uiSelect);
    p.readInt("UiUnselect", uiUnselect);
}

void enUISelectable::update(enEgg*) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    enUIState& ui = enUIState::instance();
    if (ui.active() != uiNo) return;
    const int32_t code = ui.control();
    // Cleared for every code, used or not, and before the highlight moves, so a widget updated
    // later in the same tick does not act on it again.
    ui.setControl(EN_UI_NONE);
    if (code == EN_UI_SELECT && uiSelect != 0) ui.setActive(uiSelect);
    else if (code == EN_UI_BACK && uiUnselect != 0) ui.setActive(uiUnselect);
}
