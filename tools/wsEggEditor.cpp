// wsEggEditor: lists, EGG commands, snaps, hatching and the messages its cursor sends.
#include "tools/wsEggEditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ui/wsDirScan.h"
#include "app/ui/wsMenuBuilder.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/data/enPathManager.h"
#include "tools/wsEditorHelpText.h"
#include "tools/wsEggPropertyDialogs.h"

namespace {
// Edits the egg descriptor lists held by enEggListRegistry. A row picked in the list views sets
// the current list, the current egg and the selection, and the commands then work on the
// descriptors behind those rows. Menu commands arrive in onCommand, list clicks in onNotify and
// the cursor's messages in onUser. An edit changes the descriptors first; the views are then
// filled again from them and the cursor is refreshed or rebuilt. start() must run before any of
// this, as it makes the cursor, the copy buffer and the file lists that stop() takes down.
const enName kAIHelp("Editing/AIHelp");
const enName kEggsFocus("Editing/EggsFocus");
const enName kWavList("Editing/WavFileList");

// Turns a null name text into "", so the result can go straight into a std::string or a list row.
const char* text(enName n) { return n.text() ? n.text() : ""; }

std::string lower(const char* s) {
    std::string out = s ? s : "";
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for letters outside ASCII.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string format3(const enVector3& v) {
    char b[128];
    std::snprintf(b, sizeof b, "[%.2f %.2f %.2f]", double(v.x), double(v.y), double(v.z));
    return b;
}

wsUIControlState control(wsUIControlKind kind, const char* t, wsRect rect) {
    wsUIControlState c;
    c.kind = kind;
    c.text = t ? t : "";
    c.rect = rect;
    return c;
}

// The grid point at or below v.
float gridFloor(float v, float s) {
    // std::fmod keeps the sign of v, so a negative v off the grid needs one more step down. With s
    // = 2, v = 5 gives r = 1 and 4, while v = -3 gives r = -1 and -3 + 1 - 2 = -4. s must not be
    // zero; snapGrid checks that before calling.
    const float r = std::fmod(v, s);
    if (v >= 0.0f || r == 0.0f) return v - r;
    return v - r - s;
}
}  // namespace

// ---- the small dialogs ----

bool wsEggNameDialog::run(const std::string& start, std::string& out) {
    // Stored before runModal, because the init message that fills the edit box reads it while the
    // modal loop is running.
    m_start = start;
    // Cleared on each run, so an OK from an earlier run can't count for this one.
    m_accepted = false;
    m_dialog.clearItems();
    m_dialog.setTitle("Edit Name");
    m_dialog.runModal(this, nullptr, kCancel);
    // After a cancel, out keeps what the caller had in it.
    if (m_accepted) out = m_entered;
    return m_accepted;
}

void wsEggNameDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == WS_MSG_INITDIALOG) {
        m_dialog.addItem(kEdit) = control(WS_UI_EDIT, m_start.c_str(), {16, 16, 200, 16});
        m_dialog.addItem(kOk) = control(WS_UI_BUTTON, "OK", {16, 48, 80, 24});
        m_dialog.addItem(kCancel) = control(WS_UI_BUTTON, "Cancel", {110, 48, 80, 24});
        m_dialog.setSize(240, 100);
        return;
    }
    if (message != WS_MSG_COMMAND) return;
    // Only the low 16 bits are taken as the control id; whatever the upper bits carry is dropped.
    const int id = int(wParam & 0xFFFF);
    if (id == kOk) {
        char b[256];
        // The text has to be read before end(), while the dialog and its edit box still exist. The
        // buffer has room for 255 characters and the terminator.
        m_dialog.getItemText(kEdit, b, sizeof b);
        m_entered = b;
        m_accepted = true;
        m_dialog.end(1);
    } else if (id == kCancel) {
        m_dialog.end(0);
    }
}

bool wsEggOptionsDialog::run(wsEggEditorOptions& options) {
    // The handler works on the caller's struct through this pointer, so options must live until
    // runModal returns. It is written only on OK; cancel leaves it as it was.
    m_options = &options;
    m_accepted = false;
    m_dialog.clearItems();
    m_dialog.setTitle("Editor Options");
    m_dialog.runModal(this, nullptr, 2);
    return m_accepted;
}

void wsEggOptionsDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    wsEggEditorOptions& o = *m_options;
    if (message == WS_MSG_INITDIALOG) {
        m_dialog.addItem(1) = control(WS_UI_BUTTON, "OK", {16, 200, 80, 24});
        m_dialog.addItem(2) = control(WS_UI_BUTTON, "Cancel", {110, 200, 80, 24});
        m_dialog.addItem(kHeight) = control(WS_UI_EDIT, "", {120, 16, 80, 16});
        m_dialog.setItemFloat(kHeight, o.heightOffset);
        m_dialog.addItem(kTerrain) = control(WS_UI_CHECK, "Lock item edit to terrain height", {16, 40, 250, 16});
        m_dialog.setItemChecked(kTerrain, o.lockToTerrain);
        m_dialog.addItem(kNormal) = control(WS_UI_CHECK, "Lock item direction to surface normal", {16, 60, 250, 16});
        m_dialog.setItemChecked(kNormal, o.lockToNormal);
        const char* axes[3] = {"X", "Y", "Z"};
        for (int i = 0; i < 3; ++i) {
            m_dialog.addItem(kGridX + i) = control(WS_UI_CHECK, axes[i], {16, 90 + 20 * i, 40, 16});
            // Bit i of gridAxes stands for axis i: X is 1, Y is 2 and Z is 4. The ids kGridX + i
            // and kSpacingX + i mean that three successive ids must be free from each base.
            m_dialog.setItemChecked(kGridX + i, o.gridAxes & (1u << i));
            m_dialog.addItem(kSpacingX + i) = control(WS_UI_EDIT, "", {64, 90 + 20 * i, 80, 16});
            m_dialog.setItemFloat(kSpacingX + i, o.gridSpacing[i]);
        }
        m_dialog.addItem(kSnap) = control(WS_UI_EDIT, "", {120, 160, 80, 16});
        m_dialog.setItemFloat(kSnap, o.snapDistance);
        m_dialog.setSize(300, 240);
        return;
    }
    if (message != WS_MSG_COMMAND) return;
    const int id = int(wParam & 0xFFFF);
    if (id == 1) {
        m_dialog.getItemFloat(kHeight, o.heightOffset);
        o.lockToTerrain = m_dialog.getItemCheck(kTerrain) == 1;
        o.lockToNormal = m_dialog.getItemCheck(kNormal) == 1;
        // The mask is built again from zero, so an unticked box loses its bit. X and Z ticked give
        // 1 | 4 = 5.
        o.gridAxes = 0;
        for (int i = 0; i < 3; ++i) {
            if (m_dialog.getItemCheck(kGridX + i) == 1) o.gridAxes |= 1u << i;
            m_dialog.getItemFloat(kSpacingX + i, o.gridSpacing[i]);
        }
        m_dialog.getItemFloat(kSnap, o.snapDistance);
        // A negative entry becomes 0, the value that snapNear takes as switched off.
        if (o.snapDistance < 0.0f) o.snapDistance = 0.0f;
        m_accepted = true;
        m_dialog.end(1);
    } else if (id == 2) {
        m_dialog.end(0);
    }
}

// ---- the editor ----

wsEggEditor::wsEggEditor() : wsToolWindow("Egg Editor", "EggEditorHelpInfo.txt", wsRect{10, 10, 820, 400}) {}

wsEggEditor::~wsEggEditor() = default;

std::string wsEggEditor::modelFolder() {
    // The parts are joined without adding separators, so each has to bring its own. The result
    // uses backslashes throughout.
    std::string folder = enPathManager::instance().dataPath();
    folder += enPathManager::allFolder();
    folder += enPathManager::graphicsFolder();
    for (char& c : folder)
        if (c == '/') c = '\\';
    return folder;
}

bool wsEggEditor::open(wsWindowHandle parent) { return wsToolWindow::open(parent); }

void wsEggEditor::close() {
    if (!isOpen()) return;
    // Runs before the window closes, so the views are emptied and the cursor is taken down while
    // their frame is still there.
    stop();
    wsToolWindow::close();
}

wsUIListView* wsEggEditor::list(int index) {
    switch (index) {
        case 0: return &m_lists;
        case 1: return &m_eggs;
        case 2: return &m_eggView;
        case 3: return &m_slotView;
        default: return nullptr;
    }
}

bool wsEggEditor::createControls() {
    // The views need the frame as their parent, so the start-up work hangs on this call rather
    // than on the constructor. A second call does nothing, as start() tests m_started.
    start();
    return true;
}

void wsEggEditor::destroyControls() {}

void wsEggEditor::start() {
    if (m_started) return;
    // Has to come first: the cursor set up at the end of this method is taken from the holder.
    m_holder.build();
    m_copyBuffer = std::make_unique<enEggDescriptorList>();
    m_hasCopy = false;
    const std::string folder = modelFolder();
    // The place in m_files carries meaning: stepModel walks slot 0, and the property dialogs get
    // the whole array. Slots 3 and 4 both scan for .tga and differ only in their last argument.
    m_files[0].build(folder.c_str(), "", ".gxm", nullptr);
    m_files[1].build(folder.c_str(), "", ".gxp", nullptr);
    m_files[2].build(folder.c_str(), "", ".gxb", nullptr);
    m_files[3].build(folder.c_str(), "", ".tga", "[gxp]");
    m_files[4].build(folder.c_str(), "", ".tga", "[gxb]");
    publishWavList();
    buildHelpEntity();
    m_cameraDirection = 2;
    m_editMethod = 0;
    m_lists.create(&frame(), 0);
    m_lists.insertColumn(0, "Egg Lists", 150, false);
    m_eggs.create(&frame(), 0);
    m_eggs.insertColumn(0, "Eggs", 200, false);
    m_eggView.create(&frame(), 0);
    m_eggView.insertColumn(0, "Model", 100, false);
    m_eggView.insertColumn(1, "Position", 100, false);
    m_eggView.insertColumn(2, "Dir Vector", 100, false);
    m_slotView.create(&frame(), 0);
    m_slotView.insertColumn(0, "Slot", 50, false);
    m_slotView.insertColumn(1, "AI", 100, false);
    // -1 stands for no row in these indices, and a null name for no list or egg. Methods test for
    // these values before they use a descriptor.
    m_listIndex = m_currentIndex = m_lastIndex = m_otherIndex = -1;
    m_currentList = m_currentEgg = enName();
    wsEggEditorCursor* c = m_holder.cursor();
    // From here the cursor's messages reach onUser. The cursor holds a pointer to this editor and
    // must not outlive it.
    c->setReceiver(this);
    c->startEditing();
    c->setEditMethod(m_editMethod);
    m_selection.clear();
    // Set last, once everything that stop() takes down has been made.
    m_started = true;
}

