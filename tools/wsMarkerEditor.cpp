// wsMarkerEditor: the marker lists and their markers, list and marker commands, snaps, the two
// marker dialogs and the messages its cursor sends.
#include "tools/wsMarkerEditor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ui/wsMenuBuilder.h"
#include "engine/core/en3d.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/data/enPathManager.h"
#include "tools/wsEditorDumps.h"

namespace {
// Never null, so the result can go straight into a std::string or a list row.
const char* text(enName n) { return n.text() ? n.text() : ""; }

wsUIControlState control(wsUIControlKind kind, const char* t, wsRect rect) {
    wsUIControlState c;
    c.kind = kind;
    c.text = t ? t : "";
    c.rect = rect;
    return c;
}

std::string format3(float x, float y, float z) {
    char b[128];
    std::snprintf(b, sizeof b, "[%.2f %.2f %.2f]", double(x), double(y), double(z));
    return b;
}

/// The largest multiple of the grid size not above the value.
float gridFloor(float v, float g) { return std::floor(v / g) * g; }

wsUIControlState typeCombo(const wsEditorFileList& types, wsRect rect) {
    wsUIControlState c = control(WS_UI_COMBO, "", rect);
    enName name;
    // An index whose name cannot be had is skipped, so the combo may hold fewer entries than the
    // list counts.
    for (int32_t i = 0; i < types.count(); ++i)
        if (types.nameAt(i, name)) c.entries.emplace_back(text(name));
    // The first type is shown as chosen; without types the text stays empty.
    if (!c.entries.empty()) c.text = c.entries[0];
    return c;
}
}  // namespace

// ---- the two marker dialogs ----

bool wsMarkerDialog::run(enMarker& marker, const float extra[3]) {
    (void)extra;  // handed over with the marker; the dialog shows no angles
    // Borrowed for the length of the modal run. handleMessage writes through it on OK only, so
    // Cancel leaves the caller's marker as it was.
    m_marker = &marker;
    m_accepted = false;
    // The items are added anew on each WS_MSG_INITDIALOG, so those of an earlier run go first.
    m_dialog.clearItems();
    m_dialog.setTitle("Marker Editor");
    m_dialog.runModal(this, nullptr, kCancel);
    return m_accepted;
}

// The controls are made on WS_MSG_INITDIALOG, inside runModal, from the marker that run stored.
// After that, only the two buttons matter.
void wsMarkerDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WS_MSG_INITDIALOG) {
        m_dialog.addItem(kName) = control(WS_UI_LABEL, "None", {16, 16, 160, 16});
        m_dialog.addItem(kType) = typeCombo(m_types, {16, 40, 160, 120});
        const int ids[3] = {kX, kY, kZ};
        const float values[3] = {m_marker->x, m_marker->y, m_marker->z};
        for (int i = 0; i < 3; ++i) {
            // Three fields of 64 with a gap of 6, at x positions 16, 86 and 156.
            m_dialog.addItem(ids[i]) = control(WS_UI_EDIT, "", {16 + 70 * i, 70, 64, 16});
            m_dialog.setItemFloat(ids[i], values[i]);
        }
        m_dialog.addItem(kOk) = control(WS_UI_BUTTON, "OK", {16, 100, 80, 24});
        m_dialog.addItem(kCancel) = control(WS_UI_BUTTON, "Cancel", {110, 100, 80, 24});
        m_dialog.setSize(240, 140);
        return;
    }
    if (message != WS_MSG_COMMAND) return;
    // The low 16 bits of a command's wParam carry the control id; the bits above are not part of
    // it.
    const int id = int(wParam & 0xFFFF);
    if (id == kOk) {
        m_dialog.getItemFloat(kX, m_marker->x);  // a text that reads as no number keeps the value
        m_dialog.getItemFloat(kY, m_marker->y);
        m_dialog.getItemFloat(kZ, m_marker->z);
        // Set before the dialog ends, because run returns it as soon as runModal comes back. The
        // type shown in the combo is not read: only the three numbers reach the marker.
        m_accepted = true;
        m_dialog.end(1);
    } else if (id == kCancel) {
        m_dialog.end(2);
    }
}

bool wsMultiMarkerDialog::run(enVector3& offset) {
    // The caller's vector supplies the starting values and receives the result, which is a shift
    // to add to markers and not a position.
    m_offset = &offset;
    m_accepted = false;
    m_dialog.clearItems();
    m_dialog.setTitle("Edit Multiple Markers");
    m_dialog.runModal(this, nullptr, kCancel);
    return m_accepted;
}

void wsMultiMarkerDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WS_MSG_INITDIALOG) {
        m_dialog.addItem(kType) = typeCombo(m_types, {16, 16, 160, 120});
        m_dialog.addItem(100) = control(WS_UI_LABEL, "Position Offset Changes", {16, 44, 200, 16});
        const int ids[3] = {kX, kY, kZ};
        const float values[3] = {m_offset->x, m_offset->y, m_offset->z};
        for (int i = 0; i < 3; ++i) {
            m_dialog.addItem(ids[i]) = control(WS_UI_EDIT, "", {16 + 70 * i, 64, 64, 16});
            m_dialog.setItemFloat(ids[i], values[i]);
        }
        m_dialog.addItem(kOk) = control(WS_UI_BUTTON, "OK", {16, 100, 80, 24});
        m_dialog.addItem(kCancel) = control(WS_UI_BUTTON, "Cancel", {110, 100, 80, 24});
        m_dialog.setSize(240, 140);
        return;
    }
    if (message != WS_MSG_COMMAND) return;
    const int id = int(wParam & 0xFFFF);
    if (id == kOk) {
        // As in the single dialog, all three fields are read only on OK, so a cancelled run leaves
        // the offset untouched.
        m_dialog.getItemFloat(kX, m_offset->x);
        m_dialog.getItemFloat(kY, m_offset->y);
        m_dialog.getItemFloat(kZ, m_offset->z);
        m_accepted = true;
        m_dialog.end(1);
    } else if (id == kCancel) {
        m_dialog.end(2);
    }
}

// ---- the editor ----

wsMarkerEditor::wsMarkerEditor() : wsToolWindow("Markers", "MarkerEditorHelpInfo.txt", wsRect{10, 10, 600, 400}) {}

// Covers a window destroyed while still open; after a close, stop finds m_started false and does
// nothing.
wsMarkerEditor::~wsMarkerEditor() { stop(); }

void wsMarkerEditor::close() {
    if (!isOpen()) return;
    // The cursor, the view egg and the models go before the base class closes the window, as they
    // are this class's own and not the window's.
    stop();
    wsToolWindow::close();
}

wsUIListView* wsMarkerEditor::list(int index) {
    switch (index) {
        case 0: return &m_lists;
        case 1: return &m_same;
        case 2: return &m_markers;
        default: return nullptr;
    }
}

bool wsMarkerEditor::createControls() {
    // The session is set up before the controls, so the cursor and the view exist by the time a
    // row can be chosen.
    start();
    m_lists.create(&frame(), 0);
    m_lists.insertColumn(0, "Marker List", 300, false);
    m_same.create(&frame(), 0);
    m_same.insertColumn(0, "C", 64, false);
    m_markers.create(&frame(), 0);
    m_markers.insertColumn(0, "Name", 100, false);
    m_markers.insertColumn(1, "Type", 150, false);
    m_markers.insertColumn(2, "Position", 120, false);
    m_markers.insertColumn(3, "Dir Vector", 120, false);
    return true;
}

void wsMarkerEditor::destroyControls() {
    m_lists.deleteAll();
    m_same.deleteAll();
    m_markers.deleteAll();
}

// Sets up what lives as long as the open window: the cursor holder, the view egg, the model list
// and the editing state. A second call without a stop in between does nothing.
void wsMarkerEditor::start() {
    if (m_started) return;
    m_holder.build();
    enEgg* view = new enEgg();
    view->setName(enName("enGfxView"));
    view->setBehaviour(0, new wsMarkerGfxView());
    // The egg is kept by handle and not by pointer: every later use asks the handle and checks for
    // null before touching the view.
    m_view = view->handle();
    std::string folder = enPathManager::instance().dataPath();
    folder += "graphics\\";
    for (char& c : folder)
        if (c == '/') c = '\\';
    // The folder must be in backslash form by now, hence the replacement above.
    m_models.build(folder.c_str(), "/markers", ".gxm", nullptr);
    // The modes are those of the menus: camera 2 is "Front to Back" and view 1 is "View as Closed
    // Line".
    m_cameraMode = 2;
    m_viewMode = 1;
    m_currentList = enName();
    m_listRow = m_currentMarker = -1;
    // Paste stays off until something is copied in this session, even if the registry still holds
    // a buffer list.
    m_copyFilled = false;
    m_selection.clear();
    wsMarkerEditorCursor* c = m_holder.cursor();
    // The receiver is set before editing starts, so no message of the cursor goes out without an
    // address.
    c->setReceiver(this);
    c->startEditing();
    m_started = true;
}

// Undoes start. The cursor comes from the holder, so it must stop editing and drop its shadows
// before the holder is destroyed.
void wsMarkerEditor::stop() {
    if (!m_started) return;
    closeHelp();
    m_models.clear();
    if (wsMarkerEditorCursor* c = m_holder.cursor()) {
        c->stopEditing();
        c->removeShadows();
    }
    m_holder.destroy();
    if (enEgg* v = m_view.get()) v->kill();
    m_view.reset();
    m_started = false;
}

