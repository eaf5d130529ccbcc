// gaFEScreenNameAI: the wheel's layout and easing, the held-direction repeats, the letters flying into the
// name line, the keyboard, and the finish with its cheat words.
#include "game/frontend/gaFEScreenNameAI.h"

#include <cmath>
#include <cstring>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/model/enFont.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr int32_t kGameOptions = 43;
constexpr int32_t kLetterFont = 5, kSpecialFont = 4;
constexpr int32_t kRemovedGroup = 100;
// The cheat numbers that finish switches off when the name is kPlainWord; 3, 4 and 5 are not in
// the list and keep their state.
constexpr int32_t kPlainClears[] = {0, 1, 2, 6};
constexpr float kHighlightScale = 0.8f;
constexpr float kLetterVolume = 0.85f;
constexpr float kBoxSide = 16.0f;  // the white square's picture, standing up from its pen
const enName kNameKey("Frontend/Name");
const enName kSliderChanged("UI/SliderChanged");
const enName kSfxVolume("Sound/SFX/Volume");
const enName kBrowse("frontend/Browse");
const enName kLetterSelect("frontend/letterSelect");
constexpr const char* kBoxImage = "Frontend/Tiles/whitesquare";
constexpr const char* kKeyboardLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

enBroker& broker() { return enBroker::instance(); }

/// The key the name lives under: the text of "Frontend/Name".
enName targetKey() {
    const enString* s = broker().getString(kNameKey);
    // A missing or empty text gives a default enName; start and finish test its id before they
    // read or write the name.
    return s && s->c_str() && s->c_str()[0] ? enName::fromString(*s) : enName();
}

// Makes an entity with a visible 2D part. The pointer is handed back raw: start puts it in a
// handle, and the destructor kills it through that handle.
enEgg* makeEntity(const char* name, int8_t tickPriority) {
    auto* e = new enEgg();
    e->setName(enName(name));
    e->tickPriority = tickPriority;
    auto* part = new en2d();
    part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE);
    e->set2d(part);
    return e;
}

void place(enEgg* e, float x, float y, float scale) {
    en2d* part = e ? e->part2d() : nullptr;
    if (!part) return;
    // One scale for both directions, with the position in the last row. This replaces the whole
    // transform, so scale and position have to be given together on each call.
    const float r0[4] = {scale, 0, 0, 0}, r1[4] = {0, scale, 0, 0}, r2[4] = {0, 0, scale, 0}, r3[4] = {x, y, 0, 1};
    part->transform = enMatrix44::fromRows(r0, r1, r2, r3);
}

// Sets the colour to white along with the alpha, so a tint set earlier would be lost; it is used
// for the cursor, which has none.
void setAlpha(enEgg* e, float a) {
    if (en2d* part = e ? e->part2d() : nullptr) part->setColour(1, 1, 1, a);
}

void play(enName sound, float scale) { enSoundManager::instance().play2d(sound, broker().getFloat(kSfxVolume) * scale, 1.0f); }
}  // namespace

gaFEScreenNameAI::~gaFEScreenNameAI() {
    // The screen owns these entities through handles. A handle that is empty, as before start,
    // gives null and is passed over.
    for (Letter& l : wheel)
        if (enEgg* e = l.egg.get()) e->kill();
    for (Slot& s : slots)
        if (enEgg* e = s.egg.get()) e->kill();
    for (enEggHandle* h : {&box, &cursor, &highlight})
        if (enEgg* e = h->get()) e->kill();
}

char gaFEScreenNameAI::letterOf(int32_t i) {
    // 0 to 25 are the letters and 26 to 35 the digits, so 26 gives '0' and 35 gives '9'. indexOf
    // searches through this mapping, so the two cannot drift apart.
    if (i >= 0 && i < 26) return char('A' + i);
    if (i >= 26 && i < 36) return char('0' + i - 26);
    if (i == kSpace) return ' ';
    if (i == kDelete) return '<';
    if (i == kDone) return '>';
    return 0;
}

int32_t gaFEScreenNameAI::indexOf(char c) {
    // Small letters are folded to capitals first: 'c' and 'C' both give 2. A character that is not
    // on the wheel gives -1, which must not be used to index the wheel.
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (int32_t i = 0; i < kLetters; ++i)
        if (letterOf(i) == c) return i;
    return -1;
}

