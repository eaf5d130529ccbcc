// wsBrokerEditor and its two dialogs: the tree built from the broker, and every command on it.
#include "tools/wsBrokerEditor.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/ui/wsMenuBuilder.h"
#include "engine/core/enBroker.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"
#include "tools/wsBrokerValueList.h"

namespace {
int32_t g_defaultNames = 0;  // "DefaultName%d": raised by every New, never reset

// Indexed by a value's type number: open() picks its text by type and chosenType() turns the text
// back into the index, so the order here has to match the EN_BT_ constants.
const char* const kTypeNames[12] = {"Bool",    "Float",   "Int",     "Matrix",           "String",           "Vector4",
                                    "Vector3", "Vector2", "Marker List Name", "String List Name", "XmlData", "XmlFilename"};

std::string lower(std::string s) {
    // std::tolower is undefined for negative arguments other than EOF, hence the step through
    // unsigned char for bytes above 127.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The attribute makes the compiler check the arguments against the format: parameter 1 is the
// format, the values start at 2.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Formats in two passes, the first to measure and the second to write, so the result has no length
// limit. A failed or empty format gives an empty string.
std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The measuring pass uses up the list it reads, so it works on a copy and args stays fresh for
    // the writing pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    // The size is n + 1 because vsnprintf also writes a terminator; it lands on the string's own
    // terminating zero.
    if (n > 0) std::vsnprintf(out.data(), size_t(n) + 1, fmt, args);
    va_end(args);
    return out;
}

// Turns the null text of a name into "", so the results can go straight into std::string and %s.
const char* text(enName n) { return n.text() ? n.text() : ""; }

// Returns a whole state that callers assign over the item addItem() gave them; whatever is not set
// here takes the default of wsUIControlState.
wsUIControlState control(wsUIControlKind kind, const char* textValue, wsRect rect) {
    wsUIControlState c;
    c.kind = kind;
    c.text = textValue ? textValue : "";
    c.rect = rect;
    return c;
}

// The broker's groups into a combo's entries.
void fillGroups(wsUIControlState& combo) {
    combo.entries.clear();
    for (enName g : enBroker::instance().groups()) combo.entries.emplace_back(text(g));
    // Sorted by bytes, so entries.front(), which both dialogs take as their first choice, does not
    // depend on the broker's order.
    std::sort(combo.entries.begin(), combo.entries.end());
}
}  // namespace

// ---- the value dialog ----

wsBrokerValueDialog::wsBrokerValueDialog() { m_params.setUp(); }

// Starts from an empty dialog on each run; the controls are made by open() when WS_MSG_INITDIALOG
// arrives. True only after Ok, when accept() has already written the controls into m_value; Cancel
// leaves m_accepted false.
bool wsBrokerValueDialog::run() {
    m_accepted = false;
    m_editingRecord = false;
    m_dialog.clearItems();
    m_dialog.setTitle("Edit Broker Value");
    m_dialog.runModal(this, nullptr, kCancel);
    return m_accepted;
}

// Builds the controls that every type shares, fills them from m_value and leaves the type's own
// controls to buildValueControls(). The buttons and checks get empty rectangles here because
// layout() places them.
void wsBrokerValueDialog::open() {
    // A type outside 0..11 would index past kTypeNames, so it is shown as Bool.
    const int32_t type = m_value.type() >= 0 && m_value.type() < 12 ? m_value.type() : EN_BT_BOOL;
    m_dialog.addItem(kOk) = control(WS_UI_BUTTON, "Ok", {});
    m_dialog.addItem(kCancel) = control(WS_UI_BUTTON, "Cancel", {});
    m_dialog.addItem(kEditXml) = control(WS_UI_BUTTON, "Edit XML", {});
    m_dialog.addItem(kPersistent) = control(WS_UI_CHECK, "Save broker entry with .xml game file:", {});
    m_dialog.addItem(kPlayerState) = control(WS_UI_CHECK, "Save with Player State", {});
    m_dialog.addItem(kOptions) = control(WS_UI_CHECK, "Save with Options", {});
    m_dialog.addItem(kName) = control(WS_UI_EDIT, text(m_value.key()), {16, 16, 312, 16});
    // The assignment yields the dialog's own item, so the changes made through this reference
    // below show in the dialog.
    wsUIControlState& group = m_dialog.addItem(kGroup) = control(WS_UI_COMBO, "", {16, 48, 312, 16});
    fillGroups(group);
    const char* g = text(m_value.group());
    // The first group is the fallback; the loop replaces it when the value's group matches an
    // entry without regard to case, and takes the entry's spelling.
    group.text = group.entries.empty() ? "" : group.entries.front();
    for (const std::string& e : group.entries)
        if (enTextEqualsNoCase(e.c_str(), g)) group.text = e;
    wsUIControlState& types = m_dialog.addItem(kType) = control(WS_UI_COMBO, kTypeNames[type], {16, 80, 312, 16});
    types.entries.assign(std::begin(kTypeNames), std::end(kTypeNames));
    wsUIControlState& choice = m_dialog.addItem(kChoice) = control(WS_UI_COMBO, "", {16, 120, 312, 16});
    choice.visible = false;
    if (type == EN_BT_NAME) {
        // Slots without a list are skipped, so only names with a marker list behind them are
        // offered.
        for (const auto& slot : enMarkerListRegistry::instance().slots())
            if (slot.list) choice.entries.emplace_back(text(slot.name));
        choice.visible = true;
        // The value's own name is shown even when it is not among the entries.
        if (const enName* n = m_value.getName()) choice.text = text(*n);
    } else if (type == EN_BT_OBJECT) {
        for (const auto& p : enXmlDataRegistry::instance().prototypes()) choice.entries.emplace_back(text(p->typeName));
        choice.visible = true;
        if (const enXmlData* r = m_value.getObject()) choice.text = text(r->typeName);
        else if (!choice.entries.empty()) choice.text = choice.entries.front();
    }
    m_dialog.setItemChecked(kPersistent, m_value.flags() & EN_BF_PERSISTENT);
    m_dialog.setItemChecked(kPlayerState, m_value.flags() & EN_BF_PLAYER_STATE);
    m_dialog.setItemChecked(kOptions, m_value.flags() & EN_BF_OPTIONS);
    // Has to come last: it ends in layout(), which uses the Ok, Cancel, Edit XML and check items
    // without testing that they exist.
    buildValueControls(type);
}