void wsEggEditor::stop() {
    if (!m_started) return;
    closeHelp();
    for (wsEditorFileList& f : m_files) f.clear();
    m_copyBuffer.reset();
    m_hasCopy = false;
    // Editing ends and the shadows go while the cursor still exists; the holder that owns it is
    // destroyed right after.
    if (wsEggEditorCursor* c = m_holder.cursor()) {
        c->stopEditing();
        c->removeShadows();
    }
    m_holder.destroy();
    // The help egg is held by handle, so get() can give null if the egg has already gone.
    if (enEgg* help = m_helpEntity.get()) help->kill();
    m_helpEntity.reset();
    m_lists.deleteAll();
    m_eggs.deleteAll();
    m_eggView.deleteAll();
    m_slotView.deleteAll();
    // Lets a later start() build everything anew.
    m_started = false;
}

void wsEggEditor::publishWavList() {
    enBroker& broker = enBroker::instance();
    // An existing list is kept and the folder is not scanned again, so wav files added later don't
    // show up while that list is in the broker.
    if (broker.getStringList(kWavList)) return;
    std::string folder = lower(enPathManager::instance().audioPath());
    for (char& c : folder)
        if (c == '/') c = '\\';
    std::string scanRoot = folder;
    // Only the scan root loses its trailing backslash. folder keeps it, so that cutting the prefix
    // below also removes the separator.
    if (!scanRoot.empty() && scanRoot.back() == '\\') scanRoot.pop_back();
    enStringList* names = new enStringList;
    for (const wsDirScanEntry& e : wsDirScan::scan(scanRoot.c_str(), ".wav")) {
        std::string path = lower(e.path.text());
        for (char& c : path)
            if (c == '/') c = '\\';
        // Leaves the name relative to the audio folder and without its extension. With folder
        // "audio\", the path "audio\door\open.wav" becomes "door\open.wav" here and "door\open"
        // after the next line. Both sides are lower case with backslashes, or the prefix would not
        // match.
        if (path.compare(0, folder.size(), folder) == 0) path = path.substr(folder.size());
        if (path.size() >= 4) path.resize(path.size() - 4);
        names->emplace_back(path.c_str());
    }
    broker.setStringList(kWavList, names);
}

void wsEggEditor::buildHelpEntity() {
    enEgg* e = new enEgg();
    e->setName(enName("EggEditorHelp"));
    en2d* p = new en2d();
    p->setModel(enResourceRef::fromPath("Fonts/font10/font_small"));
    p->transform = enMatrix44::identity();
    p->transform.m[3][0] = 100.0f;
    p->transform.m[3][1] = 460.0f;
    p->flags2d |= 1;
    e->set2d(p);
    wsEditorHelpText* help = new wsEditorHelpText();
    help->fontNo = 505;
    // The same key under which the lines are published at the end of this method; the behaviour
    // finds its text through it.
    help->textKey = kAIHelp;
    help->colour[0] = help->colour[1] = help->colour[2] = 1.0f;
    help->justifyX = help->justifyY = 0;
    help->scale = 1.0f;
    help->eolAtSpace = false;
    help->eolSpaceNo = 1;
    help->hotkey = "H";
    e->setBehaviour(0, help);
    // The handle is all the editor keeps of the egg, and stop() uses it to kill the egg.
    m_helpEntity = e->handle();
    const char* lines[4] = {"HELP", "Hold Down 'R' 'T' and Press Right Arrow to", "reset Split Times", "(Edit Egg to Alter Time)"};
    enStringList* list = new enStringList;
    for (const char* l : lines) list->emplace_back(l);
    enBroker::instance().setStringList(kAIHelp, list);
}

enEggDescriptorList* wsEggEditor::currentDescriptors() const {
    if (m_currentList.isNull()) return nullptr;
    // Looked up by name on each call rather than kept as a pointer, so a renamed, replaced or
    // deleted list is noticed at once. A name that is no longer registered counts as no list.
    return enEggListRegistry::instance().findList(m_currentList);
}

enEggDescriptor* wsEggEditor::descriptorAt(int32_t index) const {
    enEggDescriptorList* list = currentDescriptors();
    // Takes any index, -1 included, so callers may pass m_currentIndex unchecked and need only
    // test for null. The pointer belongs to the list and ends when the descriptor is erased.
    if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
    return (*list)[size_t(index)].get();
}

std::vector<int32_t> wsEggEditor::selectedEggs() const {
    std::vector<int32_t> out;
    const enEggDescriptorList* list = currentDescriptors();
    const int32_t n = list ? int32_t(list->size()) : 0;
    // Starts from -1 and goes on from the last hit. Row i stands for descriptor i, because
    // fillEggs inserts the rows in list order. The result is a copy, so callers may change the
    // list or the views while they go through it.
    for (int32_t i = m_eggs.nextSelected(-1); i >= 0; i = m_eggs.nextSelected(i))
        if (i < n) out.push_back(i);  // rows past the descriptors are never used
    return out;
}

