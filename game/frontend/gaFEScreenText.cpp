// Text entities of the start-up screens: the text widget with the font resource set by path.
#include "game/frontend/gaFEScreenText.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIText.h"
#include "engine/model/enFont.h"

enEgg* makeScreenText(const char* name, const char* fontPath, float x, float y, const char* text, bool centred) {
    auto* egg = new enEgg();
    egg->setName(enName(name));
    auto* part = new en2d();
    part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE);
    part->transform.m[3][0] = x;
    part->transform.m[3][1] = y;
    egg->set2d(part);
    auto* widget = new enUIText();
    widget->fontId = 1;  // any font id but 0 draws; the resource below is the one used
    widget->fontResource = enResourceRef::fromPath(fontPath);
    widget->justifyX = centred ? 0.5f : 0.0f;
    widget->setText(text);
    egg->setBehaviour(0, widget);  // starts it: the start position is the part's place
    return egg;
}

enUIText* screenText(enEgg* egg) {
    enAI* ai = egg ? egg->behaviour(0) : nullptr;
    return ai && ai->className == enName("enUIText") ? static_cast<enUIText*>(ai) : nullptr;
}

int screenTextLineHeight(enEgg* egg, int fallback) {
    const enFont* font = egg && egg->part2d() ? enUI2dHelper::fontOf(egg->part2d()) : nullptr;
    if (!font) return fallback;
    int32_t w = 0, h = 0;
    font->measureText("A", w, h);
    return h > 0 ? h : fallback;
}