void gaFEScreenNameAI::wheelPlace(int32_t i, float at, float& x, float& y, float& scale) {
    // The angle from the front of the wheel. A letter at the wheel's position has angle 0, so its
    // cosine is 1 and it stands in front.
    const float a = float(i) * kTwoPi / float(kLetters) - at * kTwoPi / float(kLetters);
    const float c = std::cos(a), s = std::sin(a);
    const float e = (c + 1.0f) / 2.0f;
    // Closeness to the front, from 0 at the back to 1. The 100th power makes a narrow peak around
    // the chosen letter and the cube a broad slope for the others. The chosen letter gets f = 1
    // and scale 2.0, its neighbour about 0.66 and scale 1.46, and the back of the wheel 0.4.
    const float f = 0.7f * std::pow(e, 100.0f) + 0.3f * e * e * e;
    scale = 1.6f * f + 0.4f;
    float sp = s;
    // The front half is spread out, so that the letters beside the chosen one stand clear of it.
    if (c > 0) sp += (s < 0 ? -1.0f : 1.0f) * (1.0f - f * f) * (1.0f - s * s) / 2.0f;
    // The wheel is centred on x = 320. The neighbour's sine is about 0.16, which alone would put
    // it near 362; the spreading above raises it to about 0.435, so it stands near 433. The chosen
    // letter stands at 320, 255.
    x = 260.0f * sp + 320.0f;
    y = 320.0f - 40.0f * c - 25.0f * f;
}

void gaFEScreenNameAI::drawGlyph(enEgg* egg, const char* text, const enResourceRef& font) const {
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    part->clearIndices();
    // The font goes on before the text is measured, because fontOf looks it up through the part.
    part->setModel(font);
    int32_t w = 0, h = 0;
    if (const enFont* f = enUI2dHelper::fontOf(part)) f->measureText(text, w, h);
    // Moves the text left by half its width, so that it is centred on the point where place puts
    // the entity. Without a font the width stays 0 and the text begins at that point.
    part->setPosition(-float(w) / 2.0f, 0, 0);
    // The cast keeps characters above 127 from becoming negative indices where char is signed.
    for (const char* c = text; *c; ++c) part->appendIndex(uint8_t(*c));
}

void gaFEScreenNameAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    m_font = enResourceRef::fromPath(gaLocal::instance().fontPath(kLetterFont));
    m_specialFont = enResourceRef::fromPath(gaLocal::instance().fontPath(kSpecialFont));
    m_input = std::make_unique<enMenuInput>(0);
    words.load();
    // The entities come before the stored name: append draws into the slots with m_font, and
    // layoutName measures the font through the cursor.
    for (int32_t i = 0; i < kLetters; ++i) {
        enEgg* e = makeEntity("NameEntryLetter", 3);
        wheel[i].egg = enEggHandle(e);
        wheel[i].angle = float(i) * kTwoPi / float(kLetters);
        const char glyph[2] = {letterOf(i), 0};
        // The last three places show localised texts in the special font; the others show their
        // own character as a string of one.
        if (i == kSpace) drawGlyph(e, gaLocal::instance().text(42, 3), m_specialFont);
        else if (i == kDelete) drawGlyph(e, gaLocal::instance().text(42, 1), m_specialFont);
        else if (i == kDone) drawGlyph(e, gaLocal::instance().text(42, 2), m_specialFont);
        else drawGlyph(e, glyph, m_font);
    }
    for (Slot& s : slots) {
        enEgg* e = makeEntity("NameEntrySlot", 3);
        // Empty slots are hidden. append shows a slot and removeLast hides it, so the visible ones
        // are those below name.size().
        e->part2d()->flags2d = uint8_t(e->part2d()->flags2d & ~EN2D_VISIBLE);
        s = Slot();
        s.egg = enEggHandle(e);
    }
    enEgg* b = makeEntity("NameEntryBox", 2);
    b->part2d()->setModel(enResourceRef::fromPath(kBoxImage));
    b->part2d()->appendIndex(0);
    b->drawPriority = 4;  // behind the letters
    b->part2d()->setColour(0.15f, 0.25f, 0.45f, 0.8f);
    box = enEggHandle(b);
    enEgg* h = makeEntity("NameEntryHighlight", 2);
    h->part2d()->setModel(enResourceRef::fromPath(kBoxImage));
    h->part2d()->appendIndex(0);
    h->drawPriority = 4;
    h->part2d()->setColour(1.0f, 0.6f, 0.1f, 0.5f);  // an orange glow that leaves the white letter readable
    highlight = enEggHandle(h);
    enEgg* c = makeEntity("NameEntryCursor", 3);
    drawGlyph(c, "_", m_font);
    cursor = enEggHandle(c);
    cursorAlpha = 0;

    name.clear();
    const enName target = targetKey();
    const enString* stored = target.id ? broker().getString(target) : nullptr;
    startName = stored && stored->c_str() ? stored->c_str() : "";
    // Cut before it is kept, since finish may write startName back as the name.
    if (startName.size() > size_t(kMaxName)) startName.resize(size_t(kMaxName));
    for (char ch : startName) append(ch, -1);
    // append has run layoutName by now, so the targets are set. Starting on them keeps the stored
    // name from sliding in from the corner when the screen opens.
    for (int32_t i = 0; i < int32_t(name.size()); ++i) slots[i].x = slots[i].targetX, slots[i].y = kNameY;
    selected = int32_t(name.size()) >= kMaxName ? kDone : 0;
    // The wheel begins at the selected letter instead of turning to it.
    position = float(selected);
    broker().setBool(kSliderChanged, false);
    // Needed for an empty name as well: no append has run then, and the cursor and the box take
    // their places from the slot targets.
    layoutName();
    layoutWheel();
}

