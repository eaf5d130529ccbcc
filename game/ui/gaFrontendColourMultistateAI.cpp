// gaFrontendColourMultistateAI: the year's colour list, selection, swatch layout, navigation and glide.
#include "game/ui/gaFrontendColourMultistateAI.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/ui/gaCarPaintTable.h"

namespace {
// Keeps the swatches of one car year and turns broker values and navigation codes into a selected
// colour. rebuild() fetches the year's list and calls select(), which reads the position from the
// value key, publishes the results and calls layout() to refill the 2D part's records and set the
// glide target. update() rebuilds on a new year or a raised changed flag, takes navigation codes
// while its button is active, and then glides the part. The selection lives in the broker, so
// step() writes it there and select() reads it back. start() must come before update(), as it
// stores the resting position and the entity handle.
const enName kSfxVolume("Sound/SFX/Volume");
const enName kBrowse("Frontend/Browse");
const enName kDisabled("Frontend/ButtonDisabled");
constexpr int kColourNames = 310;  // text group of the colour names
constexpr int32_t kFirstYear = 1953;

// A plain function, because ListSource is a function pointer and the table's query needs an
// instance.
bool tableColours(int32_t yearIndex, std::vector<int>& out) { return gaCarPaintTable::instance().yearColours(yearIndex, out); }
gaFrontendColourMultistateAI::ListSource g_source = tableColours;
gaFrontendColourMultistateAI::Painter g_painter = nullptr;

// A property that is absent or empty gives a default name, so a key read earlier does not linger.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
// An unset key is written as an empty string, so writeText() never gets a null pointer from here.
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }
void play(enName sound) { enSoundManager::instance().play2d(sound, enBroker::instance().getFloat(kSfxVolume), 1.0f); }
// An unset key reads as 0. Without a year key the year therefore stays 0 and rebuild() fetches no
// list.
int32_t getInt(enName k) { return k.id ? enBroker::instance().getInt(k) : 0; }
}  // namespace

// The source is shared by all choosers, and a new one shows only at their next rebuild().
void gaFrontendColourMultistateAI::setListSource(ListSource source) { g_source = source ? source : tableColours; }

// Also shared by all choosers; it is first used at the next select().
void gaFrontendColourMultistateAI::setPainter(Painter painter) { g_painter = painter; }

// The property names, asterisks included, must match those in readProperties(), or a written value
// is not found again.
enXmlNode* gaFrontendColourMultistateAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Button ID", buttonId);
    p.writeText("Car Year*", keyText(yearKey));
    p.writeText("Value*", keyText(valueKey));
    p.writeText("CurrentText*", keyText(textKey));
    p.writeFloat("Offset", spacing);
    p.writeInt("Num To Display", halfWidth);
    p.writeText("Colour*", keyText(colourKey));
    p.writeText("Model To Colour*", keyText(modelName));
    p.writeText("Model2 To Colour*", keyText(secondModelName));
    p.writeBool("Left-Right Multistate", leftRight);
    p.writeText("Multistate Changed*", keyText(changedKey));
    p.writeBool("Choose EnvMap", chooseEnvMap);
    p.writeBool("Car Select Type", carSelectLayout);
    return e;
}

void gaFrontendColourMultistateAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    yearKey = readKey(p, "Car Year*");
    valueKey = readKey(p, "Value*");
    textKey = readKey(p, "CurrentText*");
    p.readFloat("Offset", spacing);
    p.readInt("Num To Display", halfWidth);
    colourKey = readKey(p, "Colour*");
    modelName = readKey(p, "Model To Colour*");
    secondModelName = readKey(p, "Model2 To Colour*");
    p.readBool("Left-Right Multistate", leftRight);
    changedKey = readKey(p, "Multistate Changed*");
    p.readBool("Choose EnvMap", chooseEnvMap);
    p.readBool("Car Select Type", carSelectLayout);
    const char* name = egg && egg->name().id && egg->name().text() ? egg->name().text() : "";
    // The egg's name makes the arrow keys: "Paint" gives "Arrows/Paint_ArrowLeft". Two choosers
    // with the same egg name would write the same keys.
    leftArrowKey = std::string("Arrows/") + name + "_ArrowLeft";
    rightArrowKey = std::string("Arrows/") + name + "_ArrowRight";
}

void gaFrontendColourMultistateAI::start(enEgg* egg) {
    if (egg && egg->part2d()) {
        en2d* part = egg->part2d();
        // Row 3 of the transform is the translation. Taken once as the resting place, it is what
        // layout() measures each glide target from.
        for (int i = 0; i < 3; ++i) base[i] = glideTarget[i] = part->transform.m[3][i];
        part->flags2d = uint8_t(part->flags2d | EN2D_INTERPOLATED);
    }
    entity = enEggHandle(egg);
    year = getInt(yearKey);
    rebuild();
}

void gaFrontendColourMultistateAI::rebuild() {
    // Year 0 keeps the former colours and names; select() still runs on them.
    if (year != 0) {
        colours.clear();
        names.clear();
        std::vector<int> found;
        // Years from 1953 on become an index, so 1955 gives 2, while a smaller number is passed on
        // unchanged. The returned flag is not looked at: an empty result simply leaves an empty
        // list.
        g_source(year > kFirstYear - 1 ? year - kFirstYear : year, found);
        for (int c : found) {
            colours.push_back(c);
            names.emplace_back(gaLocal::instance().text(kColourNames, c));
        }
    }
    select();
    // Lowered once the list is new; left raised, it would make update() rebuild on every tick.
    if (changedKey.id) enBroker::instance().setBool(changedKey, false);
}

