// gaFrontendPopupAI: its four entities, opening and closing, the steps, and the open and closed drawing.
#include "game/ui/gaFrontendPopupAI.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUITextButtonAI.h"
#include "engine/ui/gaLocal.h"
#include "game/ui/gaFrontendTextButtonTiledAI.h"

namespace {
// Runs a list chooser whose list, chosen index and shown text live in the broker under names read
// from the properties. Each update moves the parts along with the tiles entity, passes the control
// to the chooser if it is the active one, then redraws either the scrolling list or the single
// chosen entry. Steps write the new index to the broker at once, so cancelling works by writing
// back the index saved at opening. Drawing reads the index from the broker again, so a change made
// elsewhere shows up too. The four helper entities are made on the first update that gets past the
// early returns, and are killed with this object.
const enName kSfxVolume("Sound/SFX/Volume");
const enName kBrowse("Frontend/Browse");
const enName kDisabled("Frontend/ButtonDisabled");
const enName kClick("Frontend/ButtonClick");
const enName kTextButton("enUITextButtonAI");
const enName kTiled("gaFrontendTextButtonTiledAI");
const float kRow[4] = {0.95f, 0.95f, 0.95f, 1}, kChosen[4] = {0.93f, 0.65f, 0, 1};
const float kStarRow[4] = {0.8f, 0.8f, 0.5f, 0.5f}, kStarChosen[4] = {1, 1, 1, 0.5f};
const float kClosed[4] = {0.93f, 0.65f, 0, 1};

// The volume is read from the broker on each call, so a changed setting applies from the next
// sound on.
void play(enName sound) { enSoundManager::instance().play2d(sound, enBroker::instance().getFloat(kSfxVolume), 1.0f); }

// A missing or empty property gives a default name. Users of a key test its id first, so an unset
// key switches off that one feature.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }

void setVisible(enEgg* egg, bool on) {
    if (!egg || !egg->part2d()) return;
    en2d* p = egg->part2d();
    p->flags2d = on ? uint8_t(p->flags2d | EN2D_VISIBLE) : uint8_t(p->flags2d & ~EN2D_VISIBLE);
}

void place(enEgg* egg, float x, float y, float z) {
    if (!egg || !egg->part2d()) return;
    float* t = egg->part2d()->transform.m[3];
    t[0] = x, t[1] = y, t[2] = z;
}

// Builds a 2D entity with no model yet. The caller adds model, indices and position, and keeps it
// through a handle.
enEgg* makePart(const char* name, bool visible, bool depth, int8_t priority) {
    enEgg* egg = new enEgg();
    egg->set2d(new en2d());
    egg->setName(enName(name));
    egg->group = 0;
    egg->setDrawPriority(priority);
    en2d* p = egg->part2d();
    p->drawMode = 2;
    p->flags2d = uint8_t(depth ? p->flags2d | EN2D_ZBUFFERED : p->flags2d & ~EN2D_ZBUFFERED);
    setVisible(egg, visible);
    return egg;
}

void appendGlyphs(en2d* part, const std::string& text) {
    // The unsigned type keeps bytes above 127 from becoming negative indices. Each byte becomes
    // one index, with no multi-byte decoding.
    for (unsigned char c : text) part->appendIndex(c);
}

/// The entry without a trailing "*", and whether it had one.
std::string entryText(const enString& s, bool& starred) {
    std::string t = s.c_str();
    // The empty test must come first, since back() on an empty string is undefined. An entry of
    // just "*" comes out starred and empty.
    starred = !t.empty() && t.back() == '*';
    if (starred) t.pop_back();
    return t;
}
}  // namespace

gaFrontendPopupAI::~gaFrontendPopupAI() {
    // m_owner is left out because this object did not make it. Each handle is tested, since an
    // entity may already be gone.
    for (enEggHandle* h : {&m_menu, &m_up, &m_down, &m_selection})
        if (enEgg* e = h->get()) e->kill();
}