// Looks the list up by name each time and keeps no pointer, so a list removed or replaced in the
// registry gives null or the new one, not a stale address.
enMarkerList* wsMarkerEditor::currentMarkers() const {
    return m_currentList.isNull() ? nullptr : enMarkerListRegistry::instance().find(m_currentList);
}

// The selected rows in ascending order, which removeMarkers and reverseMarkers rely on. Rows past
// the end of the list are dropped: the view can be longer than the list until its next refill.
std::vector<int32_t> wsMarkerEditor::selectedRows() const {
    std::vector<int32_t> out;
    const enMarkerList* list = currentMarkers();
    const int32_t n = list ? int32_t(list->size()) : 0;
    for (int32_t i = m_markers.nextSelected(-1); i >= 0; i = m_markers.nextSelected(i))
        if (i < n) out.push_back(i);
    return out;
}

// Builds the whole menu afresh, because check marks and enabled states are fixed as the items are
// added; it must run again whenever the current list, the view mode or the camera mode changes.
void wsMarkerEditor::buildMenu() {
    wsMenuBuilder m;
    m.begin(frame());
    m.beginSubMenu("&File", true);
    m.addItem(FILE_CLOSE, "&Close", true);
    m.endSubMenu();
    m.beginSubMenu("&Options", true);
    m.addItem(OPTIONS_GENERAL, "&General...", true);
    m.endSubMenu();
    m.beginSubMenu("Marker &List", true);
    m.addItem(LIST_NEW, "&New List", true);
    m.addItem(LIST_EDIT, "&Edit List...", true);
    m.addItem(LIST_COPY, "&Copy List...", true);
    m.addSeparator();
    // Needs a current list, which is why selectList rebuilds the menu too.
    m.addItem(LIST_REMOVE, "&Remove List", !m_currentList.isNull());
    m.endSubMenu();
    m.beginSubMenu("Markers &Edit", true);
    m.addItem(MARKER_NEW, "&New Marker", true);
    m.addItem(MARKER_EDIT, "&Edit Marker...", true);
    m.addItem(MARKER_REMOVE, "&Remove Marker(s)", true);
    m.addSeparator();
    m.addItem(MARKER_CUT, "&Cut Marker(s)", true);
    m.addItem(MARKER_COPY, "C&opy Marker(s)", true);
    m.addItem(MARKER_PASTE, "&Paste Marker(s)", true);
    m.addSeparator();
    m.addItem(MARKER_REVERSE, "&Reverse Order of Selected Marker(s)", true);
    m.endSubMenu();
    m.beginSubMenu("&View", true);
    struct Item {
        int id, mode;
        const char* label;
        bool enabled;
    };
    // The second column is the view mode, which does not follow the menu order: the open line is
    // mode 2 and the closed line mode 1. The table in onCommand must agree with it.
    static const Item views[] = {{26, 0, "&View as Markers", true},   {27, 2, "&View as Open Line", true},
                                 {28, 1, "&View as Closed Line", true}, {29, 3, "&View as Tris", true},
                                 {30, 4, "&View as Quads", true},      {31, 5, "&View as Spline", false},
                                 {32, 6, "&View as Area", false}};
    for (const Item& v : views) m.addCheckItem(v.id, v.label, v.enabled, m_viewMode == v.mode);
    m.addSeparator();
    m.addItem(VIEW_REFRESH, "&Refresh", true);
    m.endSubMenu();
    m.beginSubMenu("&Camera", true);
    const char* cams[7] = {"Top Down", "Bottom Up", "Front to Back", "Back to Front", "Left to Right", "Right to Left",
                           "Marker Direction"};
    // The item id is the first camera id plus the mode. The last entry, "Marker Direction", is
    // shown but disabled.
    for (int i = 0; i < 7; ++i) m.addCheckItem(CAMERA_FIRST + i, cams[i], i < 6, m_cameraMode == i);
    m.endSubMenu();
    m.beginSubMenu("&Snap", true);
    m.addItem(SNAP_FLOOR, "&Floor", true);
    m.addItem(SNAP_GRID, "&Grid", true);
    m.addItem(SNAP_NEAR, "&Near Markers", true);
    m.addItem(SNAP_CEILING, "&Ceiling", false);
    m.endSubMenu();
    m.beginSubMenu("&Debug", true);
    m.addItem(DEBUG_DUMP, "&Dump", true);
    m.endSubMenu();
    m.beginSubMenu("&Help", true);
    m.addItem(HELP_VIEW, "&View", true);
    m.endSubMenu();
    m.attach();
}

void wsMarkerEditor::onSize(int width, int height) {
    // The three lists side by side over the client height; the overlay lays them out from these.
    m_width = width;
    m_height = height;
}

