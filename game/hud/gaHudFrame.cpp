// gaHudFrame: the shared look-ups, tests and number formats of the HUD behaviours, and the slot-0 text driver.
#include "game/hud/gaHudFrame.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceData.h"
#include "engine/core/enString.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace gaHudFrame {

// Gathers the steps the HUD behaviours repeat: turning a HUD number into a car, a car into broker
// or entity names, and raw values into display text. A behaviour typically resolves its car and
// keys at start, then formats values and drives its 2D part or slot-0 text in update. Look-ups
// answer an empty name, null or a neutral value when something is absent, so callers test the
// result instead of the inputs. The functions keep no state of their own; only gaHudText holds
// pointers, which it does not own.
enXmlNode* writeHudNoRecord(const char* recordName, int32_t hudNo) {
    enXmlNode* e = new enXmlNode(enName(recordName));
    enPropertyList(e).writeInt("Hud No", hudNo);
    return e;
}

void readHudNoProperty(enXmlNode* element, int32_t& hudNo) { enPropertyList(element).readInt("Hud No", hudNo); }

int32_t shownCar(int32_t hudNo) { return gaRaceData::instance().getHudPlayerID(hudNo); }

bool networkGame() { return gaNetworkSession::instance().active != 0; }

int32_t layerPlayer(int32_t car) { return networkGame() ? 0 : car; }

enName carKey(int32_t car) {
    if (car < 0 || car >= gaRaceData::kMaxCars) return enName();
    char key[16];
    std::snprintf(key, sizeof key, "Car%d", int(car));
    return enName(key);
}

gaVehicleOutputData* outputRecord(int32_t car) {
    // An index outside the table gives the empty name, which is caught here so that it never
    // reaches the look-up.
    const enName key = carKey(car);
    return key.isNull() ? nullptr : gaVehicleOutputData::find(key);
}

enEgg* carEntity(int32_t car) {
    const enName key = carKey(car);
    return key.isNull() ? nullptr : enEggManager::instance().findByName(key);
}

int32_t carIndexFromName(const char* name) {
    if (!name) return 0;
    size_t n = 0;
    while (name[n] && n < 4) ++n;
    // The length test comes first so that the fourth character is read only when it exists.
    // "Car12" gives 12, while "Car" and "CarX" give 0, the same answer as "Car0".
    if (n < 4 || !std::isdigit(static_cast<unsigned char>(name[3]))) return 0;
    // Entity names are short; a longer run of digits than a car index needs reads as no car.
    long v = 0;
    for (const char* c = name + 3; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        v = v * 10 + (*c - '0');
        // Checked after each digit, this bounds v well before the multiplication could overflow,
        // even with a 32-bit long.
        if (v > 1000000) return 0;
    }
    return int32_t(v);
}

bool applyCarParams(int32_t car, gaVehicleParams& params) {
    // Whatever the caller had in params is overwritten, so no value from an earlier car survives a
    // failed descriptor look-up.
    params = gaVehicleParams::makeDefault("");
    enString name;
    gaRaceData::instance().getCarName(car, name);
    return applyVehicleDescriptorByName(name.c_str(), params);
}

float engineRpm(const gaVehicleParams& params, float rev) {
    const float idle = params.engine.IdleRevs, top = params.engine.RevLimit;
    // Linear and not clamped: idle 1000 and limit 7000 give 4000 at 0.5, and a fraction above 1
    // reads past the limit.
    return idle + (top - idle) * rev;
}

const char* entityName(const enEgg* egg) {
    const char* text = egg ? egg->name().text() : nullptr;
    return text ? text : "";
}

float inverseOrZero(float value, const char* who, const enEgg* egg, const char* property) {
    if (value != 0.0f && std::isfinite(value)) {
        const float inverse = 1.0f / value;
        // The inverse needs its own test, because a tiny non-zero value such as 1e-39 overflows to
        // infinity when inverted.
        if (std::isfinite(inverse)) return inverse;
    }
    std::printf("%s: \"%s\" of %s is %g; the display stays at rest\n", who, property, entityName(egg), double(value));
    return 0.0f;
}

gaHudAiLayout* findLayout() {
    enEgg* manager = enEggManager::instance().findByName(enName("HudManager"));
    // A manager that is already dead counts as absent. The cast likewise gives null when slot 0
    // holds another behaviour.
    if (!manager || manager->isDead()) return nullptr;
    return dynamic_cast<gaHudAiLayout*>(manager->behaviour(0));
}

bool layerVisible(const enEgg* egg, const gaHudAiLayout* layout, int32_t player) {
    if (!layout || !egg) return false;
    // Overlay groups are numbered per player from kOverlayGroup, so an entity in another player's
    // overlay group falls through to the player layer test.
    if (egg->group == player + gaHudAiLayout::kOverlayGroup) return layout->isOverlayLayerVisible(player);
    return layout->isPlayerLayerVisible(player);
}

bool speedInMph() { return enBroker::instance().getInt(enName("Sorn/SpeedUnits")) == 0; }