// Swaps the value controls for those of the given type. m_value itself is not changed: its content
// is shown when its type matches, and a default is shown otherwise, so a new type choice takes
// effect only in accept().
void wsBrokerValueDialog::buildValueControls(int32_t type) {
    // Clears every id any type could have used (12 types, up to 16 fields), so no control of the
    // type shown before is left over.
    for (int t = 0; t < 12; ++t)
        for (int i = 0; i < 16; ++i) m_dialog.removeItem(valueId(t, i));
    // accept() and editXml() go by this type and not by m_value.type(), which still holds the old
    // one after a new choice.
    m_shownType = type;
    const int u = wsEditParamsWindow::unitU(), v = wsEditParamsWindow::unitV();
    const bool same = m_value.type() == type;
    // Field i gets the id valueId(type, i), the same id accept() reads back; x and y count from
    // the corner (16, 120) of the value area.
    auto edit = [&](int i, int x, int y, int w, const std::string& t) {
        m_dialog.addItem(valueId(type, i)) = control(WS_UI_EDIT, t.c_str(), {16 + x, 120 + y, w, 6 * v});
    };
    switch (type) {
        case EN_BT_BOOL: {
            wsUIControlState& c = m_dialog.addItem(valueId(type, 0)) = control(WS_UI_CHECK, "True/False", {16, 120, 40 * u, 6 * v});
            c.check = same ? (m_value.getBool() ? 1 : 0) : 1;
            break;
        }
        case EN_BT_FLOAT: edit(0, 0, 0, 9 * u, format("%.5f", double(same ? m_value.getFloat() : 1.0f))); break;
        case EN_BT_INT: edit(0, 0, 0, 9 * u, format("%d", same ? m_value.getInt() : 1)); break;
        case EN_BT_MATRIX: {
            const float* m = same ? m_value.getMatrix() : nullptr;
            for (int i = 0; i < 16; ++i) {
                // Without a matrix to show, the fields hold the identity: i % 5 is 0 for 0, 5, 10
                // and 15, the diagonal of a 4 by 4 matrix.
                const float f = m ? m[i] : (i % 5 == 0 ? 1.0f : 0.0f);
                // Four fields to a row: i = 6 goes to column 2, row 1, at x = 20 * u and y = 6 *
                // v.
                edit(i, (i % 4) * 10 * u, (i / 4) * 6 * v, 9 * u, format("%.5f", double(f)));
            }
            break;
        }
        case EN_BT_STRING:
        case EN_BT_FILENAME: {
            std::string t = "Default String";
            if (same && type == EN_BT_STRING && m_value.getString()) t = m_value.getString()->c_str();
            if (same && type == EN_BT_FILENAME && m_value.getFileName()) t = text(*m_value.getFileName());
            edit(0, 0, 0, 38 * u, t);
            break;
        }
        case EN_BT_VEC4:
        case EN_BT_VEC3:
        case EN_BT_VEC2: {
            const int n = type == EN_BT_VEC4 ? 4 : (type == EN_BT_VEC3 ? 3 : 2);
            // Null when the value has another type; the fields then start as 1.00000.
            const float* f = same ? (n == 4 ? m_value.getVec4() : (n == 3 ? m_value.getVec3() : m_value.getVec2())) : nullptr;
            const int step = n == 4 ? 10 * u : 11 * u;
            for (int i = 0; i < n; ++i) edit(i, i * step, 0, 9 * u, f ? format("%f", double(f[i])) : std::string("1.00000"));
            break;
        }
        default: break;  // names, lists and records: no value controls
    }
    wsUIControlState* choice = m_dialog.item(kChoice);
    if (choice) {
        // Names and records have no value controls; they are picked in this combo, and accept()
        // reads them from kChoice.
        choice->visible = type == EN_BT_NAME || type == EN_BT_OBJECT;
        if (choice->visible && choice->entries.empty()) {
            if (type == EN_BT_NAME)
                for (const auto& slot : enMarkerListRegistry::instance().slots())
                    if (slot.list) choice->entries.emplace_back(text(slot.name));
            if (type == EN_BT_OBJECT)
                for (const auto& p : enXmlDataRegistry::instance().prototypes()) choice->entries.emplace_back(text(p->typeName));
            if (!choice->entries.empty()) choice->text = choice->entries.front();
        }
    }
    m_dialog.item(kEditXml)->visible = type == EN_BT_OBJECT;
    layout(type);
}