void gaFEScreenNameAI::step(int32_t by) {
    if (int32_t(name.size()) >= kMaxName) {
        selected = kDone;  // a full name can only be finished or shortened
    } else {
        // Adding kLetters keeps the sum from going negative: from 0 a step of -1 gives 38, and
        // from 38 a step of 1 gives 0.
        selected = (selected + by + kLetters) % kLetters;
    }
    play(kBrowse, 1.0f);
}

void gaFEScreenNameAI::append(char c, int32_t fromLetter) {
    // Keeps the index below inside slots, whatever the caller has checked.
    if (int32_t(name.size()) >= kMaxName) return;
    // Taken before the letter is added, while the old length is still the index of the first free
    // slot.
    Slot& s = slots[name.size()];
    name.push_back(c);
    enEgg* e = s.egg.get();
    const char glyph[2] = {c, 0};
    drawGlyph(e, glyph, m_font);
    if (e && e->part2d()) e->part2d()->flags2d = uint8_t(e->part2d()->flags2d | EN2D_VISIBLE);
    if (fromLetter >= 0) {
        // The letter flies out of the wheel into its place.
        s.x = wheel[fromLetter].x, s.y = wheel[fromLetter].y, s.scale = wheel[fromLetter].scale;
    } else {
        // Without a wheel letter the position is left as it was; start sets it once the whole
        // stored name is in.
        s.scale = 1.0f;
    }
    s.fade = 0;
    layoutName();
    // The tenth letter moves the selection to kDone, so the next select finishes the name.
    if (int32_t(name.size()) >= kMaxName) selected = kDone;
}

void gaFEScreenNameAI::removeLast() {
    if (name.empty()) return;
    name.pop_back();
    // The name is already shorter here, so its size is the index of the removed letter: "ABC"
    // becomes "AB" and slot 2 is hidden.
    if (enEgg* e = slots[name.size()].egg.get()) e->part2d()->flags2d = uint8_t(e->part2d()->flags2d & ~EN2D_VISIBLE);
    layoutName();
}

void gaFEScreenNameAI::finish() {
    gaProgress& progress = gaProgress::instance();
    // The index of the matching word is also the number of the cheat it switches on. A word that
    // matches, like kPlainWord, is not stored, so the old name stays.
    const int32_t word = words.match(name);
    if (word >= 0) {
        progress.setCheatEnabled(word, true);
    } else if (name == kPlainWord) {
        for (int32_t cheat : kPlainClears) progress.setCheatEnabled(cheat, false);
    } else {
        std::string stored = name;
        // An empty name or one of spaces alone falls back to the name the screen opened with.
        if (stored.find_first_not_of(' ') == std::string::npos) stored = startName;
        const enName target = targetKey();
        // Without a target key nothing is written, but the screen is still left.
        if (target.id) broker().setString(target, stored.c_str());
    }
    base->setNextScreen(kGameOptions);
}

