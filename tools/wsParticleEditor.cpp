// wsParticleEditor: the record list, its commands over the particle record table, the copy buffer
// and the tabbed record dialog.
#include "tools/wsParticleEditor.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

#include "app/ui/wsMenuBuilder.h"
#include "engine/data/enPathManager.h"
#include "engine/render/enParticleRecords.h"
#include "tools/wsEggEditor.h"

namespace {
// Turns a name without text into an empty string, because the callers build std::string values
// from the result and doing that from a null pointer is undefined.
const char* text(enName n) { return n.text() ? n.text() : ""; }

// Fills in only the kind, text and rectangle; the remaining members keep the defaults of
// wsUIControlState. A null text becomes an empty one.
wsUIControlState control(wsUIControlKind kind, const char* t, wsRect rect) {
    wsUIControlState c;
    c.kind = kind;
    c.text = t ? t : "";
    c.rect = rect;
    return c;
}

/// One number of a tab page: its label and where it lives in the record.
struct Field {
    // The function gives the address of the number inside a given record, so one table entry
    // serves both for filling the edit box and for reading it back.
    int tab;
    const char* label;
    float* (*at)(enParticleRecord&);
};
// A lambda is used because entries such as localGravity[0] name an array element, which a pointer
// to member cannot express. It captures nothing, so it converts to the plain function pointer in
// Field.
#define SF_FIELD(tab, label, member) {tab, label, [](enParticleRecord& r) { return &r.member; }}
// A field's place among the entries of its own tab gives its control id and its row on the page.
// handleMessage and readBack both count in table order, so entries may be moved, but neither loop
// may skip or reorder any on its own.
const Field kFields[] = {
    SF_FIELD(1, "Mass:", mass), SF_FIELD(1, "Friction:", friction), SF_FIELD(1, "Local Gravity: x", localGravity[0]),
    SF_FIELD(1, "Local Gravity: y", localGravity[1]), SF_FIELD(1, "Local Gravity: z", localGravity[2]),
    SF_FIELD(2, "Initial:", intensityInitial), SF_FIELD(2, "Inherit:", intensityInherit),
    SF_FIELD(2, "Initial Turb:", intensityInitialTurb), SF_FIELD(2, "Inherit Turb:", intensityInheritTurb),
    SF_FIELD(2, "Clamp:", intensityClamp), SF_FIELD(2, "Scale:", intensityScale), SF_FIELD(2, "Base:", intensityBase),
    SF_FIELD(2, "Order:", intensityOrder), SF_FIELD(2, "Entropy:", intensityEntropy),
    SF_FIELD(3, "Initial:", sizeInitial), SF_FIELD(3, "Inherit:", sizeInherit), SF_FIELD(3, "Initial Turb:", sizeInitialTurb),
    SF_FIELD(3, "Inherit Turb:", sizeInheritTurb), SF_FIELD(3, "Clamp:", sizeClamp), SF_FIELD(3, "Scale:", sizeScale),
    SF_FIELD(3, "Base:", sizeBase), SF_FIELD(3, "Order:", sizeOrder), SF_FIELD(3, "Entropy:", sizeEntropy),
    SF_FIELD(4, "Initial:", speedInitial), SF_FIELD(4, "Inherit:", speedInherit), SF_FIELD(4, "Initial Turb:", speedInitialTurb),
    SF_FIELD(4, "Inherit Turb:", speedInheritTurb),
    SF_FIELD(5, "Initial Direction: x", directionInitial[0]), SF_FIELD(5, "Initial Direction: y", directionInitial[1]),
    SF_FIELD(5, "Initial Direction: z", directionInitial[2]), SF_FIELD(5, "Inherit:", directionInherit),
    SF_FIELD(5, "Initial Turb:", directionInitialTurb), SF_FIELD(5, "Inherit Turb:", directionInheritTurb),
    SF_FIELD(5, "Turb:", directionTurb), SF_FIELD(5, "Noise P:", directionNoiseP), SF_FIELD(5, "Noise:", directionNoise),
    SF_FIELD(6, "Initial:", rotationInitial), SF_FIELD(6, "Inherit:", rotationInherit),
    SF_FIELD(6, "Initial Turb:", rotationInitialTurb), SF_FIELD(6, "Inherit Turb:", rotationInheritTurb),
    SF_FIELD(6, "Offset:", rotationOffset), SF_FIELD(6, "Offset Turb:", rotationOffsetTurb),
    SF_FIELD(6, "Scale:", rotationScale), SF_FIELD(6, "Decay:", rotationDecay),
    SF_FIELD(7, "Offset:", spawnOffset), SF_FIELD(7, "Offset Dir Inherit:", spawnOffsetDirInherit),
    SF_FIELD(7, "Offset Turb:", spawnOffsetTurb), SF_FIELD(7, "Offset Dir Turb:", spawnOffsetDirTurb),
    SF_FIELD(7, "Sleep Min:", spawnSleepMin), SF_FIELD(7, "Sleep Max:", spawnSleepMax),
    SF_FIELD(7, "Sleep Turb:", spawnSleepTurb), SF_FIELD(7, "Sleep Decay:", spawnSleepDecay),
    SF_FIELD(8, "Pull:", vortexPull), SF_FIELD(8, "Latt:", vortexLatt), SF_FIELD(8, "Ratt:", vortexRatt),
    SF_FIELD(8, "Axis: x", vortexAxis[0]), SF_FIELD(8, "Axis: y", vortexAxis[1]), SF_FIELD(8, "Axis: z", vortexAxis[2]),
    SF_FIELD(9, "Plane Normal: x", impactPlaneNormal[0]), SF_FIELD(9, "Plane Normal: y", impactPlaneNormal[1]),
    SF_FIELD(9, "Plane Normal: z", impactPlaneNormal[2]), SF_FIELD(9, "Distance:", impactPlaneDistance),
    SF_FIELD(10, "Decay P:", birthDecayP), SF_FIELD(10, "Size Death P:", birthSizeDeathP),
    SF_FIELD(10, "Intensity Death P:", birthIntensityDeathP), SF_FIELD(10, "Spawn Death P:", birthSpawnDeathP),
    SF_FIELD(10, "Spawn Rand P:", birthSpawnRandomP), SF_FIELD(10, "Spawn Min:", birthSpawnMin),
    SF_FIELD(10, "Spawn Max:", birthSpawnMax), SF_FIELD(10, "Spawn Ratio:", birthSpawnRatio),
};
#undef SF_FIELD

/// The flag of the tabs that have one (Rotation, Spawn, Vortex, Impact Plane).
struct Flag {
    // The getter takes any nonzero value as on, while the setters store exactly 1 or 0, so reading
    // a tab back normalises the stored flag.
    int tab;
    const char* label;
    bool (*get)(const enParticleRecord&);
    void (*set)(enParticleRecord&, bool);
};
const Flag kFlags[] = {
    {6, "Rotation:", [](const enParticleRecord& r) { return r.rotationEnabled != 0; },
     [](enParticleRecord& r, bool on) { r.rotationEnabled = on ? 1 : 0; }},
    {7, "Distribute:", [](const enParticleRecord& r) { return r.spawnDistribute != 0; },
     [](enParticleRecord& r, bool on) { r.spawnDistribute = on ? 1 : 0; }},
    {8, "Vortex:", [](const enParticleRecord& r) { return r.vortexEnable != 0; },
     [](enParticleRecord& r, bool on) { r.vortexEnable = on ? 1 : 0; }},
    {9, "Impact Plane:", [](const enParticleRecord& r) { return r.impactPlaneEnable != 0; },
     [](enParticleRecord& r, bool on) { r.impactPlaneEnable = on ? 1 : 0; }},
};

// The chosen text itself is stored in the record as a name, so changing a string here changes what
// gets saved into records. Render modes differ: they are stored as an index.
const char* const kVisualTypes[] = {"Blend", "Add", "Density Absorb", "Color Absorb", "Solid"};

/// A combo of the list's names selecting `current` when there, else the first entry.
wsUIControlState listCombo(const std::vector<std::string>& entries, const char* current, wsRect rect) {
    // The match is exact and case-sensitive. A wanted value missing from the entries shows the
    // first entry instead, and readBack later stores whatever the combo shows. With no entries the
    // text stays empty.
    wsUIControlState c = control(WS_UI_COMBO, "", rect);
    c.entries = entries;
    const std::string want = current ? current : "";
    if (std::find(entries.begin(), entries.end(), want) != entries.end()) c.text = want;
    else if (!entries.empty()) c.text = entries[0];
    return c;
}
}  // namespace

