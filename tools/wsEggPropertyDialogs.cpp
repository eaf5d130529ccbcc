// wsEggPropertiesDialog and wsEggMultiEditor: their controls, read back, behaviour parameters and apply.
#include "tools/wsEggPropertyDialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enXmlNode.h"
#include "tools/wsBrokerValueList.h"
#include "tools/wsEditorFileList.h"

namespace {
// These markers share the combo boxes with real names and are recognised by exact text when the
// controls are read back, so a control must show precisely the same string that the reading code
// compares with.
const char* const kNotSet = "__Not_Set";
const char* const kRedundant = "__Redundant_Slot";
const char* const kNoGraphic = "__No_Graphic";

// Turns a null name into an empty string, so that the result can go straight into std::string or a
// comparison, neither of which accepts a null pointer.
const char* text(enName n) { return n.text() ? n.text() : ""; }

// Callers assign the result over the state that addItem returns. That replaces the whole state, so
// entries, numbers and check marks have to be set after the assignment, not before it.
wsUIControlState control(wsUIControlKind kind, const char* t, wsRect rect) {
    wsUIControlState c;
    c.kind = kind;
    c.text = t ? t : "";
    c.rect = rect;
    return c;
}

// "__Not_Set" (multi only), "__Redundant_Slot", then the prototypes offered in that slot.
std::vector<std::string> slotEntries(int slot, bool multi) {
    std::vector<std::string> e;
    if (multi) e.emplace_back(kNotSet);
    e.emplace_back(kRedundant);
    // A prototype with editorSlot 2 is offered in slot 2 only, while one with -1 is offered in all
    // four.
    for (const auto& p : enAIRegistry::instance().prototypes())
        if (p->editorSlot == slot || p->editorSlot == -1) e.emplace_back(text(p->className));
    return e;
}

// A name that is not among the entries falls back to the first one. An empty class name in the
// single EGG dialog therefore shows as "__Redundant_Slot", and an unset model as "__No_Graphic".
std::string chosen(const std::vector<std::string>& entries, const char* name) {
    for (const std::string& s : entries)
        if (s == name) return s;
    return entries.empty() ? std::string() : entries.front();
}

// The parameters a slot's "Edit..." starts from: the entry's own block when it is of the chosen
// behaviour, else the prototype's defaults; null when there is no such behaviour.
std::unique_ptr<enXmlNode> startingParameters(const enEggBehaviourEntry& entry, const std::string& name) {
    // A clone is handed out, so the parameter window works on a copy and the entry keeps its block
    // until new values are stored.
    if (entry.properties && name == text(entry.className)) return std::unique_ptr<enXmlNode>(entry.properties->clone());
    const enAI* prototype = enAIRegistry::instance().findPrototype(enName(name.c_str()));
    if (!prototype) return nullptr;
    std::unique_ptr<enXmlNode> block(prototype->writeProperties());
    // A known behaviour that writes no properties still gets an empty block, because callers take
    // null to mean that the behaviour does not exist.
    if (!block) block = std::make_unique<enXmlNode>(enName("Broker"));
    return block;
}

// Row 3 of the matrix holds the translation, so the position goes straight into it. The angles
// stay in their own array and reach a matrix only through wsApplyEggAngles. Both groups rely on
// three consecutive control ids, 1060 to 1062 and 1063 to 1065.
void readPositionAndAngles(wsUIDialog& d, enMatrix44& t, float angles[3]) {
    for (int i = 0; i < 3; ++i) {
        d.getItemFloat(WS_EGG_POS_X + i, t.m[3][i]);
        d.getItemFloat(WS_EGG_ANGLE_PITCH + i, angles[i]);
    }
}

// A null position fills the three edits with 0. The columns start at x 100, 160 and 220, with the
// angles in a second row below the position.
void addPositionAndAngles(wsUIDialog& d, const float* position, const float angles[3]) {
    for (int i = 0; i < 3; ++i) {
        d.addItem(WS_EGG_POS_X + i) = control(WS_UI_EDIT, "", {100 + 60 * i, 60, 56, 16});
        d.setItemFloat(WS_EGG_POS_X + i, position ? position[i] : 0.0f);
        d.addItem(WS_EGG_ANGLE_PITCH + i) = control(WS_UI_EDIT, "", {100 + 60 * i, 84, 56, 16});
        d.setItemFloat(WS_EGG_ANGLE_PITCH + i, angles[i]);
    }
}

// The casts are needed because the bit operations are done in int and have to be narrowed back to
// a byte.
void setBit(uint8_t& byte, uint8_t bit, bool on) { byte = on ? uint8_t(byte | bit) : uint8_t(byte & ~bit); }
}  // namespace

