// gaTestReflectionSwitcherAi: one reflection layer from car 0, with or without the track's entities.
#include "game/world/gaTestReflectionSwitcherAi.h"

#include "engine/core/enInputManager.h"
#include "engine/render/enRenderLayerList.h"

// Fills the shared render layer list with a single layer of size 256, seen from "Car0" and with
// its own colour and depth targets. Both the start and the key press rebuild it from nothing: the
// list is cleared first, so repeated calls do not stack layers, and layers added by others are
// dropped too.
void gaTestReflectionSwitcherAi::setUp(bool track) {
    enRenderLayerList& list = enRenderLayerList::instance();
    list.clear();
    enRenderLayer layer;
    layer.source = enName("Car0");
    layer.targetName = enResourceRef::fromPath("reflection0");
    layer.depthName = enResourceRef::fromPath("reflection0DS");
    if (track) layer.entities = {enName("Layer0"), enName("landscape")};
    layer.kind = 0;
    layer.fieldOfView = 70.0f;
    layer.size = 256;
    list.add(layer);
}

void gaTestReflectionSwitcherAi::start(enEgg* egg) {
    (void)egg;
    setUp(withTrack);
}

void gaTestReflectionSwitcherAi::update(enEgg* egg) {
    (void)egg;
    enKeyboard* keys = enInputManager::instance().keyboard;
    if (!keys || !keys->charPressed('R')) return;
    withTrack = !withTrack;
    setUp(withTrack);
}
