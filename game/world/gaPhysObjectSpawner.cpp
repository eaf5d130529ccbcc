// gaPhysObjectSpawner: one loose object at every marker of a list, with the model, mass and inertia set here.
#include "game/world/gaPhysObjectSpawner.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/world/gaPhysObjectCactusAI.h"

// Turns the markers of a named list into loose props with the configured model, and with physics
// bodies when mass and inertia are usable. Start rebuilds the handles from scratch and plants
// through the helper shared with the cactus behaviour; update only runs the shared sleep countdown
// over those handles. The countdown belongs to the class, so it is not reset by a new start.
int32_t gaPhysObjectSpawner::sleepCountdown = 2;

namespace {
constexpr int8_t kSpawnPriority = 4;
constexpr float kRestitution = 0.5f;
constexpr float kFriction = 5e10f;
}  // namespace

enXmlNode* gaPhysObjectSpawner::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("markerListName", markerListName);
    p.writeFloat("Mass", mass);
    p.writeString("Model", model);
    p.writeVec3("Inertia", inertia);
    return e;
}

void gaPhysObjectSpawner::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("markerListName", markerListName);
    p.readFloat("Mass", mass);
    p.readString("Model", model);
    p.readVec3("Inertia", inertia);
}

void gaPhysObjectSpawner::start(enEgg* egg) {
    // Emptied before the lookup, so that a missing list leaves no handles of an earlier start.
    objects.clear();
    const char* listName = markerListName.text();
    const enMarkerList* list = enMarkerListRegistry::instance().find(markerListName);
    if (!list || !listName) return;

    // The body setup divides by the mass, so 0 must not reach it. The inertia only has to be
    // finite, which lets the default zeros through.
    const bool massOk = std::isfinite(mass) && mass > 0.0f;
    const bool inertiaOk = std::isfinite(inertia[0]) && std::isfinite(inertia[1]) && std::isfinite(inertia[2]);
    const char* self = egg && egg->name().text() ? egg->name().text() : "";
    if (!massOk)
        std::printf("gaPhysObjectSpawner: %s has a \"Mass\" of %g, not positive and finite; its props get no bodies\n",
                    self, double(mass));
    else if (!inertiaOk)
        std::printf("gaPhysObjectSpawner: %s has an \"Inertia\" that is not finite; its props get no bodies\n", self);
    const gaPhysObjectBody plan = {mass, {inertia[0], inertia[1], inertia[2]}, kRestitution, kFriction};

    // One slot per marker, so that objects[i] belongs to marker i.
    objects.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const enMarker& m = list->markers[i];
        // The marker's direction floats are its angles in degrees about x, y and z, each in its axis's slot.
        enMatrix44 t;
        positionAnglesToMatrix({m.x, m.y, m.z, m.dx, m.dz, m.dy}, t);
        // The index keeps the props of one list apart: marker 2 of a list "Cones" becomes
        // "PhysObjCones:2".
        const std::string name = "PhysObj" + std::string(listName) + ":" + std::to_string(i);
        // A null plan still plants the prop with its model and pose, only without a body.
        objects[i] = gaPlantPhysObject(name.c_str(), t, kSpawnPriority, model.c_str(),
                                       massOk && inertiaOk ? &plan : nullptr)->handle();
    }
}

void gaPhysObjectSpawner::update(enEgg* egg) {
    (void)egg;
    // From 2, the first update leaves 1 and the second reaches 0 and puts the bodies to sleep;
    // after that the call returns at once.
    gaCountDownToSleep(sleepCountdown, objects);
}