// Steps once when a direction is pressed, then faster and faster while it is held. With delays of
// 8, 4 and then 2, the steps fall on ticks 0, 8, 12, 14, 16 and so on. Each direction has its own
// wait and delay.
void gaFEScreenNameAI::repeat(bool held, int32_t& wait, int32_t& delay, int32_t by) {
    if (!held) {
        // Letting go brings back the slow first delay. A wait of 0 marks a fresh press: while the
        // direction is held, wait is reloaded with at least kFastestRepeat and does not rest at 0.
        delay = kFirstRepeat;
        wait = 0;
        return;
    }
    if (wait == 0) {
        wait = delay;  // the first press steps at once
        step(by);
        return;
    }
    if (--wait == 0) {
        step(by);
        delay = delay / 2 < kFastestRepeat ? kFastestRepeat : delay / 2;
        wait = delay;
    }
}

void gaFEScreenNameAI::readInput() {
    const int32_t result = base->readButtonInput(false);
    gaFrontendData& fe = gaFrontendData::instance();
    // Which button gave the result makes no difference here; what a select does depends on the
    // wheel's selection.
    const bool select = result > 0 || result == gaFEScreenBase::kSelectNoButton || result == gaFEScreenBase::kSelectDisabled;
    // While the notice about a removed controller is up, the rest of the input is ignored. The
    // select that closes it returns too, so it does not also pick a letter.
    if (fe.getControllerRemoved()) {
        if (select) {
            enEggManager::instance().setGroupVisibility(kRemovedGroup, 0, 0);
            fe.setControllerRemoved(false);
        }
        return;
    }
    repeat(m_input && m_input->left, m_leftWait, m_leftDelay, -1);
    repeat(m_input && m_input->right, m_rightWait, m_rightDelay, 1);

    enKeyboard* k = enInputManager::instance().keyboard;
    if (k->returnPressed()) return finish();
    if (int32_t(name.size()) < kMaxName) {
        // Several keys can go down in one tick. They are taken in the order of kKeyboardLetters,
        // and the length is tested again for each, since an earlier one may have filled the name.
        for (const char* c = kKeyboardLetters; *c; ++c)
            if (k->charPressed(*c) && int32_t(name.size()) < kMaxName) {
                // Set before append, because append may move the selection on to kDone when the
                // name is full.
                selected = indexOf(*c);
                append(*c, selected);
                play(kLetterSelect, kLetterVolume);
            }
        if (k->spacePressed() && int32_t(name.size()) < kMaxName) {
            // The space flies from its place on the wheel, but the selection stays where it was
            // unless the name is now full.
            append(' ', kSpace);
            play(kLetterSelect, kLetterVolume);
        }
    }
    if (result == gaFEScreenBase::kBack) {
        // Back on an empty name leaves without storing anything; otherwise it does the same as
        // finishing.
        if (name.empty()) base->setNextScreen(kGameOptions);
        else finish();
        return;
    }
    if (!select) return;
    if (selected == kDone) return finish();
    if (selected == kDelete) {
        removeLast();
        return;
    }
    if (int32_t(name.size()) >= kMaxName) {
        selected = kDone;
        return;
    }
    // Delete and done are handled above, so the index is 0 to 36 here and their signs '<' and '>'
    // do not get into the name.
    append(letterOf(selected), selected);
    play(kLetterSelect, kLetterVolume);
}