// The position is the tab number used by kFields, kFlags and showTab: 0 is "Model", 6 is
// "Rotation" and 10 is "Birth/Death". Inserting a name in the middle means renumbering those as
// well.
const char* const wsParticleRecordDialog::kTabNames[kTabs] = {
    "Model", "Physical Properties", "Intensity", "Size", "Speed", "Direction", "Rotation", "Spawn", "Vortex", "Impact Plane",
    "Birth/Death"};
const char* const wsParticleRecordDialog::kRenderModes[4] = {"Normal", "Rotated", "Velocity Orientated", "Velocity Stretched"};

// The index found is the value stored in renderMode, so the order of kRenderModes is part of the
// data. Case is ignored, so "rotated" gives 1; a null or unknown text gives 0, "Normal".
int32_t wsParticleRecordDialog::renderModeOf(const char* t) {
    for (int32_t i = 0; i < 4; ++i)
        if (t && strcasecmp(t, kRenderModes[i]) == 0) return i;
    return 0;
}

// The record is changed while the dialog is open, at the latest on each tab switch, and cancelling
// does not restore it. Callers must therefore pass a copy and use it only when the result is true,
// as editRecord does. The record pointer has to be set before runModal, since handleMessage
// dereferences it on its first line.
bool wsParticleRecordDialog::run(enParticleRecord& record) {
    m_record = &record;
    m_accepted = false;
    m_tab = 0;
    m_scroll = 0;
    m_dialog.clearItems();
    const std::string name = text(record.name);
    m_dialog.setTitle(name.empty() ? "Editing Particle Record" : ("Editing Particle Record [" + name + "]").c_str());
    m_dialog.runModal(this, nullptr, kCancel);
    return m_accepted;
}

