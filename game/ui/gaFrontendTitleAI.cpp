// The title image, the upgrade button's layout, badges and glide, and the upgrade grid's layout and navigation.
#include "game/ui/gaFrontendTitleAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"

namespace {
// Shows a title image while its broker key holds its id, and runs the upgrade grid. Buttons join a
// shared list in start(); the manager's first update numbers them from that list, so a button must
// have started by then to get a cell. From then on the manager turns control codes into a cursor
// move and writes the highlight to enUIState. A button compares that highlight with its own index,
// redraws itself from the car's broker keys and glides to the target the manager gave it. Both
// stand still while editors are open.
const enName kCarModel("Frontend/Misc/CarModel");
const enName kSfxVolume("Sound/SFX/Volume");
const enName kClick("Frontend/ButtonClick");
const enName kDisabled("Frontend/ButtonDisabled");
const enName kUpgradeButtonClass("gaFrontendUpgradeButtonAI");

constexpr float kTwoPi = 6.2831855f;
constexpr float kPhaseStep = 0.19f;
constexpr float kNormalAlpha = 0.6f;
constexpr float kGrownScale = 1.1f, kGrowStep = 0.03f;
constexpr float kShrunkScale = 0.92f, kShrinkStep = 0.02f;
constexpr float kAlphaStep = 0.16666667f;
constexpr float kGlide = 0.2f;
constexpr float kBadgeOffset = -32;
// Badge images of the upgrade bank.
constexpr uint16_t kBuyBadge = 11, kInstalledBadge = 12, kLockedBadge = 13, kLockedBadge2 = 14;

bool editorsOpen() { return enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0; }
void play(enName sound) { enSoundManager::instance().play2d(sound, enBroker::instance().getFloat(kSfxVolume), 1.0f); }
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }

// A static inside the function is built on first use, so the list exists whenever the first button
// starts.
std::vector<gaFrontendUpgradeButtonAI*>& startedButtons() {
    static std::vector<gaFrontendUpgradeButtonAI*> buttons;
    return buttons;
}
}  // namespace

// ---- title

enXmlNode* gaFrontendTitleAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Image*", keyText(valueKey));
    p.writeInt("Image ID", imageId);
    return e;
}

void gaFrontendTitleAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    enString s;
    // A missing and an empty property both clear the key, and without a key the title stays
    // hidden.
    valueKey = p.readString("Image*", s) && s.length() > 0 ? enName::fromString(s) : enName();
    p.readInt("Image ID", imageId);
    // Applied at load as well, because update() leaves the image alone while editors are open.
    showIfChosen(egg);
}

void gaFrontendTitleAI::update(enEgg* egg) {
    if (!editorsOpen()) showIfChosen(egg);
}

void gaFrontendTitleAI::showIfChosen(enEgg* egg) const {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    // The key is tested first, so a title without one is hidden even when its image id is 0.
    const bool on = valueKey.id && enBroker::instance().getInt(valueKey) == imageId;
    part->flags2d = on ? uint8_t(part->flags2d | EN2D_VISIBLE) : uint8_t(part->flags2d & ~EN2D_VISIBLE);
}

// ---- upgrade button

gaFrontendUpgradeButtonAI::~gaFrontendUpgradeButtonAI() { leaveStarted(); }

const std::vector<gaFrontendUpgradeButtonAI*>& gaFrontendUpgradeButtonAI::started() { return startedButtons(); }