void wsEggEditor::buildMenu() {
    // The whole menu is made anew because enabled and checked states are fixed as items are added.
    // Call this after changing the list index, the current egg, the camera direction or the edit
    // method, or the menu shows the old state.
    wsMenuBuilder m;
    m.begin(frame());
    m.beginSubMenu("&File", true);
    m.addSeparator();
    m.addItem(FILE_CLOSE, "&Close", true);
    m.endSubMenu();
    m.beginSubMenu("&Options", true);
    m.addItem(OPTIONS_GENERAL, "&General...", true);
    m.endSubMenu();
    m.beginSubMenu("&Egg List", true);
    m.addItem(LIST_NEW, "&New List", true);
    m.addItem(LIST_EDIT, "&Edit List...", true);
    m.addItem(LIST_COPY, "&Copy List...", true);
    m.addSeparator();
    m.addItem(LIST_REMOVE, "&Remove List", m_listIndex >= 0);
    m.endSubMenu();
    m.beginSubMenu("E&gg Edit", true);
    m.addItem(EGG_NEW, "&New Egg", true);
    m.addItem(EGG_RENAME, "&Rename Egg", !m_currentEgg.isNull());
    m.addItem(EGG_EDIT, "&Edit Egg(s)...", true);
    m.addItem(EGG_REMOVE, "&Remove Egg(s)", true);
    m.addSeparator();
    m.addItem(EGG_HATCH, "&Hatch Egg(s)", true);
    m.addItem(EGG_UNHATCH, "&UnHatch Egg(s)", false);
    m.addSeparator();
    m.addItem(EGG_CUT, "&Cut Egg(s)", true);
    m.addItem(EGG_COPY, "C&opy Egg(s)", true);
    m.addItem(EGG_PASTE, "&Paste Egg(s)", true);
    m.endSubMenu();
    m.beginSubMenu("&View", true);
    m.addItem(VIEW_REFRESH, "&Refresh", true);
    m.endSubMenu();
    m.beginSubMenu("&Camera", true);
    const char* cams[6] = {"Top Down", "Bottom Up", "Front to Back", "Back to Front", "Left to Right", "Right to Left"};
    // The position in cams is also the direction number: onCommand subtracts CAMERA_FIRST from the
    // id to get it back. The ids must therefore run on without gaps, in this order.
    for (int i = 0; i < 6; ++i) m.addCheckItem(CAMERA_FIRST + i, cams[i], true, m_cameraDirection == i);
    m.endSubMenu();
    m.beginSubMenu("&Snap", true);
    m.addItem(SNAP_FLOOR, "&Floor", true);
    m.addItem(SNAP_GRID, "&Grid", true);
    m.addItem(SNAP_NEAR, "&Near Eggs", true);
    m.endSubMenu();
    m.beginSubMenu("&Edit Method", true);
    m.addCheckItem(METHOD_3D, "en3d", true, m_editMethod == 0);
    m.addCheckItem(METHOD_2D, "en2d", true, m_editMethod == 1);
    m.endSubMenu();
    m.beginSubMenu("&Debug", true);
    m.addItem(DEBUG_DUMP, "&Dump", true);
    m.endSubMenu();
    m.beginSubMenu("&Help", true);
    m.addItem(HELP_VIEW, "&View", true);
    m.endSubMenu();
    m.attach();
}

void wsEggEditor::onSize(int, int) {}

void wsEggEditor::fill() { refreshAll(); }

void wsEggEditor::fillLists() {
    m_lists.deleteAll();
    int32_t row = 0;
    // Slots without a list get no row, so a row number is not a slot number. That is why
    // selectList and removeLists read the name from the row's text.
    for (const auto& slot : enEggListRegistry::instance().slots())
        if (slot.list) m_lists.insertItem(row++, text(slot.name), 0);
    // The index is checked against the new row count, since the list may have become shorter since
    // it was picked.
    if (m_listIndex >= 0 && m_listIndex < m_lists.itemCount()) m_lists.setItemSelected(m_listIndex, true);
}

void wsEggEditor::fillEggs(bool keepSelection) {
    std::vector<bool> keep;
    // The selection must be read before deleteAll() drops the rows. It comes back by row number,
    // so this suits changes that leave the order alone: with row 1 of three selected and an egg
    // appended, row 1 is selected again and row 3 is not.
    if (keepSelection)
        for (int32_t i = 0; i < m_eggs.itemCount(); ++i) keep.push_back(m_eggs.isItemSelected(i));
    m_eggs.deleteAll();
    if (enEggDescriptorList* list = currentDescriptors())
        for (size_t i = 0; i < list->size(); ++i) {
            m_eggs.insertItem(int32_t(i), text((*list)[i]->name), 0);
            if (i < keep.size() && keep[i]) m_eggs.setItemSelected(int32_t(i), true);
        }
}

void wsEggEditor::fillEggView() {
    m_eggView.deleteAll();
    m_slotView.deleteAll();
    // Both views were emptied above, so without a current egg they stay empty instead of showing
    // an old one.
    const enEggDescriptor* d = m_currentEgg.isNull() ? nullptr : descriptorAt(m_currentIndex);
    if (!d) return;
    m_eggView.insertItem(0, d->model3d.getName() ? d->model3d.getName() : "", 0);
    // Row 3 of the transform is the position and row 2 the direction, the same rows the snap
    // commands write.
    m_eggView.setItemText(0, 1, format3(d->transform3d.row(3)).c_str());
    m_eggView.setItemText(0, 2, format3(d->transform3d.row(2)).c_str());
    for (int i = 0; i < 4; ++i) {
        m_slotView.insertItem(i, std::to_string(i).c_str(), 0);
        m_slotView.setItemText(i, 1, text(d->behaviours[i].className));
    }
}

void wsEggEditor::updateTitle() {
    if (m_currentList.isNull()) setTitle("Egg Editor");
    else if (m_currentEgg.isNull()) setTitle(std::string("EggList [") + text(m_currentList) + "]");
    else setTitle(std::string("EggList [") + text(m_currentList) + "], Egg [" + text(m_currentEgg) + "]");
}