enXmlNode* gaFrontendPopupAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Button ID", 0);
    p.writeText("Enabled*", keyText(openKey));
    p.writeInt("Up Path", 0);
    p.writeInt("Down Path", 0);
    p.writeText("StringList*", keyText(listKey));
    p.writeText("Value*", keyText(valueKey));
    p.writeText("CurrentText*", keyText(textKey));
    p.writeText("Tiles", keyText(tiles));
    p.writeInt("Font", fontId);
    p.writeText("FlashTrigger*", keyText(flashKey));
    p.writeText("ButtonEgg", keyText(buttonEgg));
    p.writeInt("Height", height);
    p.writeFloat("Arrow X Offset", arrowX);
    p.writeFloat("Up Arrow Y Offset", upArrowY);
    p.writeFloat("Down Arrow Y Offset", downArrowY);
    p.writeBool("ShowSelected", showSelected);
    return e;
}

void gaFrontendPopupAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    openKey = readKey(p, "Enabled*");
    p.readInt("Up Path", upPath);
    p.readInt("Down Path", downPath);
    listKey = readKey(p, "StringList*");
    valueKey = readKey(p, "Value*");
    textKey = readKey(p, "CurrentText*");
    tiles = readKey(p, "Tiles");
    p.readInt("Font", fontId);
    flashKey = readKey(p, "FlashTrigger*");
    buttonEgg = readKey(p, "ButtonEgg");
    p.readInt("Height", height);
    p.readFloat("Arrow X Offset", arrowX);
    p.readFloat("Up Arrow Y Offset", upArrowY);
    p.readFloat("Down Arrow Y Offset", downArrowY);
    p.readBool("ShowSelected", showSelected);
}

void gaFrontendPopupAI::start(enEgg* egg) {
    m_owner = enEggHandle(egg);
    // Publishes the closed state, so a value left under this key by an earlier screen does not
    // read as open.
    if (openKey.id) enBroker::instance().setBool(openKey, false);
    paths.up = upPath, paths.down = downPath;
    refreshText();
    font = enResourceRef::fromPath(gaLocal::instance().fontPath(fontId));
}

enStringList* gaFrontendPopupAI::list() const { return listKey.id ? enBroker::instance().getStringList(listKey) : nullptr; }

int32_t gaFrontendPopupAI::value() const { return valueKey.id ? enBroker::instance().getInt(valueKey) : 0; }

void gaFrontendPopupAI::refreshText() {
    const enStringList* l = list();
    if (!l) return;
    const int32_t i = value();
    // An index outside the list publishes an empty text. With no list at all, the early return
    // leaves the old text standing. A trailing "*" is published along with the entry.
    if (textKey.id) enBroker::instance().setString(textKey, i >= 0 && i < int32_t(l->size()) ? (*l)[size_t(i)].c_str() : "");
}

void gaFrontendPopupAI::makeEntities(enEgg* owner) {
    // These positions matter only until a tiles entity is found: update() then places the menu and
    // both arrows from it on every pass.
    const float* o = owner && owner->part2d() ? owner->part2d()->transform.m[3] : nullptr;
    const float ox = o ? o[0] : 0, oy = o ? o[1] : 0, oz = o ? o[2] : 0;
    enEgg* menu = makePart("Menu", true, true, 3);
    place(menu, ox, oy, oz);
    m_menu = enEggHandle(menu);
    const enResourceRef tiny = enResourceRef::fromPath("Frontend/arrows/tinyarrows");
    enEgg* up = makePart("UpArrow", false, true, 2);
    up->part2d()->setModel(tiny);
    up->part2d()->appendIndex(7);
    place(up, ox + arrowX, oy + upArrowY, oz);
    m_up = enEggHandle(up);
    enEgg* down = makePart("DownArrow", false, true, 2);
    down->part2d()->setModel(tiny);
    down->part2d()->appendIndex(10);
    place(down, ox + arrowX, oy + downArrowY, oz);
    m_down = enEggHandle(down);
    enEgg* sel = makePart("Selection arrow", false, false, 2);
    sel->flags = uint8_t(sel->flags & ~EN_EGG_FREEZABLE);
    sel->part2d()->setModel(enResourceRef::fromPath("Frontend/arrows/arrows3"));
    sel->part2d()->appendIndex(4);
    m_selection = enEggHandle(sel);
}

void gaFrontendPopupAI::setOpen(bool on) {
    enEgg* t = enEggManager::instance().findByName(tiles);
    // Without the tiles entity nothing changes, neither the flag nor the broker key, so the
    // chooser keeps its present state.
    if (!t || !t->part2d()) return;
    setVisible(m_selection.get(), on);
    setVisible(t, on);
    if (openKey.id) enBroker::instance().setBool(openKey, on);
    open = on;
}

