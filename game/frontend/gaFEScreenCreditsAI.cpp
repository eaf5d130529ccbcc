// gaFEScreenCreditsAI: the ring of twenty line entities, their rise and fade, each line drawn as a black
// shadow and the text, centred by the font's measured width.
#include "game/frontend/gaFEScreenCreditsAI.h"

#include <cstring>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFrontendMouse.h"

namespace {
constexpr int32_t kFont = 2;
constexpr int32_t kOptionsScreen = 31;
constexpr int8_t kLineTickPriority = 4;
}  // namespace

// The line entities are created with new in start and held here only by handle, so they must be
// killed with the screen. A handle whose entity is already gone gives null and is skipped.
gaFEScreenCreditsAI::~gaFEScreenCreditsAI() {
    for (Line& l : lines)
        if (enEgg* e = l.egg.get()) e->kill();
}

// The ramps meet the flat parts without a jump: y 100 gives (100 - 50) * 0.01 = 0.5, y 150 gives
// 1, y 360 gives 1 - 20 * 0.025 = 0.5, and y 380 gives 0.
float gaFEScreenCreditsAI::alphaAt(float y) {
    if (y < 50.0f) return 0.0f;
    if (y < 150.0f) return (y - 50.0f) * 0.01f;
    if (y < 340.0f) return 1.0f;
    if (y < 380.0f) return 1.0f - (y - 340.0f) * 0.025f;
    return 0.0f;
}

void gaFEScreenCreditsAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    m_font = m_shadowFont = enResourceRef::fromPath(gaLocal::instance().fontPath(kFont));
    m_input = std::make_unique<enMenuInput>(0);
    for (Line& l : lines) {
        auto* e = new enEgg();
        e->setName(enName("Credits text"));
        e->tickPriority = kLineTickPriority;
        auto* part = new en2d();
        // Each entity stays hidden until addLine has given it a text.
        part->flags2d = uint8_t(part->flags2d & ~EN2D_VISIBLE);
        part->setModel(m_font);
        e->set2d(part);
        l = Line();
        l.egg = enEggHandle(e);
    }
    nextId = 0;
    ringPosition = 0;
    // Minus one means no line has been added yet, so the first addLine skips the spacing test.
    lastAdded = -1;
    ended = false;
    m_firstStep = true;
}

// Rebuilds the whole line, so it can be called again on the same one: clearing the indices first
// keeps the characters from piling up. The shadow goes in before the text so that the text covers
// it. A measured width of 100 puts the text at x -50 and the shadow at -48, two units lower,
// around the screen's middle at 320.
void gaFEScreenCreditsAI::draw(Line& line) {
    enEgg* e = line.egg.get();
    en2d* part = e ? e->part2d() : nullptr;
    if (!part) return;
    part->clearIndices();
    part->setModel(m_font);
    int32_t w = 0, h = 0;
    if (const enFont* font = enUI2dHelper::fontOf(part)) font->measureText(line.text.c_str(), w, h);
    const float x = -float(w) / 2.0f;
    part->setRecordColour(0, 0, 0, 1);
    part->setPosition(x + 2.0f, -2.0f, 0);
    // Read as unsigned, so that characters above 127 do not become negative indices.
    for (unsigned char c : line.text) part->appendIndex(c);
    part->setModel(m_shadowFont);
    if (line.heading)
        part->setRecordColour(kHeading[0], kHeading[1], kHeading[2], 1);
    else
        part->setRecordColour(1, 1, 1, 1);
    part->setPosition(x, 0, 0);
    for (unsigned char c : line.text) part->appendIndex(c);
    part->transform.m[3][0] = 320.0f;
}

void gaFEScreenCreditsAI::scroll() {
    float rise = kRise;
    if (m_input && m_input->down && !m_firstStep) rise = kFastRise;
    // Tested after down, so up wins when both are held and the lines stand still.
    if (m_input && m_input->up) rise = 0.0f;
    m_firstStep = false;
    for (Line& l : lines) {
        if (!l.active) continue;
        l.y += rise;
        enEgg* e = l.egg.get();
        en2d* part = e ? e->part2d() : nullptr;
        // The line only goes inactive and hidden; its entity stays in the ring for a later text.
        if (l.y >= kGoneY) {
            l.active = false;
            if (part) part->flags2d = uint8_t(part->flags2d & ~EN2D_VISIBLE);
            continue;
        }
        if (!part) continue;
        // A line first drawn before its font was loaded is measured again.
        if (l.y < 50.0f) draw(l);
        part->transform.m[3][1] = l.y;
        part->setColour(1, 1, 1, alphaAt(l.y));
    }
}

bool gaFEScreenCreditsAI::addLine() {
    if (lastAdded >= 0 && lines[lastAdded].y <= kNextLineY) return true;
    const char* text = gaLocal::instance().text(textGroup, nextId);
    ++nextId;
    // A group without its end marker ends where its texts run out.
    if (std::strcmp(text, kEndMarker) == 0 || std::strcmp(text, gaLocal::kUnknown) == 0) {
        nextId = 1;
        return false;
    }
    Line& l = lines[ringPosition];
    // The end marker also begins with this character, so it has to be ruled out before the heading
    // test.
    l.heading = text[0] == '@';
    l.text = l.heading ? text + 1 : text;
    l.active = true;
    l.y = kStartY;
    draw(l);
    if (en2d* part = l.egg.get() ? l.egg.get()->part2d() : nullptr) {
        part->transform.m[3][1] = l.y;
        part->setColour(1, 1, 1, alphaAt(l.y));
        part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE);
    }
    lastAdded = ringPosition;
    ringPosition = (ringPosition + 1) % kRing;
    return true;
}

void gaFEScreenCreditsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    // Scrolling comes first, so a new line is shown at its start height for one update before it
    // moves.
    scroll();
    // The credits end as soon as the marker is read, even with lines still rising.
    if (!addLine()) ended = true;
    const int32_t result = base->readButtonInput(true);
    // The vertical axis steers the scrolling here, so its codes are not a button.
    const bool pressed = result > 0 || result == gaFEScreenBase::kSelectNoButton || result == gaFEScreenBase::kBack ||
                         result == gaFEScreenBase::kSelectDisabled;
    if (pressed || ended) {
        base->setNextScreen(kOptionsScreen);
        showMouseCursor(true);
    }
}