void gaFEScreenNameAI::layoutWheel() {
    // The shortest way round: the wheel never spins the long way to a wrapped index.
    float target = float(selected);
    while (target - position > float(kLetters) / 2.0f) target -= float(kLetters);
    while (position - target > float(kLetters) / 2.0f) target += float(kLetters);
    // Covers 40 percent of the remaining way per tick. From 0 to selection 38 the target becomes
    // -1, so the position goes to -0.4 and is wrapped to 38.6.
    position += (target - position) * kWheelEase;
    if (position < 0) position += float(kLetters);
    // Also catches a tiny negative position that rounds to exactly 39 when kLetters is added. With
    // the position kept within one turn, the loops above run at most once.
    if (position >= float(kLetters)) position -= float(kLetters);
    for (int32_t i = 0; i < kLetters; ++i) {
        Letter& l = wheel[i];
        wheelPlace(i, position, l.x, l.y, l.scale);
        place(l.egg.get(), l.x, l.y, l.scale);
    }
    const Letter& chosen = wheel[selected];
    // The square is drawn at twice this scale, so the shift of 16 times the scale is half its
    // width and centres it on the letter. At letter scale 2.0 it is 51.2 wide and moved left by
    // 25.6.
    place(highlight.get(), chosen.x - 16.0f * chosen.scale * kHighlightScale, chosen.y - 4.0f * chosen.scale * kHighlightScale,
          chosen.scale * kHighlightScale * 2.0f);
}

void gaFEScreenNameAI::layoutName() {
    // The cursor carries the letter font, so it serves for measuring. If there is no font or the
    // size is not positive, the last good size stays, at first 12 by 16.
    if (enEgg* c = cursor.get(); c && c->part2d())
        if (const enFont* f = enUI2dHelper::fontOf(c->part2d())) {
            int32_t w = 0, h = 0;
            f->measureText("W", w, h);
            if (w > 0) m_fontWidth = float(w);
            if (h > 0) m_fontHeight = float(h);
        }
    const float spacing = kNameSpacing * m_fontWidth;
    // The ten places are centred on x = 320 whatever the name's length, so letters do not shift as
    // the name grows. With a width of 12 the spacing is 19.2, the first centre 233.6 and the last
    // 406.4.
    const float left = 320.0f - spacing * float(kMaxName) / 2.0f + spacing / 2.0f;
    for (int32_t i = 0; i < kMaxName; ++i) slots[i].targetX = left + spacing * float(i), slots[i].targetY = kNameY;
}

void gaFEScreenNameAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    readInput();
    // The input may have chosen the next screen; nothing is laid out after that.
    if (base->hasNextScreen()) return;
    layoutWheel();
    for (int32_t i = 0; i < int32_t(name.size()); ++i) {
        Slot& s = slots[i];
        // Covers 70 percent of the remaining way per tick: a letter 100 away is 30 away after one
        // tick and 9 after two.
        s.x += (s.targetX - s.x) * kSlotEase;
        s.y += (s.targetY - s.y) * kSlotEase;
        s.scale += (1.0f - s.scale) * kSlotEase;
        place(s.egg.get(), s.x, s.y, s.scale);
    }
    const float spacing = kNameSpacing * m_fontWidth;
    // The box frames the name line: half a place either side, a little above and below the letters.
    const float boxWidth = spacing * float(kMaxName), boxHeight = m_fontHeight + 8.0f;
    if (enEgg* b = box.get(); b && b->part2d()) {
        // Stretched by its record's scale: a part's own transform scales alike in x and y.
        en2d* part = b->part2d();
        part->clearIndices();
        // With a 12 by 16 font the box is 192 by 24, which is 12 by 1.5 of the square's sides.
        part->setScale(boxWidth / kBoxSide, boxHeight / kBoxSide, 1.0f);
        part->appendIndex(0);
        place(b, slots[0].targetX - spacing / 2.0f, kNameY - 4.0f, 1.0f);
    }
    // The cursor after the last letter, fading in and out.
    cursorAlpha += m_cursorStep;
    // Stops at the end and turns round, so the alpha stays within 0 to 1. At 0.05 per tick one
    // fade takes about twenty ticks.
    if (cursorAlpha >= 1.0f || cursorAlpha <= 0.0f) {
        cursorAlpha = cursorAlpha >= 1.0f ? 1.0f : 0.0f;
        m_cursorStep = -m_cursorStep;
    }
    // A full name has no free place, so the cursor stays on the last slot instead of reading past
    // the array.
    const int32_t at = int32_t(name.size()) < kMaxName ? int32_t(name.size()) : kMaxName - 1;
    place(cursor.get(), slots[at].targetX, kNameY, 1.0f);
    setAlpha(cursor.get(), cursorAlpha);
}