// With angles (999, 90, 999) the rotation is rebuilt from (0, 90, 0), whereas (999, 999, 999)
// returns before the matrix is touched. The exact comparison works because 999 is representable as
// a float.
void wsApplyEggAngles(const float angles[3], enMatrix44& transform) {
    if (angles[0] == 999.0f && angles[1] == 999.0f && angles[2] == 999.0f) return;
    auto a = [&](int i) { return angles[i] == 999.0f ? 0.0f : angles[i]; };
    // The record takes its angles in the order first, third, second, so the last two are swapped
    // here on purpose of its layout and not in the dialog.
    enPositionAngles record{0, 0, 0, a(0), a(2), a(1)};
    enMatrix44 r;
    positionAnglesToMatrix(record, r);
    // Only rows 0 to 2 are copied, so the translation in row 3 survives. Whatever else those rows
    // held, such as a scale, is replaced by the pure rotation.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) transform.m[row][col] = r.m[row][col];
}

// ---- one EGG ----

wsEggPropertiesDialog::wsEggPropertiesDialog(const wsEditorFileList* files) : m_files(files) { m_params.setUp(); }

// Edits go to m_working and never to the EGG passed in. The controls are built when the dialog
// sends its init message, and after a true result the caller still has to call apply to change an
// EGG.
bool wsEggPropertiesDialog::run(const enEggDescriptor& egg) {
    m_working.assign(egg);
    // The current rotation is not converted back into angles, so the edits start at 999 in all
    // three fields, and leaving them alone keeps the rotation.
    for (float& a : m_angles3d) a = 999.0f;
    for (float& a : m_angles2d) a = 0.0f;
    m_accepted = false;
    m_editing = false;
    m_dialog.clearItems();
    m_dialog.setTitle(egg.name.isNull() || !*text(egg.name) ? "Edit EGG properties" : (std::string("Editing Egg [") + text(egg.name) + "]").c_str());
    m_dialog.runModal(this, nullptr, WS_EGG_CANCEL);
    return m_accepted;
}

void wsEggPropertiesDialog::apply(enEggDescriptor& egg) const {
    // Taken before assign, so that the handle can be put back whatever the working copy holds for
    // it.
    const enEggHandle hatched = egg.hatched;
    egg.assign(m_working);
    egg.hatched = hatched;
    // This must follow assign, which brings in the working transform and would overwrite a
    // rotation applied earlier.
    wsApplyEggAngles(m_angles3d, egg.transform3d);
}