void wsEggEditor::refreshAll() {
    // Works on the window alone. A caller whose change has to show in the cursor's shadows must
    // also call cursorRebuild.
    fillLists();
    fillEggs(true);
    fillEggView();
    updateTitle();
}

void wsEggEditor::saveSelection() {
    // One flag per row, sized afresh so that each row index below fits. The same selection goes to
    // three places, which this method keeps in step: m_selection, the broker's focus list (as
    // names) and the cursor.
    m_selection.assign(size_t(m_eggs.itemCount()), false);
    enStringList* focus = new enStringList;
    char b[100];  // texts of at most 99 characters
    for (int32_t i = 0; i < m_eggs.itemCount(); ++i) {
        if (!m_eggs.isItemSelected(i)) continue;
        m_selection[size_t(i)] = true;
        m_eggs.getItemText(i, 0, b, sizeof b);
        focus->emplace_back(b);
    }
    enBroker::instance().setStringList(kEggsFocus, focus);
    if (wsEggEditorCursor* c = cursor()) c->setSelection(m_selection);
}

void wsEggEditor::cursorRebuild(bool refreshToo) {
    wsEggEditorCursor* c = cursor();
    if (!c) return;
    c->setSelection(m_selection);
    // The old shadows go before the new list is set and built. The selection is handed over once
    // more after the rebuild, so the cursor ends with the flags in m_selection whatever the steps
    // between do to them.
    c->removeShadows();
    c->setList(m_currentList);
    c->rebuild();
    c->setSelection(m_selection);
    if (refreshToo) c->refresh();
}

void wsEggEditor::selectList() {
    const int32_t row = m_lists.nextSelected(-1);
    // A click that selects no row leaves the current list as it is.
    if (row < 0) return;
    m_listIndex = row;
    // The current egg and its indices belong to the list just left; kept, they would point at
    // unrelated rows of the new one.
    m_currentEgg = enName();
    m_currentIndex = m_lastIndex = m_otherIndex = -1;
    char b[512];
    m_lists.getItemText(row, 0, b, sizeof b);
    m_currentList = enName(b);
    buildMenu();
    // The old selection must not be carried over, as the same row numbers now stand for other
    // eggs.
    fillEggs(false);
    fillEggView();
    updateTitle();
    if (wsEggEditorCursor* c = cursor()) {
        if (c->built()) c->removeShadows();
        c->setList(m_currentList);
        c->rebuild();
        c->focus(m_cameraDirection, 0);  // nothing to focus on in an empty list
    }
    // The rows were just filled unselected, so this clears the flags and publishes an empty focus
    // list.
    saveSelection();
}

void wsEggEditor::makeEggCurrent() {
    // The first selected row becomes current, even when several are selected. With none selected
    // only this index changes, to -1; the name and m_lastIndex stay, and descriptorAt(-1) gives
    // null to the methods that use them.
    m_currentIndex = m_eggs.nextSelected(-1);
    if (m_currentIndex >= 0 && !m_currentList.isNull()) {
        m_lastIndex = m_currentIndex;
        const enEggDescriptor* d = descriptorAt(m_currentIndex);
        m_currentEgg = d ? d->name : enName();
        fillEggView();
        updateTitle();
        if (wsEggEditorCursor* c = cursor()) {
            c->removeShadows();
            c->setList(m_currentList);
            c->rebuild();
        }
        saveSelection();
    }
}

void wsEggEditor::onNotify(int control, int code) {
    if (control == LISTS) {
        if (code == WS_NM_CLICK) {
            // The menu is built after the selection, because Remove List depends on m_listIndex.
            selectList();
            buildMenu();
        } else if (code == WS_NM_DBLCLK) {
            editList();
        }
    } else if (control == EGGS) {
        if (code == WS_NM_CLICK) {
            // Again before the menu, as Rename Egg is enabled by m_currentEgg.
            makeEggCurrent();
            buildMenu();
        } else if (code == WS_NM_DBLCLK) {
            editEggs();
        }
    } else if (control == EGG_VIEW && code == WS_NM_DBLCLK) {
        editEggs();
    }
}

void wsEggEditor::onUser(int n, uintptr_t, intptr_t) {
    switch (n) {
        case 1: newEggFromCursor(); break;
        case 2:
            // Removing row 2 of five leaves the index at 2, now the next egg, and the step back
            // selects row 1. Removing the last row, 4, resets the index to -1, and the step then
            // selects row 0.
            removeEggs();
            stepEgg(-1);
            break;
        case 3: stepEgg(1); break;
        case 4: stepEgg(-1); break;
        case 5: stepModel(1); break;
        case 6: stepModel(-1); break;
        case 7:
            if (wsEggEditorCursor* c = cursor()) {
                // Must come before the snap: snapFloor starts from the positions in the
                // descriptors, which this call brings up to date.
                c->writeBack();
                if (c->counter() == 0) {
                    // snapFloor fills the egg view itself, so the other branch does it only when
                    // no snap runs. While counter() is not 0, neither happens.
                    if (m_options.lockToTerrain) snapFloor();
                    else fillEggView();
                }
            }
            break;
        default: break;
    }
}

