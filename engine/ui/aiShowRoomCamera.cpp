// aiShowRoomCamera2, aiShowRoomCamera3: the lighting switch, the view placement with screen offsets, the fog
// cloud and the shared orbit.
#include "engine/ui/aiShowRoomCamera.h"

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"

namespace {
constexpr float kTwoPi = 6.2831855f;
const enName kSunKey("Lights/Solar/Direction");
const enName kFogRecord("particle/fogcloud");

// Changes the lighting by copying the current environment, editing the copy and handing it back,
// so the other settings survive. Without a current environment it does nothing.
void setLighting(int32_t mode, bool clearFurther) {
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    const enEnvironment* current = draw->environment();
    if (!current) return;
    enEnvironment settings = *current;
    settings.carried5 = mode;
    if (clearFurther) settings.carried9 = 0;
    draw->setEnvironment(settings);
}
}  // namespace

aiShowRoomCamera::~aiShowRoomCamera() {
    if (lit) showroomLightingOff();
}

enXmlNode* aiShowRoomCamera::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Screen x offset", screenXOffset);
    p.writeFloat("Screen y offset", screenYOffset);
    return e;
}

void aiShowRoomCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("Screen x offset", screenXOffset);
    p.readFloat("Screen y offset", screenYOffset);
}

// Marks the camera as lit first, which is what makes the destructor switch the lighting back.
void aiShowRoomCamera::showroomLightingOn() {
    lit = true;
    setLighting(kShowroomLighting, false);
    enParticleRecords::instance().clearRequest = 1;
    const float sun[3] = {0.001f, -1.0f, 0.001f};  // straight down, off the axis by a hair
    enBroker::instance().setVec3(kSunKey, sun);
}

void aiShowRoomCamera::showroomLightingOff() {
    setLighting(kNormalLighting, false);
    enParticleRecords::instance().clearRequest = 1;
}

void aiShowRoomCamera::placeShowroomView(const enVector3& E, const enVector3& T) const {
    enMatrix44& m = enViewSet::instance().view(0).transform;
    enMatrix44::makeLookAt(E, T, {0, 1, 0}, m);
    // Negating the right and forward rows is the half turn about the up axis; the rows read below
    // are the turned ones.
    for (int k = 0; k < 3; ++k) m.m[0][k] = -m.m[0][k], m.m[2][k] = -m.m[2][k];
    const enVector3 right = m.row(0), forward = m.row(2);
    const enVector3 d = T - E;
    // Depth of the target along the forward row. Scaling the offsets by it keeps the shift on
    // screen about the same at any distance: at depth 10, an x offset of 0.1 moves the view by 1
    // along its right row.
    const float u = d.x * forward.x + d.y * forward.y + d.z * forward.z;
    const enVector3 shift = right * (screenXOffset * u);
    // The x offset follows the view's right row, but the y offset is added along the world's y
    // axis.
    m.m[3][0] += shift.x, m.m[3][1] += shift.y + screenYOffset * u, m.m[3][2] += shift.z;
}

void aiShowRoomCamera3::start(enEgg* egg) {
    (void)egg;
    showroomLightingOn();
}

// Queues ten particles per call and rewrites the shared fog record's direction, speed and render
// mode each time.
void aiShowRoomCamera3::emitFog(enEgg* egg) const {
    enParticleRequestList* list = enParticleRequestList::ensure(egg);
    enParticleRecords& records = enParticleRecords::instance();
    const int32_t index = records.find(kFogRecord);
    enParticleRecord* record = records.at(index);
    // No fog record loaded: no fog, rather than particles of another record.
    if (!list || !record) return;
    // update() calls this before it places the view, so the drift follows the view as it stood
    // before this update. The y part is dropped to keep the drift level.
    const enVector3 f = enViewSet::instance().view(0).transform.row(2);
    record->directionInitial[0] = -f.x, record->directionInitial[1] = 0.0f, record->directionInitial[2] = -f.z;
    record->speedInitial = 1.5f;
    record->renderMode = 2;
    enRandom& r = enRandom::instance();
    for (int i = 0; i < 10; ++i) {
        // Each particle gets its own tenth of the circle with a random place in it: i = 3 gives
        // 0.3 to 0.4 of a turn, 108 to 144 degrees.
        const float a = (r.nextFloat(0.0f, 0.1f) + 0.1f * float(i)) * kTwoPi;
        const float h = r.nextFloat(0.0f, 3.5f);
        enParticleRequest p;
        p.position[0] = 5.0f * std::sin(a), p.position[1] = h, p.position[2] = 5.0f * std::cos(a);
        p.size = 0.1f;
        p.countMin = 0.175f;
        p.countMax = 0.35f;
        p.deathRadius = 100.0f;
        p.recordIndex = index;
        list->requests.push_back(p);
    }
}

void aiShowRoomCamera3::update(enEgg* egg) {
    if (!egg || enBroker::instance().getInt(editorsKey) > 0) return;
    // Sets the viewing angles once; later updates use the members as they stand.
    if (firstUpdate) {
        firstUpdate = false;
        yaw = 1.5707964f;
        pitch = 0.17453292f;  // 10 degrees
        distance = 5.7f;
        enViewSet::instance().view(0).showroomFlag = 1;
    }
    emitFog(egg);
    // With yaw at 90 degrees, pitch at 10 and distance 5.7, E is about (-5.61, 0.99, 0). It is a
    // world position; the entity's own position is not added.
    const enVector3 E{-distance * std::cos(pitch) * std::sin(yaw), distance * std::sin(pitch),
                      distance * std::cos(pitch) * std::cos(yaw)};
    placeShowroomView(E, egg->part3d()->transform.row(3));
}

float& aiShowRoomCamera2::orbitAngle() {
    static float angle = 0.0f;
    return angle;
}

void aiShowRoomCamera2::start(enEgg* egg) {
    (void)egg;
    showroomLightingOn();
    // The second call starts from the environment just set and also zeroes carried9.
    setLighting(kShowroomLighting, true);
    // In this class false means that the first update is still to come, the reverse of
    // aiShowRoomCamera3.
    firstUpdate = false;
}

void aiShowRoomCamera2::update(enEgg* egg) {
    if (!egg || enBroker::instance().getInt(editorsKey) > 0) return;
    float& a = orbitAngle();
    // A step of 0.01 radians makes a turn take about 629 updates. The angle is shared, so two
    // cameras updating together would double the speed.
    a += 0.01f;
    if (a > kTwoPi) a = 0.0f;
    const enVector3 E{-10.0f * std::sin(a), 0.0f, 10.0f * std::cos(a)};
    // Aims 0.9 above the entity's position, while the eye circles at height 0 with a radius of 10.
    placeShowroomView(E, egg->part3d()->transform.row(3) + enVector3{0.0f, 0.9f, 0.0f});
    if (!firstUpdate) {
        firstUpdate = true;
        egg->part3d()->flags3d |= EN3D_VISIBLE;
    }
}