void wsEggPropertiesDialog::showPage(int page) {
    // The page's own controls go; the dialog's buttons and tabs stay.
    std::vector<int> drop;
    // The ids are collected first because removing items inside this loop would change the
    // container being walked. Ids 1, 2 and 1300 to 1302 are spared.
    for (const auto& [id, c] : m_dialog.items())
        if (id != WS_EGG_OK && id != WS_EGG_CANCEL && (id < WS_EGG_TAB || id > WS_EGG_TAB + 2)) drop.push_back(id);
    for (int id : drop) m_dialog.removeItem(id);
    m_page = page;
    wsUIDialog& d = m_dialog;
    if (page == EGG_PAGE) {
        for (int s = 0; s < 4; ++s) {
            // The assignment yields the same reference that addItem returned, so combo is the
            // control stored in the dialog and filling it below changes what is shown.
            wsUIControlState& combo = d.addItem(WS_EGG_SLOT_COMBO + s) = control(WS_UI_COMBO, "", {40, 60 + 24 * s, 200, 16});
            combo.entries = slotEntries(s, false);
            combo.text = chosen(combo.entries, text(m_working.behaviours[s].className));
            d.addItem(WS_EGG_EDIT_SLOT + s) = control(WS_UI_BUTTON, "Edit...", {250, 60 + 24 * s, 60, 16});
            // These labels use ids 1071 to 1074, and 1071 is also WS_EGG_GLOBAL2D on the en2d
            // page. That works only because the controls of one page are removed before those of
            // another are added.
            d.addItem(WS_EGG_SLOT_NUMBER + s) = control(WS_UI_LABEL, std::to_string(s).c_str(), {16, 60 + 24 * s, 20, 16});
        }
        d.addItem(WS_EGG_DRAW_PRIORITY) = control(WS_UI_EDIT, std::to_string(m_working.drawPriority).c_str(), {100, 170, 50, 16});
        d.addItem(WS_EGG_TICK_PRIORITY) = control(WS_UI_EDIT, std::to_string(m_working.tickPriority).c_str(), {100, 194, 50, 16});
        d.addItem(WS_EGG_GROUP) = control(WS_UI_EDIT, std::to_string(m_working.group).c_str(), {100, 218, 50, 16});
        d.addItem(WS_EGG_FREEZABLE) = control(WS_UI_CHECK, "Freezable", {16, 250, 100, 16});
        d.setItemChecked(WS_EGG_FREEZABLE, m_working.entityFlags & EN_EGGD_FREEZABLE);
        d.addItem(WS_EGG_HITABLE) = control(WS_UI_CHECK, "Hitable", {120, 250, 100, 16});
        d.setItemChecked(WS_EGG_HITABLE, m_working.entityFlags & EN_EGGD_HITABLE);
        d.addItem(WS_EGG_USE2D) = control(WS_UI_CHECK, "Use en2D", {220, 250, 100, 16});
        d.setItemChecked(WS_EGG_USE2D, m_working.use2d != 0);
    } else if (page == EN3D_PAGE) {
        wsUIControlState& combo = d.addItem(WS_EGG_MODEL) = control(WS_UI_COMBO, "", {16, 30, 300, 16});
        combo.entries.emplace_back(kNoGraphic);
        m_files[0].addTo(combo.entries);
        combo.text = chosen(combo.entries, m_working.model3d.getName() ? m_working.model3d.getName() : "");
        addPositionAndAngles(d, m_working.transform3d.m[3], m_angles3d);
        const struct { int id; uint8_t bit; const char* name; } boxes[4] = {
            {WS_EGG_DRAW2D, EN_EGGD_DRAW2D, "Draw 2D"}, {WS_EGG_INTERPOLATED, EN_EGGD_INTERPOLATED, "Interpolated"},
            {WS_EGG_VISIBLE, EN_EGGD_VISIBLE, "Visible"}, {WS_EGG_ZBUFFERED, EN_EGGD_ZBUFFERED, "Z-buffered"}};
        for (int i = 0; i < 4; ++i) {
            d.addItem(boxes[i].id) = control(WS_UI_CHECK, boxes[i].name, {16 + 90 * i, 120, 86, 16});
            d.setItemChecked(boxes[i].id, m_working.flags3d & boxes[i].bit);
        }
    } else {
        d.addItem(WS_EGG_GXP) = control(WS_UI_RADIO, ".gxp", {16, 30, 60, 16});
        d.addItem(WS_EGG_GXB) = control(WS_UI_RADIO, ".gxb", {80, 30, 60, 16});
        d.setItemChecked(WS_EGG_GXP, m_working.fileType2d == 0);
        d.setItemChecked(WS_EGG_GXB, m_working.fileType2d == 1);
        d.addItem(WS_EGG_IMAGE_NO) = control(WS_UI_EDIT, std::to_string(m_working.imageBankIndex).c_str(), {220, 30, 50, 16});
        d.addItem(WS_EGG_MODEL) = control(WS_UI_COMBO, "", {16, 54, 300, 16});
        // The combo must already exist here, since fillModels2d looks it up by id and returns
        // without doing anything when it is missing.
        fillModels2d();
        addPositionAndAngles(d, m_working.transform2d.m[3], m_angles2d);
        const struct { int id; uint8_t bit; const char* name; } boxes[5] = {
            {WS_EGG_DRAW2D, EN_EGGD_DRAW2D, "Draw 2D"}, {WS_EGG_INTERPOLATED, EN_EGGD_INTERPOLATED, "Interpolated"},
            {WS_EGG_VISIBLE, EN_EGGD_VISIBLE, "Visible"}, {WS_EGG_ZBUFFERED, EN_EGGD_ZBUFFERED, "Z-buffered"},
            {WS_EGG_GLOBAL2D, EN_EGGD_GLOBAL2D, "2D Global"}};
        for (int i = 0; i < 5; ++i) {
            d.addItem(boxes[i].id) = control(WS_UI_CHECK, boxes[i].name, {16 + 70 * i, 120, 66, 16});
            d.setItemChecked(boxes[i].id, m_working.flags2d & boxes[i].bit);
        }
    }
    // Done last, as it reads the slot combos and enables controls that have to be present by then.
    keepEnabling();
}