// Does nothing when the button is not listed, so the destructor may call it for a button that was
// never started.
void gaFrontendUpgradeButtonAI::leaveStarted() {
    auto& all = startedButtons();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void gaFrontendUpgradeButtonAI::start(enEgg* egg) {
    // Leaving first keeps the button listed once: a second start moves it to the end of the order
    // instead of adding a duplicate.
    leaveStarted();
    startedButtons().push_back(this);
    entity = enEggHandle(egg);
    if (egg && egg->part2d()) egg->part2d()->flags2d = uint8_t(egg->part2d()->flags2d & ~EN2D_VISIBLE);
    // the model key carries a three-character prefix before the car's name; a shorter one names no car
    const enString* model = enBroker::instance().getString(kCarModel);
    const char* text = model ? model->c_str() : "";
    carName = std::strlen(text) > 3 ? text + 3 : "";
}

// Index 8 gives row 7 / 6 = 1 and column 7 % 6 = 1, hence "Upgrades/<car>/Susp2/<what>". The level
// in the key counts from 1.
std::string gaFrontendUpgradeButtonAI::upgradeKey(const char* what) const {
    if (index < 1 || index > kRows * kColumns) return {};
    const int32_t row = (index - 1) / kColumns, column = (index - 1) % kColumns;
    char key[256];
    std::snprintf(key, sizeof key, "Upgrades/%s/%s%d/%s", carName.c_str(), kKinds[row], column + 1, what);
    return key;
}

void gaFrontendUpgradeButtonAI::setTarget(float x, float y, float z) {
    target[0] = x, target[1] = y, target[2] = z;
    shown = true;
}

void gaFrontendUpgradeButtonAI::placeAt(float x, float y, float z) {
    // The target moves along with the button; otherwise the next glide() would pull it back to the
    // old one.
    setTarget(x, y, z);
    enEgg* egg = entity.get();
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    float* row = part->transform.m[3];
    row[0] = x, row[1] = y, row[2] = 0, row[3] = 1;
    part->setColour(part->colour[0], part->colour[1], part->colour[2], 1);
}

void gaFrontendUpgradeButtonAI::update(enEgg* egg) {
    if (!egg || !egg->part2d() || editorsOpen()) return;
    en2d* part = egg->part2d();
    // The sine swings between 0.55 and 1.05 and is cut at 1, so the highlight rests briefly at
    // full brightness. The phase stands still without the highlight and resumes where it stopped.
    pulse = std::min(1.0f, std::sin(phase) * 0.25f + 0.8f);
    const bool highlighted = enUIState::instance().active() == index;
    if (highlighted) {
        phase += kPhaseStep;
        if (phase > kTwoPi) phase -= kTwoPi;
        // Written by the highlighted button alone, so the shared key tells whether the current
        // choice is enabled.
        enBroker::instance().setBool(enUIState::keyEnabled(), enabled);
    }
    // The pictures are appended anew on every update, so the old ones must go first. Frame 0 is
    // selected again because the badges leave frame 1 or 2 selected.
    part->clearIndices();
    part->setFrame(0);
    part->setPosition(0, 0, 0);
    part->setRecordColour(1, 1, 1, highlighted ? pulse : kNormalAlpha);
    const float s = part->current().scale[0];
    if (highlighted && s < kGrownScale) {
        // The clamp keeps the last step from overshooting: growing from 0.92 to 1.1 takes about
        // six updates, shrinking back by 0.02 about nine.
        const float grown = std::min(s + kGrowStep, kGrownScale);
        part->setScale(grown, grown, 1);
    } else if (!highlighted && s > kShrunkScale) {
        const float shrunk = std::max(s - kShrinkStep, kShrunkScale);
        part->setScale(shrunk, shrunk, 1);
    }
    drawUpgrade(part, highlighted);
    glide(part);
}

// Appends the upgrade's picture on frame 0 and its badges on the frames above. A bought upgrade
// gets a badge when installed and none otherwise; one not bought shows either the buy badge or the
// two locked pictures.
void gaFrontendUpgradeButtonAI::drawUpgrade(en2d* part, bool highlighted) const {
    if (index < 1 || index > kRows * kColumns) return;  // no upgrade of this grid
    enBroker& b = enBroker::instance();
    const bool bought = b.getBool(enName(upgradeKey("Bought").c_str()));
    const bool installed = b.getBool(enName(upgradeKey("Installed").c_str()));
    const int32_t image = b.getInt(enName(upgradeKey("Image").c_str()));
    const bool available = b.getBool(enName(upgradeKey("Available").c_str()));
    part->setRecordColour(1, 1, 1, highlighted ? pulse : kNormalAlpha);
    part->setFrame(0);
    // The range test guards the narrowing cast: 70000 would wrap to picture 4464. An image outside
    // the range is left out, but the badges still follow.
    if (image >= 0 && image <= 0xFFFF) part->appendIndex(uint16_t(image));
    auto badge = [part](uint16_t frame, uint16_t picture) {
        part->setFrame(frame);
        part->setPosition(kBadgeOffset, kBadgeOffset, 0);
        part->setRecordColour(1, 1, 1, 1);
        part->appendIndex(picture);
    };
    if (bought) {
        if (installed) badge(1, kInstalledBadge);
        return;
    }
    if (available) {
        badge(1, kBuyBadge);
    } else {
        badge(1, kLockedBadge);
        badge(2, kLockedBadge2);
    }
}

// Covers a fixed share of the remaining gap per update, a sixth for alpha and a fifth for
// position. Such steps shrink without arriving, so both snap to the goal once close. A move of 84
// units goes 16.8, then 13.44, and snaps after twenty steps.
void gaFrontendUpgradeButtonAI::glide(en2d* part) const {
    const float want = shown ? 1.0f : 0.0f;
    float a = part->colour[3];
    if (std::fabs(a - want) > 0.01f) a = std::clamp(a + (want - a) * kAlphaStep, 0.0f, 1.0f);
    else a = want;
    part->setColour(part->colour[0], part->colour[1], part->colour[2], a);
    float* p = part->transform.m[3];
    const float d[3] = {target[0] - p[0], target[1] - p[1], target[2] - p[2]};
    if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) >= 1.0f) {
        for (int i = 0; i < 3; ++i) p[i] += kGlide * d[i];
    } else {
        for (int i = 0; i < 3; ++i) p[i] = target[i];
    }
}

