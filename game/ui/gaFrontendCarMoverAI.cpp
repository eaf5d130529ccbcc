// gaFrontendCarMoverAI, gaFrontendCarColourCloneAI: model choice, paint, the turn about the up axis and the
// wheel layout taken from the car's parameter set.
#include "game/ui/gaFrontendCarMoverAI.h"

#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/world/applyCarPaintSets.h"

namespace {
// Shows the car named by a broker key, paints it and turns it, with separate wheel and axle
// entities carried along. Each update first settles the model, reloading and repainting only on a
// change or a forced refresh, then advances the angle, and last places the wheels from the
// transform just turned. The wheel layout is computed by a static method that moves nothing, and a
// second one applies it to entities found by name. The clone behaviour paints its own entity
// whenever the shared colour key changes.
const enName kColourKey("Frontend/CarSelect/CarColour/Colour");
const enName kVehicleIdKey("Frontend/LastUsedVehicleID");
const enName kXboxModelsKey("Debug/UseXboxCarModels");
constexpr float kFrontWheelTurn = -0.43633232f;  // -25 degrees: the front wheels shown steered

const char* textOf(enName n) {
    const char* t = n.text();
    return t ? t : "";
}

// Rotation part becomes a turn by a about (0, 1, 0); the position row stays, column 3 is (0, 0, 0, 1).
void setUpAxisRotation(enMatrix44& m, float a) {
    const float c = std::cos(a), s = std::sin(a);
    const float rows[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) m.m[r][k] = rows[r][k];
        m.m[r][3] = 0.0f;
    }
    m.m[3][3] = 1.0f;
}

// The suffix is a single character, so i must lie in 0..9; "Wheel" with 2 gives "Wheel2".
enEgg* named(const char* base, int i) {
    const std::string n = std::string(base) + char('0' + i);
    return enEggManager::instance().findByName(enName(n.c_str()));
}
}  // namespace

enXmlNode* gaFrontendCarMoverAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Model Name", modelKey);
    p.writeBool("Rotate", rotate);
    p.writeFloat("Rotation Speed", rotationSpeed);
    p.writeBool("Clockwise", clockwise);
    p.writeBool("Reflection", reflection);
    p.writeBool("Shiny Floor", shinyFloor);
    p.writeNameText("Force Update*", forceKey);
    p.writeBool("Use Complete Model", useCompleteModel);
    return e;
}

void gaFrontendCarMoverAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readStringAsName("Model Name", modelKey);
    p.readBool("Rotate", rotate);
    p.readFloat("Rotation Speed", rotationSpeed);
    p.readBool("Clockwise", clockwise);
    p.readBool("Reflection", reflection);
    p.readBool("Shiny Floor", shinyFloor);
    p.readStringAsName("Force Update*", forceKey);
    p.readBool("Use Complete Model", useCompleteModel);
    if (reflection && egg) {
        float* row = egg->part3d()->transform.m[1];
        row[0] = 0.0f, row[1] = -1.0f, row[2] = 0.0f, row[3] = 0.0f;
    }
    enBroker::instance().setBool(kXboxModelsKey, false);
}

void gaFrontendCarMoverAI::applyColour(enEgg* egg) {
    applyCarPaintSets(egg, enBroker::instance().getInt(kColourKey));
}

void gaFrontendCarMoverAI::update(enEgg* egg) {
    if (!egg) return;
    enBroker& broker = enBroker::instance();
    // A shiny floor entity skips the choice of model and the paint but can still turn.
    if (!shinyFloor) {
        const enString* name = broker.getString(modelKey);
        takenCar = name ? enName::fromString(*name) : enName("");
        const bool forced = !forceKey.isNull() && broker.getBool(forceKey);
        if (takenCar != shownCar || forced) {
            shownCar = takenCar;
            // The force key works once per request: it is cleared as soon as it is honoured, or
            // the model would be set again on every tick.
            if (!forceKey.isNull()) broker.setBool(forceKey, false);
            // The disabled car appears as the cloth model, while shownCar keeps the car's own
            // name. If only the disabled car changes, nothing reloads until the name changes or an
            // update is forced.
            const bool covered = takenCar == gaFrontendData::instance().getDisabledCarModel();
            const std::string path =
                covered ? std::string("Vehicles/Cloth/cloth") : std::string("Vehicles/") + textOf(takenCar) + "/car";
            egg->part3d()->setModel(enResourceRef::fromPath(path.c_str()));
            // Paint follows the model, since it goes on the entity's current one. A later colour
            // change alone does not repaint here.
            applyColour(egg);
        }
    }
    if (!rotate) return;
    angle += clockwise ? rotationSpeed : -rotationSpeed;
    setUpAxisRotation(egg->part3d()->transform, angle);
    // The wheel sizes come from the vehicle id key and the body from modelKey, so both must stand
    // for the same car for the wheels to fit.
    placeShowroomWheels(broker.getInt(kVehicleIdKey), egg->part3d()->transform);
}