void wsEggPropertiesDialog::fillModels2d() {
    wsUIControlState* combo = m_dialog.item(WS_EGG_MODEL);
    if (!combo) return;
    // Starts again from a single entry, so that switching the file type does not pile one list on
    // top of the other. Type 0 then adds lists 1 and 3, and type 1 adds lists 2 and 4.
    combo->entries.assign(1, kNoGraphic);
    const bool gxb = m_working.fileType2d == 1;
    m_files[gxb ? 2 : 1].addTo(combo->entries);
    m_files[gxb ? 4 : 3].addTo(combo->entries);
    combo->text = chosen(combo->entries, m_working.model2d.getName() ? m_working.model2d.getName() : "");
}

// Moves the visible page into m_working. It has to run before showPage, which deletes the controls
// and with them anything not yet read.
void wsEggPropertiesDialog::readPage() {
    wsUIDialog& d = m_dialog;
    char b[512];
    if (m_page == EGG_PAGE) {
        int32_t v = m_working.drawPriority;
        // The setter runs only when the read reports success, so a field that gives no number
        // leaves the stored priority as it was. The tick priority and the group follow the same
        // pattern.
        if (d.getItemInt(WS_EGG_DRAW_PRIORITY, v)) m_working.setDrawPriority(v);
        v = m_working.tickPriority;
        if (d.getItemInt(WS_EGG_TICK_PRIORITY, v)) m_working.setTickPriority(v);
        v = m_working.group;
        if (d.getItemInt(WS_EGG_GROUP, v)) m_working.setGroup(v);
        setBit(m_working.entityFlags, EN_EGGD_FREEZABLE, d.getItemCheck(WS_EGG_FREEZABLE) == 1);
        setBit(m_working.entityFlags, EN_EGGD_HITABLE, d.getItemCheck(WS_EGG_HITABLE) == 1);
        m_working.use2d = d.getItemCheck(WS_EGG_USE2D) == 1 ? 1 : 0;
        for (int s = 0; s < 4; ++s) {
            d.getItemText(WS_EGG_SLOT_COMBO + s, b, sizeof b);
            // The marker becomes a null name here, so an unused slot of a single EGG carries no
            // class name. The multi editor treats the same marker differently.
            m_working.behaviours[s].className = std::strcmp(b, kRedundant) == 0 ? enName() : enName(b);
        }
    } else if (m_page == EN3D_PAGE) {
        readPositionAndAngles(d, m_working.transform3d, m_angles3d);
        d.getItemText(WS_EGG_MODEL, b, sizeof b);
        m_working.model3d = std::strcmp(b, kNoGraphic) == 0 ? enResourceRef() : enResourceRef::fromPath(b);
        setBit(m_working.flags3d, EN_EGGD_DRAW2D, d.getItemCheck(WS_EGG_DRAW2D) == 1);
        setBit(m_working.flags3d, EN_EGGD_INTERPOLATED, d.getItemCheck(WS_EGG_INTERPOLATED) == 1);
        setBit(m_working.flags3d, EN_EGGD_VISIBLE, d.getItemCheck(WS_EGG_VISIBLE) == 1);
        setBit(m_working.flags3d, EN_EGGD_ZBUFFERED, d.getItemCheck(WS_EGG_ZBUFFERED) == 1);
    } else if (m_working.use2d) {
        // This branch runs only while use2d is set. With it off, nothing on the en2d page is read
        // and the stored 2D values stay unchanged.
        int32_t image = m_working.imageBankIndex;
        if (d.getItemInt(WS_EGG_IMAGE_NO, image)) m_working.imageBankIndex = image;
        readPositionAndAngles(d, m_working.transform2d, m_angles2d);
        d.getItemText(WS_EGG_MODEL, b, sizeof b);
        m_working.model2d = std::strcmp(b, kNoGraphic) == 0 ? enResourceRef() : enResourceRef::fromPath(b);
        setBit(m_working.flags2d, EN_EGGD_DRAW2D, d.getItemCheck(WS_EGG_DRAW2D) == 1);
        setBit(m_working.flags2d, EN_EGGD_INTERPOLATED, d.getItemCheck(WS_EGG_INTERPOLATED) == 1);
        setBit(m_working.flags2d, EN_EGGD_VISIBLE, d.getItemCheck(WS_EGG_VISIBLE) == 1);
        setBit(m_working.flags2d, EN_EGGD_ZBUFFERED, d.getItemCheck(WS_EGG_ZBUFFERED) == 1);
        setBit(m_working.flags2d, EN_EGGD_GLOBAL2D, d.getItemCheck(WS_EGG_GLOBAL2D) == 1);
    }
}

