// enUIValue, enUIValue2d, enUIValue3d: stepping and drawing an int, and showing a string-list entry.
#include "engine/ui/enUIValue.h"

#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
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
// An absent property and an empty text both give a default name. Callers assign the result
// unconditionally, so reading the properties again also drops a key set earlier.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
// Turns a key without id or text into "", which readKey maps back to a default name, so an unset
// key stays unset through a write and a read.
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }
}  // namespace

// The pointer returned points into the broker's list and is not a copy, so use it before that list
// changes.
const char* enUIValueListEntry(enName indexKey, enName listKey) {
    if (!listKey.id) return nullptr;
    enBroker& b = enBroker::instance();
    const enStringList* list = b.getStringList(listKey);
    if (!list || list->empty()) return nullptr;
    int32_t i = indexKey.id ? b.getInt(indexKey) : 0;
    // With 3 entries, index 7 becomes 2 and index -4 becomes 0. The empty check above has to come
    // first, since no index is valid in an empty list.
    if (i >= int32_t(list->size())) i = int32_t(list->size()) - 1;
    if (i < 0) i = 0;
    return (*list)[size_t(i)].c_str();
}

// The property names here are the ones readProperties looks up, so a rename has to be made in
// both.
enXmlNode* enUIValue::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeInt("UiSelect", uiSelect);
    p.writeInt("UiUnselect", uiUnselect);
    p.writeInt("FontNo", fontNo);
    p.writeInt("Min", minValue);
    p.writeInt("Max", maxValue);
    p.writeText("Index*", keyText(indexKey));
    p.writeFloat("Justify X", justifyX);
    p.writeFloat("Justify Y", justifyY);
    return e;
}

void enUIValue::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    p.readInt("UiSelect", uiSelect);
    p.readInt("UiUnselect", uiUnselect);
    p.readInt("FontNo", fontNo);
    p.readInt("Min", minValue);
    p.readInt("Max", maxValue);
    indexKey = readKey(p, "Index*");
    p.readFloat("Justify X", justifyX);
    p.readFloat("Justify Y", justifyY);
}

void enUIValue::input() {
    enUIState& ui = enUIState::instance();
    if (ui.active() != uiNo || !indexKey.id) return;
    enBroker& b = enBroker::instance();
    int32_t v = b.getInt(indexKey);
    const int32_t code = ui.control();
    // Clearing the control after reading it makes one press count once: a widget made active below
    // does not see the same press again. Codes not handled here are cleared too.
    ui.setControl(EN_UI_NONE);
    if (code == EN_UI_DOWN) --v;
    else if (code == EN_UI_UP) ++v;
    else if (code == EN_UI_SELECT && uiSelect != 0) ui.setActive(uiSelect);
    else if (code == EN_UI_BACK && uiUnselect != 0) ui.setActive(uiUnselect);
    // The value stops at the ends and does not wrap: with a range of 0 to 5, stepping up from 5
    // gives 6, then 5. This runs without a press too, so an active widget pulls in an out-of-range
    // value set elsewhere.
    if (v < minValue) v = minValue;
    if (v > maxValue) v = maxValue;
    b.setInt(indexKey, v);
}

void enUIValue::draw(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    // Cleared before the font test, so font 0 leaves the part blank.
    part->clearIndices();
    if (fontNo == 0) return;
    // The model is set before measuring because the font is looked up from the part.
    part->setModel(enResourceRef::fromPath(gaLocal::instance().fontPath(fontNo)));
    // Room for the longest int32_t, "-2147483648", which takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", indexKey.id ? enBroker::instance().getInt(indexKey) : 0);
    int32_t w = 0, h = 0;
    if (const enFont* font = enUI2dHelper::fontOf(part)) font->measureText(text, w, h);
    // Shifts the text back by a fraction of its size: 40 wide with justifyX 0.5 starts at x = -20.
    // Without a font the size stays 0, and so does the shift.
    part->setPosition(-float(w) * justifyX, -float(h) * justifyY, 0);
    part->addText(text);
}

// Input runs before drawing, so a step shows in the same update.
void enUIValue::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    input();
    draw(egg);
}

enXmlNode* enUIValue2d::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Index*", keyText(indexKey));
    p.writeText("List*", keyText(listKey));
    return e;
}

void enUIValue2d::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    indexKey = readKey(p, "Index*");
    listKey = readKey(p, "List*");
}

void enUIValue2d::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    part->clearIndices();
    const char* entry = enUIValueListEntry(indexKey, listKey);
    if (!entry) return;
    part->setModel(enResourceRef::fromPath(entry));
    part->appendIndex(0);
}

enXmlNode* enUIValue3d::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Index*", keyText(indexKey));
    p.writeText("List*", keyText(listKey));
    p.writeFloat("Scale", scale);
    return e;
}

void enUIValue3d::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    indexKey = readKey(p, "Index*");
    listKey = readKey(p, "List*");
    p.readFloat("Scale", scale);
}

void enUIValue3d::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part3d()) return;
    en3d* part = egg->part3d();
    part->draw2d = 1;
    const char* entry = enUIValueListEntry(indexKey, listKey);
    // Without an entry the part keeps its previous model and transform, whereas enUIValue2d has
    // already cleared its indices by this point.
    if (!entry) return;
    part->setModel(enResourceRef::fromPath(entry));
    enMatrix44& t = part->transform;
    // Overwrites three full rows, fourth column included: scale 100 makes row 0 read 100, 0, 0, 0.
    // Anything else written to these cells is lost at the next update.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) t.m[r][c] = r == c ? scale : 0.0f;
}