void wsEggEditor::onCommand(int id) {
    switch (id) {
        // Returns instead of breaking out, since the window is gone and there is no menu to
        // rebuild.
        case FILE_CLOSE: close(); return;
        case DEBUG_DUMP: break;
        case HELP_VIEW: showHelp(); break;
        case VIEW_REFRESH:
            m_currentEgg = enName();
            fillEggView();
            updateTitle();
            break;
        case OPTIONS_GENERAL: generalOptions(); break;
        case LIST_NEW: newList(); break;
        case LIST_EDIT: editList(); break;
        case LIST_COPY: copyList(); break;
        case LIST_REMOVE: removeLists(); break;
        case EGG_NEW: newEgg(); break;
        case EGG_RENAME: renameEgg(); break;
        case EGG_EDIT: editEggs(); break;
        case EGG_REMOVE: removeEggs(); break;
        case EGG_CUT:
            if (m_currentEgg.isNull()) break;
            // The copy has to come first, because removeEggs erases the descriptors it is made
            // from.
            copyEggs();
            removeEggs();
            m_currentEgg = enName();
            m_currentIndex = -1;
            break;
        case EGG_COPY: copyEggs(); break;
        case EGG_PASTE: pasteEggs(); break;
        case EGG_HATCH: hatchEggs(true); break;
        case EGG_UNHATCH: hatchEggs(false); break;
        case SNAP_GRID: snapGrid(); break;
        case SNAP_FLOOR: snapFloor(); break;
        case SNAP_NEAR: snapNear(); break;
        case METHOD_3D:
        case METHOD_2D:
            m_editMethod = id == METHOD_2D ? 1 : 0;
            if (wsEggEditorCursor* c = cursor()) c->setEditMethod(m_editMethod);
            break;
        default:
            if (id >= CAMERA_FIRST && id <= CAMERA_LAST) {
                m_cameraDirection = id - CAMERA_FIRST;
                // Uses m_lastIndex rather than m_currentIndex, so the camera can still turn to the
                // last egg picked after the current index has gone back to -1.
                if (!m_currentList.isNull() && m_lastIndex >= 0)
                    if (wsEggEditorCursor* c = cursor()) c->focus(m_cameraDirection, m_lastIndex);
            }
            break;
    }
    if (isOpen()) buildMenu();
}

void wsEggEditor::newList() {
    wsEggNameDialog d;
    std::string name;
    if (d.run("DefaultListName", name) && !name.empty()) {
        const enName id(name.c_str());
        // A name already in use leaves that list untouched; nothing is replaced or emptied.
        if (!enEggListRegistry::instance().findList(id)) enEggListRegistry::instance().createList(id);
    }
    refreshAll();
}

void wsEggEditor::editList() {
    // With no list to rename, the command makes a new one instead.
    if (m_currentList.isNull() || !currentDescriptors()) {
        newList();
        return;
    }
    wsEggNameDialog d;
    std::string name;
    if (d.run(text(m_currentList), name) && !name.empty()) {
        const enName to(name.c_str());
        enEggListRegistry& reg = enEggListRegistry::instance();
        if (!reg.findList(to)) {  // its own name or another list's: nothing happens
            enEggDescriptorList* from = reg.findList(m_currentList);
            // A rename is a move into a new list under the new name. The contents are taken out
            // before deleteList, or the eggs would go with the old name.
            auto moved = new enEggDescriptorList(std::move(*from));
            reg.deleteList(m_currentList);
            reg.setList(to, moved);
            // Has to follow the rename, as currentDescriptors() looks the list up by this name.
            m_currentList = to;
            if (wsEggEditorCursor* c = cursor()) c->setList(to);
        }
    }
    refreshAll();
}

void wsEggEditor::copyList() {
    enEggDescriptorList* from = currentDescriptors();
    if (!from) return;
    wsEggNameDialog d;
    std::string name;
    if (d.run(text(m_currentList), name) && !name.empty()) {
        auto copy = new enEggDescriptorList;
        // Each descriptor is copied into a new one, so later edits to one list don't reach the
        // other. The copy is complete before setList, which lets a list be copied onto its own
        // name.
        for (const auto& desc : *from) enEggDescriptor::constructInList(*copy)->assign(*desc);
        enEggListRegistry::instance().setList(enName(name.c_str()), copy);  // replaces a list of that name
    }
    refreshAll();
}

void wsEggEditor::removeLists() {
    enEggListRegistry& reg = enEggListRegistry::instance();
    std::vector<enName> names;
    char b[512];
    // The names are gathered first, so the deletions below don't depend on the rows.
    for (int32_t i = m_lists.nextSelected(-1); i >= 0; i = m_lists.nextSelected(i)) {
        m_lists.getItemText(i, 0, b, sizeof b);
        names.emplace_back(b);
    }
    for (enName n : names) {
        m_currentList = n;
        if (enEggDescriptorList* list = reg.findList(n)) {
            // Hatched eggs are killed before the descriptors are cleared, because the handles that
            // lead to them are stored there.
            for (const auto& d : *list)
                if (enEgg* e = d->hatched.get()) e->kill();
            list->clear();
        }
        reg.deleteList(n);
    }
    if (wsEggEditorCursor* c = cursor()) c->clearSelection();
    m_selection.clear();
    // Everything goes back to "none" before the views are filled, so they come up without eggs and
    // the cursor is then given a null list.
    m_currentList = m_currentEgg = enName();
    m_listIndex = m_currentIndex = m_lastIndex = -1;
    refreshAll();
    buildMenu();
    cursorRebuild(false);
}

void wsEggEditor::newEgg() {
    enEggDescriptorList* list = currentDescriptors();
    if (!list) return;
    wsEggNameDialog d;
    std::string name;
    // A name already in the list is accepted, since eggs are reached by row and not by name.
    // Cancel adds nothing.
    if (d.run("DefaultEggName", name)) enEggDescriptor::constructInList(*list)->name = enName(name.c_str());
    refreshAll();
}