void gaFrontendPopupAI::stepBack(bool aloud) {
    const enStringList* l = list();
    if (!l) return;
    const int32_t i = value();
    // The second test keeps the new index inside the list. With 3 entries, index 2 steps to 1,
    // while a stray index of 9 would give 8 and is left alone without a sound.
    if (i > 0 && i - 1 < int32_t(l->size())) {
        enBroker::instance().setInt(valueKey, i - 1);
        play(kBrowse);
        refreshText();
    } else if (i <= 0 && aloud) {
        play(kDisabled);
    }
}

void gaFrontendPopupAI::stepForward(bool aloud) {
    const enStringList* l = list();
    if (!l) return;
    const int32_t i = value();
    // The size is made signed before 1 is taken off, so an empty list gives -1 and no step is
    // possible. With 3 entries, index 1 steps to 2, and index 2 falls through to the refusal.
    if (i >= 0 && i < int32_t(l->size()) - 1) {
        enBroker::instance().setInt(valueKey, i + 1);
        play(kBrowse);
        refreshText();
    } else if (aloud) {
        play(kDisabled);
    }
}

void gaFrontendPopupAI::handle(int32_t code) {
    enUIState& ui = enUIState::instance();
    const int32_t p = ui.lastControl();
    switch (code) {
    case EN_UI_SELECT:
        if (open) {
            setOpen(false);
        } else {
            setOpen(true);
            // Remembers the index at opening, before any step can change it, for the back control
            // to restore.
            savedValue = value();
        }
        break;
    case EN_UI_BACK:
        setOpen(false);
        if (valueKey.id) enBroker::instance().setInt(valueKey, savedValue);
        break;
    case EN_UI_DOWN:
    case EN_UI_UP: {
        const bool down = code == EN_UI_DOWN;
        if (open) {
            // A control that comes from holding the button steps just the same but refuses
            // silently, so resting on the last entry does not repeat the disabled sound.
            if (down) stepForward(p != EN_UI_DOWN_HELD);
            else stepBack(p != EN_UI_UP_HELD);
            ui.setControl(0);
        } else if (const int32_t path = down ? paths.down : paths.up) {
            ui.setActive(path);
            play(kClick);
        }
        break;
    }
    default: break;
    }
}

void gaFrontendPopupAI::buttonState(int32_t state) {
    enEgg* b = enEggManager::instance().findByName(buttonEgg);
    enAI* ai = b ? b->behaviour(0) : nullptr;
    if (!ai) return;
    // The class name is checked before each cast, because the named entity may carry some other
    // behaviour; such a one is ignored.
    if (ai->className == kTextButton) {
        auto* tb = static_cast<enUITextButtonAI*>(ai);
        tb->setState(b, state, 1.0f, false);
        tb->setLabelColour(1, 1, 1, 1);
    } else if (ai->className == kTiled) {
        static_cast<gaFrontendTextButtonTiledAI*>(ai)->setState(state);
    }
}

void gaFrontendPopupAI::setMenuPriority(int32_t p) {
    // Called on every drawn frame, so an unchanged priority returns early and the draw order is
    // marked dirty only on a real change.
    if (menuPriority == p) return;
    menuPriority = p;
    if (enEgg* m = m_menu.get()) m->setDrawPriority(int8_t(p));
    enEggManager::instance().drawOrder().markDirty();
}

