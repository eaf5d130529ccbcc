// gaHudAiArrow: the target seven markers ahead on "CentreLine", the eased turn and the arrow's placing.
#include "game/hud/gaHudAiArrow.h"

#include <cmath>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr int8_t kDrawPriority = 4;

void place(en3d& part, float angle) {
    // Turn about the arrow's up axis, tilt the far end up the screen, scale to pixels, place.
    const float c = std::cos(angle), s = std::sin(angle);
    const float ct = std::cos(gaHudAiArrow::kTilt), st = std::sin(gaHudAiArrow::kTilt);
    const float k = gaHudAiArrow::kScale;
    enMatrix44& m = part.transform;
    // Rows: the model's x, y and z axes on the screen. Yaw first (x' = x c - z s ...), then the tilt about x.
    const float yaw[3][3] = {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}};
    const float tilt[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, ct, -st}, {0.0f, st, ct}};
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            float v = 0.0f;
            for (int j = 0; j < 3; ++j) v += yaw[r][j] * tilt[j][col];
            m.m[r][col] = v * k;
        }
        m.m[r][3] = 0.0f;
    }
    m.m[3][0] = gaHudAiArrow::kX, m.m[3][1] = gaHudAiArrow::kY, m.m[3][2] = 0.0f, m.m[3][3] = 1.0f;
}
}  // namespace

gaHudAiArrow::gaHudAiArrow() : enAI("gaHudAiArrow") {}

void gaHudAiArrow::start(enEgg* egg) {
    if (!egg) return;
    egg->setName(enName("DirectionArrow"));
    if (!egg->part3d()) egg->set3d(new en3d());
    en3d* part = egg->part3d();
    part->setModel(enResourceRef::fromPath("Misc/Arrow/Arrow"));
    part->draw2d = 1;  // the screen's transform set
    egg->setDrawPriority(kDrawPriority);
    angle = 0.0f;
    place(*part, angle);
}

bool gaHudAiArrow::targetAngle(const float* right, const float* forward, float dx, float dz, float& out) {
    const float x = dx * right[0] + dz * right[2];
    const float z = dx * forward[0] + dz * forward[2];
    if (!(x * x + z * z > 0.0f) || !std::isfinite(x) || !std::isfinite(z)) return false;
    out = std::atan2(x, z);
    return true;
}

float gaHudAiArrow::ease(float previous, float target) {
    float d = std::fmod(target - previous, 2.0f * kPi);
    if (d > kPi) d -= 2.0f * kPi;
    if (d < -kPi) d += 2.0f * kPi;
    float next = previous + (1.0f - kEase) * d;
    if (next > kPi) next -= 2.0f * kPi;
    if (next < -kPi) next += 2.0f * kPi;
    return next;
}

void gaHudAiArrow::update(enEgg* egg) {
    en3d* part = egg ? egg->part3d() : nullptr;
    if (!part) return;
    enBroker& broker = enBroker::instance();
    static const enName kPolice("Race/Car0/PlayerPoliceDistance"), kStartCamera("Race/StartCameraState0");
    const bool hidden = broker.getFloat(kPolice) == 0.0f || broker.getInt(kStartCamera) == 1;
    part->flags3d = uint8_t(hidden ? part->flags3d & ~EN3D_VISIBLE : part->flags3d | EN3D_VISIBLE);

    const int32_t car = gaHudFrame::shownCar(0);
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(car);
    static const enName kLine("CentreLine");
    const enMarkerList* line = enMarkerListRegistry::instance().find(kLine);
    if (!out || !line || line->size() == 0) return;  // nothing to point at: the arrow stays as it is
    char key[48];
    std::snprintf(key, sizeof key, "Race/Car%d/LastMarker", int(car));
    const int64_t count = int64_t(line->size());
    int64_t index = (int64_t(broker.getInt(enName(key))) + kMarkersAhead) % count;
    if (index < 0) index += count;
    const enMarker& target = line->markers[size_t(index)];
    const enMatrix44& t = out->block.transform;
    float wanted;
    if (targetAngle(t.m[0], t.m[2], target.x - t.m[3][0], target.z - t.m[3][2], wanted)) angle = ease(angle, wanted);
    place(*part, angle);
}