// Rebuilds the combo for the chosen kind of primitive and remembers that kind, so that readBack
// can tell whether the combo still agrees with the radio buttons. Facing the camera can be ticked
// for models only.
void wsParticleRecordDialog::fillPrimitive(bool model) {
    m_primitiveIsModel = model;
    std::vector<std::string> entries;
    (model ? m_models : m_images).addTo(entries);
    const enResourceRef& ref = model ? m_record->modelName : m_record->textureName;
    m_dialog.addItem(kPrimitive) = listCombo(entries, ref.getName(), {120, 80, 160, 120});
    m_dialog.enableItem(kFaceCamera, model);
}

void wsParticleRecordDialog::showTab(int tab) {
    m_tab = tab;
    // Controls with ids below 1500 belong to no page and keep their visibility on every tab.
    for (auto& [id, item] : m_dialog.items()) {
        (void)item;
        if (id < 1500) continue;
        // The id alone tells the page: from 2000 on, the hundreds give it, so 2305 is on tab 3.
        // Below that, ids from kFirstTab are the tab buttons (-1, left alone), ids from
        // kSpawnClass1 belong to tab 10, and the rest from 1500 belong to tab 0. New control ids
        // must fit into these ranges.
        const int owner = id >= 2000 ? (id - 2000) / 100 : (id >= kFirstTab ? -1 : (id >= kSpawnClass1 ? 10 : 0));
        if (owner >= 0) m_dialog.item(id)->visible = owner == tab;
    }
}

