// gaFrontendCarSpinnerAI, gaFrontendCupSpinnerAI: the slow spin, the trophy table and the random start angle.
#include "game/ui/gaFrontendCarSpinnerAI.h"

#include <cmath>

#include "engine/camera/enCameraModelBox.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"

namespace {
// Turns showroom models about the up axis by rewriting their rotation from an accumulated angle on
// every update. The car spinner does only that, at a fixed speed. The cup spinner first runs a
// refresh that follows a broker key to pick the trophy, hides it until its bounding box is known,
// then centres it and gives it a random angle and direction.
constexpr float kTwoPi = 6.2831855f;
const enName kNewDirectionKey("frontend/trophy/newtrophydirection");

const char* const kTrophies[gaFrontendCupSpinnerAI::kTrophyCount] = {
    "Trophies/Bronze/Trophy", "Trophies/Silver/Trophy", "Trophies/Gold/Trophy", "Trophies/Champion/Trophy"};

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
}  // namespace

void gaFrontendCarSpinnerAI::update(enEgg* egg) {
    if (!egg) return;
    angle += 0.0067f;
    // One subtraction is enough, as a step is far below a full turn, which takes about 938
    // updates. Wrapping keeps the angle small, so the float does not lose precision.
    if (angle > kTwoPi) angle -= kTwoPi;
    setUpAxisRotation(egg->part3d()->transform, angle);
}

const char* gaFrontendCupSpinnerAI::trophyModel(int32_t index) {
    return index >= 0 && index < kTrophyCount ? kTrophies[index] : nullptr;
}

enXmlNode* gaFrontendCupSpinnerAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Model ID*", modelKey);
    p.writeFloat("Rotation Speed", rotationSpeed);
    return e;
}

void gaFrontendCupSpinnerAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Model ID*", modelKey);
    p.readFloat("Rotation Speed", rotationSpeed);
}

void gaFrontendCupSpinnerAI::start(enEgg* egg) {
    static const enName kTrophyEntity("TrophyModel");
    // Looked up only here; without such an entity, the behaviour's own entity carries the trophy.
    trophy = enEggHandle(enEggManager::instance().findByName(kTrophyEntity));
    refresh(egg);
}

void gaFrontendCupSpinnerAI::refresh(enEgg* egg) {
    enEgg* target = trophy.get() ? trophy.get() : egg;
    if (!target) return;
    en3d* part = target->part3d();
    enBroker& broker = enBroker::instance();
    const int32_t wanted = !modelKey.isNull() && broker.exists(modelKey) ? broker.getInt(modelKey) : -1;
    if (wanted != shownTrophy) {
        // The key may come from a saved file: an index outside the table loads nothing.
        if (const char* path = trophyModel(wanted)) part->setModel(enResourceRef::fromPath(path));
        shownTrophy = wanted;
        // Only a request: it stays set until the model's box can be found, so placement waits for
        // the model instead of using missing dimensions.
        broker.setBool(kNewDirectionKey, true);
    }
    enCameraModelBox box;
    const bool known = trophyModel(shownTrophy) && enCameraModelBoxSource::find(target, box);
    // Counted before the block below sets it to 2, so interpolation returns on the second refresh
    // after the jump.
    if (showCountdown > 0 && --showCountdown == 0) part->flags3d |= EN3D_INTERPOLATED;
    if (known && broker.getBool(kNewDirectionKey)) {
        broker.setBool(kNewDirectionKey, false);
        // Puts the middle of the box at height 0: a box from 0 to 2 gives -1.
        part->transform.m[3][1] = -(box.minimum.y + (box.maximum.y - box.minimum.y) / 2.0f);
        // The draw of 0..32767 maps to about -45 to +45 degrees, in radians.
        angle = float(draw()) * 0.000047938363f - 0.7853982f;
        part->flags3d &= uint8_t(~EN3D_INTERPOLATED);
        showCountdown = 2;  // the jump to the new angle is not interpolated
        spinBackwards = (draw() & 1) == 0;
    }
    if (known) part->flags3d |= EN3D_VISIBLE;
    else part->flags3d &= uint8_t(~EN3D_VISIBLE);
}

void gaFrontendCupSpinnerAI::update(enEgg* egg) {
    refresh(egg);
    enEgg* target = trophy.get() ? trophy.get() : egg;
    if (!target) return;
    angle += spinBackwards ? -rotationSpeed : rotationSpeed;
    setUpAxisRotation(target->part3d()->transform, angle);
}