// ---- manager

void gaFrontendUpgradeButtonManagerAI::cellPlace(int32_t row, int32_t column, float& x, float& y) {
    // Cell (0, 0) lies at (110, 358) and cell (2, 5) at (530, 198); y falls as the row grows.
    // Negative rows and columns are valid and occur when places are taken relative to the cursor.
    x = float(110 + 84 * column);
    y = float(358 - 80 * row);
}

void gaFrontendUpgradeButtonManagerAI::start(enEgg*) {
    for (int32_t i = 0; i < kCells; ++i) {
        cells[i] = enEggHandle();
        // Id 0 marks an empty cell, which navigate() refuses to enter.
        cellIds[i] = 0;
    }
    enUIState::instance().setNumButtons(0);
}

gaFrontendUpgradeButtonAI* gaFrontendUpgradeButtonManagerAI::buttonAt(int32_t cell) const {
    // The cell is not range-checked, so callers must pass 0 to kCells - 1. The handle gives null
    // once the entity is gone.
    enEgg* egg = cells[cell].get();
    if (!egg) return nullptr;
    for (int32_t slot = 0; slot < 4; ++slot)
        if (enAI* b = egg->behaviour(slot); b && b->className == kUpgradeButtonClass)
            return static_cast<gaFrontendUpgradeButtonAI*>(b);
    return nullptr;
}

void gaFrontendUpgradeButtonManagerAI::fillFromStartedButtons() {
    int32_t n = 0;
    for (gaFrontendUpgradeButtonAI* b : gaFrontendUpgradeButtonAI::started()) {
        enEgg* egg = b->entity.get();
        // Skipped before a cell is taken, so dead entities leave no gap in the grid.
        if (!egg || egg->isDead()) continue;
        if (n == kCells) break;
        cells[n] = enEggHandle(egg);
        ++n;
        // Ids are the cell number plus one and equal the button's index, which lets the same
        // number serve as the highlight in enUIState.
        cellIds[n - 1] = n;
        b->index = n;
    }
}

