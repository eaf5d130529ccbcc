// gaAiVehicleTitle: the label, the outlined drawing, the distance and on-screen fading and the gap text.
#include "game/hud/gaAiVehicleTitle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/gaLocal.h"
#include "game/hud/gaHudFrame.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceVehicleTitles.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
constexpr int8_t kTickPriority = 6;
constexpr int8_t kDrawPriority = 1;
constexpr float kStartScale = 0.1f;
constexpr float kPlaceScale = 2.0f;
// Shared threshold: drawOutlinedText hides the part at or below this alpha, and update snaps a
// fading alpha below it to zero.
constexpr float kShowAbove = 0.05f;
constexpr float kApproach = 0.25f;
constexpr float kMaxGapSpeed = 100.0f;
const float kWhite[4] = {1, 1, 1, 1};

class NetworkTitles : public gaRaceVehicleTitles {
public:
    // Setting the behaviour runs start, which draws the index label, so the caller's text must be
    // drawn after it. Passing false for keepLabel makes that text the label update later appends
    // the gap to. A null entity is refused before anything is allocated.
    bool attachNetworkTitle(enEgg* egg, int32_t car, const char* text) override {
        if (!egg) return false;
        auto* tag = new gaAiVehicleTitle(car);
        egg->setBehaviour(0, tag);  // starts it: the label from the index first
        tag->drawOutlinedText(text, kWhite, false);
        tag->distanceLogic = true;
        return true;
    }
};
}  // namespace

// Car 3 gives the key "Car3", under which update looks up the car's output record.
gaAiVehicleTitle::gaAiVehicleTitle(int32_t car) : enAI("gaAiVehicleTitle"), m_car(car) {
    char key[16];
    std::snprintf(key, sizeof key, "Car%d", int(car));
    m_carKey = enName(key);
    m_font = enName(gaLocal::instance().fontPath(kFont));
}

gaRaceVehicleTitles& gaAiVehicleTitle::raceTitles() {
    static NetworkTitles titles;
    return titles;
}

// A distance of 100 m gives (100 - 65) x 0.04 = 1.4, and from 165 m on the rise stays at 4.
float gaAiVehicleTitle::rise(float d) { return d > kRiseFrom ? std::min((d - kRiseFrom) * kRisePerMetre, kRiseMost) : 0.0f; }

void gaAiVehicleTitle::start(enEgg* egg) {
    if (!egg) return;
    const gaRaceData& race = gaRaceData::instance();
    const int32_t cars = race.getNumCars();
    char label[16] = "";
    // With traffic, cars below the race's car count keep an empty label and later ones count from
    // zero: with 5 cars, index 7 reads "2". Without traffic the label is the index less one, so
    // index 3 also reads "2".
    if (race.getUsingTraffic()) {
        if (m_car >= cars) std::snprintf(label, sizeof label, "%d", int(m_car - cars));
    } else {
        std::snprintf(label, sizeof label, "%d", int(m_car - 1));
    }
    m_part = new en2d();
    m_part->reset();
    m_part->drawMode = 0;  // in the world, turned toward the camera
    for (int i = 0; i < 3; ++i) m_part->transform.m[i][i] = kStartScale;
    egg->set2d(m_part);
    egg->tickPriority = kTickPriority;
    egg->setDrawPriority(kDrawPriority);
    drawOutlinedText(label, kWhite, false);
}

// Text and label are stored before the part is checked, so they are kept even when there is
// nothing to draw into. Null text counts as empty.
void gaAiVehicleTitle::drawOutlinedText(const char* text, const float* colour, bool keepLabel) {
    m_text = text ? text : "";
    if (!keepLabel) m_label = m_text;
    if (!m_part) return;
    const float a = colour[3];
    // Written as a negated comparison so that a NaN alpha hides the tag too.
    if (!(a > kShowAbove)) {
        m_part->flags2d = uint8_t(m_part->flags2d & ~EN2D_VISIBLE);
        return;
    }
    m_part->flags2d = uint8_t(m_part->flags2d | EN2D_VISIBLE);
    // Only text and alpha are compared, so a change of red, green or blue alone does not cause a
    // new layout; the callers here all pass white. A hidden call returns earlier and leaves this
    // record alone, so showing the same text at the same alpha again reuses the existing layout.
    if (m_text == m_drawn && a == m_drawnAlpha) return;  // nothing new to lay out
    m_drawn = m_text;
    m_drawnAlpha = a;
    m_part->clearIndices();
    m_part->setModel(enResourceRef::fromPath(m_font.text()));
    int32_t w = 0, h = 0;
    if (const enFont* font = enUI2dHelper::fontOf(m_part)) font->measureText(m_text.c_str(), w, h);
    const float x0 = -float(w) * 0.5f, y0 = -float(h) * 0.5f;  // centred on the anchor
    static const float kOffsets[5][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {0, 0}};
    // The four black copies go in first, shifted one unit diagonally, and the coloured one last
    // without a shift. All five take the same alpha, so the outline fades with the text.
    for (int k = 0; k < 5; ++k) {
        m_part->setPosition(x0 + kOffsets[k][0], y0 + kOffsets[k][1], 0.0f);
        if (k < 4) m_part->setRecordColour(0.0f, 0.0f, 0.0f, a);
        else m_part->setRecordColour(colour[0], colour[1], colour[2], a);
        m_part->addText(m_text.c_str());
    }
}