void wsMarkerEditor::fill() {
    fillLists();
    fillMarkers(true);
    updateTitle();
}

void wsMarkerEditor::fillLists() {
    m_lists.deleteAll();
    // The copy buffer sits in the registry beside the real lists, so it is filtered out here to
    // keep it from being chosen, renamed or removed like one.
    const enName buffer(kCopyBuffer);
    int32_t row = 0;
    for (const auto& slot : enMarkerListRegistry::instance().slots())
        if (slot.list && slot.name != buffer) m_lists.insertItem(row++, text(slot.name), 0);
    // deleteAll dropped the selection, so the row is selected again by number, provided there
    // still is such a row.
    if (m_listRow >= 0 && m_listRow < m_lists.itemCount()) m_lists.setItemSelected(m_listRow, true);
}

namespace {
/// "[%.2f %.2f %.2f]" of the marker's position, by the exact fixed-point conversion printf uses but
/// without its parsing of the format (a refill formats three numbers per row).
void formatPosition(char* out, size_t size, const enMarker& m) {
    char* p = out;
    // Points at the last byte, which is kept for the terminator.
    char* const end = out + size - 1;
    *p++ = '[';
    const float v[3] = {m.x, m.y, m.z};
    for (int i = 0; i < 3; ++i) {
        if (i) *p++ = ' ';
        // The returned pointer is one past the last digit, where the next piece goes: 1, 2.5 and
        // -3 come out as "[1.00 2.50 -3.00]". The end is set two bytes early to leave room for the
        // character that follows.
        p = std::to_chars(p, end - 2, double(v[i]), std::chars_format::fixed, 2).ptr;
    }
    *p++ = ']';
    *p = '\0';
}

/// Gives the list view exactly n rows; rows already there are kept, so their texts are rewritten in
/// place (a refill of a long list then makes no new strings).
void sizeRows(wsUIListView& view, int32_t n) {
    // With the row count unchanged the selection survives as well; otherwise deleteAll loses it,
    // and callers that want it must save it first.
    if (view.itemCount() == n) return;
    view.deleteAll();
    for (int32_t i = 0; i < n; ++i) view.insertItem(i, "", 0);
}
}  // namespace

// Rewrites the marker rows from the current list; without a list there are none. The selection is
// kept by row number and not by marker, so after an insert or an erase it may rest on other
// markers.
void wsMarkerEditor::fillMarkers(bool keepSelection) {
    std::vector<bool> keep;
    // Read before sizeRows, which may delete the rows.
    if (keepSelection)
        for (int32_t i = 0; i < m_markers.itemCount(); ++i) keep.push_back(m_markers.isItemSelected(i));
    const enMarkerList* list = currentMarkers();
    const int32_t n = list ? int32_t(list->size()) : 0;
    sizeRows(m_markers, n);
    char name[32], position[128];
    const std::string noDirection = format3(0, 0, 0);  // markers carry no direction here
    for (int32_t i = 0; i < n; ++i) {
        const enMarker& m = list->markers[size_t(i)];
        // The name is just the row number, so markers behind an insert or erase are renamed by the
        // refill.
        std::snprintf(name, sizeof name, "Marker %d", int(i));
        formatPosition(position, sizeof position, m);
        m_markers.setItemText(i, 0, name);
        m_markers.setItemText(i, 1, "Unused");
        m_markers.setItemText(i, 2, position);
        m_markers.setItemText(i, 3, noDirection.c_str());
        // A row beyond the saved ones is deselected; when nothing was saved, that is every row.
        m_markers.setItemSelected(i, size_t(i) < keep.size() && keep[size_t(i)]);
    }
    // Comes last, since its marks depend on the selection just restored.
    fillSame();
}

// With exactly one marker selected, marks each row at the same position: if row 4 is selected and
// row 7 coincides with it, both show a "Y", the selected row matching itself. With none or several
// selected the rows are blank.
void wsMarkerEditor::fillSame() {
    const enMarkerList* list = currentMarkers();
    const int32_t n = list ? int32_t(list->size()) : 0;
    // Kept at the same number of rows as the marker list, so the two line up side by side.
    sizeRows(m_same, n);
    if (!list) return;
    const std::vector<int32_t> chosen = selectedRows();
    const enMarker* one = chosen.size() == 1 ? &list->markers[size_t(chosen[0])] : nullptr;
    char b[16];
    for (int32_t i = 0; i < n; ++i) {
        const enMarker& m = list->markers[size_t(i)];
        // The comparison is exact, without tolerance; markers joined by snapNear match because it
        // copies the coordinates.
        if (!one) std::snprintf(b, sizeof b, " ");
        else if (m.x == one->x && m.y == one->y && m.z == one->z) std::snprintf(b, sizeof b, "%3d Y", int(i));
        else std::snprintf(b, sizeof b, "%3d  ", int(i));
        m_same.setItemText(i, 0, b);
    }
}

