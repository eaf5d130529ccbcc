// gaFrontendMouse: rectangles come from the entities' 2D parts; the first record hit wins, and a point
// on an edge is outside.
#include "game/frontend/gaFrontendMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/render/enDrawableImageBank.h"
#include "engine/ui/enUISliderAI.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "game/ui/gaSpriteEntity.h"

namespace {
// Moves a cursor by the mouse's relative motion, finds the hit record under it and turns a press
// of button 0 into the value a screen reads as input. clearMouseTargets empties the record list
// and the add functions fill it; updateMouseCursor then chooses the hovered index, and
// frontendMouseInput acts on that index without testing positions again. Both share the one state
// behind frontendMouse(). A drag begins in frontendMouseInput, moves the slider in
// updateMouseCursor and ends in endDrag: on release, when the cursor leaves the slider's span, or
// when the hovered entity has no slider to move.
const enName kCapture("Fontend/MouseCapture");  // the key is spelled so wherever it is read
const enName kClick("Frontend/ButtonClick");
const enName kPositive("Frontend/ButtonPositive");
const enName kStandardButton("gaFrontendStandardButtonAI");
const enName kSlider("enUISliderAI");
constexpr float kCursorDx = 19.0f, kCursorDy = 47.0f;  // the arrow's tip within the cursor image
constexpr float kDragSlack = 20.0f;                    // pixels beyond either end a slider drag holds on

// An entity that is gone and one that is only marked dead both come back as null, so callers have
// one case to test. Records keep handles and resolve them here at each use; the pointer must not
// be stored.
enEgg* live(const enEggHandle& h) {
    enEgg* e = h.get();
    return e && !e->isDead() ? e : nullptr;
}
enEgg* named(const char* name) {
    if (!name) return nullptr;
    enEgg* e = enEggManager::instance().findByName(enName(name));
    return e && !e->isDead() ? e : nullptr;
}
bool visible(enEgg* e) { return e && e->part2d() && (e->part2d()->flags2d & EN2D_VISIBLE); }
void setVisible(enEgg* e, bool on) {
    if (!e || !e->part2d()) return;
    en2d* p = e->part2d();
    p->flags2d = uint8_t(on ? p->flags2d | EN2D_VISIBLE : p->flags2d & ~EN2D_VISIBLE);
}

// The position is the translation row of the part's transform, the size that of picture 0 in its
// image bank. With no part, no bank or no readable picture the size stays 0, and such a rectangle
// can't be hit.
gaMouseRect rectOf(enEgg* e) {
    gaMouseRect r;
    en2d* part = e ? e->part2d() : nullptr;
    if (!part) return r;
    r.x = part->transform.m[3][0];
    r.y = part->transform.m[3][1];
    if (const enDrawableImageBank* bank = part->getImageObject()) {
        const int32_t picture = bank->pictureFor(0);
        if (picture < 0 || !bank->pictureSize(picture, r.width, r.height)) r.width = r.height = 0;
    }
    return r;
}
// Both comparisons are strict: at x 100 with width 50 a point hits above 100 and below 150, so
// neighbours that touch at 150 never both claim it.
bool inside(const gaMouseRect& r, float x, float y) {
    return x > r.x && x < r.x + float(r.width) && y > r.y && y < r.y + float(r.height);
}

// With wanted given, the pointer itself must sit in one of slots 0 to 3; with null the first
// standard button found is taken. Records store the slot and not the pointer, so buttonOf can
// fetch the behaviour again and check its class.
int32_t slotOf(enEgg* e, const enAI* wanted) {
    for (int32_t s = 0; s < 4; ++s) {
        enAI* ai = e->behaviour(s);
        if (ai && (wanted ? ai == wanted : ai->className == kStandardButton)) return s;
    }
    return -1;
}
// The class is checked before the cast because addMouseRect can record the slot of a behaviour of
// another class. Such a record gives null here and so can't be clicked.
gaFrontendStandardButtonAI* buttonOf(const gaMouseRecord& r) {
    enEgg* e = live(r.entity);
    if (!e || r.buttonSlot < 0) return nullptr;
    enAI* ai = e->behaviour(r.buttonSlot);
    return ai && ai->className == kStandardButton ? static_cast<gaFrontendStandardButtonAI*>(ai) : nullptr;
}
bool clickable(const gaMouseRecord& r) {
    const gaFrontendStandardButtonAI* b = buttonOf(r);
    return b && b->enabled && visible(live(r.entity));
}

void add(gaMouseRecord r) { frontendMouse().records.push_back(r); }

// Only positions are read again; widths and heights stay as registered, which keeps the sizes
// passed to addMouseButtonWithSize. Drag targets are passed over and keep their first rectangle.
void refreshRects() {
    for (gaMouseRecord& r : frontendMouse().records) {
        enEgg* e = live(r.entity);
        if (!r.selectable || !e || !e->part2d()) continue;
        r.rect.x = e->part2d()->transform.m[3][0];
        r.rect.y = e->part2d()->transform.m[3][1];
    }
}
// The capture flag lives twice, in the broker and in the state, and both must change together. Hit
// tests are suspended during a drag, so positions are read again before they resume.
void endDrag() {
    enBroker::instance().setBool(kCapture, false);
    frontendMouse().dragCaptured = false;
    refreshRects();
}
// The state holds the arrow's tip, not the image corner: with the tip at 320, 240 the sprite is
// placed at 301, 193.
void placeCursor() {
    gaFrontendMouseState& m = frontendMouse();
    setSpritePosition(live(m.cursor), m.x - kCursorDx, m.y - kCursorDy);
}
void unhighlightArrows(gaMouseRecord& r) {
    if (r.hoveredArrow >= 0) {
        setVisible(live(r.leftArrow), false);
        setVisible(live(r.rightArrow), false);
    }
    r.arrowHovered = false;
    r.hoveredArrow = -1;
}
// Acts only on a change. While the cursor rests on the same arrow nothing happens, so the click
// sounds once on entry and not at each move. Going straight from left to right hides the left
// arrow before the right one is shown.
void arrowCheck(gaMouseRecord& r) {
    if (!r.hasArrows) return;
    const gaFrontendMouseState& m = frontendMouse();
    const int32_t at = inside(r.leftRect, m.x, m.y) ? 0 : inside(r.rightRect, m.x, m.y) ? 1 : -1;
    if (at == r.hoveredArrow) return;
    if (r.hoveredArrow >= 0) {
        setVisible(live(r.hoveredArrow == 0 ? r.leftArrow : r.rightArrow), false);
        r.arrowHovered = false;
        r.hoveredArrow = -1;
    }
    if (at < 0) return;
    setVisible(live(at == 0 ? r.leftArrow : r.rightArrow), true);
    r.arrowHovered = true;
    r.hoveredArrow = at;
    enUISound::play(kClick);
}
/// The button id a drag target publishes when hovered: its first behaviour's, when that has one.
bool targetButtonId(enEgg* e, int32_t& id) {
    enAI* first = e ? e->behaviour(0) : nullptr;
    if (!first) return false;
    if (first->className == kSlider)
        id = static_cast<enUISliderAI*>(first)->buttonId;
    else if (first->className == kStandardButton)
        id = static_cast<gaFrontendStandardButtonAI*>(first)->buttonId;
    else
        return false;
    return true;
}

/// The dragged slider follows the cursor's whole-pixel moves; out of its span the drag ends.
void drag(float oldX) {
    gaFrontendMouseState& m = frontendMouse();
    const float newX = m.x;
    enEgg* e =
        m.hovered >= 0 && m.hovered < int32_t(m.records.size()) ? live(m.records[size_t(m.hovered)].entity) : nullptr;
    enAI* first = e ? e->behaviour(0) : nullptr;
    if (!first || first->className != kSlider) {
        endDrag();  // nothing to drag: the drag ends
        return;
    }
    auto* slider = static_cast<enUISliderAI*>(first);
    // The slider's ends are relative to offsetX, which is added to compare them with the cursor.
    // Lower 100, upper 300 and offset 50 hold the drag for x from 130 to 370.
    const float lo = float(slider->lower) + float(slider->offsetX) - kDragSlack;
    const float hi = float(slider->upper) + float(slider->offsetX) + kDragSlack;
    // Each position is cut to whole pixels before subtracting, so fractions don't get lost over
    // several moves: 100.6 to 101.2 gives 1 and on to 101.9 gives 0, the same total as one move.
    const int32_t step = int32_t(newX) - int32_t(oldX);
    if (step > 0)
        slider->stepRight(step);
    else if (step < 0)
        slider->stepLeft(-step);
    // Tested after the step, so a fast move beyond the end still pushes the slider before the drag
    // is released.
    if (!(newX >= lo && newX <= hi)) endDrag();
}
}  // namespace