void wsParticleRecordDialog::handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t) {
    enParticleRecord& r = *m_record;
    if (message == WS_MSG_INITDIALOG) {
        m_dialog.setSize(420, 520);
        for (int t = 0; t < kTabs; ++t) m_dialog.addItem(kFirstTab + t) = control(WS_UI_BUTTON, kTabNames[t], {8 + 36 * t, 8, 34, 20});
        // Taken before either reference is cleared, because the radio buttons, the clearing and
        // the primitive combo all depend on it. If a record has both a model and a texture, the
        // model wins and the texture is dropped.
        const bool hasModel = !r.modelName.isEmpty();
        m_dialog.addItem(kRadioModel) = control(WS_UI_RADIO, "Model", {120, 50, 80, 16});
        m_dialog.addItem(kRadioTexture) = control(WS_UI_RADIO, "Texture", {210, 50, 80, 16});
        m_dialog.setItemChecked(kRadioModel, hasModel);
        m_dialog.setItemChecked(kRadioTexture, !hasModel);
        (hasModel ? r.textureName : r.modelName) = enResourceRef();  // exactly one is set
        m_dialog.addItem(kFaceCamera) = control(WS_UI_CHECK, "Face Camera:", {16, 110, 200, 16});
        m_dialog.setItemChecked(kFaceCamera, r.faceCamera != 0);
        fillPrimitive(hasModel);
        const std::vector<std::string> modes(kRenderModes, kRenderModes + 4);
        // The clamp keeps a stored mode outside 0 to 3 from indexing past the four names; a value
        // of 7 shows as entry 3.
        m_dialog.addItem(kRenderMode) = listCombo(modes, kRenderModes[std::clamp(r.renderMode, 0, 3)], {120, 140, 160, 80});
        const std::vector<std::string> visuals(std::begin(kVisualTypes), std::end(kVisualTypes));
        m_dialog.addItem(kVisualType) = listCombo(visuals, text(r.visualType), {120, 170, 160, 80});
        // One counter per tab, so each page numbers its fields from 0 even if the entries of
        // different tabs were mixed in the table.
        int index[kTabs] = {};
        for (const Field& f : kFields) {
            const int id = fieldId(f.tab, index[f.tab]++);
            // The last two digits of the id are the row, 24 units apart: id 2203 is row 3 and lies
            // at 50 + 72 = 122. A tab can therefore hold at most 100 fields before rows repeat and
            // ids run into the next tab.
            m_dialog.addItem(id) = control(WS_UI_EDIT, "", {160, 50 + 24 * (id % 100), 100, 16});
            m_dialog.setItemFloat(id, *f.at(r));
        }
        for (const Flag& f : kFlags) {
            m_dialog.addItem(flagId(f.tab)) = control(WS_UI_CHECK, f.label, {16, 30, 160, 16});
            m_dialog.setItemChecked(flagId(f.tab), f.get(r));
        }
        std::vector<std::string> names;
        const enParticleRecords& table = enParticleRecords::instance();
        // Row names come from the table as it is now, so the record being edited appears here
        // under its stored name and can be chosen as its own spawn class.
        for (int32_t i = 0; i < table.size(); ++i) names.emplace_back(text(table.at(i)->name));
        m_dialog.addItem(kSpawnClass1) = listCombo(names, text(r.birthSpawnClassName1), {160, 260, 160, 120});
        m_dialog.addItem(kSpawnClass2) = listCombo(names, text(r.birthSpawnClassName2), {160, 284, 160, 120});
        // Must come last: showTab only visits controls that already exist, so one added after it
        // would not be hidden with its page.
        showTab(0);
        return;
    }
    if (message == WS_MSG_VSCROLL) {
        // 0..1000: line 1, page 100, the thumb's 0..10000 scaled down.
        const int code = int(wParam & 0xFFFF), thumb = int((wParam >> 16) & 0xFFFF);
        if (code == 0) m_scroll -= 1;
        else if (code == 1) m_scroll += 1;
        else if (code == 2) m_scroll -= 100;
        else if (code == 3) m_scroll += 100;
        else if (code == 4 || code == 5) m_scroll = thumb * 1000 / 10000;
        // Clamping after the branches covers all the codes at once: a page down from 950 stops at
        // 1000, and a line up from 0 stays at 0.
        m_scroll = std::clamp(m_scroll, 0, 1000);
        return;
    }
    if (message != WS_MSG_COMMAND) return;
    const int id = int(wParam & 0xFFFF);
    if (id >= kFirstTab && id < kFirstTab + kTabs) {
        // The page being left is read before the switch, while m_tab still names it. Without this
        // its edits would not reach the record, because kOk reads only the page then showing.
        readBack(m_tab);
        showTab(id - kFirstTab);
    } else if (id == kRadioModel || id == kRadioTexture) {
        // Both buttons are set explicitly so that exactly one is checked, and the combo is then
        // refilled from the matching file list.
        m_dialog.setItemChecked(kRadioModel, id == kRadioModel);
        m_dialog.setItemChecked(kRadioTexture, id == kRadioTexture);
        fillPrimitive(id == kRadioModel);
    } else if (id == kOk) {
        // Only the current page is left to read, since the others were read when they were left. A
        // page that was never opened is not read at all, so its numbers stay exactly as they were
        // in the record.
        readBack(m_tab);
        m_accepted = true;
        m_dialog.end(1);
    } else if (id == kCancel) {
        m_dialog.end(2);
    }
}

