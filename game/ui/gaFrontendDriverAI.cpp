// gaFrontendDriverAI: the seat and wheel offsets, following the car, the animation set-up and the wave timing.
#include "game/ui/gaFrontendDriverAI.h"

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimation.h"
#include "engine/model/enAnimationSet.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "game/world/gaDriverPositions.h"

namespace {
// Seats a driver figure and a steering wheel in the showroom car and plays a wave at random
// intervals. start() works out both offsets and finds or makes the wheel. On each tick update()
// looks up the car if needed, copies its visibility and places both entities from its transform,
// then deals with the model and the wave. The animation is set up only once a model name is in the
// broker, and the wave timing relies on that having succeeded.
const enName kWave("frontwave");
constexpr float kSeatLowering = 0.03f;
constexpr int8_t kWheelDrawPriority = 13;
}  // namespace

void gaFrontendDriverAI::seatAt(const enMatrix44& car, const float offset[3], enMatrix44& out) {
    out = car;
    // The offset is measured along the car's rows, so it turns with the car: if the first row
    // points along world y, an offset of {2, 0, 0} moves the position by 2 in y. Any scale in the
    // rows scales the offset too.
    const enVector3 move = car.row(0) * offset[0] + car.row(1) * offset[1] + car.row(2) * offset[2];
    out.m[3][0] += move.x, out.m[3][1] += move.y, out.m[3][2] += move.z;
}

enXmlNode* gaFrontendDriverAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Driver Model", modelKey);
    return e;
}

void gaFrontendDriverAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Driver Model", modelKey);
}

void gaFrontendDriverAI::start(enEgg* egg) {
    self = enEggHandle(egg);
    // Without the record both offsets stay zero and no wheel is set; update() still places the
    // driver, at the car's own origin.
    if (!gaDriverPositions::fromBroker()) return;
    static const enName kDescriptor("Vehicles/crazybug"), kDescriptorClass("gaVehicleDescriptorXml");
    enXmlData* held = enBroker::instance().getObject(kDescriptor, kDescriptorClass);
    const float none[3] = {0, 0, 0};
    const float* seat = none;
    // The cast gives null for a missing object as well as for one of another type. In both cases,
    // and for an all-zero position, the zero seat is used.
    if (const auto* d = dynamic_cast<const gaVehicleDescriptorXml*>(held))
        if (const float* s = d->getVec3("Driver Pos"))
            if (s[0] != 0.0f || s[1] != 0.0f || s[2] != 0.0f) seat = s;
    takeSeat(seat);
    // A scene that sets its own steering wheel (the driver choice) shares it: a second "Wheel" would stand
    // unseen where the first is looked up by name.
    static const enName kWheel("Wheel");
    // An entity already marked dead is not adopted, since the wheel would vanish with it.
    if (enEgg* placed = enEggManager::instance().findByName(kWheel); placed && !placed->isDead()) {
        wheel = enEggHandle(placed);
        return;
    }
    enEgg* w = new enEgg();
    w->setName(kWheel);
    w->set3d(nullptr);
    // Hidden until update() has found the car and copies its visibility to the wheel.
    w->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    w->setDrawPriority(kWheelDrawPriority);
    wheel = enEggHandle(w);
}

void gaFrontendDriverAI::takeSeat(const float seat[3]) {
    const gaDriverPositions* positions = gaDriverPositions::fromBroker();
    for (int i = 0; i < 3; ++i) driverOffset[i] = seat[i];
    // Lowered before the wheel offset is formed, so the wheel goes down with the driver. A seat
    // height of 0.50 becomes 0.47, and a default wheel height of 0.20 then ends at 0.67.
    driverOffset[2] -= kSeatLowering;
    for (int i = 0; i < 3; ++i) wheelOffset[i] = (positions ? positions->defaultWheel[i] : 0.0f) + driverOffset[i];
}

bool gaFrontendDriverAI::setUpAnimation(enEgg* egg) {
    en3d* part = egg->part3d();
    static const enResourceRef kAnims = enResourceRef::fromPath("Drivers/Anims/Anims");
    part->setAnimationSet(kAnims);
    const enAnimationSet* set = part->getAnimationSetObject();
    if (!set || !set->animations || set->animations->entries.empty()) return false;
    // A channel set that is already attached is reused, not attached twice.
    if (!channels) {
        channels = new enAnimChannelSet();
        egg->setAnimation(channels);
    }
    channels->reset();
    enAnimChannel& c = channels->channels[0];
    c.setEnabled(1);
    c.setTime(0.0f);
    c.setAnimation(kWave);
    // Channel time runs from 0 to 1, so the step is a fraction of the clip. A rate of 0.06 per
    // tick gives 0.01, or about 100 ticks for one wave.
    waveStep = set->animations->entries.front().stepPerTick() / 6.0f;
    return true;
}