bool gaFrontendCarMoverAI::showroomWheelTransforms(int32_t carIndex, const enMatrix44& T, enMatrix44 wheels[4], enMatrix44 axles[4]) {
    const gaFrontendTables& tables = gaFrontendTables::instance();
    // The key comes from saved files: a row outside the car table has no car to take sizes from.
    if (carIndex < 0 || carIndex >= tables.carCount()) return false;
    gaVehicleParams params = gaVehicleParams::makeDefault("Default");
    const enString car = tables.carName(carIndex);
    applyVehicleDescriptorByName(car.c_str() ? car.c_str() : "", params);

    const float halfBase = (params.WheelBase + params.WheelBaseOffset) / 2.0f;
    const enVector3 xAxis = T.row(0), yAxis = T.row(1), zAxis = T.row(2);
    // Order: 0 and 1 are front, 2 and 3 rear; even ones go to the negative x side, odd ones to the
    // positive. With a summed wheel base of 2.6 and a front track of 1.5, wheel 0 moves -0.75
    // along x and +1.3 along z, then down by the ride height. The axes are those of T, so the
    // offsets turn with the car.
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2, odd = (i & 1) != 0;
        const float s = odd ? 1.0f : -1.0f, e = front ? 1.0f : -1.0f;
        const float h = front ? (params.TrackWidthFront + params.TrackWidthFrontOffset) / 2.0f
                              : (params.TrackWidthRear + params.TrackWidthRearOffset) / 2.0f;
        const float d = front ? params.frontAxle.RideHeight : params.rearAxle.RideHeight;
        const enVector3 move = xAxis * (s * h) + zAxis * (e * halfBase) - yAxis * d;
        enMatrix44* parts[2] = {&wheels[i], &axles[i]};
        for (int k = 0; k < 2; ++k) {
            enMatrix44& m = *parts[k];
            m = T;
            // Only the front wheels are steered; their axles stay straight. The offset is added
            // after this turn, so steering pivots a wheel in place instead of swinging it around
            // the car.
            if (k == 0 && front) {
                enMatrix44 turn = enMatrix44::identity();
                setUpAxisRotation(turn, kFrontWheelTurn);
                for (int c = 0; c < 4; ++c) turn.m[3][c] = T.m[3][c];
                enMatrix44::multiplyRotation(turn, T, m);
            }
            m.m[3][0] += move.x, m.m[3][1] += move.y, m.m[3][2] += move.z;
            // Negating the x axis mirrors the part, so one model serves both sides. It also flips
            // the handedness, which is why placeShowroomWheels sets EN3D_MIRRORED on the same odd
            // parts.
            if (odd)
                for (int c = 0; c < 3; ++c) m.m[0][c] = -m.m[0][c];
        }
    }
    return true;
}

void gaFrontendCarMoverAI::placeShowroomWheels(int32_t carIndex, const enMatrix44& T) {
    enMatrix44 wheels[4], axles[4];
    if (!showroomWheelTransforms(carIndex, T, wheels, axles)) return;
    for (int i = 0; i < 4; ++i) {
        enEgg* parts[2] = {named("Wheel", i), named("Axe", i)};
        const enMatrix44* placed[2] = {&wheels[i], &axles[i]};
        for (int k = 0; k < 2; ++k) {
            // A scene may lack some of these entities; the others are still placed.
            if (!parts[k]) continue;
            parts[k]->part3d()->transform = *placed[k];
            if (i & 1) parts[k]->part3d()->flags3d |= EN3D_MIRRORED;
        }
    }
}

void gaFrontendCarColourCloneAI::update(enEgg* egg) {
    if (!egg) return;
    const int32_t colour = enBroker::instance().getInt(kColourKey);
    // Starting from -1, the first update paints for any other colour. A model swapped in later
    // under the same colour is not repainted.
    if (colour == appliedColour) return;
    applyCarPaintSets(egg, colour);
    appliedColour = colour;
}
