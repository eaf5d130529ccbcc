// gaRaceFunObjectsContent: the sample race's moving scenery: a train shuttling beside the start straight
// past the tunnel, and a UFO that flies in south of the straight, waits for car 0, beams up a cabin and
// leaves. Nothing here is hitable or stands on the road.
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "game/world/gaEntityUFOSpline.h"
#include "game/world/gaFunUFORay.h"
#include "game/world/gaFunWC.h"
#include "game/world/gaTrain.h"
#include "tools/modelgen/mdlGenSpelling.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
/// Freezable, not hitable, drawn with its depth tested when shown.
enEggDescriptor* addEgg(enEggDescriptorList& list, const char* name, const char* model, bool shown) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(1);
    d->model3d = enResourceRef::fromPath(model);
    d->flags3d = uint8_t(EN_EGGD_ZBUFFERED | (shown ? EN_EGGD_VISIBLE : 0));
    return d;
}

/// The behaviour in slot 0 with the properties it writes itself.
void addBehaviour(enEggDescriptor* d, const enAI& behaviour) {
    d->behaviours[0].className = behaviour.className;
    enXmlNode* p = behaviour.writeProperties();
    d->behaviours[0].properties.reset(p ? p : new enXmlNode(behaviour.className));
}

void addMarkers(enXmlNode* lists, const char* name, const std::vector<enMarker>& markers) {
    enMarkerList list;
    for (const enMarker& m : markers) list.append(m);
    lists->appendChild(enMarkerListXml::writeList(enName(name), list));
}

// The UFO waits 35 m above this point, 35 m south of the road's centre, within reach of car 0 at the start.
constexpr float kWaitX = 230.0f, kWaitY = 35.0f, kWaitZ = -255.0f;
}  // namespace

void gaRaceFunObjectEggs(enEggDescriptorList& eggs) {
    gaTrain train;
    train.markerList = enName("TrainLine");
    train.travelTicks = 8 * gaTrain::kTicksPerSecond;
    train.pauseTicks = 4 * gaTrain::kTicksPerSecond;
    addBehaviour(addEgg(eggs, "Train", "Misc\\funobjects\\train", true), train);

    gaEntityUFOSpline ufo;
    ufo.props.beforeList = enName("UFOBefore");
    ufo.props.afterList = enName("UFOAfter");
    ufo.props.closedLoop = false;
    ufo.props.speed = 20.0f;
    ufo.props.banking = 0.001f;
    addBehaviour(addEgg(eggs, "UFO", "Misc\\funobjects\\ufo", true), ufo);

    // Hidden until the UFO fires it.
    addBehaviour(addEgg(eggs, "UFORay", "Misc\\funobjects\\ray", false), gaFunUFORay());
    enEggDescriptor* cabin = addEgg(eggs, "WCObject", "Misc\\funobjects\\wc", true);
    cabin->transform3d.m[3][0] = kWaitX, cabin->transform3d.m[3][2] = kWaitZ;
    addBehaviour(cabin, gaFunWC());
}

void gaRaceFunObjectMarkers(enXmlNode* markers) {
    // 7 m beyond the south verge of the straight, from the tunnel's east end on: 170 m each way.
    addMarkers(markers, "TrainLine", {{260, 0, -238, 1, 0, 0}, {430, 0, -238, 1, 0, 0}});
    // In from the south-west, descending to the wait; then up and away to the south-east.
    addMarkers(markers, "UFOBefore", {{150, 55, -300, 0, 0, 1}, {180, 48, -285, 0, 0, 1},
                                      {205, 41, -268, 0, 0, 1}, {kWaitX, kWaitY, kWaitZ, 0, 0, 1}});
    addMarkers(markers, "UFOAfter", {{kWaitX, kWaitY, kWaitZ, 0, 0, 1}, {270, 50, -280, 0, 0, 1},
                                     {320, 70, -310, 0, 0, 1}, {380, 95, -345, 0, 0, 1}});
    // From the ground straight up into the waiting UFO.
    addMarkers(markers, "WC", {{kWaitX, 0, kWaitZ, 0, 0, 1}, {kWaitX, 10, kWaitZ, 0, 0, 1},
                               {kWaitX, 20, kWaitZ, 0, 0, 1}, {kWaitX, kWaitY - 4.0f, kWaitZ, 0, 0, 1}});
}