void gaFrontendUpgradeButtonManagerAI::update(enEgg*) {
    if (editorsOpen()) return;
    enUIState& ui = enUIState::instance();
    if (firstUpdate) {
        // Done here and not in start(), since the list fills up as the buttons' own start() calls
        // run.
        fillFromStartedButtons();
        const int32_t active = ui.active();
        // a highlight outside the grid starts the cursor at the first cell
        const bool inGrid = active >= 1 && active <= kCells;
        cursorRow = inGrid ? (active - 1) / gaFrontendUpgradeButtonAI::kColumns : 0;
        cursorColumn = inGrid ? (active - 1) % gaFrontendUpgradeButtonAI::kColumns : 0;
        for (int32_t cell = 0; cell < kCells; ++cell) {
            gaFrontendUpgradeButtonAI* b = buttonAt(cell);
            if (!b) continue;
            float x, y;
            // Places the grid with the cursor cell at the origin, from where it glides to its
            // fixed places. With highlight 9 the cursor is (1, 2), so the first cell appears at
            // (-58, 438) and then moves to (110, 358).
            cellPlace(cell / gaFrontendUpgradeButtonAI::kColumns - cursorRow,
                      cell % gaFrontendUpgradeButtonAI::kColumns - cursorColumn, x, y);
            b->placeAt(x, y, 0);
        }
        firstUpdate = false;
    }
    // A highlight above the grid's numbers belongs to something else: the cursor stays put and the
    // control code is left unread.
    if (ui.active() <= kCells) navigate();
    currentActive = ui.active();
    if (currentActive == lastActive) return;
    lastActive = currentActive;
    for (int32_t cell = 0; cell < kCells; ++cell)
        if (gaFrontendUpgradeButtonAI* b = buttonAt(cell)) {
            float x, y;
            cellPlace(cell / gaFrontendUpgradeButtonAI::kColumns, cell % gaFrontendUpgradeButtonAI::kColumns, x, y);
            b->setTarget(x, y, 0);
        }
}

void gaFrontendUpgradeButtonManagerAI::navigate() {
    enUIState& ui = enUIState::instance();
    const int32_t code = ui.control();
    int32_t row = cursorRow, column = cursorColumn, held = -1;
    switch (code) {
    case EN_UI_DOWN: row += 1, held = EN_UI_DOWN_HELD; break;
    case EN_UI_UP: row -= 1, held = EN_UI_UP_HELD; break;
    case EN_UI_LEFT: column -= 1, held = EN_UI_LEFT_HELD; break;
    case EN_UI_RIGHT: column += 1, held = EN_UI_RIGHT_HELD; break;
    default: break;
    }
    // A negative value means that the code was no direction, so neither sound plays.
    if (held >= 0) {
        const bool inside = row >= 0 && row < gaFrontendUpgradeButtonAI::kRows && column >= 0 &&
                            column < gaFrontendUpgradeButtonAI::kColumns;
        // The bounds come first because a column of 6 in row 0 would otherwise address the first
        // cell of row 1.
        if (inside && cellIds[row * gaFrontendUpgradeButtonAI::kColumns + column] != 0) {
            cursorRow = row, cursorColumn = column;
            play(kClick);
        } else if (ui.lastControl() != held) {
            play(kDisabled);
        }
    }
    const bool cursorInside = cursorRow >= 0 && cursorRow < gaFrontendUpgradeButtonAI::kRows && cursorColumn >= 0 &&
                              cursorColumn < gaFrontendUpgradeButtonAI::kColumns;
    // Runs without a direction too, so the highlight is brought back to the cursor's cell on every
    // call.
    ui.setActive(cursorInside ? cellIds[cursorRow * gaFrontendUpgradeButtonAI::kColumns + cursorColumn] : 0);
    // Clears the code so that one press moves the cursor one cell.
    ui.setControl(0);
}
