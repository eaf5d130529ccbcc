// gaRaceSceneryContent: the sample race's scenery beside the road: the sky over the camera and a crowd stand
// by the start line with its crowd's set-up. Nothing here is hit by the cars.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "tools/modelgen/mdlGenSpelling.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
enXmlNode* value(const char* key, const char* type, const char* text) {
    enXmlNode* v = new enXmlNode(enName("V"));
    v->addAttribute(enName("N"), key);
    v->addAttribute(enName("T"), type);
    v->addAttribute(enName("V"), text);
    return v;
}

enEggDescriptor* addEgg(enEggDescriptorList& list, const char* name, int32_t tickPriority) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;  // never hitable
    d->setTickPriority(tickPriority);
    return d;
}

enXmlNode* addBehaviour(enEggDescriptor* d, int32_t slot, const char* className) {
    d->behaviours[slot].className = enName(className);
    d->behaviours[slot].properties = std::make_unique<enXmlNode>(enName(className));
    return d->behaviours[slot].properties.get();
}
}  // namespace

void gaRaceSceneryEggs(enEggDescriptorList& eggs, float lineX, float lineY, float roadZ) {
    // Ticked last, after every camera has moved: the dome stands over view 0's camera.
    enEggDescriptor* sky = addEgg(eggs, "Sky", 0);
    sky->flags3d = uint8_t(sky->flags3d | EN_EGGD_VISIBLE);
    enXmlNode* s = addBehaviour(sky, 0, "gaAiSky");
    s->appendChild(value("Sky model name", "MLN", kGaRaceSkyModel));
    s->appendChild(value("Set Sky Bottom Height", "FL", "-10.00000"));
    s->appendChild(value("Sky/fog color", "V3", "0.80000 0.86667 0.93333"));
    s->appendChild(value("Set Sun Bottom Height", "FL", "40.00000"));

    // The stand faces the start straight from 20 m north of its centre, beyond the verge, turned about y
    // so that its front (the model's +z) looks at the road.
    enEggDescriptor* stand = addEgg(eggs, "Stand", 1);
    stand->model3d = enResourceRef::fromPath("figures\\stand");
    stand->flags3d = uint8_t(stand->flags3d | EN_EGGD_VISIBLE | EN_EGGD_ZBUFFERED);
    const float place[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, lineX + 30.0f, lineY, roadZ + kGaRaceStandFromRoad, 1};
    std::copy(place, place + 16, &stand->transform3d.m[0][0]);
    // Hatched after its host: two figures waving, in four cloth colours, mirrored too.
    enXmlNode* c = addBehaviour(addEgg(eggs, "StandCrowd", 1), 0, "gaCrowdBootAi");
    c->appendChild(value("Crowd name", "MLN", "Stand"));
    c->appendChild(value("Crowd host entity", "MLN", "Stand"));
    c->appendChild(value("Character 0", "MLN", "figures\\walker"));
    c->appendChild(value("Character 1", "MLN", "figures\\spectator"));
    c->appendChild(value("Animation 0 filename", "MLN", "figures\\walker"));
    c->appendChild(value("Animation 0 name", "MLN", "wave"));
    c->appendChild(value("Animation 0 playback speed", "FL", "1.00000"));
    c->appendChild(value("Number of animation phases", "I", "4"));
    const char* cloths[4] = {"0.90000 0.20000 0.20000 1.00000", "0.20000 0.40000 0.90000 1.00000", "0.95000 0.85000 0.20000 1.00000",
                             "0.30000 0.80000 0.30000 1.00000"};
    for (int i = 0; i < 10; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "Magic Cloth %d RGBA", i);
        c->appendChild(value(key, "V4", i < 4 ? cloths[i] : "-1.00000 -1.00000 -1.00000 -1.00000"));  // unused cloths
    }
    c->appendChild(value("Characters can be flipped left-right", "B", "T"));
}