void wsEggPropertiesDialog::keepEnabling() {
    wsUIDialog& d = m_dialog;
    // OK and Cancel are locked while the parameter window is open, so the dialog cannot end while
    // that window still refers to m_values and this object.
    d.enableItem(WS_EGG_OK, !m_editing);
    d.enableItem(WS_EGG_CANCEL, !m_editing);
    char b[512];
    // The page test is part of the loop condition, so on the other two pages the body does not run
    // and the missing combos are not touched.
    for (int s = 0; s < 4 && m_page == EGG_PAGE; ++s) {
        d.getItemText(WS_EGG_SLOT_COMBO + s, b, sizeof b);
        // A slot can be edited only when its behaviour is registered, because the default
        // parameters come from the prototype.
        d.enableItem(WS_EGG_EDIT_SLOT + s, std::strcmp(b, kRedundant) != 0 && enAIRegistry::instance().findPrototype(enName(b)));
    }
    if (m_page == EN2D_PAGE) {
        const bool on = m_working.use2d != 0;
        // The image number needs both use2d and the .gxb type, and switching the type sets it back
        // to 0.
        d.enableItem(WS_EGG_IMAGE_NO, on && m_working.fileType2d == 1);
        d.enableItem(WS_EGG_GXP, on);
        d.enableItem(WS_EGG_GXB, on);
        d.enableItem(WS_EGG_GLOBAL2D, on);
    }
}

// Turns the slot's parameter block into a flat value list, hands that list to the parameter window
// and waits. The result does not come back from run but as a message to handleMessage, which
// stores it in the slot.
void wsEggPropertiesDialog::editSlot(int slot) {
    char b[512];
    m_dialog.getItemText(WS_EGG_SLOT_COMBO + slot, b, sizeof b);
    if (m_editing || std::strcmp(b, kRedundant) == 0) return;
    enEggBehaviourEntry& entry = m_working.behaviours[slot];
    // This must come before the class name is set, because the entry's own block is reused only if
    // its old class name equals the chosen one.
    std::unique_ptr<enXmlNode> block = startingParameters(entry, b);
    entry.className = enName(b);
    if (!block) {
        entry.properties.reset();  // no such behaviour: the slot keeps its name without parameters
        return;
    }
    block->name = enName("Broker");
    m_values = wsReadBrokerValues(block.get());
    // The reply message is handled without looking at its arguments, so the slot it belongs to has
    // to be remembered here.
    m_editingSlot = slot;
    m_editing = true;
    keepEnabling();
    m_params.setValues(&m_values, this);
    m_params.run();
    // The flag covers the whole of run, and handleMessage accepts a reply only while it is set. A
    // reply arriving after this line would be ignored.
    m_editing = false;
    keepEnabling();
}

