// gaHudAiDigitalTacho: the tacho entity it makes, the bar length and red line, and the two cropped records.
#include "game/hud/gaHudAiDigitalTacho.h"

#include <algorithm>
#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// Draws the revs as two cropped image records on a separate entity. start creates that entity,
// places it relative to the HUD entity, gives it both records and finds the layout. update waits
// out a delay, then turns the engine's rpm into a bar length and a red-line cut, and rebuilds both
// records when the rpm differs from the last one drawn. The entity is held through a handle that
// update resolves each time, doing nothing when it yields null.
constexpr float kOffset[2] = {8.0f, 6.0f};  // from the HUD entity to the bar
constexpr int8_t kDrawPriority = 15;
}  // namespace

gaHudAiDigitalTacho::gaHudAiDigitalTacho() : enAI("gaHudAiDigitalTacho"), params(std::make_unique<gaVehicleParams>()) {}
gaHudAiDigitalTacho::~gaHudAiDigitalTacho() = default;

enXmlNode* gaHudAiDigitalTacho::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeFloat("Max Needle Movement", maxMovement);
    p.writeNameText("ClippedTachoImage", image);
    return e;
}

void gaHudAiDigitalTacho::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readFloat("Max Needle Movement", maxMovement);
    p.readStringAsName("ClippedTachoImage", image);
}

void gaHudAiDigitalTacho::start(enEgg* egg) {
    delay = kStartDelay;
    // Clamped revs are never negative, so -1 forces the first draw even at 0 rpm.
    lastRpm = -1.0f;
    gaHudFrame::applyCarParams(gaHudFrame::shownCar(hudNo), *params);
    if (!egg) return;
    enEgg* t = new enEgg();
    t->setName(enName("DigitalTacho"));
    t->group = std::max(egg->group, 0);
    t->setDrawPriority(kDrawPriority);
    en2d* part = new en2d();
    part->reset();
    t->set2d(part);
    part->flags2d = uint8_t(part->flags2d | EN2D_ADDITIVE);
    // Drawn as the HUD entity is: in its view, or over every view.
    if (egg->part2d()) part->drawMode = egg->part2d()->drawMode;
    // Row 3 of the transform holds the position; without a 2D part the offset counts from the
    // origin.
    const float* at = egg->part2d() ? egg->part2d()->transform.m[3] : nullptr;
    position[0] = (at ? at[0] : 0.0f) + kOffset[0];
    position[1] = (at ? at[1] : 0.0f) + kOffset[1];
    part->setModel(enResourceRef::fromPath(image.text() ? image.text() : ""));
    part->setPosition(position[0], position[1], 0);
    part->appendIndex(0);
    part->setUVRect(0, 1, 0, 1);
    part->setPosition(position[0], position[1], 0);
    part->appendIndex(1);
    tacho = t->handle();
    layout = gaHudFrame::findLayout();
    // update needs the layout to judge visibility, so without one both the new bar and this entity
    // are removed.
    if (!layout) {
        t->kill();
        egg->kill();
    }
}

float gaHudAiDigitalTacho::barLength(float rpm, float idle) {
    // Above 4300 the length is simply proportional: 6000 rpm gives 0.8.
    if (rpm > 4300.0f) return rpm / kMaxRpm;
    // Low revs are drawn shorter, so the bar's first segments read like the dial's spread-out start.
    float a;
    // With an idle of 750, 1500 rpm loses 0.075 + 0.0375 = 0.1125 from 0.2 and draws 0.0875. From
    // 2250 the cut shrinks again, from 0.15 to about 0.067 at 4300. Revs below idle also take the
    // second formula, and update clamps a negative length to 0.
    if (rpm >= idle && rpm < 2250.0f) a = 0.075f + (rpm - idle) * 0.075f * 0.0006667f;
    else a = 0.15f - (rpm - 2250.0f) * 0.075f * 0.0005405f;
    return rpm / kMaxRpm - a;
}

void gaHudAiDigitalTacho::update(enEgg* egg) {
    if (delay > 0) {
        --delay;
        return;
    }
    if (!layout) return;
    const int32_t car = gaHudFrame::shownCar(hudNo);
    // A layout change lets the update through even while the layer is hidden.
    if (!layout->wasChanged() && !gaHudFrame::layerVisible(egg, layout, gaHudFrame::layerPlayer(car))) return;
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(car);
    enEgg* t = tacho.get();
    if (!out || !t || !t->part2d()) return;
    float rpm = gaHudFrame::engineRpm(*params, out->block.revFraction);
    rpm = std::isfinite(rpm) ? std::clamp(rpm, 0.0f, kMaxRpm) : 0.0f;
    if (rpm == lastRpm) return;
    lastRpm = rpm;
    // The image is cropped in 0..1: lengths outside it would be refused by the part.
    const float h = std::clamp(barLength(rpm, params->engine.IdleRevs), 0.0f, 1.0f);
    // The records meet at m, the smaller of bar length and red line. With a rev limit of 6000 the
    // line is at 0.7, so a length of 0.8 draws 0..0.7 normally and 0.7..0.8 in red; below the line
    // m equals h and the red record has no width.
    const float m = std::clamp(std::min(h, redLine(params->engine.RevLimit)), 0.0f, 1.0f);
    en2d* part = t->part2d();
    // Both records are built afresh, with crop and position set before each append.
    part->clearIndices();
    part->setUVRect(0.0f, m, 0.0f, 1.0f);
    part->setPosition(position[0], position[1], 0);
    part->appendIndex(0);
    part->setUVRect(m, h, 0.0f, 1.0f);
    part->setPosition(position[0], position[1], 0);
    part->appendIndex(1);
}