void gaFrontendPopupAI::drawOpen() {
    enEgg* menu = m_menu.get();
    if (!menu || !menu->part2d()) return;
    en2d* part = menu->part2d();
    // Cleared before the list is looked up, so a list that has vanished leaves the menu empty and
    // not showing old entries.
    part->clearIndices();
    const enStringList* l = list();
    if (!l) return;
    // Only the pointer is compared. A different list starts scrolling from the top, and the window
    // below then moves to the chosen entry.
    if (l != lastList) {
        lastList = l;
        first = 0;
    }
    part->setModel(font);
    const int32_t v = value(), n = int32_t(l->size());
    setVisible(menu, true);
    // The index and the height are data: the window is worked out wide, so no pair of them overflows an int.
    int64_t top = first;
    // Scrolls only as far as needed to keep the chosen entry in the window. With height 5 and the
    // window at 0, entry 7 moves the top to 7 - 5 + 1 = 3, showing entries 3 to 7. In a list of 10
    // the down arrow then shows, as 3 + 5 < 10.
    if (v < top) top = v;
    if (v >= top + height) top = int64_t(v) - height + 1;
    top = std::clamp<int64_t>(top, 0, std::numeric_limits<int32_t>::max());
    first = int32_t(top);
    setVisible(m_up.get(), first > 0);
    setVisible(m_down.get(), top + height < n);
    float y = 4;
    // Rows are 18 units apart: y runs 4, -14, -32 and so on.
    for (int32_t k = 0; k < n && k < height; ++k, y -= 18) {
        const int64_t e = top + k;
        if (e >= n) continue;
        bool starred = false;
        const std::string t = entryText((*l)[size_t(e)], starred);
        const float* c = e == v ? (starred ? kStarChosen : kChosen) : (starred ? kStarRow : kRow);
        part->setPosition(0, y, 0);
        part->setRecordColour(c[0], c[1], c[2], c[3]);
        if (e == v) {
            // The row offset is relative to the menu, so the menu's own translation is added to
            // place the separate arrow entity. update() must therefore move the menu before
            // drawing.
            const float* m = part->transform.m[3];
            place(m_selection.get(), m[0] - 22, m[1] + y + 4, 0);
        }
        if (!t.empty()) appendGlyphs(part, t);
    }
    setMenuPriority(3);
}

void gaFrontendPopupAI::drawClosed() {
    setVisible(m_up.get(), false);
    setVisible(m_down.get(), false);
    enEgg* menu = m_menu.get();
    if (!menu || !menu->part2d()) return;
    en2d* part = menu->part2d();
    part->clearIndices();
    const enStringList* l = list();
    const int32_t v = value();
    if (!showSelected || !l || v < 0 || v >= int32_t(l->size())) return;
    part->setModel(font);
    part->setPosition(0, 4, 0);
    part->setRecordColour(kClosed[0], kClosed[1], kClosed[2], kClosed[3]);
    bool starred = false;
    const std::string t = entryText((*l)[size_t(v)], starred);
    if (!t.empty()) appendGlyphs(part, t);
    setMenuPriority(5);
    enBroker& b = enBroker::instance();
    if (flashKey.id && b.getBool(flashKey)) {
        // The trigger is cleared as soon as it is seen, so one request gives one flash of 30
        // updates.
        flashCount = 30;
        b.setBool(flashKey, false);
    }
    if (flashCount > 0) {
        // Bit 2 of the counter flips every 4 counts. Counts 30 to 28 show the entry, 27 to 24 hide
        // it, and so on down to 3 to 1, which hide it; the next update shows it again.
        const int32_t bit = (flashCount >> 2) & 1;
        setVisible(menu, bit != 0);
        buttonState(bit);
        --flashCount;
    } else {
        setVisible(menu, true);
    }
}

void gaFrontendPopupAI::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (egg && egg->part2d() && !(egg->part2d()->flags2d & EN2D_VISIBLE)) return;
    if (firstUpdate) {
        makeEntities(egg);
        savedValue = value();
        firstUpdate = false;
    }
    enUIState& ui = enUIState::instance();
    // Taken before the control is handled, so a press that moves on to a neighbour still draws
    // this button as active for the current update.
    const bool h = ui.active() == buttonId;
    if (h) handle(ui.control());
    // Skipped during a flash, when drawClosed() sets the button state itself.
    if (flashCount == 0) buttonState(h ? 1 : 0);
    enEgg* t = enEggManager::instance().findByName(tiles);
    if (t && t->part2d()) {
        const float* p = t->part2d()->transform.m[3];
        if (enEgg* m = m_menu.get()) {
            place(m, p[0], p[1] - 15, p[2]);
            // Keeps the menu's own colour but takes the alpha of the tiles, so both fade together.
            m->part2d()->setColour(m->part2d()->colour[0], m->part2d()->colour[1], m->part2d()->colour[2], t->part2d()->colour[3]);
        }
        place(m_up.get(), p[0] + 35, p[1] + upArrowY - 15, p[2]);
        place(m_down.get(), p[0] + 35, p[1] + downArrowY - 15, p[2]);
    }
    if (open) drawOpen();
    else drawClosed();
}
