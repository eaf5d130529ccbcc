// enUI2dHelper and enUIJustify: 2D part changes guarded against a missing part, and box placement.
#include "engine/ui/enUI2dHelper.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/render/enDrawableImageBank.h"

// Guards changes to an entity's 2D part and places boxes within an area. Each setter asks has2d
// first, so a caller may pass a null entity or one without a 2D part. Neither class holds fields,
// so the two shared instances carry no state between callers and their calls need no order.
enUI2dHelper& enUI2dHelper::instance() {
    static enUI2dHelper h;
    return h;
}

bool enUI2dHelper::has2d(const enEgg* egg) const { return egg && egg->part2d(); }

void enUI2dHelper::setColour(enEgg* egg, float r, float g, float b, float a) const {
    if (!has2d(egg)) return;
    egg->part2d()->setColour(r, g, b, a);
}

void enUI2dHelper::setVisible(enEgg* egg, bool on) const {
    if (!has2d(egg)) return;
    en2d* p = egg->part2d();
    p->flags2d = on ? uint8_t(p->flags2d | EN2D_VISIBLE) : uint8_t(p->flags2d & ~EN2D_VISIBLE);
}

void enUI2dHelper::setPosition(enEgg* egg, float x, float y) const {
    if (!has2d(egg)) return;
    float* row = egg->part2d()->transform.m[3];
    row[0] = x;
    row[1] = y;
    row[3] = 1.0f;
}

const enFont* enUI2dHelper::fontOf(en2d* part) {
    if (!part) return nullptr;
    const enDrawableImageBank* bank = part->getImageObject();
    return bank ? bank->glyphTable() : nullptr;
}

enUIJustify& enUIJustify::instance() {
    static enUIJustify j;
    return j;
}

// The axes are worked out separately. Centring a box 51 wide in an area of 0 gives 0 / 2 - 51 / 2
// = -25, which is how justifyAtOrigin centres a text about the origin.
void enUIJustify::justify(int32_t& x, int32_t& y, int32_t w, int32_t h, int32_t hMode, int32_t vMode, int32_t aw, int32_t ah) const {
    switch (hMode) {
    case 0: x = 0; break;
    case 1: x = aw / 2 - w / 2; break;
    case 2: x = aw - w; break;
    default: break;
    }
    switch (vMode) {
    case 0: y = 0; break;
    case 1: y = ah / 2 - h / 2; break;
    case 2: y = ah - h; break;
    default: break;
    }
}