// Places the shared controls below the value area. Everything hangs on base: at 224 the checks
// stand at 160, 176 and 192 and the buttons at 224 in a dialog 284 high. The matrix has four rows
// of fields, so it moves all of this down by 80.
void wsBrokerValueDialog::layout(int32_t type) {
    const bool matrix = type == EN_BT_MATRIX;
    const int base = matrix ? 304 : 224;
    m_dialog.setSize(350, matrix ? 364 : 284);
    m_dialog.item(kOk)->rect = {16, base, 80, 24};
    m_dialog.item(kCancel)->rect = {110, base, 80, 24};
    m_dialog.item(kEditXml)->rect = {242, base, 80, 24};
    m_dialog.item(kPersistent)->rect = {16, base - 64, 300, 16};
    m_dialog.item(kPlayerState)->rect = {64, base - 48, 250, 16};
    m_dialog.item(kOptions)->rect = {64, base - 32, 250, 16};
}

// Finds the index of the text in the type combo by an exact, case-sensitive match. A text that is
// no type name gives the type already shown, so the controls are rebuilt for that one.
int32_t wsBrokerValueDialog::chosenType() {
    char t[64];
    m_dialog.getItemText(kType, t, sizeof t);
    for (int i = 0; i < 12; ++i)
        if (std::strcmp(t, kTypeNames[i]) == 0) return i;
    return m_shownType;
}

// Keeps two rules: "Player State" or "Options" implies the persistent check, so clearing that one
// alone has no lasting effect; and all controls are disabled while a record's fields are being
// edited.
void wsBrokerValueDialog::keepChecks() {
    if (m_dialog.getItemCheck(kPlayerState) == 1 || m_dialog.getItemCheck(kOptions) == 1) m_dialog.setItemChecked(kPersistent, true);
    for (const auto& [id, c] : m_dialog.items()) m_dialog.enableItem(id, !m_editingRecord);
}

// Drives the dialog. The two user messages end a record edit, 11 keeping the fields and 10
// dropping them, and both are ignored unless one is running. While it runs, Ok, Cancel and Edit
// XML do nothing.
void wsBrokerValueDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WS_MSG_INITDIALOG) {
        open();
    } else if (message == WS_MSG_USER + 11 && m_editingRecord) {
        // The edited fields go back into the record.
        std::unique_ptr<enXmlNode> node(wsWriteBrokerValues(m_fields));
        // The node is only lent to readFields(); the unique_ptr frees it at the end of this
        // branch.
        if (enXmlData* record = m_value.getObject()) record->readFields(node.get());
        m_fields.clear();
        m_editingRecord = false;
    } else if (message == WS_MSG_USER + 10 && m_editingRecord) {
        m_fields.clear();
        m_editingRecord = false;
    } else if (message == WS_MSG_COMMAND) {
        // Runs before the command as well as after it, so that accept() reads checks which already
        // keep the rule.
        keepChecks();
        const int id = int(wParam & 0xFFFF);
        // The notification code is in the high word of wParam, and kSelectionChange carries its
        // code in the same place, so both are shifted down before they are compared.
        const bool changed = (wParam >> 16) == (kSelectionChange >> 16);
        if (id == kType && changed) {
            buildValueControls(chosenType());
        } else if (id == kOk && !m_editingRecord) {
            accept();
            m_accepted = true;
            m_dialog.end(1);
            // Leaves at once, as the dialog has ended and the keepChecks() at the bottom is for
            // one that goes on.
            return;
        } else if (id == kCancel && !m_editingRecord) {
            m_dialog.end(0);
            return;
        } else if (id == kEditXml && !m_editingRecord && m_shownType == EN_BT_OBJECT) {
            editXml();
        }
    }
    keepChecks();
}

// Edits a record's fields as a list of broker values: the record is written to a node, the node is
// read into m_fields, and the parameter window works on that list. The fields return to the record
// in handleMessage(), on user message 11.
void wsBrokerValueDialog::editXml() {
    char chosen[256];
    m_dialog.getItemText(kChoice, chosen, sizeof chosen);
    enXmlData* record = m_value.getObject();
    // The combo may name another record type than the value holds; then a new record of that type
    // takes its place. If none can be created, m_value stays as it was.
    if (!record || !enTextEqualsNoCase(text(record->typeName), chosen)) {
        enXmlData* made = enXmlDataRegistry::instance().create(enName(chosen));
        if (!made) return;
        // The key is read before setObject() and set again after it, so the value keeps its name
        // whatever setObject() does to the key.
        const enName key = m_value.key();
        m_value.setObject(made);
        m_value.setKey(key);
        record = made;
    }
    std::unique_ptr<enXmlNode> node(record->writeFields());
    if (!node) return;
    node->name = enName("Broker");
    m_fields = wsReadBrokerValues(node.get());
    // Must be set before run(): handleMessage() accepts the window's closing messages only while
    // it is set, and the keepChecks() below uses it to disable the controls.
    m_editingRecord = true;
    keepChecks();
    m_params.setValues(&m_fields, this);
    m_params.run();
    // Ends the edit even if run() came back without either closing message, so the second
    // keepChecks() enables the controls again.
    m_editingRecord = false;
    keepChecks();
}