// The init message builds the controls, WS_MSG_USER + 11 brings accepted parameters, WS_MSG_USER +
// 10 drops them, and commands drive the rest. A command that does not return early ends in
// keepEnabling, so the controls follow the new state.
void wsEggPropertiesDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WS_MSG_INITDIALOG) {
        m_dialog.centreOnDesktop();
        m_dialog.setSize(420, 440);
        m_dialog.addItem(WS_EGG_OK) = control(WS_UI_BUTTON, "OK", {16, 400, 80, 24});
        m_dialog.addItem(WS_EGG_CANCEL) = control(WS_UI_BUTTON, "Cancel", {110, 400, 80, 24});
        const char* tabs[3] = {"Egg", "en3d", "en2d"};
        for (int i = 0; i < 3; ++i) m_dialog.addItem(WS_EGG_TAB + i) = control(WS_UI_BUTTON, tabs[i], {8 + 60 * i, 8, 56, 20});
        showPage(EGG_PAGE);
        return;
    }
    if (message == WS_MSG_USER + 11 && m_editing) {
        // The written node is owned locally and freed on return, while the slot receives its own
        // clone.
        std::unique_ptr<enXmlNode> node(wsWriteBrokerValues(m_values));
        m_working.behaviours[m_editingSlot].properties.reset(node->clone());
        m_values.clear();
        return;
    }
    if (message == WS_MSG_USER + 10 && m_editing) {
        m_values.clear();
        return;
    }
    if (message != WS_MSG_COMMAND) return;
    // The control id is in the low 16 bits, so the upper part has to be masked off before
    // comparing.
    const int id = int(wParam & 0xFFFF);
    if (id == WS_EGG_OK && !m_editing) {
        // Only the visible page needs reading now, because the others were read when the user left
        // them.
        readPage();
        m_accepted = true;
        m_dialog.end(1);
        return;
    }
    if (id == WS_EGG_CANCEL && !m_editing) {
        m_dialog.end(0);
        return;
    }
    if (id >= WS_EGG_TAB && id <= WS_EGG_TAB + 2) {
        // Read first, then rebuild. Id 1302, for example, stores the current page and then shows
        // page 2, the en2d page.
        readPage();
        showPage(id - WS_EGG_TAB);
    } else if (id >= WS_EGG_EDIT_SLOT && id < WS_EGG_EDIT_SLOT + 4 && m_page == EGG_PAGE) {
        editSlot(id - WS_EGG_EDIT_SLOT);
    } else if (id == WS_EGG_USE2D && m_page == EGG_PAGE) {
        m_working.use2d = m_dialog.getItemCheck(WS_EGG_USE2D) == 1 ? 1 : 0;
    } else if ((id == WS_EGG_GXP || id == WS_EGG_GXB) && m_page == EN2D_PAGE && m_working.use2d) {
        const int32_t type = id == WS_EGG_GXB ? 1 : 0;
        m_dialog.setItemChecked(WS_EGG_GXP, type == 0);
        m_dialog.setItemChecked(WS_EGG_GXB, type == 1);
        // Clicking the type that is already chosen changes nothing. On a real change the new type
        // must be stored before fillModels2d, which uses it to pick the file lists.
        if (type != m_working.fileType2d) {
            m_working.fileType2d = type;
            m_working.imageBankIndex = 0;
            m_dialog.setItemInt(WS_EGG_IMAGE_NO, 0);
            fillModels2d();
        }
    }
    keepEnabling();
}

// ---- several EGGs ----

wsEggMultiEditor::wsEggMultiEditor(const wsEditorFileList* files) : m_files(files) {
    m_params.setUp();
    // In this class m_working does not describe a real EGG. It carries flag bits, priorities and
    // parameter blocks from the dialog to apply, which copies only what was actually given.
    m_working.transform3d = enMatrix44::identity();
    m_working.transform3d.m[3][0] = m_working.transform3d.m[3][1] = m_working.transform3d.m[3][2] = 0.0f;
    m_working.entityFlags = m_working.flags2d = m_working.flags3d = 0;
}

// No EGG is passed in, so the controls start from neutral values instead of existing ones. After a
// true result the caller applies the same settings to each EGG in turn.
bool wsEggMultiEditor::run() {
    for (float& a : m_angles) a = 999.0f;
    m_accepted = false;
    m_editing = false;
    m_dialog.clearItems();
    m_dialog.setTitle("Edit Multiple EGG properties");
    m_dialog.runModal(this, nullptr, WS_EGG_CANCEL);
    return m_accepted;
}