void wsParticleRecordDialog::readBack(int tab) {
    enParticleRecord& r = *m_record;
    char b[257];  // combo texts of up to 256 characters
    if (tab == 0) {
        // The texture is taken only when its button alone is checked; with both or neither
        // checked, the model is used.
        const bool model = m_dialog.isItemChecked(kRadioModel) || !m_dialog.isItemChecked(kRadioTexture);
        if (model != m_primitiveIsModel) fillPrimitive(model);  // the radio was changed without its click
        m_dialog.getItemText(kPrimitive, b, sizeof b);
        (model ? r.modelName : r.textureName) = enResourceRef::fromPath(b);
        (model ? r.textureName : r.modelName) = enResourceRef();
        // A texture always stores 0, even if the disabled box is still ticked from an earlier
        // model choice.
        r.faceCamera = model && m_dialog.isItemChecked(kFaceCamera) ? 1 : 0;
        m_dialog.getItemText(kRenderMode, b, sizeof b);
        r.renderMode = renderModeOf(b);
        m_dialog.getItemText(kVisualType, b, sizeof b);
        r.visualType = enName(b);
        return;
    }
    // Counts only the fields of this tab, which yields the same ids that the per-tab counters
    // produced when the controls were made.
    int index = 0;
    for (const Field& f : kFields)
        if (f.tab == tab) m_dialog.getItemFloat(fieldId(tab, index++), *f.at(r));
    for (const Flag& f : kFlags)
        if (f.tab == tab) f.set(r, m_dialog.isItemChecked(flagId(tab)));
    if (tab == 10) {
        m_dialog.getItemText(kSpawnClass1, b, sizeof b);
        r.birthSpawnClassName1 = enName(b);
        m_dialog.getItemText(kSpawnClass2, b, sizeof b);
        r.birthSpawnClassName2 = enName(b);
    }
}

// ---- the editor ----

wsParticleEditor::wsParticleEditor()
    : wsToolWindow("Particle Editor", "ParticleEditorHelpInfo.txt", wsRect{10, 10, 200, 400}) {}

// Calls stop() directly, which does nothing if close() has already run, because stop() checks
// m_started itself.
wsParticleEditor::~wsParticleEditor() { stop(); }

void wsParticleEditor::close() {
    if (!isOpen()) return;
    stop();
    wsToolWindow::close();
}

bool wsParticleEditor::createControls() {
    // The file lists are built before the controls exist, so they are ready by the time a command
    // opens the record dialog.
    start();
    m_records.create(&frame(), 0);
    m_records.insertColumn(0, "Particle Records", 200, false);
    return true;
}

void wsParticleEditor::destroyControls() { m_records.deleteAll(); }

// Does nothing when already started, so the file lists are built once per opening. It also resets
// the selection and the copy buffer, so copied records do not survive closing the editor.
void wsParticleEditor::start() {
    if (m_started) return;
    std::string folder = enPathManager::instance().dataPath();
    // Appended without a separator in front, so the folder is right only if the data path ends
    // with one. The loop below then turns forward slashes into backslashes, giving the list
    // builder a single style.
    folder += "graphics\\";
    for (char& c : folder)
        if (c == '/') c = '\\';
    m_files[0].build(folder.c_str(), "", ".gxm", nullptr);
    m_files[1].build(folder.c_str(), "", ".gxi", nullptr);
    m_files[2].build(folder.c_str(), "", ".tga", "[gxi]");
    m_currentName = enName();
    m_currentRow = -1;
    m_buffer.clear();
    m_copyFilled = false;
    m_started = true;
}