// Three forms: "Markers" without a list, "Markers [name]" with a list, and "Markers [name]-4" with
// marker 4 current.
void wsMarkerEditor::updateTitle() {
    if (m_currentList.isNull()) setTitle("Markers");
    else if (m_currentMarker < 0) setTitle(std::string("Markers [") + text(m_currentList) + "]");
    else setTitle(std::string("Markers [") + text(m_currentList) + "]-" + std::to_string(m_currentMarker));
}

// The double-click handlers are given no row: they work on the current list and the selected rows.
void wsMarkerEditor::onNotify(int control, int code) {
    if (control == LISTS) {
        if (code == WS_NM_CLICK) selectList();
        else if (code == WS_NM_DBLCLK) editList();
    } else if (control == MARKERS) {
        if (code == WS_NM_CLICK) takeSelection();
        else if (code == WS_NM_DBLCLK) editMarkers();
    }
}

void wsMarkerEditor::selectList() {
    // Only the first selected row becomes current, even if several are selected; removeLists takes
    // them all.
    const int32_t row = m_lists.nextSelected(-1);
    if (row < 0) return;
    char b[257];  // names of up to 256 characters
    m_lists.getItemText(row, 0, b, sizeof b);
    m_listRow = row;
    m_currentList = enName(b);
    m_currentMarker = -1;
    m_selection.clear();
    // The selection is not kept, because row numbers of the old list mean nothing in the new one.
    fillMarkers(false);
    buildMenu();
    updateTitle();
    if (wsMarkerEditorCursor* c = cursor()) {
        // The selection and shadows of the old list are cleared before the cursor is given the new
        // name and rebuilt from it.
        c->clearSelection();
        c->removeShadows();
        c->setList(m_currentList);
        c->rebuild();
        c->refresh();
        c->focus(m_cameraMode, 0);
    }
    // The view egg may be gone or carry another behaviour; either gives null, and the view is then
    // left alone.
    if (auto* v = m_view.get() ? dynamic_cast<wsMarkerGfxView*>(m_view.get()->behaviour(0)) : nullptr) {
        v->list = m_currentList;
        v->kind = m_viewMode;
    }
}

// Carries the selection of the list view over to m_selection, the current marker and the cursor.
// The current marker is the first selected row, or -1 if there is none.
void wsMarkerEditor::takeSelection() {
    // Sized to the rows first, so each selected index has its place.
    m_selection.assign(size_t(m_markers.itemCount()), false);
    for (int32_t i = m_markers.nextSelected(-1); i >= 0; i = m_markers.nextSelected(i)) m_selection[size_t(i)] = true;
    m_currentMarker = m_markers.nextSelected(-1);
    if (wsMarkerEditorCursor* c = cursor()) c->setSelection(m_selection);
    fillSame();
    updateTitle();
}

// A row outside the list deselects everything, and the current marker becomes -1.
void wsMarkerEditor::selectOnly(int32_t row) {
    for (int32_t i = 0; i < m_markers.itemCount(); ++i) m_markers.setItemSelected(i, i == row);
    takeSelection();
}

// The common end of the marker edits: shows the changed list in the rows, then in the cursor. It
// leaves m_currentMarker alone, so a caller whose change moves or removes that marker must settle
// it first.
void wsMarkerEditor::afterEdit() {
    fillMarkers(true);
    m_selection.assign(size_t(m_markers.itemCount()), false);
    for (int32_t i = m_markers.nextSelected(-1); i >= 0; i = m_markers.nextSelected(i)) m_selection[size_t(i)] = true;
    if (wsMarkerEditorCursor* c = cursor()) {
        // The shadows belong to the markers before the edit, so they go before the rebuild; the
        // selection follows it, once the cursor holds the new set of markers.
        c->removeShadows();
        c->setList(m_currentList);
        c->rebuild();
        c->setSelection(m_selection);
        c->refresh();
    }
    updateTitle();
}

// Moves the current marker by one and wraps at both ends: of five markers, 4 goes on to 0 and 0
// goes back to 4. With no current marker it starts at 0 in either direction.
void wsMarkerEditor::step(int by) {
    const int32_t n = m_markers.itemCount();
    if (n == 0) return;
    int32_t next = 0;
    if (m_currentMarker >= 0) {
        next = m_currentMarker + by;
        if (next > n - 1) next = 0;
        else if (next < 0) next = n - 1;
    }
    selectOnly(next);
}