// Writes the controls into m_value by the shown type: first the value, then key, flags and group.
// The broker's values are left to applyDialog(); only a group name is registered with the broker
// here.
void wsBrokerValueDialog::accept() {
    char buffer[1024];
    m_dialog.getItemText(kName, buffer, sizeof buffer);
    // Turned into a name at once because buffer is used again below for strings, choices and the
    // group.
    const enName key(buffer);
    const int32_t type = m_shownType;
    auto f = [&](int i, float fallback) {
        // Starts as the fallback, which stands unless getItemFloat() writes a number over it.
        float x = fallback;
        m_dialog.getItemFloat(valueId(type, i), x);
        return x;
    };
    switch (type) {
        case EN_BT_BOOL: m_value.setBool(m_dialog.getItemCheck(valueId(type, 0)) == 1); break;
        case EN_BT_FLOAT: m_value.setFloat(f(0, m_value.getFloat())); break;
        case EN_BT_INT: {
            int32_t i = m_value.getInt();
            m_dialog.getItemInt(valueId(type, 0), i);
            m_value.setInt(i);
            break;
        }
        case EN_BT_MATRIX: {
            float m[16];
            for (int i = 0; i < 16; ++i) m[i] = f(i, i % 5 == 0 ? 1.0f : 0.0f);
            m_value.setMatrix(m);
            break;
        }
        case EN_BT_STRING:
        case EN_BT_FILENAME:
            m_dialog.getItemText(valueId(type, 0), buffer, sizeof buffer);
            if (type == EN_BT_STRING) m_value.setString(enString(buffer));
            else m_value.setFileName(enName(buffer));
            break;
        case EN_BT_VEC4:
        case EN_BT_VEC3:
        case EN_BT_VEC2: {
            // Sized for the longest vector; only the first n entries are filled, and the setter
            // for that length is the one called.
            float v[4];
            const int n = type == EN_BT_VEC4 ? 4 : (type == EN_BT_VEC3 ? 3 : 2);
            for (int i = 0; i < n; ++i) v[i] = f(i, 1.0f);
            if (n == 4) m_value.setVec4(v);
            else if (n == 3) m_value.setVec3(v);
            else m_value.setVec2(v);
            break;
        }
        case EN_BT_NAME:
            m_dialog.getItemText(kChoice, buffer, sizeof buffer);
            m_value.setName(enName(buffer));
            break;
        case EN_BT_OBJECT: {
            m_dialog.getItemText(kChoice, buffer, sizeof buffer);
            const enXmlData* record = m_value.getObject();
            // A record already of the chosen type is kept, and with it the fields changed through
            // editXml(). Only another type brings a new record, and an unknown type name keeps the
            // old one.
            if (!record || !enTextEqualsNoCase(text(record->typeName), buffer))
                if (enXmlData* made = enXmlDataRegistry::instance().create(enName(buffer))) m_value.setObject(made);
            break;
        }
        default: break;  // "String List Name" changes nothing
    }
    // Set after the value, so it holds whatever the setters above do to the key.
    m_value.setKey(key);
    m_value.setFlag(EN_BF_PERSISTENT, m_dialog.getItemCheck(kPersistent) == 1);
    m_value.setFlag(EN_BF_PLAYER_STATE, m_dialog.getItemCheck(kPlayerState) == 1);
    m_value.setFlag(EN_BF_OPTIONS, m_dialog.getItemCheck(kOptions) == 1);
    m_dialog.getItemText(kGroup, buffer, sizeof buffer);
    // An empty group field files the value under the no-save group.
    if (buffer[0] == 0) {
        m_value.setGroup(enBrokerValue::noSaveGroup());
    } else {
        m_value.setGroup(enName(buffer));
        // A group typed in by hand becomes known to the broker, so fillGroups() can offer it the
        // next time a dialog opens.
        enBroker::instance().addGroup(enName(buffer));
    }
}

// ---- the branch dialog ----

bool wsBrokerBranchDialog::run() {
    m_accepted = false;
    m_dialog.clearItems();
    m_dialog.setTitle("Edit Broker Branch Properties");
    m_dialog.runModal(this, nullptr, kCancel);
    return m_accepted;
}

