// gaHudAiDigitalGauge: the fill by source, its bounded step, and the cropped image that shows it.
#include "game/hud/gaHudAiDigitalGauge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

// Shows one car value as a cropped image. readProperties turns the full-scale value into a factor,
// start loads the car's parameters and empties the bar, and update scales the chosen source to
// 0..1, moves the fill towards it and rebuilds the part's single image record.
gaHudAiDigitalGauge::gaHudAiDigitalGauge() : enAI("gaHudAiDigitalGauge"), params(std::make_unique<gaVehicleParams>()) {}
// Defined here because unique_ptr needs the complete gaVehicleParams to delete it, and the header
// only declares that type.
gaHudAiDigitalGauge::~gaHudAiDigitalGauge() = default;

enXmlNode* gaHudAiDigitalGauge::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeFloat("Max Scale", maxScale);
    p.writeNameText("Data Source", dataSource);
    p.writeFloat("Max Gauge Movement", maxMovement);
    p.writeNameText("Image", image);
    p.writeInt("Index", index);
    return e;
}

void gaHudAiDigitalGauge::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readFloat("Max Scale", maxScale);
    p.readStringAsName("Data Source", dataSource);
    p.readFloat("Max Gauge Movement", maxMovement);
    p.readStringAsName("Image", image);
    p.readInt("Index", index);
    // The factor is not a saved property, so it is derived again on every read.
    factor = gaHudFrame::inverseOrZero(maxScale, "gaHudAiDigitalGauge", egg, "Max Scale");
}

void gaHudAiDigitalGauge::start(enEgg* egg) {
    fill = 0.0f;
    drawn = false;
    // A limit that is NaN or infinite would not bound the step; 0 holds the bar still instead.
    if (!std::isfinite(maxMovement)) maxMovement = 0.0f;
    gaHudFrame::applyCarParams(gaHudFrame::carIndexFromName(gaHudFrame::entityName(egg)), *params);
}

void gaHudAiDigitalGauge::update(enEgg* egg) {
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(gaHudFrame::shownCar(hudNo));
    if (!out || !egg || !egg->part2d()) return;
    const bool rev = dataSource == enName("REV"), speed = dataSource == enName("SPEED");
    float v = 0.0f;
    // For speed, 3.6 turns metres per second into km/h before the change to mph: 20 m/s is 72 km/h
    // or about 45 mph, which a factor of 0.01 turns into a fill near 0.45.
    if (rev) v = std::min(1.0f, gaHudFrame::engineRpm(*params, out->block.revFraction) * factor);
    else if (speed) v = factor * out->block.forwardSpeed * 3.6f * gaHudFrame::kMphPerKmh;
    v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    const float before = fill;
    // With a limit of 0.05, a fill of 0.2 heading for 0.9 reaches 0.25 in this update.
    fill += std::clamp(v - fill, -maxMovement, maxMovement);
    // drawn makes the first update build the image even if the fill stays at 0.
    if (drawn && fill == before) return;
    drawn = true;

    en2d* part = egg->part2d();
    part->clearIndices();
    part->setModel(enResourceRef::fromPath(image.text() ? image.text() : ""));
    // Speed crops v from 1 - fill to 1, so 0.25 keeps the lowest quarter; revs crop u from the
    // left, and an unknown source gets zero width.
    if (speed) part->setUVRect(0.0f, 1.0f, 1.0f - fill, 1.0f);
    else part->setUVRect(0.0f, rev ? fill : 0.0f, 0.0f, 1.0f);
    part->appendIndex(uint16_t(std::clamp(index, 0, 0xFFFF)));
}