void wsMarkerEditor::onUser(int n, uintptr_t, intptr_t) {
    switch (n) {
        case 1: newMarker(); break;
        case 2:
            // After removing row 3 of five, the current number is still 3 and the step makes it 2.
            // After removing the last row it is -1, so the step lands on 0; an emptied list makes
            // the step do nothing.
            removeMarkers();
            step(-1);
            break;
        case 3: step(1); break;
        case 4: step(-1); break;
        case 5: case 6: break;  // markers carry no type here
        case 7:
            if (wsMarkerEditorCursor* c = cursor()) {
                // The cursor's changes must be in the list before anything below reads it, as both
                // the snap and the refill start from the list.
                c->writeBack();
                // While the counter is not zero the rows are left as they are; a later message
                // brings them up to date.
                if (c->counter() == 0) {
                    // snapFloor needs no refill after it, since it ends in afterEdit.
                    if (m_options.lockToTerrain) snapFloor();
                    else fillMarkers(true);
                }
            }
            break;
        default: break;
    }
}

void wsMarkerEditor::onCommand(int id) {
    switch (id) {
        // Returns instead of breaking: the window is closed, so there is no menu to build.
        case FILE_CLOSE: close(); return;
        case DEBUG_DUMP: dumpMarkerLists(); break;
        case HELP_VIEW: showHelp(); break;
        case VIEW_REFRESH:
            // Refresh also lets go of the current list; the user has to choose one again.
            m_currentList = enName();
            m_currentMarker = m_listRow = -1;
            fill();
            break;
        case OPTIONS_GENERAL: {
            // The dialog works on a copy, so cancelling leaves the options in force untouched.
            wsEggEditorOptions copy = m_options;
            wsEggOptionsDialog d;
            if (d.run(copy)) m_options = copy;
            break;
        }
        case LIST_NEW: newList(); break;
        case LIST_EDIT: editList(); break;
        case LIST_COPY: copyList(); break;
        case LIST_REMOVE: removeLists(); break;
        case MARKER_NEW: newMarker(); break;
        case MARKER_EDIT: editMarkers(); break;
        case MARKER_REMOVE: removeMarkers(); break;
        case MARKER_CUT:
            // The copy comes first, since both calls read the same selected rows and the markers
            // are gone after the second.
            copyMarkers();
            removeMarkers();
            m_currentMarker = -1;
            updateTitle();
            break;
        case MARKER_COPY: copyMarkers(); break;
        case MARKER_PASTE: pasteMarkers(); break;
        case MARKER_REVERSE: reverseMarkers(); break;
        case SNAP_GRID: snapGrid(); break;
        case SNAP_FLOOR: snapFloor(); break;
        case SNAP_NEAR: snapNear(); break;
        default:
            if (id >= CAMERA_FIRST && id <= CAMERA_LAST) setCamera(id - CAMERA_FIRST);
            else if (id >= VIEW_FIRST && id <= VIEW_LAST) {
                // Turns the position in the View menu into a mode: the second item, "View as Open
                // Line", gives mode 2.
                static const int32_t modes[7] = {0, 2, 1, 3, 4, 5, 6};
                setView(modes[id - VIEW_FIRST]);
            }
            break;
    }
    // Every command but Close ends here, which brings the check marks and the Remove List item up
    // to date.
    if (isOpen()) buildMenu();
}

void wsMarkerEditor::newList() {
    wsEggNameDialog d;
    std::string name;
    if (d.run("DefaultListName", name) && !name.empty()) {
        const enName id(name.c_str());
        // A taken name keeps its list: nothing happens.
        if (!enMarkerListRegistry::instance().find(id)) enMarkerListRegistry::instance().create(id);
    }
    // Runs after a cancel too. The new list is shown but does not become the current one.
    fill();
}

// Renames the current list; with none current it behaves like New List.
void wsMarkerEditor::editList() {
    enMarkerList* from = currentMarkers();
    if (!from) {
        newList();
        return;
    }
    wsEggNameDialog d;
    std::string name;
    if (d.run(text(m_currentList), name) && !name.empty()) {
        const enName to(name.c_str());
        enMarkerListRegistry& reg = enMarkerListRegistry::instance();
        if (!reg.find(to)) {  // its own name or another list's: nothing happens
            // The markers are moved into a new list before the old name is removed, so they
            // outlive it; the old pointer is not used after this.
            enMarkerList* moved = new enMarkerList(std::move(*from));
            reg.remove(m_currentList);
            reg.set(to, moved);
            m_currentList = to;
            // The cursor and the view go by the list's name, so both must be told the new one.
            if (wsMarkerEditorCursor* c = cursor()) c->setList(to);
            if (auto* v = m_view.get() ? dynamic_cast<wsMarkerGfxView*>(m_view.get()->behaviour(0)) : nullptr) v->list = to;
        }
    }
    fill();
}