gaFrontendMouseState& frontendMouse() {
    static gaFrontendMouseState state;
    return state;
}

void createMouseCursor() {
    gaFrontendMouseState& m = frontendMouse();
    // Repeated calls are harmless while the cursor entity lives; once it has been killed the
    // handle reads as null and a new one is made.
    if (live(m.cursor)) return;
    enEgg* egg = makeSpriteEntity("frontend/cursor/cursor");
    if (!egg) return;
    egg->setName(enName("MouseEntity"));
    egg->group = 1;
    m.cursor = egg->handle();
    // showMouseCursor may have changed the wish while no entity existed, so the stored flag is
    // applied to the new one.
    setVisible(egg, m.cursorVisible);
    placeCursor();
}

void showMouseCursor(bool on) {
    gaFrontendMouseState& m = frontendMouse();
    if (m.cursorVisible == on) return;
    m.cursorVisible = on;
    setVisible(live(m.cursor), on);
}

void updateMouseCursor() {
    gaFrontendMouseState& m = frontendMouse();
    if (!m.cursorVisible) return;
    enMouse* mouse = enInputManager::instance().mouse;
    const float oldX = m.x, oldY = m.y;
    const float dx = mouse ? mouse->x() : 0.0f, dy = mouse ? mouse->y() : 0.0f;
    // A motion that is no number leaves the cursor where it is.
    const float x = std::isfinite(dx) ? std::clamp(m.x + dx, 0.0f, 640.0f) : m.x;
    // Mouse y runs against screen y, hence the minus: from 240 a motion of 10 gives 230, and one
    // of 300 stops at 0.
    const float y = std::isfinite(dy) ? std::clamp(m.y - dy, 0.0f, 480.0f) : m.y;
    // A push against the border clamps to the same point and counts as no move, so neither hover
    // nor sound follows.
    if (x == oldX && y == oldY) return;
    m.x = x;
    m.y = y;
    if (m.dragCaptured) {
        // A drag is horizontal: y is held while the slider moves, and the new y is taken only when
        // this very call ended the drag.
        m.y = oldY;
        drag(oldX);
        if (!m.dragCaptured) m.y = y;
        placeCursor();
        return;
    }
    placeCursor();
    if (m.hovered >= int32_t(m.records.size())) m.hovered = -1;
    if (m.hovered >= 0) {
        gaMouseRecord& r = m.records[size_t(m.hovered)];
        // The hovered record keeps the cursor until it leaves the rectangle, even where an earlier
        // record overlaps it. Only then is the list searched from the start.
        if (live(r.entity) && inside(r.rect, m.x, m.y)) {
            arrowCheck(r);
            return;
        }
        unhighlightArrows(r);
        m.hovered = -1;
    }
    for (size_t i = 0; i < m.records.size(); ++i) {
        gaMouseRecord& r = m.records[i];
        enEgg* e = live(r.entity);
        if (!e || !inside(r.rect, m.x, m.y)) continue;
        // Set even for a disabled or hidden button: the search stops there and later records under
        // the cursor are not reached. frontendMouseInput refuses the press through clickable.
        m.hovered = int32_t(i);
        if (r.selectable) {
            if (clickable(r)) {
                enUIState::instance().setActive(buttonOf(r)->buttonId);
                arrowCheck(r);
                // When the cursor entered right on an arrow, arrowCheck has already played the
                // click; the test prevents a second one.
                if (!r.arrowHovered) enUISound::play(kClick);
            }
        } else if (visible(e)) {
            enUISound::play(kClick);
            if (int32_t id = 0; targetButtonId(e, id)) enUIState::instance().setActive(id);
        }
        break;
    }
}