// Builds the controls on WS_MSG_INITDIALOG and, on Ok, puts the answer into the public members
// that branchOptions() reads after run(). Nothing is written to them on Cancel.
void wsBrokerBranchDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WS_MSG_INITDIALOG) {
        m_dialog.addItem(kOk) = control(WS_UI_BUTTON, "Ok", {16, 112, 80, 24});
        m_dialog.addItem(kCancel) = control(WS_UI_BUTTON, "Cancel", {110, 112, 80, 24});
        wsUIControlState& g = m_dialog.addItem(kGroup) = control(WS_UI_COMBO, "", {16, 16, 192, 16});
        fillGroups(g);
        if (!g.entries.empty()) g.text = g.entries.front();
        m_dialog.addItem(wsBrokerValueDialog::kPersistent) = control(WS_UI_TRISTATE, "Save broker entry with .xml game file:", {16, 48, 300, 16});
        m_dialog.addItem(wsBrokerValueDialog::kPlayerState) = control(WS_UI_TRISTATE, "Save with Player State", {64, 64, 250, 16});
        m_dialog.addItem(wsBrokerValueDialog::kOptions) = control(WS_UI_TRISTATE, "Save with Options", {64, 80, 250, 16});
        // The third state, 2, stands for "leave this flag as each value has it"; all three checks
        // start there.
        for (int id : {wsBrokerValueDialog::kPersistent, wsBrokerValueDialog::kPlayerState, wsBrokerValueDialog::kOptions})
            m_dialog.setItemCheck(id, 2);
        // Bits are only ever added on Ok, so the mask has to start empty.
        mask = 0;
        m_dialog.setSize(350, 160);
        return;
    }
    // The same rule as in the value dialog: either of the two lower checks forces the persistent
    // one on. State 2 does not count as set.
    const auto keepChecks = [this] {
        if (m_dialog.getItemCheck(wsBrokerValueDialog::kPlayerState) == 1 || m_dialog.getItemCheck(wsBrokerValueDialog::kOptions) == 1)
            m_dialog.setItemCheck(wsBrokerValueDialog::kPersistent, 1);
    };
    keepChecks();
    if (message == WS_MSG_COMMAND) {
        const int id = int(wParam & 0xFFFF);
        if (id == kOk) {
            const int ids[3] = {wsBrokerValueDialog::kPersistent, wsBrokerValueDialog::kPlayerState, wsBrokerValueDialog::kOptions};
            const uint8_t bits[3] = {EN_BF_PERSISTENT, EN_BF_PLAYER_STATE, EN_BF_OPTIONS};
            bool* flags[3] = {&persistent, &playerState, &options};
            // A flag enters the mask only when the user decided on it. With the states 1, 2 and 0,
            // persistent becomes true, options becomes false, the mask holds those two bits, and
            // playerState is skipped.
            for (int i = 0; i < 3; ++i) {
                const int32_t state = m_dialog.getItemCheck(ids[i]);
                if (state == 2) continue;
                *flags[i] = state == 1;
                mask |= bits[i];
            }
            char buffer[256];
            m_dialog.getItemText(kGroup, buffer, sizeof buffer);
            // An empty field gives the name "__NO_CHANGE"; only a name that was really entered is
            // added to the broker's groups below.
            group = buffer[0] ? enName(buffer) : enName("__NO_CHANGE");
            if (buffer[0]) enBroker::instance().addGroup(group);
            m_accepted = true;
            m_dialog.end(1);
            return;
        }
        if (id == kCancel) {
            m_dialog.end(0);
            return;
        }
    }
}

// ---- the editor ----

wsBrokerEditor::wsBrokerEditor() : wsToolWindow("Broker Editor", "BrokerEditorHelpInfo.txt", wsRect{10, 10, 250, 400}) {}

int32_t wsBrokerEditor::defaultNameCounter() { return g_defaultNames; }

bool wsBrokerEditor::createControls() {
    m_tree.create(&frame(), 0);
    // Both names are registered when the window is made, so the group combos, which list the
    // broker's groups, can offer them.
    enBroker::instance().addGroup(enName("__NO_SAVE"));
    enBroker::instance().addGroup(enName("__NO_CHANGE"));
    return true;
}

void wsBrokerEditor::destroyControls() {
    // Points into the tree, so it is dropped before the items it could point to are destroyed.
    m_selected = nullptr;
    m_tree.clear();
}

bool wsBrokerEditor::selectedIsBranch() const {
    // The "Broker" item sits directly under the hidden root and does not count as a branch; branch
    // options and delete can therefore never take the whole tree.
    return m_selected && m_selected->hasChildren && m_selected->parent && m_selected->parent != &const_cast<wsUITreeView&>(m_tree).root();
}

void wsBrokerEditor::buildMenu() {
    wsMenuBuilder m;
    m.begin(frame());
    m.beginSubMenu("&File", true);
    m.addItem(FILE_NEW, "&New...", true);
    m.addSeparator();
    m.addItem(FILE_CLOSE, "&Close", true);
    m.endSubMenu();
    m.beginSubMenu("&Edit", true);
    m.addItem(EDIT_NEW, "&New...", true);
    m.addItem(EDIT_EDIT, "&Edit...", true);
    m.addItem(EDIT_COPY, "&Copy...", true);
    m.addItem(EDIT_REMOVE, "&Remove", true);
    m.endSubMenu();
    // Enabled by the selection at the time of building, which is why the menu is built again after
    // a click and after each command.
    m.beginSubMenu("&Branch", selectedIsBranch());
    m.addItem(BRANCH_OPTIONS, "&Options...", true);
    m.addSeparator();
    m.addItem(BRANCH_DELETE, "&Delete...", true);
    m.endSubMenu();
    m.beginSubMenu("&View", true);
    m.addItem(VIEW_REFRESH, "&Refresh", true);
    m.endSubMenu();
    m.beginSubMenu("&Debug", true);
    m.addItem(DEBUG_DUMP, "&Dump", true);
    m.endSubMenu();
    m.beginSubMenu("&Help", true);
    m.addItem(HELP_VIEW, "&View", true);
    m.endSubMenu();
    m.attach();
}

