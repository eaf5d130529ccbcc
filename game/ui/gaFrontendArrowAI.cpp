// The arrow, the background fader, the button unlocker and the disabler.
#include "game/ui/gaFrontendArrowAI.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIFollowAI.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendMultistateAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace {
// Four front-end widgets that turn broker values into something visible on an entity's 2D part, or
// into the enabled flag of a button. Each reads its broker keys from scene properties, then polls
// them in update, so nothing has to notify it of a change. All four pause while the editors are
// open, which keeps them from overwriting what is being edited. The arrow, the fader and the
// disabler draw on their own entity, while the unlocker writes into another behaviour in one of
// that entity's slots.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    // An absent property and an empty one both give the null name, which the update methods test
    // through its id as "no key set".
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }
bool exists(enName k) { return k.id && enBroker::instance().exists(k); }
bool editorsOpen() { return enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0; }

void setVisible(en2d* part, bool on) {
    part->flags2d = on ? uint8_t(part->flags2d | EN2D_VISIBLE) : uint8_t(part->flags2d & ~EN2D_VISIBLE);
}
/// The part shows only this image; an index no glyph can have shows nothing.
void showImage(en2d* part, int64_t image) {
    // Indices are appended, so the old image has to go first. The range test precedes the cast
    // because the cast would wrap: 65536 would become image 0.
    part->clearIndices();
    if (image >= 0 && image <= 0xFFFF) part->appendIndex(uint16_t(image));
}
}  // namespace

// ---- arrow

enXmlNode* gaFrontendArrowAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Arrow Status*", keyText(statusKey));
    p.writeInt("Arrow Type", arrowType);
    p.writeInt("Button ID", buttonId);
    p.writeText("Group Visibility*", keyText(groupKey));
    p.writeText("Entity To Follow", keyText(followName));
    p.writeVec3("Follow Offset", followOffset);
    p.writeBool("Use Follow Alpha", useFollowAlpha);
    return e;
}

void gaFrontendArrowAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    statusKey = readKey(p, "Arrow Status*");
    p.readInt("Arrow Type", arrowType);
    p.readInt("Button ID", buttonId);
    groupKey = readKey(p, "Group Visibility*");
    followName = readKey(p, "Entity To Follow");
    p.readVec3("Follow Offset", followOffset);
    p.readBool("Use Follow Alpha", useFollowAlpha);
    // Following is not a property of its own; it holds exactly when a name was read. Dropping the
    // handle keeps an entity found under an earlier name from being followed under the new one.
    following = followName.id != 0;
    followed = enEggHandle();
}

void gaFrontendArrowAI::update(enEgg* egg) {
    if (!egg || !egg->part2d() || editorsOpen()) return;
    en2d* part = egg->part2d();
    enBroker& b = enBroker::instance();
    // With a group key set, the arrow shows only while the broker's value equals the entity's
    // group. The early return also stops the flash countdown and the following, so a flash resumes
    // where it stood.
    if (groupKey.id && b.getInt(groupKey) != egg->group) {
        setVisible(part, false);
        return;
    }
    if (!statusKey.id) {
        setVisible(part, false);
    } else {
        // Counted down before the switch, so status 2 refills it to 5 and the following ticks see
        // 4, 3, 2, 1 and 0: the pressed image outlasts the status by four ticks.
        if (flash > 0) --flash;
        // Type 2 uses images 6, 7 and 8. In 32 bits a type of 715827883 would overflow when
        // tripled; in 64 bits it gives a number that showImage rejects.
        const int64_t base = int64_t(arrowType) * 3;  // a type from scene data may be any int
        switch (b.getInt(statusKey)) {
        case 1: {
            setVisible(part, true);
            int64_t image = base + 1;
            // The flash wins over the highlight. Without one, a button id other than 0 limits the
            // highlight to the time that button is the active one; id 0 highlights regardless.
            if (flash > 0) image = base + 2;
            else if (buttonId != 0 && enUIState::instance().active() != buttonId) image = base;
            showImage(part, image);
            break;
        }
        case 2:
            setVisible(part, true);
            flash = kFlashTicks;
            showImage(part, base + 2);
            break;
        case 0:
            if (flash > 0) {
                setVisible(part, true);
                showImage(part, base + 2);
            } else {
                showImage(part, base);  // the visible bit keeps its value
            }
            break;
        default: setVisible(part, false); break;
        }
    }
    // Reached by an arrow hidden through its status too, so it keeps to its target while unseen.
    if (following) enUIFollowEntity(egg, followName, followed, followOffset, useFollowAlpha);
}

// ---- background fader

enXmlNode* gaFrontendBackgroundFaderAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Fade Time", 1);
    p.writeFloat("Fade Offset", 0);
    p.writeVec4("Colour Start", colourStart);
    p.writeVec4("Colour End", colourEnd);
    p.writeText("Active*", keyText(activeKey));
    return e;
}

void gaFrontendBackgroundFaderAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readFloat("Fade Time", fadeTime);
    p.readFloat("Fade Offset", fadeOffset);
    p.readVec4("Colour Start", colourStart);
    p.readVec4("Colour End", colourEnd);
    activeKey = readKey(p, "Active*");
}