void clearMouseTargets() {
    gaFrontendMouseState& m = frontendMouse();
    m.records.clear();
    m.hovered = -1;
    m.dragCaptured = false;
}

void addMouseButton(const char* entityName) {
    enEgg* e = named(entityName);
    if (!e) return;
    gaMouseRecord r;
    r.entity = e->handle();
    r.rect = rectOf(e);
    // An entity without a standard button is still recorded, with slot -1: it takes the hover but
    // no click.
    r.buttonSlot = slotOf(e, nullptr);
    add(r);
}

void addMouseButtonWithSize(const char* entityName, int32_t width, int32_t height) {
    enEgg* e = named(entityName);
    if (!e) return;
    gaMouseRecord r;
    r.entity = e->handle();
    r.rect = rectOf(e);
    r.rect.width = width;
    r.rect.height = height;
    r.buttonSlot = slotOf(e, nullptr);
    add(r);
}

void addMouseRect(const char* entityName, int32_t width, int32_t height, enAI* buttonBehaviour, float x, float y) {
    enEgg* e = named(entityName);
    if (!e) return;
    gaMouseRecord r;
    r.entity = e->handle();
    r.rect = {x, y, width, height};
    r.buttonSlot = buttonBehaviour ? slotOf(e, buttonBehaviour) : -1;
    add(r);
}

