// enUIBrowser: input on the index key, then the window of rows drawn from the string list.
#include "engine/ui/enUIBrowser.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"

namespace {
// Shows a window of rows over a string list in the broker, drawn as text on the entity's 2D part.
// Each update runs input, which moves and clamps the index stored under indexKey, and then draw,
// which reads that index back and shifts m_first just far enough to keep the row in the window.
// The index and the list live in the broker, so they can change between ticks. A missing or empty
// key becomes the default name, and a key's id is tested before it is used.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
// Gives an empty text and never null, and readKey turns that empty text back into the default
// name.
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }
}  // namespace

enXmlNode* enUIBrowser::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeInt("UiSelect", uiSelect);
    p.writeInt("UiUnselect", uiUnselect);
    p.writeInt("FontNo", fontNo);
    p.writeInt("Height", height);
    p.writeFloat("Scale", scale);
    p.writeText("Index*", keyText(indexKey));
    p.writeText("List*", keyText(listKey));
    p.writeInt("HeightSpacing", heightSpacing);
    p.writeBool("Top Down", topDown);
    p.writeInt("Horizontal Justification", 0);  // always written as 0, whatever was read
    p.writeBool("Highlight", highlight);
    p.writeBool("Drop Shadow", dropShadow);
    p.writeVec2("Drop Shadow Offset", dropShadowOffset);
    return e;
}

void enUIBrowser::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    p.readInt("UiSelect", uiSelect);
    p.readInt("UiUnselect", uiUnselect);
    p.readInt("FontNo", fontNo);
    p.readInt("Height", height);
    p.readFloat("Scale", scale);
    indexKey = readKey(p, "Index*");
    listKey = readKey(p, "List*");
    p.readInt("HeightSpacing", heightSpacing);
    p.readBool("Top Down", topDown);
    p.readInt("Horizontal Justification", hJustify);
    p.readBool("Highlight", highlight);
    p.readBool("Drop Shadow", dropShadow);
    p.readVec2("Drop Shadow Offset", dropShadowOffset);
}

void enUIBrowser::input() {
    enUIState& ui = enUIState::instance();
    if (ui.active() != uiNo || !listKey.id) return;
    enBroker& b = enBroker::instance();
    const enStringList* list = b.getStringList(listKey);
    if (!list) return;
    int32_t v = indexKey.id ? b.getInt(indexKey) : 0;
    const int32_t code = ui.control();
    // Taken before it is acted on, so a widget made active below does not act on the same press
    // later in the tick.
    ui.setControl(EN_UI_NONE);
    // Held codes move nothing here; a direction kept down scrolls through the plain codes the
    // controller repeats.
    if (code == EN_UI_DOWN) ++v;
    else if (code == EN_UI_UP) --v;
    else if (code == EN_UI_SELECT && uiSelect != 0) ui.setActive(uiSelect);
    else if (code == EN_UI_BACK && uiUnselect != 0) ui.setActive(uiUnselect);
    // An empty list gives 0, so the index rests at 0. The ends do not wrap: with 3 entries, down
    // on row 2 makes 3, which is cut back to 2.
    const int32_t last = list->empty() ? 0 : int32_t(list->size()) - 1;
    if (v > last) v = last;
    if (v < 0) v = 0;
    if (indexKey.id) b.setInt(indexKey, v);
}

void enUIBrowser::draw(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    // Emptied before the checks below, so a missing key or list leaves no rows from the tick
    // before.
    part->clearIndices();
    if (!listKey.id) return;
    enBroker& b = enBroker::instance();
    const enStringList* list = b.getStringList(listKey);
    if (!list) return;
    const int32_t counter = b.getCounter(listKey);
    if (list != m_lastList || counter != m_lastCounter) {
        m_lastList = list;
        m_lastCounter = counter;
        // A new list starts at its top; the window test further down moves on again if the index
        // lies deeper.
        m_first = 0;
    }
    if (fontNo == 0) return;
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(fontNo)));
    const int32_t s = indexKey.id ? b.getInt(indexKey) : 0;
    const float r0[4] = {scale, 0, 0, 0}, r1[4] = {0, scale, 0, 0}, r2[4] = {0, 0, scale, 0};
    // Only the position row is kept. Scale is set afresh on each draw, so it does not build up
    // from tick to tick.
    const float r3[4] = {part->transform.m[3][0], part->transform.m[3][1], part->transform.m[3][2], part->transform.m[3][3]};
    part->transform = enMatrix44::fromRows(r0, r1, r2, r3);

    const enFont* font = enUI2dHelper::fontOf(part);
    int32_t gw = 0, gh = 0;
    if (font) font->glyphSize(88, gw, gh);  // the letter X sets the row height
    // With no font loaded gh stays 0 and rows are 1 + heightSpacing apart.
    const int32_t step = gh + 1 + heightSpacing;

    // Scrolls by the least that shows row s: with height 5 and m_first 0, s = 7 gives m_first 3
    // and rows 3 to 7. The last test catches a negative index.
    if (s < m_first) m_first = s;
    if (s >= m_first + height) m_first = s - height + 1;
    if (m_first < 0) m_first = 0;

    const int32_t entries = int32_t(list->size());
    for (int32_t i = 0; i < entries && i < height; ++i) {
        const int32_t e = m_first + i;
        if (e < 0 || e >= entries) continue;
        const char* text = (*list)[size_t(e)].c_str();
        if (!text) continue;
        int32_t w = 0, h = 0;
        if (font) font->measureText(text, w, h);
        int32_t x = 0, y = 0;
        enUIJustify::instance().justifyAtOrigin(x, y, w, h, hJustify, 0);
        // With height 5 and step 20, top down places rows at 0, -20 and so on to -80; otherwise
        // the first is at 80 and the fifth at 0.
        const int32_t row = topDown ? -i * step : (height - i - 1) * step;
        // The shadow is the same text in black, added ahead of the row's own text.
        if (dropShadow) {
            part->setPosition(float(x) + dropShadowOffset[0], dropShadowOffset[1] + float(row), 0);
            part->setRecordColour(0, 0, 0, 1);
            part->addText(text);
            part->setFrame(1);
        }
        part->setPosition(float(x), float(row), 0);
        if (e == s && highlight) part->setRecordColour(1, 1, 1, 1);
        else part->setRecordColour(0.8f, 0.8f, 0.5f, 1);
        part->addText(text);
    }
}

void enUIBrowser::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    input();
    draw(egg);
}