float displayedSpeed(float ms, bool mph) {
    // Written as a negated comparison so that NaN also fails it and shows 0. For a valid 10 m/s
    // the result is about 20.57 km/h, or 12.77 mph.
    if (!(ms > 0.0f) || !std::isfinite(ms)) return 0.0f;
    const float kmh = ms * kKmhPerMs;
    return mph ? kmh * kMphPerKmh : kmh;
}

std::string timeText(float t, const char* cap) {
    // Non-finite times (a 0/0 gap) count as past the cap: their conversion to int is undefined.
    if (!std::isfinite(t) || t >= kTimeCap || t <= -kTimeCap) return cap ? cap : "";
    // For 83.456 s this gives 1 minute, 23 seconds and 45 hundredths, printed as "1'23.45".
    const int minutes = int(t / 60.0f);
    const int seconds = int(std::fmod(t, 60.0f));
    const int hundredths = int(std::fmod(t * 100.0f, 100.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%d'%.2d.%.2d", minutes, seconds, hundredths);
    return text;
}

std::string signedTimeText(float t) {
    // The magnitude is formatted and the sign put in front, since a gap of -0.5 s has zero whole
    // minutes and would lose its minus there. -75.5 gives "-1'15.50". NaN fails both comparisons
    // and ends as the unsigned cap text.
    if (t < 0.0f) return "-" + timeText(-t);
    if (t > 0.0f) return "+" + timeText(t);
    return timeText(t);
}

void showImage(enEgg* egg, enName bank, int32_t index) {
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    part->clearIndices();
    part->setModel(enResourceRef::fromPath(bank.text() ? bank.text() : ""));
    // Clamped before narrowing to 16 bits; otherwise -1 would wrap to 65535 and 65536 to 0.
    part->appendIndex(uint16_t(index < 0 ? 0 : index > 0xFFFF ? 0xFFFF : index));
}

void setVisible2d(enEgg* egg, bool visible) {
    en2d* part = egg ? egg->part2d() : nullptr;
    // Only the visible bit changes, so other flags such as the additive one from setBlend survive.
    if (part) part->flags2d = uint8_t(visible ? part->flags2d | EN2D_VISIBLE : part->flags2d & ~EN2D_VISIBLE);
}

enName raceCarKey(int32_t car, const char* tail) {
    if (car < 0 || car >= gaRaceData::kMaxCars) return enName();
    char key[96];
    std::snprintf(key, sizeof key, "Race/Car%d/%s", int(car), tail);
    return enName(key);
}

void setBlend(enEgg* egg) {
    if (egg && egg->part2d()) egg->part2d()->flags2d = uint8_t(egg->part2d()->flags2d | EN2D_ADDITIVE);
}

}  // namespace gaHudFrame

bool gaHudText::bind(enEgg* egg) {
    // Both pointers are reset first, so a failed rebind leaves the object unbound instead of
    // driving the previous entity's widget. The block type is tried only when the plain one does
    // not match, so at most one pointer is set and each setter reaches a single widget.
    m_plain = nullptr;
    m_block = nullptr;
    enAI* widget = egg ? egg->behaviour(0) : nullptr;
    if (!widget) return false;
    m_plain = dynamic_cast<enUIText*>(widget);
    if (!m_plain) m_block = dynamic_cast<enUIFormattedTextAI*>(widget);
    return bound();
}

void gaHudText::setText(const char* text) {
    if (m_plain) m_plain->setText(text);
    if (m_block) m_block->setText(text);
}

void gaHudText::setTextId(int32_t group, int32_t id) {
    if (m_plain) m_plain->setTextId(group, id);
    if (m_block) m_block->setTextFromTable(group, id);
}

void gaHudText::clear() {
    if (m_plain) m_plain->clearText();
    if (m_block) m_block->setText("");
}

void gaHudText::setAlpha(float alpha) {
    if (m_plain) m_plain->setAlpha(alpha);
    // The block text takes its colour as a whole, so its current red, green and blue are passed
    // back with the new alpha.
    if (m_block) m_block->setColour(m_block->colour[0], m_block->colour[1], m_block->colour[2], alpha);
}

void gaHudText::setScale(float scale) {
    if (m_plain) m_plain->setScale(scale);
    // The block's scale is written directly, so the relayout flag is raised by hand. The tolerance
    // lets a behaviour set the same scale on every update without forcing a new layout each time.
    if (m_block && std::fabs(scale - m_block->scale) > 0.0001f) m_block->scale = scale, m_block->relayout = true;
}

void gaHudText::setColour(float r, float g, float b, float a) {
    if (m_plain) m_plain->setColour(r, g, b, a);
    if (m_block) m_block->setColour(r, g, b, a);
}

void gaHudText::setFont(int32_t font) {
    if (m_plain) m_plain->setFont(font);
    // The id and the font resource change together, and an unchanged id skips both the path
    // look-up and the relayout.
    if (m_block && m_block->fontId != font) {
        m_block->fontId = font;
        m_block->fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(font));
        m_block->relayout = true;
    }
}

void gaHudText::setPosition(float x, float y) {
    if (m_plain) {
        m_plain->startPosition[0] = x, m_plain->startPosition[1] = y;
        // The start position is stored straight into the widget's fields, so the redraw has to be
        // requested separately.
        m_plain->redraw = true;
    }
    if (m_block) m_block->setPosition(x, y);
}
