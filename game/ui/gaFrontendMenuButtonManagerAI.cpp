// gaFrontendMenuButtonManagerAI: the scroll offset, the row column and its slanted entry, the arrows.
#include "game/ui/gaFrontendMenuButtonManagerAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendMenuButtonAI.h"
#include "game/ui/gaMenuArrow.h"

namespace {
// Keeps a numbered column of row entities and shows a window of six around the active button
// number held by enUIState. Adding a row or changing the offset puts the rows at their slanted
// entry places at once, while update hands them new targets to glide to when the active number
// changes. Both go through layoutWindow, which also scrolls the window. start has to run before
// the arrows appear, and they depend on where the window stands in the list.
const enName kDisableArrows("Frontend/DisableArrows");
const enName kMenuButtonClass("gaFrontendMenuButtonAI");
}  // namespace

gaFrontendMenuButtonManagerAI::gaFrontendMenuButtonManagerAI() : enAI("gaFrontendMenuButtonManagerAI") { reset(); }

gaFrontendMenuButtonManagerAI::~gaFrontendMenuButtonManagerAI() = default;

enXmlNode* gaFrontendMenuButtonManagerAI::writeProperties() const { return new enXmlNode(className); }

// Forgets the rows but leaves their entities as they are. The last highlight goes back to 0, so
// the next update that finds a nonzero active number lays the window out again.
void gaFrontendMenuButtonManagerAI::reset() {
    m_rows.clear();
    m_count = m_highlighted = m_lastHighlighted = m_first = 0;
    enUIState::instance().setNumButtons(0);
    m_base[0] = m_base[1] = m_base[2] = 0;
}

void gaFrontendMenuButtonManagerAI::start(enEgg* egg) {
    (void)egg;
    m_up = std::make_unique<gaMenuArrow>(312.0f, 372.0f, 2);
    m_down = std::make_unique<gaMenuArrow>(312.0f, 100.0f, 3);
}

gaFrontendMenuButtonAI* gaFrontendMenuButtonManagerAI::buttonOf(enEgg* egg) {
    if (!egg) return nullptr;
    // The first four behaviour slots are searched, and the class name is compared before the cast
    // because enAI alone does not tell the type.
    for (int i = 0; i < 4; ++i) {
        enAI* ai = egg->behaviour(i);
        if (ai && ai->className == kMenuButtonClass) return static_cast<gaFrontendMenuButtonAI*>(ai);
    }
    return nullptr;
}

void gaFrontendMenuButtonManagerAI::addButton(enName name, bool enabled) {
    enEgg* egg = enEggManager::instance().findByName(name);
    if (!egg || !egg->part2d()) return;
    egg->part2d()->flags2d = uint8_t(egg->part2d()->flags2d | EN2D_VISIBLE);
    m_rows.emplace_back(egg);
    if (gaFrontendMenuButtonAI* b = buttonOf(egg)) {
        // Numbers start at 1 and match the position in m_rows plus one, which layoutWindow relies
        // on. A row without the button behaviour still uses up a number.
        b->buttonNumber = m_count + 1;
        if (b->enabled != enabled) ++b->changeCount;
        b->enabled = enabled;
    }
    ++m_count;
    enUIState::instance().setNumButtons(m_count);
    layoutWindow(true);
}

void gaFrontendMenuButtonManagerAI::setRowOffset(float x, float y, float z) {
    m_base[0] = x, m_base[1] = y, m_base[2] = z;
    layoutWindow(true);
}

void gaFrontendMenuButtonManagerAI::layoutWindow(bool placeAtOnce) {
    if (m_rows.empty()) return;
    const int32_t a = enUIState::instance().active();
    const int32_t n = m_count;
    int32_t& f = m_first;
    // With ten rows and f at 0, active row 5 gives f = 2 and shows rows 3 to 8. Active row 9 would
    // give 6, is held to 4 and shows rows 5 to 10.
    if ((a > f + 3 && f + 6 < n) || (a < f + 3 && f > 0)) {
        f = a - 3;
        if (f >= n - 6) f = n - 6;  // may go below 0: the top slots stay empty
    }
    for (int32_t e = 1; e <= int32_t(m_rows.size()); ++e) {
        enEgg* egg = m_rows[size_t(e - 1)].get();
        gaFrontendMenuButtonAI* b = buttonOf(egg);
        if (!b) continue;
        // Slot relative to the window: with f = 2, row 3 is slot -2 at height 312 and row 8 is
        // slot 3 at height 132, before the offset.
        const int32_t r = e - f - 3;
        const bool shown = r >= -2 && r <= 3;
        if (!placeAtOnce) {
            const float pos[3] = {120 + m_base[0], 240 + m_base[1] - 36.0f * float(r), m_base[2]};
            b->setRowTarget(pos, shown, e - a);
        } else {
            // The entry place lies further left and higher for later rows. Row 1 with f = 0 starts
            // at 88, 336, while its resting place is 120, 240 + 72 = 312.
            const float pos[3] = {120 + m_base[0] - 8.0f * float(e + f) - 24, 240 + m_base[1] - 36.0f * float(r) + 6.0f * float(e + f + 3),
                                  m_base[2]};
            if (egg->part2d()) {
                float* t = egg->part2d()->transform.m[3];
                t[0] = pos[0], t[1] = pos[1], t[2] = pos[2], t[3] = 1;
            }
            b->placeRow(pos, shown, e - a);
        }
    }
}

void gaFrontendMenuButtonManagerAI::update(enEgg* egg) {
    (void)egg;
    m_highlighted = enUIState::instance().active();
    if (m_highlighted != m_lastHighlighted) {
        m_lastHighlighted = m_highlighted;
        layoutWindow(false);
    }
    // The arrows exist only once start has run; the layout above does not need them.
    if (!m_up || !m_down) return;
    if (m_count <= 0 || enBroker::instance().getBool(kDisableArrows)) {
        m_up->hide();
        m_down->hide();
        m_up->update(false);
        m_down->update(false);
        return;
    }
    m_down->update(m_first + 6 < m_count);
    m_up->update(m_first > 0);
}