void wsMarkerEditor::copyList() {
    enMarkerList* from = currentMarkers();
    if (!from) return;
    wsEggNameDialog d;
    std::string name;
    if (d.run(text(m_currentList), name) && !name.empty()) {
        const enName to(name.c_str());
        // The list's own name is passed over, as the copy would replace its source. The source
        // stays current after the copy.
        if (to != m_currentList) enMarkerListRegistry::instance().set(to, new enMarkerList(*from));  // replaces
    }
    fill();
}

void wsMarkerEditor::removeLists() {
    // The names are gathered first, so removing lists does not depend on the state of the rows.
    std::vector<enName> names;
    char b[257];
    for (int32_t i = m_lists.nextSelected(-1); i >= 0; i = m_lists.nextSelected(i)) {
        m_lists.getItemText(i, 0, b, sizeof b);
        names.emplace_back(b);
    }
    for (enName n : names) {
        m_currentList = n;
        enMarkerListRegistry::instance().remove(n);
    }
    m_currentList = enName();
    m_listRow = m_currentMarker = -1;
    m_selection.clear();
    if (wsMarkerEditorCursor* c = cursor()) {
        // The cursor gives up its selection, its shadows and its list, since the list it was
        // showing may be among those removed.
        c->clearSelection();
        c->removeShadows();
        c->setList(enName());
    }
    fill();
}

// With a current marker, puts a duplicate right behind it: with marker 2 current, the copy becomes
// row 3 and the later ones move up. Otherwise a marker at the origin is added at the end.
void wsMarkerEditor::newMarker() {
    enMarkerList* list = currentMarkers();
    if (!list) return;
    int32_t row;
    if (m_currentMarker >= 0 && size_t(m_currentMarker) < list->size()) {
        const enMarker copy = list->markers[size_t(m_currentMarker)];
        row = m_currentMarker + 1;
        list->markers.insert(list->markers.begin() + row, copy);
    } else {
        list->append(enMarker{0, 0, 0, 0, 0, 0});
        row = int32_t(list->size()) - 1;
    }
    // The rows must include the new marker before selectOnly can select it.
    fillMarkers(false);
    selectOnly(row);
    // Needed after selectOnly, which hands the cursor a selection before the cursor has been
    // rebuilt with the extra marker; this repeats it in the right order.
    afterEdit();
}

// One selected marker is edited by its absolute position, several by a common offset. Either
// dialog, when cancelled, leaves the list unchanged.
void wsMarkerEditor::editMarkers() {
    enMarkerList* list = currentMarkers();
    const std::vector<int32_t> chosen = selectedRows();
    if (!list || chosen.empty()) return;
    if (chosen.size() == 1) {
        enMarker copy = list->markers[size_t(chosen[0])];
        const float extra[3] = {999.0f, 999.0f, 999.0f};
        wsMarkerDialog d(m_models);
        if (!d.run(copy, extra)) return;
        list->markers[size_t(chosen[0])] = copy;
    } else {
        enVector3 offset{0, 0, 0};
        wsMultiMarkerDialog d(m_models);
        if (!d.run(offset)) return;
        for (int32_t i : chosen) {
            enMarker& m = list->markers[size_t(i)];
            // An axis left at 0 keeps its values, so markers can be shifted along one axis alone.
            m.x += offset.x, m.y += offset.y, m.z += offset.z;
        }
    }
    afterEdit();
}

void wsMarkerEditor::removeMarkers() {
    enMarkerList* list = currentMarkers();
    if (!list) return;
    const std::vector<int32_t> chosen = selectedRows();
    int32_t erased = 0;
    for (int32_t i : chosen) {  // ascending, each later index shifted down by those already gone
        // With rows 1 and 3 selected, the first erase is at 1 and the second at 3 - 1 = 2, where
        // the old row 3 now sits.
        list->markers.erase(list->markers.begin() + (i - erased));
        ++erased;
    }
    if (m_currentMarker >= int32_t(list->size())) m_currentMarker = -1;
    // The selection is dropped on purpose: the same row numbers now hold the markers that moved
    // up, and the next remove would take those.
    fillMarkers(false);
    afterEdit();
}

void wsMarkerEditor::copyMarkers() {
    enMarkerList* list = currentMarkers();
    if (!list) return;
    enMarkerListRegistry& reg = enMarkerListRegistry::instance();
    const enName buffer(kCopyBuffer);
    // The buffer is made anew for each copy, so it holds the latest selection only. Copying with
    // nothing selected leaves it empty.
    if (m_copyFilled) reg.remove(buffer);
    enMarkerList* copy = reg.create(buffer);
    for (int32_t i : selectedRows()) copy->append(list->markers[size_t(i)]);
    m_copyFilled = true;
}