// Makes the text of a leaf: the key after its last "/", the type tag and, for most types, the
// value. A Float 12.5 under "Race/Speed" reads "Speed", its tag and "[12.50000]". The " [" after
// the name is what keyOf() cuts at, so the two have to change together. An empty result means an
// unknown type.
std::string wsBrokerEditor::leafText(const enBrokerValue& v) {
    const char* full = text(v.key());
    const char* slash = std::strrchr(full, '/');
    const char* name = slash ? slash + 1 : full;
    const char* tag = v.typeTag();
    switch (v.type()) {
        case EN_BT_BOOL: return format("%s [%s] [%s]", name, tag, v.getBool() ? "T" : "F");
        case EN_BT_FLOAT: return format("%s [%s] [%.5f]", name, tag, double(v.getFloat()));
        case EN_BT_INT: return format("%s [%s] [%d]", name, tag, v.getInt());
        case EN_BT_MATRIX:
        case EN_BT_STRINGLIST: return format("%s [%s]", name, tag);
        case EN_BT_STRING: {
            const char* s = v.getString() ? v.getString()->c_str() : "";
            // Only the display is cut: a string of 63 characters is shown, one of 64 is replaced
            // by the notice, and the value in the broker is untouched.
            if (std::strlen(s) >= 64) return format("%s [%s] [STRING TOO LONG TO DISPLAY]", name, tag);
            return format("%s [%s] [%s]", name, tag, s);
        }
        case EN_BT_VEC4: {
            const float* f = v.getVec4();
            return format("%s [%s] [%.5f %.5f %.5f %.5f]", name, tag, double(f[0]), double(f[1]), double(f[2]), double(f[3]));
        }
        case EN_BT_VEC3: {
            const float* f = v.getVec3();
            return format("%s [%s] [%.5f %.5f %.5f]", name, tag, double(f[0]), double(f[1]), double(f[2]));
        }
        case EN_BT_VEC2: {
            const float* f = v.getVec2();
            return format("%s [%s] [%.5f %.5f ]", name, tag, double(f[0]), double(f[1]));
        }
        case EN_BT_NAME: return format("%s [%s] [%s]", name, tag, v.getName() ? text(*v.getName()) : "");
        case EN_BT_OBJECT: return format("%s [%s] [%s]", name, tag, v.getObject() ? text(v.getObject()->typeName) : "");
        case EN_BT_FILENAME: return format("%s [%s] [%s]", name, tag, v.getFileName() ? text(*v.getFileName()) : "");
        default: return std::string();
    }
}

// Rebuilds the tree from the broker. Every item is destroyed on the way, so pointers to items from
// before the call are no longer valid, and the selection is lost.
void wsBrokerEditor::fill() {
    m_selected = nullptr;
    m_tree.clear();
    // The first child of the root; addValue() and findItem() start from it and keyOf() leaves it
    // out of the keys.
    m_tree.insertItem("Broker", 0, &m_tree.root());
    m_tree.endBranch();
    enBroker& broker = enBroker::instance();
    for (size_t i = 0; i < broker.length(); ++i) {
        const enBrokerValue* v = broker.slot(i);
        if (v && !v->isEmpty()) addValue(*v);
    }
    // Sorting happens only here, so a leaf added later by applyDialog() stays where it was
    // inserted until the next refresh.
    m_tree.sort(&m_tree.root());
}

// Hangs one value into the tree and makes the branches its key needs. "Race/Car/Speed" is split
// into the path "Race/Car" and a leaf "Speed" under it; a key without "/" goes directly under
// "Broker".
void wsBrokerEditor::addValue(const enBrokerValue& value) {
    // No "Broker" item means the tree has not been filled, so there is nothing to hang the value
    // on.
    if (m_tree.root().children.empty()) return;
    const std::string leaf = leafText(value);
    if (leaf.empty()) {
        std::printf("*** ERROR: Some sort of undefined broker entry\n");
        return;
    }
    const std::string key = text(value.key());
    const size_t cut = key.rfind('/');
    const std::string path = cut == std::string::npos ? std::string() : key.substr(0, cut);
    wsUITreeItem* at = m_tree.root().children.front().get();
    size_t from = 0;
    // Each component before the last "/" is a branch; empty components are branches too.
    while (cut != std::string::npos && from <= path.size()) {
        // The path "A//B" gives the parts "A", "" and "B". The key "/X" has an empty path and
        // still gives one empty branch, since the loop runs while from <= size.
        size_t next = path.find('/', from);
        if (next == std::string::npos) next = path.size();
        const std::string part = path.substr(from, next - from);
        // Only branches are compared, so a leaf with the same name is never used as a parent. Case
        // is ignored, and the spelling that came first stays in the tree.
        wsUITreeItem* found = nullptr;
        for (auto& c : at->children)
            if (c->hasChildren && enTextEqualsNoCase(c->text.c_str(), part.c_str())) {
                found = c.get();
                break;
            }
        if (!found) {
            found = m_tree.insertItem(part.c_str(), 0, at);
            m_tree.endBranch();
        }
        at = found;
        from = next + 1;
    }
    m_tree.insertLeaf(leaf.c_str(), 0, nullptr, at);
}

