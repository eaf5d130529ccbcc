// gaHudAiAnalogNeedle: the needle's value by source, its bounded step, its turn and its ellipse pivot.
#include "game/hud/gaHudAiAnalogNeedle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// The dial's ellipse, (dx, dy) in pixels from the pivot at 0 to 16; an 18th (0, 0) ends the table so the
// last entry interpolates towards it.
const int8_t kEllipse[18][2] = {{-98, 3}, {-95, 12}, {-91, 21}, {-86, 30}, {-81, 37}, {-76, 44}, {-70, 50},
                                {-63, 56}, {-57, 61}, {-50, 65}, {-43, 69}, {-36, 72}, {-29, 74}, {-22, 76},
                                {-14, 77}, {-7, 78},  {0, 78},   {0, 0}};
constexpr float kDepth = -10.0f;

// Names compare without regard to case.
bool sourceIs(enName source, const char* what) { return source == enName(what); }
}  // namespace

gaHudAiAnalogNeedle::gaHudAiAnalogNeedle() : enAI("gaHudAiAnalogNeedle"), params(std::make_unique<gaVehicleParams>()) {}
gaHudAiAnalogNeedle::~gaHudAiAnalogNeedle() = default;

enXmlNode* gaHudAiAnalogNeedle::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeFloat("Min Angle Offset", minAngle);
    p.writeFloat("Max Angle Offset", maxAngle);
    p.writeFloat("Max Scale 1", maxScale1);
    p.writeFloat("Max Scale 2", maxScale2);
    p.writeNameText("Data Source", dataSource);
    p.writeFloat("Max Needle Movement", maxMovement);
    p.writeBool("Ellipse", ellipse);
    return e;
}

// The factor is the inverse of the midpoint between the two scales, which makes a reading of Max
// Scale 2 come out as 1 in value. Raising the second scale to at least the first keeps the
// midpoint from falling below Max Scale 1.
void gaHudAiAnalogNeedle::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readFloat("Min Angle Offset", minAngle);
    p.readFloat("Max Angle Offset", maxAngle);
    p.readFloat("Max Scale 1", maxScale1);
    p.readFloat("Max Scale 2", maxScale2);
    p.readStringAsName("Data Source", dataSource);
    p.readFloat("Max Needle Movement", maxMovement);
    p.readBool("Ellipse", ellipse);
    if (maxScale2 < maxScale1) maxScale2 = maxScale1;
    factor = gaHudFrame::inverseOrZero(maxScale1 + (maxScale2 - maxScale1) * 0.5f, "gaHudAiAnalogNeedle", egg, "Max Scale 1");
}

// The angles are converted in place, so this must run once after each read of the properties. The
// speed unit and the car's parameters are also fetched here and not refreshed in update.
void gaHudAiAnalogNeedle::start(enEgg* egg) {
    const float toRadians = std::numbers::pi_v<float> / 180.0f;
    minAngle *= toRadians;
    maxAngle *= toRadians;
    // One bad angle clears both, leaving a range of zero and a needle that rests at angle 0.
    if (!std::isfinite(minAngle) || !std::isfinite(maxAngle)) minAngle = maxAngle = 0.0f;
    if (!std::isfinite(maxMovement)) maxMovement = 0.0f;
    current = 0.0f;
    // The part's starting position is remembered because update rewrites the whole transform;
    // adding the ellipse offset to this base keeps offsets from piling up.
    if (egg && egg->part2d()) base[0] = egg->part2d()->transform.m[3][0], base[1] = egg->part2d()->transform.m[3][1];
    mph = gaHudFrame::speedInMph();
    gaHudFrame::applyCarParams(gaHudFrame::carIndexFromName(gaHudFrame::entityName(egg)), *params);
}

float gaHudAiAnalogNeedle::value(float rev, float speed, float steering) const {
    if (sourceIs(dataSource, "REV")) {
        float rpm = gaHudFrame::engineRpm(*params, rev);
        // Above Max Scale 1 the dial runs at half rate. With scales 6000 and 8000 the factor is
        // 1/7000, so 8000 rpm becomes 6000 + 1000 = 7000 and reads 1.
        if (rpm >= maxScale1) rpm = maxScale1 + (rpm - maxScale1) * 0.5f;
        return std::min(1.0f, rpm * factor);
    }
    if (sourceIs(dataSource, "SPEED")) {
        float s = gaHudFrame::displayedSpeed(speed, mph);
        if (s >= maxScale1) s = maxScale1 + (s - maxScale1) * 0.5f;
        return s * factor;
    }
    // Steering runs backwards: 3.14 gives 0 and smaller values give more. An unknown source falls
    // through to 0, which sends the needle back to its minimum angle.
    if (sourceIs(dataSource, "STEER")) return factor * (3.14f - steering);
    return 0.0f;
}

// Half a turn maps to 160, and the table covers one quarter, mirrored for the other. At pi/10, v
// is 16 and w is 3.2, so entries 3 and 4 blend to (-85, 31.4); at 9 pi/10 the result is (85,
// 31.4).
void gaHudAiAnalogNeedle::ellipseOffset(float at, float& dx, float& dy) {
    const float v = at * 160.0f / std::numbers::pi_v<float>;
    float w = (v > 80.0f ? 160.0f - v : v) * 0.2f;
    // Angles outside the dial's half turn read the table's ends.
    if (!(w >= 0.0f)) w = 0.0f;
    // The cap keeps i + 1 within the table's 18 entries.
    if (w > 16.0f) w = 16.0f;
    const int i = int(std::floor(w));
    const float f = w - float(i);
    dx = float(kEllipse[i][0]) + (float(kEllipse[i + 1][0]) - float(kEllipse[i][0])) * f;
    dy = float(kEllipse[i][1]) + (float(kEllipse[i + 1][1]) - float(kEllipse[i][1])) * f;
    if (v > 80.0f) dx = -dx;
}

void gaHudAiAnalogNeedle::update(enEgg* egg) {
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(gaHudFrame::shownCar(hudNo));
    if (!out || !egg || !egg->part2d()) return;
    float v = value(out->block.revFraction, out->block.forwardSpeed, out->block.steering);
    v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    // The step is the distance still to go, limited in both directions. With a range of 3, a value
    // of 0.5 and current at 1, the needle wants 0.5 more but moves only 0.1 if that is the limit.
    // maxMovement must not be negative, since std::clamp needs ordered bounds.
    const float step = std::clamp(v * (maxAngle - minAngle) - current, -maxMovement, maxMovement);
    current += step;

    en2d* part = egg->part2d();
    const float a = minAngle + current, c = std::cos(a), s = std::sin(a);
    float x = base[0], y = base[1];
    if (ellipse) {
        float dx, dy;
        // Takes the angle from the minimum, not the drawn angle a, so the slide along the ellipse
        // does not depend on Min Angle Offset.
        ellipseOffset(current, dx, dy);
        x += dx, y += dy;
    }
    const float r0[4] = {c, s, 0, 0}, r1[4] = {-s, c, 0, 0}, r2[4] = {0, 0, 1, 0}, r3[4] = {x, y, kDepth, 1};
    part->transform = enMatrix44::fromRows(r0, r1, r2, r3);
}
