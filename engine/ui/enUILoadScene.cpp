// enUILoadScene: on select, the group kills, the scene requests and the hand-over of the highlight.
#include "engine/ui/enUILoadScene.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"

namespace {
// Indexed by slot and used by both reading and writing, so the saved names and the loaded ones
// cannot drift apart.
const char* const kSceneProps[4] = {"Scene0", "Scene1", "Scene2", "Scene3"};

enName readScene(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
// An empty slot, or a name without text, is written as "", which readScene turns back into an
// empty slot.
const char* nameText(enName k) { return k.id && k.text() ? k.text() : ""; }
}  // namespace

enXmlNode* enUILoadScene::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeInt("UiNext", uiNext);
    for (int i = 0; i < 4; ++i) p.writeText(kSceneProps[i], nameText(scenes[i]));
    p.writeInt("KillAllExcept", killAllExcept);
    p.writeInt("KillGroup", killGroup);
    return e;
}

void enUILoadScene::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    p.readInt("UiNext", uiNext);
    // All four slots are overwritten, so a scene left out of the element clears whatever the slot
    // held before.
    for (int i = 0; i < 4; ++i) scenes[i] = readScene(p, kSceneProps[i]);
    p.readInt("KillAllExcept", killAllExcept);
    p.readInt("KillGroup", killGroup);
}

void enUILoadScene::update(enEgg*) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    enUIState& ui = enUIState::instance();
    // A uiNo of 0 never reacts, even if the active number is 0 as well.
    if (uiNo == 0 || ui.active() != uiNo || ui.control() != EN_UI_SELECT) return;
    // The select is used up before the highlight moves on. Left standing, it could also trigger
    // the widget that uiNext makes active, or this one again on the next update.
    ui.setControl(EN_UI_NONE);
    enEggManager& eggs = enEggManager::instance();
    // Both kills may run, and 0 switches either off. They are issued before any scene is
    // requested.
    if (killAllExcept != 0) eggs.killGroupsExcept(killAllExcept);
    if (killGroup != 0) eggs.killGroup(killGroup);
    // The scene manager resolves each name through the path manager, which drops unsafe name parts.
    for (int i = 0; i < 4; ++i)
        if (scenes[i].id) enSceneManager::instance().loadScene(scenes[i], i == 0, true, 1);
    // With uiNext 0 the highlight stays on this widget, so another select loads the scenes again.
    if (uiNext != 0) ui.setActive(uiNext);
}