// A sine moved from -1..1 to 0..1. One cycle lasts 2 pi times fadeTime seconds, about 188 ticks
// for a fadeTime of 1, and fadeOffset is a fraction of that cycle. With fadeTime 1 at tick 0,
// offset 0 gives 0.5 and offset 0.25 gives 1.
float gaFrontendBackgroundFaderAI::weight(int32_t tick) const {
    // no fade time (or one that is no number) holds the start colour instead of dividing by it
    if (!(fadeTime > 0)) return 0;
    const float seconds = float(tick) / 30.0f;
    return (std::sin((seconds + fadeOffset * fadeTime * 6.2831855f) / fadeTime) + 1.0f) / 2.0f;
}

void gaFrontendBackgroundFaderAI::update(enEgg* egg) {
    if (!egg || !egg->part2d() || editorsOpen()) return;
    // A key that does not exist counts as active. While inactive, the part keeps the last colour
    // it was given.
    if (exists(activeKey) && !enBroker::instance().getBool(activeKey)) return;
    const float w = weight(enFrameCounters::instance().engineCounter().ticks);
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = colourStart[i] + w * (colourEnd[i] - colourStart[i]);
    // The blend stays between start and end, so this matters only when one of the two alphas lies
    // above 1.
    if (c[3] > 1) c[3] = 1;
    egg->part2d()->setColour(c[0], c[1], c[2], c[3]);
}

// ---- button unlocker

enXmlNode* gaFrontendButtonUnlockerAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    // written in another order than read: readers find properties by name
    p.writeText("Unlock 1*", keyText(unlock1));
    p.writeBool("1 OR 2", or12);
    p.writeText("Unlock 2*", keyText(unlock2));
    p.writeInt("Control AI ID", slot);
    p.writeBool("1?2 OR 3", or3);
    p.writeText("Unlock 3*", keyText(unlock3));
    return e;
}

void gaFrontendButtonUnlockerAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    unlock1 = readKey(p, "Unlock 1*");
    p.readBool("1 OR 2", or12);
    unlock2 = readKey(p, "Unlock 2*");
    p.readBool("1?2 OR 3", or3);
    unlock3 = readKey(p, "Unlock 3*");
    p.readInt("Control AI ID", slot);
}

// Evaluated strictly from left to right, as (1 ? 2) ? 3. With or12 false, or3 true and the flags
// 0, 1, 1 the result is (0 and 1) or 1, which is true.
bool gaFrontendButtonUnlockerAI::unlockValue() const {
    enBroker& b = enBroker::instance();
    if (!exists(unlock1)) return false;
    bool v = b.getBool(unlock1);
    if (!exists(unlock2)) return v;
    v = or12 ? (v || b.getBool(unlock2)) : (v && b.getBool(unlock2));
    if (!exists(unlock3)) return v;
    return or3 ? (v || b.getBool(unlock3)) : (v && b.getBool(unlock3));
}

void gaFrontendButtonUnlockerAI::unlock(enEgg* egg) const {
    static const enName kStandard("gaFrontendStandardButtonAI"), kMultistate("gaFrontendMultistateAI");
    if (!egg || !egg->part2d() || slot < 0 || slot > 3) return;
    enAI* target = egg->behaviour(slot);
    if (!target) return;
    // The class name is compared before the cast because the slot may hold any behaviour; other
    // classes are left alone. The flag is rewritten at each update, so a value set elsewhere does
    // not last.
    if (target->className == kStandard) static_cast<gaFrontendStandardButtonAI*>(target)->enabled = unlockValue();
    else if (target->className == kMultistate) static_cast<gaFrontendMultistateAI*>(target)->enabled = unlockValue();
}

void gaFrontendButtonUnlockerAI::update(enEgg* egg) {
    if (!editorsOpen()) unlock(egg);
}

// ---- disabler

void gaFrontendDisablerAI::start(enEgg* egg) {
    // Draws without comparing. The state starts false and update redraws only on a change, so a
    // first result of false would otherwise never put up its image.
    if (egg && egg->part2d()) redraw(egg, computeState());
}

enXmlNode* gaFrontendDisablerAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Broker Value1*", keyText(flag1));
    p.writeText("Broker Value2*", keyText(flag2));
    p.writeText("Broker Value3*", keyText(flag3));
    p.writeInt("True Value", trueImage);
    p.writeInt("False Value", falseImage);
    return e;
}

void gaFrontendDisablerAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    flag1 = readKey(p, "Broker Value1*");
    flag2 = readKey(p, "Broker Value2*");
    flag3 = readKey(p, "Broker Value3*");
    p.readInt("True Value", trueImage);
    p.readInt("False Value", falseImage);
}

bool gaFrontendDisablerAI::computeState() const {
    enBroker& b = enBroker::instance();
    bool on = false;
    // Keys that do not exist are skipped, so with none of the three present the state is false.
    for (enName k : {flag1, flag2, flag3})
        if (exists(k)) on = on || b.getBool(k);
    return on;
}

void gaFrontendDisablerAI::redraw(enEgg* egg, bool on) {
    state = on;
    if (egg && egg->part2d()) showImage(egg->part2d(), on ? trueImage : falseImage);
}

void gaFrontendDisablerAI::update(enEgg* egg) {
    if (!egg || !egg->part2d() || editorsOpen()) return;
    const bool on = computeState();
    if (on != state) redraw(egg, on);
}