void wsMarkerEditor::pasteMarkers() {
    enMarkerList* list = currentMarkers();
    const enMarkerList* buffer = enMarkerListRegistry::instance().find(enName(kCopyBuffer));
    // Nothing is pasted without a copy made in this session, or into the buffer itself.
    if (!m_copyFilled || !list || !buffer || buffer == list) return;
    // Without a valid current marker the paste goes to the end. For an empty list this gives -1,
    // so the insert below is at 0.
    if (m_currentMarker < 0 || size_t(m_currentMarker) >= list->size()) m_currentMarker = int32_t(list->size()) - 1;
    const std::vector<enMarker> taken = buffer->markers;
    // Goes in behind the current marker in copied order: two markers pasted with row 1 current
    // become rows 2 and 3.
    list->markers.insert(list->markers.begin() + (m_currentMarker + 1), taken.begin(), taken.end());
    afterEdit();
}

// Reverses the whole span from the first to the last selected row, unselected ones included: with
// only rows 1 and 4 selected, rows 1 to 4 are all turned round.
void wsMarkerEditor::reverseMarkers() {
    enMarkerList* list = currentMarkers();
    const std::vector<int32_t> chosen = selectedRows();
    if (!list || chosen.empty()) return;
    const int32_t first = chosen.front(), last = chosen.back();
    std::printf("IndexOfFirst %d\n", first);
    std::printf("IndexOfLast %d\n", last);
    // The end of the range is exclusive, hence the extra 1 to include the last row.
    std::reverse(list->markers.begin() + first, list->markers.begin() + last + 1);
    afterEdit();
}

void wsMarkerEditor::snapFloor() {
    enMarkerList* list = currentMarkers();
    if (!list) return;
    for (int32_t i : selectedRows()) {
        enMarker& m = list->markers[size_t(i)];
        // The segment starts 2 above the marker, so one lying on the floor or slightly below it
        // still meets it: at y = 10 it runs from 12 down to -990.
        enEntitySegmentTester* hit = enEggManager::instance().querySegment({m.x, m.y + 2.0f, m.z}, {m.x, m.y - 1000.0f, m.z}, 0xFFFFFFFFu);
        // A marker with nothing under it stays where it is.
        if (hit && hit->hasHit()) {
            const enVector3 at = *hit->hitPoint();
            m.x = at.x, m.y = at.y + m_options.heightOffset, m.z = at.z;
        }
    }
    afterEdit();
}

void wsMarkerEditor::snapGrid() {
    enMarkerList* list = currentMarkers();
    if (!list) return;
    for (int32_t i : selectedRows()) {
        // The index below reaches y and z through the address of x, so enMarker must keep the
        // three as consecutive floats in this order.
        float* p = &list->markers[size_t(i)].x;
        for (int axis = 0; axis < 3; ++axis) {
            const float g = m_options.gridSpacing[axis];
            // Bit 0 of gridAxes switches x, bit 1 y and bit 2 z; a spacing of zero or less is
            // skipped, which also avoids the division by zero. Values go down, not to the nearest
            // line: with a spacing of 4, 5.5 becomes 4 and -1 becomes -4.
            if ((m_options.gridAxes & (1u << axis)) && g > 0.0f) p[axis] = gridFloor(p[axis], g);
        }
    }
    afterEdit();
}

void wsMarkerEditor::snapNear() {
    enMarkerList* list = currentMarkers();
    const std::vector<int32_t> chosen = selectedRows();
    // A distance of 0 turns the snap off, and a single marker has nothing to snap to.
    if (!list || m_options.snapDistance == 0.0f || chosen.size() < 2) return;
    for (int32_t a : chosen)
        for (int32_t b : chosen) {
            if (a == b) continue;
            enMarker& ma = list->markers[size_t(a)];
            enMarker& mb = list->markers[size_t(b)];
            const float dx = mb.x - ma.x, dy = mb.y - ma.y, dz = mb.z - ma.z;
            // The later marker of the pair takes the place of the first, and following pairs see
            // the moved position. With distance 4, markers at 0, 3 and 6 end at 0, 0 and 6: the
            // second has left before the third is compared with it.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) < m_options.snapDistance) mb.x = ma.x, mb.y = ma.y, mb.z = ma.z;
        }
    afterEdit();
}

void wsMarkerEditor::setCamera(int32_t mode) {
    // Remembered even without a current marker, because selectList uses it to focus the next list
    // chosen.
    m_cameraMode = mode;
    if (m_currentMarker >= 0)
        if (wsMarkerEditorCursor* c = cursor()) c->focus(m_cameraMode, m_currentMarker);
}

void wsMarkerEditor::setView(int32_t mode) {
    // Kept here as well as in the view, for the menu's check mark and for selectList, which sets
    // it again with each list.
    m_viewMode = mode;
    if (auto* v = m_view.get() ? dynamic_cast<wsMarkerGfxView*>(m_view.get()->behaviour(0)) : nullptr) v->kind = mode;
}
