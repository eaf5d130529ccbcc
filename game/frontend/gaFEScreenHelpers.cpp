// gaFEScreenHelpers: the entity, widget and key operations the choice screens share.
#include "game/frontend/gaFEScreenHelpers.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUIText.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace gaFEScreenHelpers {
namespace {
// Lets the choice screens change entities by name and keep values in broker keys. Widget calls go
// through liveEntity and then reach either the 2D part or a behaviour found by class name; when a
// link is missing they do nothing. Names are looked up on each call and no pointer is stored here,
// so an entity that has died since the last call is left alone.
const enName kTextClass("enUIText");
const enName kFormattedClass("enUIFormattedTextAI");
const enName kFormatted2Class("enUIFormattedTextAI2");
const enName kStandardClass("gaFrontendStandardButtonAI");
const enName kManagerClass("gaFrontendMenuButtonManagerAI");
const enName kAttractTest("Frontend/AttractTest");
const enName kScriptedInput("Frontend/ScriptedInput");
constexpr int32_t kCheatAllModes = 2, kCheatAll = 6;

// Returns the first match in slots 0 to 3. Callers cast the result with static_cast, which checks
// nothing at run time, so the class name passed in must fit the cast.
enAI* behaviourOf(enEgg* egg, enName className) {
    if (!egg) return nullptr;
    for (int32_t slot = 0; slot < 4; ++slot)
        if (enAI* ai = egg->behaviour(slot); ai && ai->className == className) return ai;
    return nullptr;
}
}  // namespace

enEgg* liveEntity(const char* name) {
    enEgg* e = enEggManager::instance().findByName(enName(name));
    return e && !e->isDead() ? e : nullptr;
}

void showFrame(const char* name, int32_t frame) {
    enEgg* e = liveEntity(name);
    en2d* part = e ? e->part2d() : nullptr;
    // Indices are stored in 16 bits, so a frame outside 0..65535 leaves the present image in place
    // instead of wrapping to another.
    if (!part || frame < 0 || frame > 0xFFFF) return;
    part->clearIndices();
    part->appendIndex(uint16_t(frame));
}

void setText(const char* name, const char* text) {
    enEgg* e = liveEntity(name);
    if (!e) return;
    // The slots are walked here rather than through behaviourOf because the first text widget of
    // any of three classes wins, whatever its kind.
    for (int32_t slot = 0; slot < 4; ++slot) {
        enAI* ai = e->behaviour(slot);
        if (!ai) continue;
        if (ai->className == kTextClass) {
            static_cast<enUIText*>(ai)->setText(text);
            return;
        }
        if (ai->className == kFormattedClass || ai->className == kFormatted2Class) {
            static_cast<enUIFormattedTextAI*>(ai)->setText(text);
            return;
        }
    }
}

void setShown(const char* name, bool shown) {
    enEgg* e = liveEntity(name);
    en2d* part = e ? e->part2d() : nullptr;
    if (!part) return;
    // Only the visible bit changes; the part's other flags are kept.
    part->flags2d = shown ? uint8_t(part->flags2d | EN2D_VISIBLE) : uint8_t(part->flags2d & ~EN2D_VISIBLE);
}

void setPaths(const char* name, int32_t up, int32_t right, int32_t down, int32_t left) {
    if (enAI* ai = behaviourOf(liveEntity(name), kStandardClass))
        static_cast<gaFrontendStandardButtonAI*>(ai)->setPaths(up, right, down, left);
}

void setButtonEnabled(const char* name, bool enabled) {
    if (enAI* ai = behaviourOf(liveEntity(name), kStandardClass)) static_cast<gaFrontendStandardButtonAI*>(ai)->enabled = enabled;
}

gaFrontendMenuButtonManagerAI* buttonManager() {
    return static_cast<gaFrontendMenuButtonManagerAI*>(behaviourOf(liveEntity("ButtonManager"), kManagerClass));
}

void defaultActive(int32_t first) {
    enUIState& ui = enUIState::instance();
    // Only -1 is replaced, so a button remembered from an earlier visit, or a 0, stays active.
    if (ui.active() == -1) ui.setActive(first);
}

bool isModeOpen(int32_t mode) {
    const gaProgress& p = gaProgress::instance();
    // Either cheat opens the mode for this answer only; nothing is written to the progress.
    return p.isModeOpened(mode) || p.isCheatEnabled(kCheatAllModes) || p.isCheatEnabled(kCheatAll);
}

int32_t intKey(enName key, int32_t fallback) {
    enBroker& b = enBroker::instance();
    // The fallback is stored, not just returned, so later readers of the key see the same value.
    // An existing key keeps its value and its scope.
    if (!b.exists(key)) setIntKept(key, fallback);
    return b.getInt(key);
}

bool boolKey(enName key, bool fallback) {
    enBroker& b = enBroker::instance();
    if (!b.exists(key)) setBoolKept(key, fallback);
    return b.getBool(key);
}

void setIntKept(enName key, int32_t value) {
    enBroker::instance().setInt(key, value);
    enBroker::instance().setScope(key, 0);
}

void setBoolKept(enName key, bool value) {
    enBroker::instance().setBool(key, value);
    enBroker::instance().setScope(key, 0);
}

bool attractTest() { return enBroker::instance().getBool(kAttractTest); }
bool scriptedInput() { return enBroker::instance().getBool(kScriptedInput); }
}  // namespace gaFEScreenHelpers