void wsEggMultiEditor::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    wsUIDialog& d = m_dialog;
    if (message == WS_MSG_INITDIALOG) {
        d.setSize(420, 360);
        d.addItem(WS_EGG_OK) = control(WS_UI_BUTTON, "OK", {16, 320, 80, 24});
        d.addItem(WS_EGG_CANCEL) = control(WS_UI_BUTTON, "Cancel", {110, 320, 80, 24});
        wsUIControlState& model = d.addItem(WS_EGG_MODEL) = control(WS_UI_COMBO, kNotSet, {16, 16, 300, 16});
        model.entries.emplace_back(kNotSet);
        m_files[0].addTo(model.entries);
        // The position edits are offsets here, not coordinates, so 0 leaves an EGG where it is.
        const float zero[3] = {0, 0, 0};
        addPositionAndAngles(d, zero, m_angles);
        const struct { int id; const char* name; } boxes[6] = {{WS_EGG_FREEZABLE, "Freezable"}, {WS_EGG_HITABLE, "Hitable"},
            {WS_EGG_ZBUFFERED, "Z-buffered"}, {WS_EGG_DRAW2D, "Draw 2D"}, {WS_EGG_VISIBLE, "Visible"}, {WS_EGG_INTERPOLATED, "Interpolated"}};
        for (int i = 0; i < 6; ++i) {
            d.addItem(boxes[i].id) = control(WS_UI_TRISTATE, boxes[i].name, {16 + 66 * i, 112, 64, 16});
            // State 2 is the undecided third state, and a box left in it does not change the flag
            // of any EGG.
            d.setItemCheck(boxes[i].id, 2);
        }
        // For both priorities -1 means "not given", which also means that -1 itself cannot be
        // assigned through this dialog.
        d.addItem(WS_EGG_DRAW_PRIORITY) = control(WS_UI_EDIT, "-1", {100, 140, 50, 16});
        d.addItem(WS_EGG_TICK_PRIORITY) = control(WS_UI_EDIT, "-1", {100, 164, 50, 16});
        for (int s = 0; s < 4; ++s) {
            wsUIControlState& combo = d.addItem(WS_EGG_SLOT_COMBO + s) = control(WS_UI_COMBO, kNotSet, {40, 196 + 24 * s, 200, 16});
            combo.entries = slotEntries(s, true);
            d.addItem(WS_EGG_EDIT_SLOT + s) = control(WS_UI_BUTTON, "Edit...", {250, 196 + 24 * s, 60, 16});
            d.addItem(WS_EGG_SLOT_NUMBER + s) = control(WS_UI_LABEL, std::to_string(s).c_str(), {16, 196 + 24 * s, 20, 16});
        }
        return;
    }
    if (message == WS_MSG_USER + 11 && m_editing) {
        std::unique_ptr<enXmlNode> node(wsWriteBrokerValues(m_values));
        m_working.behaviours[m_editingSlot].properties.reset(node->clone());
        m_values.clear();
        return;
    }
    if (message == WS_MSG_USER + 10 && m_editing) {
        m_values.clear();
        return;
    }
    if (message != WS_MSG_COMMAND) return;
    const int id = int(wParam & 0xFFFF);
    if (id == WS_EGG_OK && !m_editing) {
        readBack();
        m_accepted = true;
        d.end(1);
    } else if (id == WS_EGG_CANCEL && !m_editing) {
        d.end(0);
    } else if (id >= WS_EGG_EDIT_SLOT && id < WS_EGG_EDIT_SLOT + 4) {
        editSlot(id - WS_EGG_EDIT_SLOT);
    }
}

void wsEggMultiEditor::editSlot(int slot) {
    char b[512];
    m_dialog.getItemText(WS_EGG_SLOT_COMBO + slot, b, sizeof b);
    // Neither marker names a behaviour, so there are no parameters to edit, and a second window
    // must not open while one is running.
    if (m_editing || std::strcmp(b, kRedundant) == 0 || std::strcmp(b, kNotSet) == 0) return;
    std::unique_ptr<enXmlNode> block = startingParameters(m_working.behaviours[slot], b);
    // For an unknown behaviour nothing is opened and the blocks stored so far stay as they are.
    if (!block) return;
    block->name = enName("Broker");
    m_values = wsReadBrokerValues(block.get());
    m_editingSlot = slot;
    m_editing = true;
    m_params.setValues(&m_values, this);
    m_params.run();
    m_editing = false;
}