void wsParticleEditor::stop() {
    if (!m_started) return;
    closeHelp();
    for (wsEditorFileList& f : m_files) f.clear();
    m_buffer.clear();
    m_copyFilled = false;
    m_started = false;
}

void wsParticleEditor::buildMenu() {
    wsMenuBuilder m;
    m.begin(frame());
    m.beginSubMenu("&File", true);
    m.addSeparator();
    m.addItem(FILE_CLOSE, "&Close", true);
    m.endSubMenu();
    m.beginSubMenu("Particle &Edit", true);
    m.addItem(PARTICLE_NEW, "&New Particle", true);
    m.addItem(PARTICLE_RENAME, "Rename &Particle", true);
    m.addItem(PARTICLE_EDIT, "&Edit Particle(s)...", true);
    m.addItem(PARTICLE_REMOVE, "&Remove Particle(s)", true);
    m.addSeparator();
    m.addItem(PARTICLE_CUT, "&Cut Particle(s)", true);
    m.addItem(PARTICLE_COPY, "C&opy Particle(s)", true);
    m.addItem(PARTICLE_PASTE, "&Paste Particle(s)", true);
    m.endSubMenu();
    m.beginSubMenu("&View", true);
    m.addItem(VIEW_REFRESH, "&Refresh", true);
    m.endSubMenu();
    m.beginSubMenu("&Help", true);
    m.addItem(HELP_VIEW, "&View", true);
    m.endSubMenu();
    m.attach();
}

// Row i always shows table record i, and the other methods rely on this when they use a row as a
// table index. Call it after any change to the table. Clearing the rows drops a multiple
// selection; only the current row is selected again, if it still exists.
void wsParticleEditor::fill() {
    m_records.deleteAll();
    const enParticleRecords& table = enParticleRecords::instance();
    for (int32_t i = 0; i < table.size(); ++i) m_records.insertItem(i, text(table.at(i)->name), 0);
    if (m_currentRow >= 0 && m_currentRow < m_records.itemCount()) m_records.setItemSelected(m_currentRow, true);
    updateTitle();
}

// The title follows m_currentName and not the row, so code that changes the current record has to
// update the name too.
void wsParticleEditor::updateTitle() {
    if (m_currentName.isNull()) setTitle("Particle Editor");
    else setTitle(std::string("Editing Particle Record [") + text(m_currentName) + "]");
}

// Collects the selected rows by stepping from one to the next until a negative result. Rows beyond
// the table are left out, so callers can use the results as indices. The removal loops need them
// in ascending order.
std::vector<int32_t> wsParticleEditor::selectedRows() const {
    std::vector<int32_t> out;
    const int32_t n = enParticleRecords::instance().size();
    for (int32_t i = m_records.nextSelected(-1); i >= 0; i = m_records.nextSelected(i))
        if (i < n) out.push_back(i);
    return out;
}

void wsParticleEditor::onNotify(int control, int code) {
    if (control != RECORDS) return;
    if (code == WS_NM_CLICK) select();
    else if (code == WS_NM_DBLCLK) editRecord();
}

void wsParticleEditor::select() {
    m_currentRow = m_records.nextSelected(-1);
    enParticleRecords& table = enParticleRecords::instance();
    if (const enParticleRecord* r = table.at(m_currentRow)) {
        m_currentName = r->name;
        // Copied first so that the argument handed to addOrReplace is not a reference into the
        // table's own storage, which the call may change.
        const enParticleRecord same = *r;
        table.addOrReplace(same);
    }
    updateTitle();
}

void wsParticleEditor::onCommand(int id) {
    switch (id) {
        // Returns at once, because the menu and title updates after the switch need an open
        // window.
        case FILE_CLOSE: close(); return;
        case VIEW_REFRESH: m_currentName = enName(); break;
        case PARTICLE_NEW: newRecord(); break;
        case PARTICLE_RENAME: renameRecord(); break;
        case PARTICLE_EDIT: editRecord(); break;
        case PARTICLE_REMOVE: removeRecords(); break;
        case PARTICLE_CUT:
            if (m_currentRow < 0) break;
            // Copying has to come before removing, since copyRecords reads the records from the
            // table. The row and name are reset afterwards because the record they meant is gone.
            copyRecords();
            removeRecords();
            m_currentRow = -1;
            m_currentName = enName();
            break;
        case PARTICLE_COPY: copyRecords(); break;
        case PARTICLE_PASTE: pasteRecords(); break;
        case HELP_VIEW: showHelp(); break;
        default: break;
    }
    if (!isOpen()) return;
    buildMenu();
    updateTitle();
}