// Rebuilds the broker key from the item texts, walking upwards. It stops below "Broker", whose
// parent has no parent, so "Broker" itself gives an empty key. The item must still be attached to
// the tree.
std::string wsBrokerEditor::keyOf(const wsUITreeItem* item) {
    std::string key;
    bool first = true;
    for (const wsUITreeItem* at = item; at && at->parent && at->parent->parent; at = at->parent) {
        std::string t = at->text;
        const size_t cut = t.find(" [");
        if (cut != std::string::npos) t.resize(cut);
        // Goes by first and not by an empty key, so that a leaf without a name keeps its slash:
        // the key "Race/" comes back as "Race/" and not as "Race".
        key = first ? t : t + "/" + key;
        first = false;
    }
    return key;
}

// Searches depth first, and returns the first leaf or branch whose key matches without regard to
// case, or null. "Broker" itself is not compared.
wsUITreeItem* wsBrokerEditor::findItem(const std::string& key) {
    if (m_tree.root().children.empty()) return nullptr;
    wsUITreeItem* at = m_tree.root().children.front().get();
    std::function<wsUITreeItem*(wsUITreeItem*)> walk = [&](wsUITreeItem* item) -> wsUITreeItem* {
        for (auto& c : item->children) {
            if (enTextEqualsNoCase(keyOf(c.get()).c_str(), key.c_str())) return c.get();
            if (wsUITreeItem* f = walk(c.get())) return f;
        }
        return nullptr;
    };
    return walk(at);
}

// Takes the item out of its parent's list, which owns it; the item and everything below it are
// gone afterwards, so callers read what they need from it first.
void wsBrokerEditor::detach(wsUITreeItem* item) {
    wsUITreeItem* parent = item->parent;
    if (!parent) return;
    auto& list = parent->children;
    list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& c) { return c.get() == item; }), list.end());
}

// Clears the value in the broker and removes its leaf. When "Race/Car/Speed" was the only value,
// the loop also removes "Car" and then "Race", and stops at "Broker".
void wsBrokerEditor::removeLeaf(wsUITreeItem* leaf) {
    // Has to come before detach(), because keyOf() climbs through the parents.
    enBroker::instance().value(enName(keyOf(leaf).c_str())).clear();
    wsUITreeItem* parent = leaf->parent;
    if (m_selected == leaf) m_selected = nullptr;
    detach(leaf);
    // Branches left empty go too, up to "Broker".
    while (parent && parent->parent && parent->parent->parent && parent->children.empty()) {
        // Read before detach() destroys the branch that holds the link.
        wsUITreeItem* up = parent->parent;
        if (m_selected == parent) m_selected = nullptr;
        detach(parent);
        parent = up;
    }
}

void wsBrokerEditor::deleteBranch(wsUITreeItem* item) {
    // All leaves are gathered first, then their values are cleared while the tree is still whole,
    // as keyOf() needs the parents; only then is the branch taken out.
    std::vector<wsUITreeItem*> leaves;
    std::function<void(wsUITreeItem*)> collect = [&](wsUITreeItem* at) {
        for (auto& c : at->children) {
            if (c->hasChildren) collect(c.get());
            else leaves.push_back(c.get());
        }
    };
    collect(item);
    for (wsUITreeItem* leaf : leaves) enBroker::instance().value(enName(keyOf(leaf).c_str())).clear();
    // The branch and everything below it go, then ancestors left empty.
    wsUITreeItem* parent = item->parent;
    // The selection may be the branch itself or lie inside it. The caller passes m_selected, but
    // item is a copy of that pointer and stays usable until detach().
    m_selected = nullptr;
    detach(item);
    while (parent && parent->parent && parent->parent->parent && parent->children.empty()) {
        wsUITreeItem* up = parent->parent;
        detach(parent);
        parent = up;
    }
}

// Opens the value dialog on the selected leaf. With copy set the old entry stays; otherwise the
// result replaces it, also under a new name.
void wsBrokerEditor::editValue(bool copy) {
    if (!m_selected || m_selected->hasChildren) return;
    const enName key(keyOf(m_selected).c_str());
    // A copy of its own is needed: applyDialog() clears the old slot first, and then still reads
    // the counter and scope from here.
    enBrokerValue original;
    original.copyFrom(enBroker::instance().value(key));
    if (original.isEmpty()) return;
    m_valueDialog = std::make_unique<wsBrokerValueDialog>();
    m_valueDialog->setValue(original);
    if (!m_valueDialog->run()) return;
    applyDialog(!copy, &original);
}