void wsEggMultiEditor::readBack() {
    wsUIDialog& d = m_dialog;
    char b[512];
    for (int i = 0; i < 3; ++i) {
        d.getItemFloat(WS_EGG_POS_X + i, m_offset[i]);
        d.getItemFloat(WS_EGG_ANGLE_PITCH + i, m_angles[i]);
    }
    d.getItemText(WS_EGG_MODEL, b, sizeof b);
    m_model = b;
    for (int s = 0; s < 4; ++s) {
        d.getItemText(WS_EGG_SLOT_COMBO + s, b, sizeof b);
        m_slotNames[s] = b;
    }
    // Ties a check box to its bit in the mask and to the byte and bit that hold its value. Two
    // values are needed because "cleared" and "left alone" must be told apart.
    struct Box {
        int id;
        uint32_t mask;
        uint8_t* byte;
        uint8_t bit;
    };
    const Box boxes[6] = {{WS_EGG_FREEZABLE, FREEZABLE, &m_working.entityFlags, EN_EGGD_FREEZABLE},
                          {WS_EGG_HITABLE, HITABLE, &m_working.entityFlags, EN_EGGD_HITABLE},
                          {WS_EGG_ZBUFFERED, ZBUFFERED, &m_working.flags3d, EN_EGGD_ZBUFFERED},
                          {WS_EGG_DRAW2D, DRAW2D, &m_working.flags3d, EN_EGGD_DRAW2D},
                          {WS_EGG_VISIBLE, VISIBLE, &m_working.flags3d, EN_EGGD_VISIBLE},
                          {WS_EGG_INTERPOLATED, INTERPOLATED, &m_working.flags3d, EN_EGGD_INTERPOLATED}};
    // Cleared on each read back, so that a box decided in an earlier run does not still count.
    m_mask = 0;
    for (const Box& box : boxes) {
        const int32_t state = d.getItemCheck(box.id);
        // Undecided or unreadable boxes touch neither the value nor the mask. A checked "Visible"
        // box sets the visible bit in flags3d and adds 8 to m_mask, while a cleared one adds the
        // same 8 but clears the bit.
        if (state == 2 || state < 0) continue;
        setBit(*box.byte, box.bit, state == 1);
        m_mask |= box.mask;
    }
    // Seeded with the "not given" value before the read, and set again further down so that the
    // draw priority cannot leak into the tick priority.
    int32_t p = -1;
    d.getItemInt(WS_EGG_DRAW_PRIORITY, p);
    m_drawGiven = p != -1;
    if (m_drawGiven) m_working.setDrawPriority(p);
    p = -1;
    d.getItemInt(WS_EGG_TICK_PRIORITY, p);
    m_tickGiven = p != -1;
    if (m_tickGiven) m_working.setTickPriority(p);
}

void wsEggMultiEditor::apply(enEggDescriptor& egg) const {
    if (m_model != kNotSet) egg.model3d = enResourceRef::fromPath(m_model.c_str());
    wsApplyEggAngles(m_angles, egg.transform3d);
    // The offset is added, so an EGG at 10 with an offset of 2.5 ends at 12.5, and applying twice
    // to the same EGG moves it twice. The angles applied before it do not affect row 3.
    for (int i = 0; i < 3; ++i) egg.transform3d.m[3][i] += m_offset[i];
    // Copies one bit only if its box was decided, and leaves the other bits of the target byte
    // alone.
    auto copyBit = [&](uint32_t mask, uint8_t& to, uint8_t from, uint8_t bit) {
        if (m_mask & mask) setBit(to, bit, from & bit);
    };
    copyBit(FREEZABLE, egg.entityFlags, m_working.entityFlags, EN_EGGD_FREEZABLE);
    copyBit(HITABLE, egg.entityFlags, m_working.entityFlags, EN_EGGD_HITABLE);
    copyBit(DRAW2D, egg.flags3d, m_working.flags3d, EN_EGGD_DRAW2D);
    copyBit(INTERPOLATED, egg.flags3d, m_working.flags3d, EN_EGGD_INTERPOLATED);
    copyBit(VISIBLE, egg.flags3d, m_working.flags3d, EN_EGGD_VISIBLE);
    copyBit(ZBUFFERED, egg.flags3d, m_working.flags3d, EN_EGGD_ZBUFFERED);
    // Copied directly, because the value already went through setDrawPriority in readBack.
    if (m_drawGiven) egg.drawPriority = m_working.drawPriority;
    if (m_tickGiven) egg.tickPriority = m_working.tickPriority;
    for (int s = 0; s < 4; ++s) {
        // A slot left at "__Not_Set" keeps both its behaviour and its parameters.
        if (m_slotNames[s] == kNotSet || m_slotNames[s].empty()) continue;
        egg.behaviours[s].className = enName(m_slotNames[s].c_str());  // "__Redundant_Slot" is stored as it is
        // A block exists only if the slot's parameters were edited. Otherwise the EGG's own block
        // is removed along with the old class name. Cloning gives each EGG a separate block, so
        // they can be changed or freed independently.
        const enXmlNode* block = m_working.behaviours[s].properties.get();
        egg.behaviours[s].properties.reset(block ? block->clone() : nullptr);
    }
}