void wsEggEditor::renameEgg() {
    enEggDescriptor* desc = m_currentEgg.isNull() ? nullptr : descriptorAt(m_currentIndex);
    if (!desc) return;
    wsEggNameDialog d;
    std::string name;
    if (d.run(text(desc->name), name) && name != text(desc->name)) {
        desc->name = enName(name.c_str());
        // The title shows this copy of the name, so it has to follow the descriptor.
        m_currentEgg = desc->name;
    }
    refreshAll();
}

void wsEggEditor::editEggs() {
    enEggDescriptor* current = m_currentEgg.isNull() ? nullptr : descriptorAt(m_currentIndex);
    const std::vector<int32_t> chosen = selectedEggs();
    if (!current || chosen.empty()) return;
    // One row opens the full dialog, loaded from the current descriptor. Several rows share one
    // dialog whose result is applied to each of them. In both cases cancel returns before anything
    // is applied.
    if (chosen.size() == 1) {
        wsEggPropertiesDialog dialog(m_files);
        if (!dialog.run(*current)) return;
        dialog.apply(*current);
        fillEggView();
        saveSelection();
        cursorRebuild(true);
        return;
    }
    wsEggMultiEditor multi(m_files);
    if (!multi.run()) return;
    for (int32_t i : chosen)
        if (enEggDescriptor* d = descriptorAt(i)) multi.apply(*d);
    fillEggView();
    if (wsEggEditorCursor* c = cursor()) c->refresh();
}

void wsEggEditor::removeEggs() {
    enEggDescriptorList* list = currentDescriptors();
    if (!list) return;
    std::vector<int32_t> chosen = selectedEggs();
    // From the back, so the indices still to go stay valid as items go.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        const size_t i = size_t(*it);
        if (i >= list->size()) continue;
        // Killed before the erase, as the handle disappears with the descriptor.
        if (enEgg* e = (*list)[i]->hatched.get()) e->kill();
        list->erase(list->begin() + std::ptrdiff_t(i));
    }
    if (wsEggEditorCursor* c = cursor()) c->clearSelection();
    // Sized to the shortened list and all false, matching the rows that fillEggs(false) puts in
    // just below.
    m_selection.assign(list->size(), false);
    // An index past the new end becomes -1. Any other stays and now stands for the egg that moved
    // up into its place.
    if (m_currentIndex >= int32_t(list->size())) m_currentIndex = -1;
    fillEggs(false);
    if (wsEggEditorCursor* c = cursor()) {
        c->setSelection(m_selection);
        c->removeShadows();
        c->rebuild();
    }
}

void wsEggEditor::copyEggs() {
    if (m_currentEgg.isNull() || !m_copyBuffer) return;
    // Each copy replaces the previous one. The buffer holds descriptors of its own, so it can
    // still be pasted after the originals are cut or another list is picked.
    m_copyBuffer->clear();
    for (int32_t i : selectedEggs())
        if (const enEggDescriptor* d = descriptorAt(i)) enEggDescriptor::constructInList(*m_copyBuffer)->assign(*d);
    m_hasCopy = true;
}

void wsEggEditor::pasteEggs() {
    enEggDescriptorList* list = currentDescriptors();
    if (!m_hasCopy || !m_copyBuffer || !list) return;
    // Searches the list as it stands at the time of the call, so it also finds eggs added earlier
    // in the same paste.
    auto taken = [list](const std::string& name) {
        for (const auto& d : *list)
            if (name == text(d->name)) return true;
        return false;
    };
    for (const auto& buffered : *m_copyBuffer) {
        // The prefix is added until the name is free. Pasting "A" beside an "A" gives "Copy of A",
        // and pasting it again gives "Copy of Copy of A".
        std::string name = text(buffered->name);
        while (taken(name)) name = "Copy of " + name;
        enEggDescriptor* made = enEggDescriptor::constructInList(*list);
        made->assign(*buffered);
        // Set after assign, so that the free name is the one that stays.
        made->name = enName(name.c_str());
    }
    refreshAll();
    saveSelection();
    cursorRebuild(true);
}

void wsEggEditor::hatchEggs(bool hatch) {
    for (int32_t i : selectedEggs()) {
        enEggDescriptor* d = descriptorAt(i);
        if (!d) continue;
        // The old egg goes first, so a descriptor has at most one hatched egg and hatching again
        // replaces it. With hatch false, this is all that happens.
        if (enEgg* old = d->hatched.get()) old->kill();
        // Emptied here so that the descriptor is left without an egg if the creation below gives
        // null.
        d->hatched.reset();
        if (hatch)
            if (enEgg* e = createEggFromDescriptor(*d)) d->hatched = e->handle();
    }
}

void wsEggEditor::snapGrid() {
    for (int32_t i : selectedEggs()) {
        enEggDescriptor* d = descriptorAt(i);
        if (!d) continue;
        for (int axis = 0; axis < 3; ++axis) {
            const float s = m_options.gridSpacing[axis];
            // An axis moves only if its bit is set and its spacing is above zero, which also keeps
            // a zero divisor out of gridFloor. With gridAxes 5 and a spacing of 2, the position
            // (5, 5, 5) becomes (4, 5, 4).
            if ((m_options.gridAxes & (1u << axis)) && s > 0.0f) d->transform3d.m[3][axis] = gridFloor(d->transform3d.m[3][axis], s);
        }
        d->transform3d.m[3][3] = 1.0f;
    }
    fillEggView();
    if (wsEggEditorCursor* c = cursor()) c->refresh();
}