void gaFrontendDriverAI::update(enEgg* egg) {
    if (!egg) return;
    enEggManager& eggs = enEggManager::instance();
    enEgg* carEgg = car.get();
    // Looked up again whenever the handle comes back empty, so a car that appears after the driver
    // is still found.
    if (!carEgg) {
        static const enName kCarEntity("car0");  // interned on first use, after the race's own spelling
        carEgg = eggs.findByName(kCarEntity);
        car = enEggHandle(carEgg);
    }
    enEgg* wheelEgg = wheel.get();
    if (carEgg) {
        const en3d* carPart = carEgg->part3d();
        const bool visible = (carPart->flags3d & EN3D_VISIBLE) != 0;
        // The flags are written only when something changed. seenCar forces the first pass, as a
        // hidden car would otherwise match the initial carVisible and leave the driver showing.
        if (!seenCar || visible != carVisible) {
            seenCar = true;
            carVisible = visible;
            for (enEgg* e : {egg, wheelEgg}) {
                if (!e) continue;
                en3d* p = e->part3d();
                p->flags3d = uint8_t(visible ? p->flags3d | EN3D_VISIBLE : p->flags3d & ~EN3D_VISIBLE);
            }
        }
        seatAt(carPart->transform, driverOffset, egg->part3d()->transform);
        if (wheelEgg) {
            enMatrix44& m = wheelEgg->part3d()->transform;
            seatAt(carPart->transform, wheelOffset, m);
            // -10 degrees about the car's first axis, built from the half angle as a quaternion would be.
            const float s = std::sin(-0.08726646f), c = std::cos(-0.08726646f);
            const enVector3 a = carPart->transform.row(0);
            // The double-angle formulas turn the half angle of -5 degrees back into -10: cosine
            // about 0.985, sine about -0.174.
            const float cosA = c * c - s * s, sinA = 2.0f * s * c;
            const float len = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
            // The rotation formula needs a unit axis; a zero-length row falls back to the x axis
            // instead of dividing by zero.
            const enVector3 u = len > 0.0f ? a * (1.0f / len) : enVector3{1, 0, 0};
            enMatrix44 turn = enMatrix44::identity();
            const float ux[3] = {u.x, u.y, u.z};
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) {
                    // Rodrigues' rotation for row vectors.
                    float v = (r == k ? cosA : 0.0f) + (1.0f - cosA) * ux[r] * ux[k];
                    // The sign is +1 for the pairs (0,1), (1,2) and (2,0), -1 for their mirror
                    // images and 0 on the diagonal. The index 3 - r - k picks the remaining axis,
                    // so r = 0 and k = 1 use ux[2].
                    const int cross = (r + 1) % 3 == k ? 1 : (k + 1) % 3 == r ? -1 : 0;
                    if (cross) v += sinA * float(cross) * ux[3 - r - k];
                    turn.m[r][k] = v;
                }
            enMatrix44 rotated;
            enMatrix44::multiplyRotation(m, turn, rotated);
            enMatrix44::orthonormalize(rotated);
            m = rotated;
        }
    }

    enBroker& broker = enBroker::instance();
    const enString* name = broker.getString(modelKey);
    const char* text = name && name->c_str() ? name->c_str() : "";
    // Until this block has succeeded, update() ends here each tick, so channels is not null in the
    // code below it.
    if (!animationSetUp) {
        if (!*text) return;
        modelName = text;
        if (!setUpAnimation(egg)) return;
        animationSetUp = true;
    }
    const enName wanted(text);
    // The model is set only when the name changes, not on every tick.
    if (wanted != shownModel) {
        shownModel = wanted;
        egg->part3d()->setModel(enResourceRef::fromPath(text));
    }

    // The old value decides: 2 or more waits, 1 rewinds the clip, and 0 or less plays it while the
    // count runs on below zero. It starts at 0, so the first wave begins at once.
    const int32_t old = waveCountdown--;
    if (old >= 2) return;
    enAnimChannel& c = channels->channels[0];
    if (old == 1) {
        c.setTime(0.0f);
        return;
    }
    // When the next step would pass the end, the time stays put and a new wait begins. A draw of
    // 60 gives 59 idle ticks, the rewind on the 60th and movement from the 61st.
    if (c.time + waveStep > 1.0f) waveCountdown = enRandom::instance().nextInt(60, 120);
    else c.setTime(c.time + waveStep);
}