// Stores the dialog's value in the broker and shows it in the tree. A null original means a new
// value.
void wsBrokerEditor::applyDialog(bool removeOld, const enBrokerValue* original) {
    enBrokerValue& w = m_valueDialog->value();
    // Comes before the slot is filled: when the name was not changed, removeLeaf() clears the very
    // slot the new value goes into.
    if (removeOld && m_selected && !m_selected->hasChildren) removeLeaf(m_selected);
    enBroker& broker = enBroker::instance();
    const enName key = w.key();
    enBrokerValue& slot = broker.value(key);
    switch (w.type()) {
        case EN_BT_OBJECT: {
            // The record passes to the broker.
            enXmlData* record = w.getObject();
            // The slot gets a clone of its own, and the working value keeps its record.
            slot.setObject(record ? record->clone() : nullptr);
            break;
        }
        default: {
            // Every other type, the string list included, is stored as a copy of the working value.
            enBrokerValue copy;
            copy.copyFrom(w);
            const uint8_t keepFlags = slot.flags();
            (void)keepFlags;
            slot = std::move(copy);
            break;
        }
    }
    slot.setKey(key);
    slot.setFlag(EN_BF_PERSISTENT, w.flags() & EN_BF_PERSISTENT);
    slot.setFlag(EN_BF_OPTIONS, w.flags() & EN_BF_OPTIONS);
    slot.setFlag(EN_BF_PLAYER_STATE, w.flags() & EN_BF_PLAYER_STATE);
    // An edited or copied value goes on from the original's counter, 4 becoming 5, while a new one
    // starts at 1 and with scope 0.
    slot.setCounter(original ? original->counter() + 1 : 1);
    slot.setScope(original ? original->scope() : 0);
    slot.setGroup(w.group());
    broker.addGroup(w.group());
    addValue(slot);
}

// Changes flags and group of the values below the selected branch directly in the broker. Keys are
// compared in lower case, as the tree joins branches without regard to case. The tree needs no
// refill, since leafText() shows neither flags nor group.
void wsBrokerEditor::branchOptions() {
    if (!selectedIsBranch()) return;
    wsBrokerBranchDialog d;
    if (!d.run()) return;
    const std::string prefix = lower(keyOf(m_selected));
    enBroker& broker = enBroker::instance();
    for (size_t i = 0; i < broker.length(); ++i) {
        enBrokerValue* v = broker.slot(i);
        if (!v || v->isEmpty()) continue;
        const std::string key = lower(text(v->key())) + "/";
        if (key.compare(0, prefix.size(), prefix) != 0) continue;  // a plain prefix: Race/Car1 takes Race/Car10 too
        // Only flags with their bit in the mask are written, so a check left in its third state
        // keeps each value's own setting.
        if (d.mask & EN_BF_PERSISTENT) v->setFlag(EN_BF_PERSISTENT, d.persistent);
        if (d.mask & EN_BF_OPTIONS) v->setFlag(EN_BF_OPTIONS, d.options);
        if (d.mask & EN_BF_PLAYER_STATE) v->setFlag(EN_BF_PLAYER_STATE, d.playerState);
        v->setGroup(d.group);
    }
}

void wsBrokerEditor::onCommand(int id) {
    switch (id) {
        case FILE_NEW:
            enBroker::instance().clear();
            enBroker::instance().setDefaults();
            break;
        // Returns past the buildMenu() at the end, as the window has just been closed.
        case FILE_CLOSE: close(); return;
        case EDIT_NEW: {
            m_valueDialog = std::make_unique<wsBrokerValueDialog>();
            enBrokerValue fresh;
            fresh.setBool(false);
            // The counter goes up when the dialog opens, so a cancelled New uses up its number:
            // after "DefaultName0" comes "DefaultName1" either way.
            fresh.setKey(enName(format("DefaultName%d", g_defaultNames++).c_str()));
            m_valueDialog->setValue(fresh);
            if (m_valueDialog->run()) applyDialog(false, nullptr);
            break;
        }
        case EDIT_EDIT: editValue(false); break;
        case EDIT_COPY: editValue(true); break;
        case EDIT_REMOVE:
            if (m_selected && !m_selected->hasChildren) removeLeaf(m_selected);
            break;
        case BRANCH_OPTIONS: branchOptions(); break;
        case BRANCH_DELETE:
            if (selectedIsBranch()) deleteBranch(m_selected);
            break;
        case VIEW_REFRESH: fill(); break;
        case DEBUG_DUMP: {
            // The broker's debug dump: every value formatted, nothing shown.
            enBroker& broker = enBroker::instance();
            for (size_t i = 0; i < broker.length(); ++i)
                if (const enBrokerValue* v = broker.slot(i); v && !v->isEmpty()) (void)leafText(*v);
            break;
        }
        case HELP_VIEW: showHelp(); break;
        default: break;
    }
    // A command may have changed or dropped the selection, and the state of the Branch menu
    // depends on it.
    if (isOpen()) buildMenu();
}

// Passes tree clicks on as user messages, 99 for a double click and 100 for a single one; onUser()
// acts on them.
void wsBrokerEditor::onNotify(int control, int code) {
    if (control != kTreeId) return;
    if (code == WS_NM_DBLCLK) postUser(99);
    else if (code == WS_NM_CLICK) postUser(100);
}

void wsBrokerEditor::onUser(int n, uintptr_t, intptr_t) {
    // On a branch editValue() returns at once, so a double click there only leads to the menu
    // being rebuilt.
    if (n == 99) onCommand(EDIT_EDIT);
    else if (n == 100) buildMenu();
}