void wsParticleEditor::newRecord() {
    wsEggNameDialog d;
    std::string name;
    if (!d.run("DefaultParticleName", name)) return;
    enParticleRecord r;
    r.name = enName(name.c_str());
    // A new record starts with both spawn classes set to itself, so neither is left empty.
    r.birthSpawnClassName1 = r.birthSpawnClassName2 = r.name;
    enName model;
    // The first model found is the default; with no model files the text "Not Set" is used as the
    // path instead.
    r.modelName = enResourceRef::fromPath(m_files[0].nameAt(0, model) ? text(model) : "Not Set");
    enParticleRecords::instance().addOrReplace(r);
    fill();
}

// With no current record this acts as the command for a new one. Cancelling or entering the same
// name changes nothing.
void wsParticleEditor::renameRecord() {
    enParticleRecords& table = enParticleRecords::instance();
    const enParticleRecord* current = table.at(m_currentRow);
    if (!current) {
        newRecord();
        return;
    }
    wsEggNameDialog d;
    std::string name;
    if (!d.run(text(current->name), name) || name == text(current->name)) return;
    // The copy must be taken before the removal, because current points into the table and is not
    // valid once records are removed.
    enParticleRecord copy = *current;
    int32_t removed = 0;
    for (int32_t i : selectedRows()) table.remove(i - removed++);
    copy.name = enName(name.c_str());
    // The renamed record may land in a different row, so the current row is taken from the
    // returned index before fill() selects it.
    m_currentRow = table.addOrReplace(copy);
    m_currentName = copy.name;
    fill();
}

void wsParticleEditor::editRecord() {
    enParticleRecords& table = enParticleRecords::instance();
    const enParticleRecord* current = table.at(m_currentRow);
    // Editing needs exactly one selected row; with several selected, a double click or the menu
    // command does nothing.
    if (!current || selectedRows().size() != 1) return;
    enParticleRecord copy = *current;
    wsParticleRecordDialog dialog(m_files[0], m_files[2]);
    // The dialog works on the copy, so cancelling leaves the table as it was. The model list and
    // the .tga list are the two the primitive combo switches between.
    if (dialog.run(copy)) table.addOrReplace(copy);
    fill();
}

void wsParticleEditor::removeRecords() {
    if (m_currentRow < 0) return;
    enParticleRecords& table = enParticleRecords::instance();
    int32_t removed = 0;
    // Each removal moves the later records down by one, so the index is lowered by the number
    // already removed: rows 2 and 5 become remove(2) and then remove(4).
    for (int32_t i : selectedRows()) table.remove(i - removed++);
    // If the row still exists it is kept, and the record that moved into it is the one selected by
    // fill().
    if (m_currentRow >= table.size()) m_currentRow = -1;
    fill();
}

void wsParticleEditor::copyRecords() {
    if (m_currentRow < 0) return;
    m_buffer.clear();
    const enParticleRecords& table = enParticleRecords::instance();
    for (int32_t i : selectedRows()) {
        enParticleRecord copy = *table.at(i);
        // The new name keeps a paste from landing on the original: "Smoke" is buffered as "Copy of
        // Smoke". The same holds for a cut, so cut records come back under the longer name.
        copy.name = enName((std::string("Copy of ") + text(copy.name)).c_str());
        m_buffer.push_back(copy);
    }
    m_copyFilled = true;
}

void wsParticleEditor::pasteRecords() {
    // The buffer is kept after pasting, so the same records can be pasted again until the next
    // copy or until the editor closes.
    if (!m_copyFilled) return;
    for (const enParticleRecord& r : m_buffer) enParticleRecords::instance().addOrReplace(r);
    fill();
}