void addMouseTarget(const char* entityName) {
    enEgg* e = named(entityName);
    if (!e) return;
    gaMouseRecord r;
    r.entity = e->handle();
    r.rect = rectOf(e);
    r.selectable = false;
    add(r);
}

void addMouseArrowButton(const char* entityName, const char* leftArrowName, const char* rightArrowName) {
    enEgg* e = named(entityName);
    if (!e) return;
    gaMouseRecord r;
    r.entity = e->handle();
    r.rect = rectOf(e);
    r.buttonSlot = slotOf(e, nullptr);
    enEgg* left = named(leftArrowName);
    enEgg* right = named(rightArrowName);
    // Both arrows are needed. With either one missing the record is added as a plain button,
    // without arrow rectangles.
    if (left && right) {
        r.hasArrows = true;
        r.leftArrow = left->handle();
        r.rightArrow = right->handle();
        r.leftRect = rectOf(left);
        r.rightRect = rectOf(right);
    }
    add(r);
}

// On true, result is -1 for a drag, -5 for the left arrow, -4 for the right one, or else the
// button's id. On false, result is left untouched.
bool frontendMouseInput(int32_t& result) {
    gaFrontendMouseState& m = frontendMouse();
    if (!gaFrontendData::instance().getRunning()) return false;
    enMouse* mouse = enInputManager::instance().mouse;
    if (!mouse) return false;
    // Release is looked at first, so the call that sees it no longer reports -1 for the drag.
    if (m.dragCaptured && !mouse->buttonHeld(0)) endDrag();
    if (m.hovered >= int32_t(m.records.size())) m.hovered = -1;
    if (mouse->buttonPressed(0) && m.hovered >= 0) {
        gaMouseRecord& r = m.records[size_t(m.hovered)];
        if (live(r.entity)) {
            if (!r.selectable) {
                enBroker::instance().setBool(kCapture, true);
                m.dragCaptured = true;
                result = -1;
                return true;
            }
            if (r.hasArrows && r.arrowHovered) {
                enUISound::play(kPositive);
                result = r.hoveredArrow == 0 ? -5 : -4;
                return true;
            }
            if (clickable(r)) {
                enUISound::play(kPositive);
                result = buttonOf(r)->buttonId;
                enUIState::instance().setActive(result);
                return true;
            }
        }
    }
    // A held drag answers on later ticks too, not only on the press that began it.
    if (m.dragCaptured) {
        result = -1;
        return true;
    }
    return false;
}