void gaFrontendColourMultistateAI::select() {
    enBroker& b = enBroker::instance();
    position = getInt(valueKey);
    // With four names a stored 4 falls back to 0. While there are no names the upper bound is not
    // tested, so a non-negative value survives until a list arrives.
    if (position < 0 || (!names.empty() && size_t(position) >= names.size())) {
        position = 0;
        if (valueKey.id) b.setInt(valueKey, 0);  // so that the next step starts from the shown colour
    }
    const bool listed = !names.empty() && size_t(position) < names.size();
    if (textKey.id) b.setString(textKey, listed ? names[size_t(position)].c_str() : "");
    // An empty list gives -1 here, which turns both arrows off. With three colours, position 0
    // lights only the right arrow and position 2 only the left.
    const int32_t last = int32_t(colours.size()) - 1;
    b.setInt(enName(leftArrowKey.c_str()), position > 0 && last >= 0 ? 1 : 0);
    b.setInt(enName(rightArrowKey.c_str()), position < last ? 1 : 0);
    layout();
    // With nothing listed, selectedColour keeps its last value, and the painter below is still
    // called with that.
    if (listed) {
        selectedColour = colours[size_t(position)];
        if (colourKey.id) b.setInt(colourKey, selectedColour);
    }
    if (!g_painter || !modelName.id) return;
    if (enEgg* car = enEggManager::instance().findByName(modelName)) g_painter(car, selectedColour);
}

// Writes one record per colour and sets where the part should go, but does not move it; glide()
// does that.
void gaFrontendColourMultistateAI::layout() {
    enEgg* egg = entity.get();
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    part->clearIndices();
    const int axis = leftRight ? 0 : 1;
    for (size_t i = 0; i < colours.size(); ++i) {
        float c[4] = {1, 1, 1, 1};
        gaCarPaintTable::instance().colourRgb(colours[i], c);
        // Swatches outside the window keep their record but become fully transparent. With
        // halfWidth 1 and position 3, swatches 2 to 4 show.
        if (std::abs(int32_t(i) - position) > halfWidth) c[3] = 0;
        float at[3] = {0, 0, 0};
        // In the car-select layout the swatches stand still within the part and the part slides.
        // With spacing 40 and position 2, the chosen swatch sits at 80 and the target lies 80
        // before base, so it comes to rest at base. Otherwise the swatches are placed around the
        // selection and the part stays at base.
        at[axis] = carSelectLayout ? float(i) * spacing : float(int32_t(i) - position) * spacing;
        part->setPosition(at[0], at[1], at[2]);
        part->setRecordColour(c[0], c[1], c[2], c[3]);
        if (carSelectLayout) {
            part->appendIndex(1);
            part->appendIndex(2);
        } else {
            part->appendIndex(0);
        }
    }
    for (int i = 0; i < 3; ++i) glideTarget[i] = base[i];
    if (carSelectLayout) glideTarget[axis] = base[axis] - float(position) * spacing;
}

void gaFrontendColourMultistateAI::update(enEgg* egg) {
    enBroker& b = enBroker::instance();
    if (b.getInt(enUIState::keyEditorsOpen()) > 0 || !egg || !egg->part2d()) return;
    const int32_t y = getInt(yearKey);
    if ((changedKey.id && b.getBool(changedKey)) || y != year) {
        // Stored before the call, because rebuild() reads the year from this field.
        year = y;
        rebuild();
    }
    // The control code is shared, so only the chooser whose button is active may take it.
    if (enUIState::instance().active() == buttonId) {
        b.setBool(enUIState::keyEnabled(), true);
        handleControl();
    }
    glide();
}

void gaFrontendColourMultistateAI::handleControl() {
    enUIState& ui = enUIState::instance();
    const int32_t code = ui.control();
    const int32_t next = leftRight ? EN_UI_RIGHT : EN_UI_DOWN, previous = leftRight ? EN_UI_LEFT : EN_UI_UP;
    if (code == next) step(1, leftRight ? EN_UI_RIGHT_HELD : EN_UI_DOWN_HELD);
    else if (code == previous) step(-1, leftRight ? EN_UI_LEFT_HELD : EN_UI_UP_HELD);
    else return;
    // A used code is cleared so that one press does not step again on the next tick. Other codes
    // have returned above and stay for whoever handles them.
    ui.setControl(0);
}

void gaFrontendColourMultistateAI::step(int32_t by, int32_t heldCode) {
    // The 64-bit sum cannot overflow, even from the largest 32-bit position.
    const int64_t to = int64_t(position) + by;  // an empty list keeps any value the key held
    if (to >= 0 && uint64_t(to) < colours.size()) {
        // Must come before select(), which takes its position from this key.
        if (valueKey.id) enBroker::instance().setInt(valueKey, int32_t(to));
        play(kBrowse);
        select();
    } else if (enUIState::instance().lastControl() != heldCode) {
        play(kDisabled);  // a held key runs into the end silently
    }
}

void gaFrontendColourMultistateAI::glide() {
    enEgg* egg = entity.get();
    if (!egg || !egg->part2d()) return;
    float* p = egg->part2d()->transform.m[3];
    const float d[3] = {glideTarget[0] - p[0], glideTarget[1] - p[1], glideTarget[2] - p[2]};
    const float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Each tick covers a quarter of the remaining way: 40 units become 30, then 22.5. Under one
    // unit the part jumps to the target, which ends an approach that would otherwise never arrive.
    if (distance >= 1 && distance * 0.25f >= 0.1f) {
        for (int i = 0; i < 3; ++i) p[i] += d[i] * 0.25f;
    } else {
        for (int i = 0; i < 3; ++i) p[i] = glideTarget[i];
    }
}