void gaAiVehicleTitle::update(enEgg* egg) {
    const gaVehicleOutputData* out = gaVehicleOutputData::find(m_carKey);
    if (!out || !egg || !m_part) return;
    enVector3 anchor = out->block.transform.row(3);
    // Kept before the anchor is raised, so the distance is measured to the car and not to the tag
    // above it.
    const enVector3 carPosition = anchor;
    anchor.y += kAnchorHeight;
    enBroker& broker = enBroker::instance();
    static const enName kPause("Race/PauseMenu/Enabled");
    if (distanceLogic) {
        const enView& view = enViewSet::instance().view(0);
        const float d = (carPosition - view.position()).length();
        m_target = d >= kNear && d <= kFar ? 1.0f : 0.0f;
        float screen[2] = {0.0f, 0.0f};
        const bool projected = view.projectToScreen(anchor, screen);
        if (!projected || screen[0] < kLeft || screen[0] > kRight) m_target = 0.0f;
        // This window only drives the counters and differs from the show test above: at x = 15 a
        // tag counts as on screen although its target is already 0.
        if (projected && screen[0] >= 10.0f && screen[0] <= 580.0f && screen[1] >= 10.0f && screen[1] <= 440.0f) {
            ++m_onScreen;
            if (m_target > 0.1f) ++m_shown;
        } else {
            m_onScreen = m_shown = 0;
        }
        // Both counters must pass their limits, at the earliest on the 121st update in a row
        // inside the window. They keep growing afterwards, so the tag stays faded out until it
        // leaves the window and resets them.
        if (m_onScreen > kOnScreenLimit && m_shown > kShownLimit) m_target = 0.0f;
        // Each update covers a quarter of what is left: from 0 toward 1 the alpha runs 0.25,
        // 0.4375, 0.578. Fading out from 1 it drops below 0.05 on the 11th update and is set to 0.
        m_alpha += (m_target - m_alpha) * kApproach;
        if (m_alpha < kShowAbove) m_alpha = 0.0f;
        m_alpha = std::min(m_alpha, 1.0f);
        if (std::isfinite(d)) anchor.y += rise(d);
        // The car entity's 3D visible bit stands for the record's visible flag.
        const enEgg* carEgg = gaHudFrame::carEntity(m_car);
        const bool carHidden = carEgg && carEgg->part3d() && !(carEgg->part3d()->flags3d & EN3D_VISIBLE);
        if (carHidden || broker.getBool(kPause)) m_alpha = 0.0f;
    } else if (broker.getBool(kPause)) {
        m_alpha = 0.0f;
    }

    const int32_t own = gaHudFrame::shownCar(0);
    std::string shown = m_label;
    if (m_car != own) {
        const gaRaceData& race = gaRaceData::instance();
        const float ownDistance = race.getCarTotalDistanceAroundTrack(own);
        const float time = race.getCarTime(own);
        // At the start 0/0; NaN and infinite quotients count as past the cap (the time text shows it).
        float v = ownDistance / time;
        if (!std::isnan(v)) v = std::clamp(v, 0.0f, kMaxGapSpeed);
        // Positive when HUD 0's car is ahead of the tagged one. With 3000 m covered in 60 s, v is
        // 50, so a car at 2900 m gives "+" and a gap of 2 seconds.
        const float g = ownDistance - race.getCarTotalDistanceAroundTrack(m_car);
        const char* sign = g >= 0.0f ? "+" : "-";
        shown += " (";
        shown += sign;
        shown += gaHudFrame::timeText(std::fabs(g) / v);
        shown += ")";
    }
    const float colour[4] = {1.0f, 1.0f, 1.0f, m_alpha};
    // The label must be kept here: otherwise the gap text would become part of it and another gap
    // would be appended on each update.
    drawOutlinedText(shown.c_str(), colour, true);

    // Rebuilt from identity each time, which also replaces the small scale set in start.
    m_part->transform = enMatrix44::identity();
    for (int i = 0; i < 3; ++i) m_part->transform.m[i][i] = kPlaceScale;
    m_part->transform.m[3][0] = anchor.x;
    m_part->transform.m[3][1] = anchor.y;
    m_part->transform.m[3][2] = anchor.z;
}