void wsEggEditor::snapFloor() {
    for (int32_t i : selectedEggs()) {
        enEggDescriptor* d = descriptorAt(i);
        if (!d) continue;
        const enVector3 p = d->transform3d.row(3);
        // The segment starts 2 above the egg, so one sunk slightly into the ground still finds the
        // surface over it. An egg at height 10 is tested from 12 down to -990. Without a hit it
        // keeps its place.
        enEntitySegmentTester* hit = enEggManager::instance().querySegment({p.x, p.y + 2.0f, p.z}, {p.x, p.y - 1000.0f, p.z}, 0xFFFFFFFFu);
        if (hit && hit->hasHit()) {
            if (m_options.lockToNormal) {
                // The turn that takes straight up to the surface normal replaces rows 0 to 2
                // entirely, so the direction the egg had before is lost.
                const enMatrix44 r = wsShortestArc({0, 1, 0}, *hit->hitNormal());
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 3; ++col) d->transform3d.m[row][col] = r.m[row][col];
            }
            const enVector3 at = *hit->hitPoint();
            d->transform3d.m[3][0] = at.x;
            // A hit at height 3 with an offset of 0.5 puts the egg at 3.5.
            d->transform3d.m[3][1] = at.y + m_options.heightOffset;
            d->transform3d.m[3][2] = at.z;
        }
        d->transform3d.m[3][3] = 1.0f;
    }
    fillEggView();
    if (wsEggEditorCursor* c = cursor()) c->refresh();
}

void wsEggEditor::snapNear() {
    const std::vector<int32_t> chosen = selectedEggs();
    // A distance of 0 switches the command off, and a single egg has nothing to snap to.
    if (m_options.snapDistance == 0.0f || chosen.size() < 2) return;
    for (int32_t a : chosen) {
        enEggDescriptor* da = descriptorAt(a);
        for (int32_t b : chosen) {
            enEggDescriptor* db = descriptorAt(b);
            if (a == b || !da || !db) continue;
            // Positions are read again for each pair, so earlier moves count. With a distance of
            // 1.5 and eggs at x = 0, 1 and 2, the second jumps to 0; the third, once 1 away from
            // it, is now 2 away and stays.
            const enVector3 d = db->transform3d.row(3) - da->transform3d.row(3);
            if (d.length() < m_options.snapDistance)
                for (int k = 0; k < 3; ++k) db->transform3d.m[3][k] = da->transform3d.m[3][k];
        }
    }
    fillEggView();
    if (wsEggEditorCursor* c = cursor()) c->refresh();
}

void wsEggEditor::newEggFromCursor() {
    enEggDescriptorList* list = currentDescriptors();
    if (!list) return;
    const enEggDescriptor* current = m_currentEgg.isNull() ? nullptr : descriptorAt(m_currentIndex);
    // current remains usable after this call: the list holds pointers to its descriptors, so
    // growing it doesn't move them.
    enEggDescriptor* made = enEggDescriptor::constructInList(*list);
    if (current) made->assign(*current);
    else made->name = enName("DefaultEggName");
    fillEggs(true);
    saveSelection();
    cursorRebuild(true);
    // New descriptors are added at the end, so the last row is the new egg. It is selected alone,
    // because makeEggCurrent takes the first selected row.
    const int32_t row = int32_t(list->size()) - 1;
    for (int32_t i = 0; i < m_eggs.itemCount(); ++i) m_eggs.setItemSelected(i, i == row);
    makeEggCurrent();
}

void wsEggEditor::stepEgg(int step) {
    const int32_t n = m_eggs.itemCount();
    if (n == 0 || !currentDescriptors()) return;  // with no EGG there is nothing to step to
    // All rows are cleared, or a selected row further up would be taken as current instead of the
    // one stepped to.
    for (int32_t i = 0; i < n; ++i) m_eggs.setItemSelected(i, false);
    int32_t next = m_currentIndex + step;
    // Wraps at both ends. With four eggs, a step forward from 3 gives 4 and so row 0, and a step
    // back from 0 gives -1 and so row 3. With no current row, either direction starts at 0.
    if (m_currentIndex < 0 || next > n - 1) next = 0;
    else if (next < 0) next = n - 1;
    m_eggs.setItemSelected(next, true);
    makeEggCurrent();
    saveSelection();
    cursorRebuild(true);
}

void wsEggEditor::stepModel(int step) {
    const wsEditorFileList& models = m_files[0];
    if (models.count() == 0) return;
    for (int32_t i : selectedEggs()) {
        enEggDescriptor* d = descriptorAt(i);
        if (!d) continue;
        // The name is lowered for the lookup, and a null name becomes "". An egg whose model isn't
        // in the list keeps it.
        const int32_t at = models.indexOf(enName(lower(d->model3d.getName()).c_str()));
        if (at < 0) continue;
        // Adding the count keeps the left side of % from going negative on a step back. With five
        // models, 0 - 1 + 5 gives 4, and 4 + 1 + 5 gives 0.
        const int32_t next = (at + step + models.count()) % models.count();
        enName name;
        if (models.nameAt(next, name)) d->model3d = enResourceRef::fromPath(name.text());
    }
    fillEggs(true);
    saveSelection();
    cursorRebuild(true);
}

void wsEggEditor::generalOptions() {
    wsEggOptionsDialog d;
    // The dialog writes into m_options directly, so the snap commands use the new values from
    // their next run.
    if (!d.run(m_options)) return;
    saveSelection();
    cursorRebuild(true);
}
