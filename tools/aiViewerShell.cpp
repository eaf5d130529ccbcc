// The model viewer's menu, camera, model list and set-up files.
#include "tools/aiViewerShell.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enView.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/core/enNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelGeometry.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enResourceManager.h"
#include "platform/fs/fsFileSystem.h"

namespace {

// Runs an on-screen model viewer: a text menu, a list of loaded models, three camera modes and
// set-up slots on disk. Each update takes input, moves the camera, spins the models and draws the
// lines. A chosen entry goes through choose, and buildMenu refills the flat entry list whenever
// what it lists has changed; m_open holds the path of opened entries and so decides what is shown.
// m_selected is an index into m_models or -1, and visibility, switch labels, textures and the
// camera target all follow it.
constexpr const char* kFont = "fonts/arial/arial_12";
constexpr const char* kTextEggName = "Menu_TextDisp";
// The behaviour a vehicle model is shown with: its brake lamps follow the car's controls.
constexpr const char* kVehicleBehaviour = "gaSFXBrakeLights";
constexpr int kRepeatDelay = 8;  // ticks an arrow is held before it repeats
constexpr int kRepeatEvery = 3;
// The virtual screen's y runs up from its foot: the first line stands 16 below the top.
constexpr float kLineX = 16.0f, kLineTop = 464.0f, kLineHeight = 12.0f, kIndent = 16.0f;
constexpr float kGrey = 0.5f;

// Turn rate and move distance of each free-flight camera speed.
constexpr float kFreeTurn[4] = {2.5f, 3.0f, 3.5f, 1.25f};
// The turn, move and name tables share the index m_cameraSpeed: 0 is medium and 3 is slow, so
// stepping on from very fast reaches slow before it wraps to medium.
constexpr float kFreeMove[4] = {0.1f, 1.0f, 2.0f, 0.05f};
constexpr float kTurnUnit = 0.008726646f;  // half a degree in radians
const char* const kSpeedNames[4] = {"CAMERA SPEED: MEDIUM", "CAMERA SPEED: FAST", "CAMERA SPEED: VERY FAST", "CAMERA SPEED: SLOW"};

std::string lower(std::string s) {
    // The cast keeps a byte above 127 from reaching tolower as a negative int, for which the C
    // library defines no result.
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

// A rotation about the vertical axis by a, then about the side axis by b, over a kept translation.
void setSpin(enMatrix44& t, float a, float b) {
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const float rows[3][3] = {{ca, 0.0f, -sa}, {sa * sb, cb, ca * sb}, {sa * cb, -sb, ca * cb}};
    // Rows 0 to 2 are replaced outright, not multiplied, so repeated calls gather no rounding
    // error; row 3, the position, is not touched. With both angles 0 the rows are the identity's.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) t.m[r][c] = rows[r][c];
        t.m[r][3] = 0.0f;
    }
}

// Rotates the three axis rows of t about the unit axis by angle radians (Rodrigues).
void turn(enMatrix44& t, const enVector3& axis, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    for (int r = 0; r < 3; ++r) {
        // v is a copy, because the three writes below overwrite the row it came from.
        const enVector3 v = t.row(r);
        const float d = enVector3::dot(axis, v);
        const enVector3 x = enVector3::cross(axis, v);
        t.m[r][0] = v.x * c + x.x * s + axis.x * d * (1 - c);
        t.m[r][1] = v.y * c + x.y * s + axis.y * d * (1 - c);
        t.m[r][2] = v.z * c + x.z * s + axis.z * d * (1 - c);
    }
    // Many small turns add up rounding error; this brings the rows back to unit length and right
    // angles.
    enMatrix44::orthonormalize(t);
}

// A bounds-checked cursor over a set-up file's bytes.
struct Reader {
    const uint8_t* p;
    size_t left;
    bool take(void* out, size_t n) {
        // A short read fails before anything moves, so p and left still agree. Comparing n with
        // left avoids forming a pointer past the end.
        if (n > left) return false;
        std::memcpy(out, p, n);
        p += n;
        left -= n;
        return true;
    }
    // Numbers are copied in the machine's own byte order, which is also how put stores them.
    bool i32(int32_t& v) { return take(&v, 4); }
    bool f32(float& v) { return take(&v, 4); }
};

void put(std::vector<uint8_t>& out, const void* bytes, size_t n) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), b, b + n);
}
void putInt(std::vector<uint8_t>& out, int32_t v) { put(out, &v, 4); }

// Writes to a neighbouring .tmp file and renames it only once everything is written, so a failed
// write never touches the existing file. opened tells the caller whether the temporary file could
// be created at all.
bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes, bool& opened) {
    const std::string temporary = path + ".tmp";
    enFile file;
    opened = file.open(temporary.c_str(), true, false);
    if (!opened) return false;
    const bool written = file.write(bytes.data(), uint32_t(bytes.size())) && file.flush();
    // Closed before the rename or removal, since some platforms refuse both on an open file.
    file.close();
    // The rename is tried only after a full write; if either step fails the temporary file is
    // removed.
    if (!written || !fsRename(temporary.c_str(), path.c_str())) {
        fsRemove(temporary.c_str());
        return false;
    }
    return true;
}

// The texture names of every mesh under the node, each once, in tree order.
void collectTextures(enNode* node, std::vector<std::string>& out) {
    // Siblings are walked by the loop and only children recurse, so the stack grows with the
    // tree's depth and not its width. A null node ends the walk, so an empty tree adds nothing.
    for (; node; node = node->nextSiblingNode()) {
        if (enMeshNode* mesh = node->asMeshNode())
            for (const enResourceRef& t : mesh->material.textures) {
                if (t.isEmpty()) continue;
                const std::string name = t.getName();
                if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
            }
        collectTextures(node->firstChildNode(), out);
    }
}

}  // namespace

aiViewerShell::~aiViewerShell() {
    // An egg may already be gone by now, so each handle is resolved and tested before the kill.
    for (enEggHandle& h : m_text)
        if (enEgg* e = h.get()) e->kill();
}

// Gives the form that menu lines show: vehicles\my_car becomes VEHICLES/MY-CAR. Case, backslashes
// and underscores cannot be recovered from it, so a model keeps its raw path beside the display
// text.
std::string aiViewerShell::displayText(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\\') c = '/';
        else if (c == '_') c = '-';
        else c = char(std::toupper(uint8_t(c)));
    }
    return out;
}

// Turns the CR LF lines of the list file into model paths relative to the graphics folder:
// Data/Graphics/Cars/Van.gxm becomes cars\van. Order is kept and duplicates are not removed.
std::vector<std::string> aiViewerShell::parseModelList(const char* bytes, size_t size) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < size) {
        const void* cr = std::memchr(bytes + at, '\r', size - at);
        if (!cr) break;  // a last line without its CR LF is not a line
        const size_t end = size_t(static_cast<const char*>(cr) - bytes);
        std::string line = lower(std::string(bytes + at, end - at));
        // Steps over the CR and the byte after it, taken to be the LF without a look. A CR as the
        // very last byte leaves at one beyond size, which ends the loop.
        at = end + 2;
        for (char& c : line)
            if (c == '/') c = '\\';
        // Case and slashes are already unified, so one spelling finds the folder; 9 is its length
        // with the backslash.
        const size_t g = line.find("graphics\\");
        if (g != std::string::npos) line.erase(0, g + 9);
        const size_t x = line.find(".gxm");
        // Cuts from the extension to the end of the line, so anything written after it goes too.
        if (x != std::string::npos) line.erase(x);
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// Slots count from 1 but their files from 0: slot 1 is viewcfg0.DAT and slot 3 is viewcfg2.DAT.
std::string aiViewerShell::slotPath(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "viewcfg%d.DAT", slot - 1);
    return std::string(enPathManager::instance().rootPath().c_str()) + name;
}

// There is one message and no queue: a new one replaces the old text and its remaining ticks.
// update draws before it counts down, so a message set before the draw with 25 ticks is drawn 25
// times.
void aiViewerShell::setMessage(const char* text, int ticks) {
    m_message = text;
    m_messageTicks = ticks;
}

void aiViewerShell::start(enEgg* egg) {
    (void)egg;
    m_cameraMode = m_cameraSpeed = 0;
    m_distance = 1.0f;
    m_selected = -1;
    std::fill(std::begin(m_scroll), std::end(m_scroll), 0);
    m_removeScroll = 0;
    setMessage("INITIALISING...", 25);
    // Text eggs of an earlier start go first, so that a second start does not leave two sets
    // drawing over each other.
    for (enEggHandle& h : m_text)
        if (enEgg* e = h.get()) e->kill();
    m_text.clear();
    // One egg is made for each possible line up front; drawLines then only changes their contents
    // and finds them by line number.
    for (int i = 0; i < kTextLines; ++i) {
        enEgg* t = new enEgg();
        t->setName(enName(kTextEggName));
        en2d* part = new en2d();
        part->reset();
        part->setModel(enResourceRef::fromPath(kFont));
        part->drawMode = 1;
        part->setColour(1, 1, 1, 1);
        part->setRecordColour(1, 1, 1, 1);
        t->set2d(part);
        t->setDrawPriority(31);
        m_text.push_back(t->handle());
    }
    m_drawn.assign(kTextLines, std::string());
    // drawLines computes marks 0 to 2 only, so -1 matches none of them and forces every line, even
    // an empty one, to be drawn the first time.
    m_drawnHighlight.assign(kTextLines, -1);
    // The list has to be read before the menu is built, because the ADD entries are copied from
    // it.
    readModelList();
    buildMenu();
}

void aiViewerShell::readModelList() {
    // Cleared before the file is tried, so an absent or unreadable file gives an empty list and
    // not the previous one. The menu still holds the old names until the caller runs buildMenu.
    m_modelList.clear();
    const std::string path = std::string(enPathManager::instance().rootPath().c_str()) + "model.cfg";
    enFile file;
    if (!file.open(path.c_str(), false, true)) return;
    uint32_t length = 0;
    std::unique_ptr<char[]> bytes = file.readWhole(length);
    if (bytes) m_modelList = parseModelList(bytes.get(), length);
}

// Call order is screen order, so children must be added straight after their parent.
void aiViewerShell::addEntry(int level, const std::string& text, int id, int parent) {
    m_menu.push_back({level, text, displayText(text), id, parent});
}

// Refills the whole menu from the current lists, then repairs m_open and m_highlight to match. It
// replaces every MenuEntry, so references into m_menu do not survive a call.
void aiViewerShell::buildMenu() {
    m_menu.clear();
    addEntry(0, "MODELS", MODELS, -1);
    addEntry(1, "ADD", ADD, MODELS);
    // Only a window of kListLength names is listed, and an id gives the position in that window.
    // With a scroll of 10 the third name has id ADD_FIRST + 2 and stands for list index 12; choose
    // adds the scroll back.
    for (int i = 0; i < kListLength && size_t(m_scroll[0] + i) < m_modelList.size(); ++i)
        addEntry(2, m_modelList[size_t(m_scroll[0] + i)], ADD_FIRST + i, ADD);
    addEntry(1, "REMOVE", REMOVE, MODELS);
    for (int i = 0; i < kListLength && size_t(m_removeScroll + i) < m_models.size(); ++i)
        addEntry(2, m_models[size_t(m_removeScroll + i)].display, REMOVE_FIRST + i, REMOVE);
    addEntry(1, "SELECT", SELECT, MODELS);
    // SELECT shares its scroll with REMOVE, as both list the same models.
    for (int i = 0; i < kListLength && size_t(m_removeScroll + i) < m_models.size(); ++i)
        addEntry(2, m_models[size_t(m_removeScroll + i)].display, SELECT_FIRST + i, SELECT);
    addEntry(1, "SWITCHES", SWITCHES, MODELS);
    for (int i = 0; i < kListLength && size_t(m_scroll[1] + i) < m_switchLabels.size(); ++i)
        addEntry(2, m_switchLabels[size_t(m_scroll[1] + i)], SWITCH_FIRST + i, SWITCHES);
    addEntry(1, "FLAGS", FLAGS, MODELS);
    addEntry(2, "TOGGLE VISIBILITY LOCK", TOGGLE_VISIBILITY_LOCK, FLAGS);
    addEntry(2, "TOGGLE REFLECTOR SOURCE", TOGGLE_REFLECTOR, FLAGS);
    addEntry(1, "TEXTURES", TEXTURES, MODELS);
    for (int i = 0; i < kListLength && size_t(m_scroll[2] + i) < m_textures.size(); ++i)
        addEntry(2, m_textures[size_t(m_scroll[2] + i)], TEXTURE_FIRST + i, TEXTURES);
    addEntry(0, "CAMERA", CAMERA, -1);
    addEntry(1, "AUTOSPIN", AUTOSPIN, CAMERA);
    addEntry(1, "CONTROL AUTOSPIN", CONTROL_AUTOSPIN, CAMERA);
    addEntry(1, "FREECAM", FREECAM, CAMERA);
    addEntry(0, "CONFIG", CONFIG, -1);
    for (int s = 0; s < 3; ++s) {
        char text[16];
        std::snprintf(text, sizeof text, "LOAD SLOT %d", s + 1);
        // The three load ids must be consecutive, and so must the three save ids, because choose
        // gets the slot number back by subtraction.
        addEntry(1, text, LOAD_SLOT_1 + s, CONFIG);
        std::snprintf(text, sizeof text, "SAVE SLOT %d", s + 1);
        addEntry(1, text, SAVE_SLOT_1 + s, CONFIG);
    }
    addEntry(0, "MISC", MISC, -1);
    addEntry(1, "RELOAD FILE LIST", RELOAD_FILE_LIST, MISC);
    addEntry(1, "RELOAD CURRENT MODELS", RELOAD_MODELS, MISC);
    // An opened entry that is no longer there closes, with everything inside it.
    for (size_t i = 0; i < m_open.size(); ++i) {
        const bool present = std::any_of(m_menu.begin(), m_menu.end(), [&](const MenuEntry& e) { return e.id == m_open[i]; });
        if (!present) {
            // m_open runs from the outermost entry inwards, so cutting it at i also drops
            // everything opened below that entry.
            m_open.resize(i);
            break;
        }
    }
    // The highlight counts shown rows, and their number may just have shrunk; with no rows it
    // rests at 0.
    const int shown = int(shownEntries().size());
    m_highlight = std::clamp(m_highlight, 0, std::max(shown - 1, 0));
}

// Works out each flag afresh from the selection and the locks, so it can be run at any time and
// must be run after either changes.
void aiViewerShell::refreshVisibility() {
    for (size_t i = 0; i < m_models.size(); ++i) {
        enEgg* e = m_models[i].egg.get();
        if (!e) continue;
        const bool shown = int(i) == m_selected || m_models[i].visibilityLocked;
        if (shown) e->part3d()->flags3d |= EN3D_VISIBLE;
        else e->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    }
}

// Lists the selected model's textures and switches as text. With no selection, or when its egg is
// gone, both lists end up empty. The menu copies these lists, so buildMenu has to follow.
void aiViewerShell::rebuildSwitches() {
    m_switchLabels.clear();
    m_textures.clear();
    m_scroll[1] = m_scroll[2] = 0;
    enEgg* e = m_selected >= 0 ? m_models[size_t(m_selected)].egg.get() : nullptr;
    enResourceManager* resources = enResourceManager::current();
    // The resource manager may be absent and the model may not be in its cache; the texture list
    // then stays empty while the switches are still tried.
    const enModel* model = e && resources ? resources->models().get(e->part3d()->model()) : nullptr;
    if (model && model->geometryRecord) collectTextures(model->geometryRecord->root.get(), m_textures);
    if (e) {
        en3d* part = e->part3d();
        const enModelSwitchTable* table = enGraphicsHooks::instance().switches->modelSwitches(part->model().id());
        if (table) {
            for (const enModelSwitchEntry& entry : table->entries) {
                std::string label = displayText(entry.name.text());
                // The table belongs to the model and supplies the names, while the state comes
                // from this egg's own part. A switch the part does not have is listed as NA.
                const en3dSwitch* sw = part->findSwitch(entry.name);
                char state[24];
                if (!sw) std::snprintf(state, sizeof state, " (NA)");
                else if (sw->state == 0) std::snprintf(state, sizeof state, " (OFF)");
                else std::snprintf(state, sizeof state, " (%d)", int(sw->state));
                // toggleSwitch cuts the label at the first space and bracket to get the name back,
                // so the two must change together.
                m_switchLabels.push_back(label + state);
            }
        }
    }
}

// Builds an egg at the origin with its visible flag set. Callers run refreshVisibility afterwards,
// which decides whether it is really shown.
enEgg* aiViewerShell::makeModelEgg(const std::string& path) {
    enEgg* e = new enEgg();
    e->setName(enName(path.c_str()));
    en3d* part = e->part3d();
    part->setModel(enResourceRef::fromPath(path.c_str()));
    part->transform = enMatrix44::identity();
    part->flags3d |= EN3D_VISIBLE;
    // Listed paths were lower-cased by parseModelList, so a plain lower-case search is enough.
    if (path.find("vehicles") != std::string::npos) {
        enAIRegistry& registry = enAIRegistry::instance();
        const enName name(kVehicleBehaviour);
        // The behaviour is optional: without a registered prototype the model is shown with none.
        if (registry.findPrototype(name))
            if (enAI* b = registry.create(name)) e->setBehaviour(0, b);
    }
    return e;
}

void aiViewerShell::addModel(size_t listIndex) {
    if (listIndex >= m_modelList.size()) return;
    const std::string& path = m_modelList[listIndex];
    // A path is loaded once. Asking for it again selects the loaded model, and the message stays
    // up because selectModel sets none of its own.
    for (size_t i = 0; i < m_models.size(); ++i) {
        if (m_models[i].path == path) {
            setMessage("MODEL ALREADY LOADED");
            selectModel(i);
            return;
        }
    }
    for (Model& m : m_models)
        if (enEgg* e = m.egg.get()) e->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    Model m;
    m.path = path;
    m.display = displayText(path);
    if (path.find("course") != std::string::npos) {
        enGraphicsHooks::instance().draw->releaseResources();
        // The flag also keeps spinModels from turning the course, and it is saved with the set-up.
        m.course = true;
        setMessage("LOADING COURSE...");
    } else {
        setMessage("LOADING MODEL...");
    }
    m.egg = makeModelEgg(path)->handle();
    m_models.push_back(m);
    // The new model stands last and becomes the selection. m_distance is kept here, while
    // selectModel puts it back to 1.
    m_selected = int(m_models.size()) - 1;
    refreshVisibility();
    rebuildSwitches();
    buildMenu();
}

void aiViewerShell::selectModel(size_t index) {
    if (index >= m_models.size()) return;
    m_selected = int(index);
    m_distance = 1.0f;
    refreshVisibility();
    // Must come before buildMenu, which copies the labels and texture names made here.
    rebuildSwitches();
    buildMenu();
}

void aiViewerShell::removeModel(size_t index) {
    if (index >= m_models.size()) return;
    if (enEgg* e = m_models[index].egg.get()) {
        e->setName(enName("KILL"));
        e->kill();
    }
    m_models.erase(m_models.begin() + std::ptrdiff_t(index));
    // Keeps the selection on the same model when an earlier one goes. Of three models with 2
    // selected, removing 0 gives 1; removing 2 itself also gives 1, the new last; removing the
    // only model gives -1.
    if (m_selected > int(index)) --m_selected;
    else if (m_selected == int(index)) m_selected = std::min(m_selected, int(m_models.size()) - 1);
    // The list is one shorter, so the window may have to move up to stay within it.
    m_removeScroll = std::min(m_removeScroll, std::max(int(m_models.size()) - kListLength, 0));
    refreshVisibility();
    rebuildSwitches();
    buildMenu();
}

void aiViewerShell::toggleSwitch(size_t index) {
    enEgg* e = m_selected >= 0 ? m_models[size_t(m_selected)].egg.get() : nullptr;
    en3dSwitch* sw = nullptr;
    if (e && index < m_switchLabels.size()) {
        // The label is the only record of which switch an entry stands for, so the name is cut out
        // of it: LAMPS (OFF) gives LAMPS.
        std::string name = m_switchLabels[index];
        const size_t cut = name.find(" (");
        if (cut != std::string::npos) name.erase(cut);
        sw = e->part3d()->findSwitch(enName(name.c_str()));
    }
    // A null sw covers every way to get here without a switch: no selection, a lost egg, an index
    // past the labels or a name the part does not know.
    if (!sw || !sw->entry) {
        setMessage("COULDNT TOGGLE SWITCH NODE.");
        return;
    }
    // State 0 is off and 1 to choiceCount are the cases, hence the extra one in the modulus: with
    // two choices the state runs 0, 1, 2 and back to 0.
    sw->state = (sw->state + 1) % (sw->entry->choiceCount + 1);
    char text[32];
    std::snprintf(text, sizeof text, "SWITCH CASE %d", int(sw->state));
    setMessage(text, 30);
    // rebuildSwitches sets the scroll to 0; putting it back keeps the toggled switch in the same
    // row.
    const int scroll = m_scroll[1];
    rebuildSwitches();
    m_scroll[1] = scroll;
    buildMenu();
}

void aiViewerShell::killModels() {
    for (Model& m : m_models)
        if (enEgg* e = m.egg.get()) {
            e->setName(enName("KILL"));
            e->kill();
        }
    // m_selected is left alone and may now point past the empty list, so the caller must set it
    // before anything uses it.
    m_models.clear();
}

// Lays out the set-up exactly in the order applySetup reads it: six 4-byte header values, the
// names, the model count, the flags, then the camera matrix. With no models that is 24 + 4 + 64 =
// 92 bytes. A change of layout has to be made in both methods, along with kVersion.
std::vector<uint8_t> aiViewerShell::setupBytes() const {
    std::vector<uint8_t> out;
    putInt(out, kVersion);
    putInt(out, m_cameraMode);
    putInt(out, m_cameraSpeed);
    put(out, &m_distance, 4);
    putInt(out, m_selected);
    // Counts strings, not models: each model stores its path and its display text.
    putInt(out, int32_t(m_models.size() * 2));
    for (const Model& m : m_models)
        for (const std::string* s : {&m.path, &m.display}) {
            // The length field has 16 bits, so a longer string is cut at 65535. The same n is used
            // for the length and the bytes, which keeps the reader in step.
            const uint16_t n = uint16_t(std::min<size_t>(s->size(), 0xFFFF));
            put(out, &n, 2);
            put(out, s->data(), n);
        }
    putInt(out, int32_t(m_models.size()));
    // One flag order for writing and reading, so that every flag comes back as it was saved.
    for (const Model& m : m_models)
        for (bool f : {m.visibilityLocked, m.course, m.reflector}) putInt(out, f ? 1 : 0);
    put(out, &enViewSet::instance().view(0).transform.m[0][0], 64);
    return out;
}

// Reads and checks the whole file into locals first, and only then replaces the session. A file
// refused at any point leaves the models, camera and menu as they were.
bool aiViewerShell::applySetup(const uint8_t* bytes, size_t size, const char* file) {
    Reader r{bytes, size};
    int32_t version = 0, mode = 0, speed = 0, selected = 0, names = 0, entries = 0;
    float distance = 0;
    const auto bad = [&](const char* why) {
        std::printf("aiViewerShell: %s: %s\n", file, why);
        return false;
    };
    if (!r.i32(version)) return bad("no version");
    if (version != kVersion) {
        setMessage("CONFIG WRONG VERSION");
        return false;
    }
    if (!r.i32(mode) || !r.i32(speed) || !r.f32(distance) || !r.i32(selected) || !r.i32(names)) return bad("the header runs past the end");
    // The mode and speed steer later branches and table lookups without another check, so their
    // ranges are enforced here.
    if (mode < 0 || mode > 2) return bad("camera mode out of 0..2");
    if (speed < 0 || speed > 3) return bad("camera speed out of 0..3");
    if (!std::isfinite(distance)) return bad("the distance is not a number");
    // Each name takes at least its 2-byte length, so 100 bytes left can hold no more than 50
    // names. This bounds the allocation below by the file's real size.
    if (names < 0 || names % 2 != 0 || size_t(names) > r.left / 2) return bad("bad name count");
    std::vector<Model> loaded(size_t(names / 2));
    for (int32_t i = 0; i < names; ++i) {
        uint16_t n = 0;
        if (!r.take(&n, 2) || n > r.left) return bad("a name runs past the end");
        // Names come in pairs: even positions are paths, odd ones the display text of the same
        // model.
        std::string& s = i % 2 == 0 ? loaded[size_t(i / 2)].path : loaded[size_t(i / 2)].display;
        s.assign(reinterpret_cast<const char*>(r.p), n);
        r.p += n;
        r.left -= n;
    }
    if (!r.i32(entries)) return bad("no flag count");
    // A negative count turns into a huge size_t and fails the first comparison, so entries * 2 is
    // only worked out for a count known to fit.
    if (size_t(entries) != loaded.size() || entries * 2 != names) return bad("the name count is not twice the flag entries");
    for (Model& m : loaded) {
        int32_t f[3];
        for (int32_t& v : f)
            if (!r.i32(v)) return bad("the flags run past the end");
        m.visibilityLocked = f[0] != 0;
        m.course = f[1] != 0;
        m.reflector = f[2] != 0;
    }
    // -1 is valid and means no selection. The upper limit matters because other methods index
    // m_models with m_selected directly.
    if (selected < -1 || selected >= int32_t(loaded.size())) return bad("the selection is not a stored model");
    enMatrix44 camera;
    if (!r.take(&camera.m[0][0], 64)) return bad("the camera runs past the end");
    // steerCamera blends the old view into the new one, so a value that is not finite would stay
    // in the camera for good.
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite((&camera.m[0][0])[i])) return bad("the camera is not finite");

    // Every check has passed by here; from this line on the old session is replaced and nothing
    // returns early.
    m_cameraMode = mode;
    m_cameraSpeed = speed;
    m_distance = distance;
    killModels();
    for (Model& m : loaded) {
        m.egg = makeModelEgg(m.path)->handle();
        m_models.push_back(m);
    }
    m_selected = selected;
    enViewSet::instance().view(0).transform = camera;
    // The scroll positions belong to the lists of the old session and could lie past the end of
    // the new ones.
    std::fill(std::begin(m_scroll), std::end(m_scroll), 0);
    m_removeScroll = 0;
    refreshVisibility();
    readModelList();
    rebuildSwitches();
    buildMenu();
    setMessage("CONFIG LOADED OK");
    return true;
}

void aiViewerShell::saveSlot(int slot) {
    bool opened = false;
    // The screen shows one message for both kinds of failure; the console line is added only when
    // the temporary file was opened and the write or rename then failed.
    if (!writeWhole(slotPath(slot), setupBytes(), opened)) {
        setMessage("COULDNT OPEN SAVE FILE");
        if (opened) std::printf("aiViewerShell: could not write %s; the old set-up stays\n", slotPath(slot).c_str());
        return;
    }
    setMessage("CONFIG SAVED OK");
}

void aiViewerShell::loadSlot(int slot) {
    const std::string path = slotPath(slot);
    enFile file;
    if (!file.open(path.c_str(), false, true)) {
        setMessage("COULDNT OPEN CONFIG FILE");
        return;
    }
    uint32_t length = 0;
    std::unique_ptr<char[]> bytes = file.readWhole(length);
    if (!bytes) {
        std::printf("aiViewerShell: %s: cannot be read\n", path.c_str());
        return;
    }
    // applySetup reports its own failures, so its result is not needed here. It copies the strings
    // it keeps, so the buffer may be freed on return.
    applySetup(reinterpret_cast<const uint8_t*>(bytes.get()), length, path.c_str());
}

// Acts on an entry that has no children. List ids are turned back into list indices by adding the
// current scroll, so the scroll must not change between buildMenu and this call. An id without a
// branch does nothing.
void aiViewerShell::choose(int id) {
    if (id >= ADD_FIRST && id < ADD_FIRST + kListLength) addModel(size_t(m_scroll[0] + id - ADD_FIRST));
    else if (id >= REMOVE_FIRST && id < REMOVE_FIRST + kListLength) removeModel(size_t(m_removeScroll + id - REMOVE_FIRST));
    else if (id >= SELECT_FIRST && id < SELECT_FIRST + kListLength) selectModel(size_t(m_removeScroll + id - SELECT_FIRST));
    else if (id >= SWITCH_FIRST && id < SWITCH_FIRST + kListLength) toggleSwitch(size_t(m_scroll[1] + id - SWITCH_FIRST));
    else if (id == TOGGLE_VISIBILITY_LOCK || id == TOGGLE_REFLECTOR) {
        if (m_selected < 0) return;
        Model& m = m_models[size_t(m_selected)];
        if (id == TOGGLE_VISIBILITY_LOCK) {
            m.visibilityLocked = !m.visibilityLocked;
            setMessage(m.visibilityLocked ? "VISIBILITY LOCKED" : "VISIBILITY UNLOCKED");
            refreshVisibility();
        } else {
            m.reflector = !m.reflector;
            setMessage(m.reflector ? "REFLECTOR SOURCE SET" : "REFLECTOR SOURCE CLEARED");
        }
    } else if (id == AUTOSPIN || id == CONTROL_AUTOSPIN) {
        // Relies on CONTROL_AUTOSPIN following AUTOSPIN directly: the difference is the mode, 0 or
        // 1.
        m_cameraMode = id - AUTOSPIN;
        m_distance = 1.0f;
    } else if (id == FREECAM) {
        // The view itself is not changed, so free flight starts from wherever the camera stands.
        m_cameraMode = 2;
    } else if (id >= LOAD_SLOT_1 && id < LOAD_SLOT_1 + 3) {
        loadSlot(id - LOAD_SLOT_1 + 1);
    } else if (id >= SAVE_SLOT_1 && id < SAVE_SLOT_1 + 3) {
        saveSlot(id - SAVE_SLOT_1 + 1);
    } else if (id == RELOAD_FILE_LIST) {
        // The file may have become shorter, so the window goes back to the top before the list is
        // read again.
        m_scroll[0] = 0;
        readModelList();
        buildMenu();
        setMessage("MODEL LIST RELOADED OK");
    } else if (id == RELOAD_MODELS) {
        enGraphicsHooks::instance().draw->releaseResources();
        setMessage("MODELS RELOADING");
    }
}

void aiViewerShell::steerCamera() {
    enKeyboard* k = enInputManager::instance().keyboard;
    enController* pad = enInputManager::instance().controller(0);
    enMatrix44& view = enViewSet::instance().view(0).transform;
    // The arrows, e and the pad buttons also serve the menu or could be pressed while it is open,
    // so camera keys count only when it is closed.
    const bool free = !m_menuOpen;
    if (m_cameraMode == 2) {
        if (free && (pad->buttonPressed(1) || k->charPressed('e'))) {
            m_cameraSpeed = (m_cameraSpeed + 1) % 4;
            setMessage(kSpeedNames[m_cameraSpeed]);
        }
        if (!free) return;
        // At medium speed this is 2.5 half degrees, or 1.25 degrees, of turn and 0.1 units of
        // movement per update.
        const float rate = kFreeTurn[m_cameraSpeed] * kTurnUnit, move = kFreeMove[m_cameraSpeed];
        const float ax = pad->axis(0), ay = pad->axis(1);
        // Left and right turn about the world's vertical and up and down about the camera's own
        // side axis, which keeps the horizon level.
        if (k->leftHeld() || ax < -0.5f) turn(view, {0, 1, 0}, -rate);
        if (k->rightHeld() || ax > 0.5f) turn(view, {0, 1, 0}, rate);
        if (k->upHeld() || ay < -0.5f) turn(view, view.row(0), -rate);
        if (k->downHeld() || ay > 0.5f) turn(view, view.row(0), rate);
        // Each key moves the position in row 3 along one of the view's own axis rows, so the
        // direction follows where the camera is facing.
        const struct {
            char key;
            int row;
            float sign;
        } moves[] = {{'w', 2, 1}, {'s', 2, -1}, {'d', 0, 1}, {'a', 0, -1}, {'r', 1, 1}, {'f', 1, -1}};
        for (const auto& mv : moves)
            if (k->charHeld(mv.key))
                for (int c = 0; c < 3; ++c) view.m[3][c] += view.m[mv.row][c] * move * mv.sign;
        return;
    }
    if (free) {
        // Each update moves the distance by 0.05 within 0.1 to 5, so going from 1 to the far limit
        // takes about 80 updates.
        if (pad->buttonHeld(0) || k->charHeld('s')) m_distance = std::min(m_distance + 0.05f, 5.0f);
        if (pad->buttonHeld(2) || k->charHeld('w')) m_distance = std::max(m_distance - 0.05f, 0.1f);
        if (pad->buttonPressed(1) || k->charPressed('e')) m_distance = 1.0f;
    }
    if (m_cameraMode == 1) {
        if (free) {
            const float ax = pad->axis(0), ay = pad->axis(1);
            if (k->leftHeld() || ax < -0.5f) m_spinRates[0] -= 0.01f;
            if (k->rightHeld() || ax > 0.5f) m_spinRates[0] += 0.01f;
            if (k->upHeld() || ay < -0.5f) m_spinRates[1] -= 0.01f;
            if (k->downHeld() || ay > 0.5f) m_spinRates[1] += 0.01f;
        }
        // Runs with the menu open as well, so the spin coasts to rest. A held key settles near 0.1
        // radians per update, where the 0.01 added equals the tenth lost.
        for (int i = 0; i < 2; ++i) {
            m_spinAngles[i] += m_spinRates[i];
            m_spinRates[i] *= 0.9f;
        }
    }
    if (m_selected < 0) return;
    enEgg* e = m_models[size_t(m_selected)].egg.get();
    if (!e) return;
    // Used while the model has no usable bounds; a known radius is capped at 80 so that a very
    // large model does not push the camera away without limit.
    float r = 10.0f;
    enResourceManager* resources = enResourceManager::current();
    const enModel* model = resources ? resources->models().get(e->part3d()->model()) : nullptr;
    if (model && model->bounds && model->bounds->radius > 0.0f) r = std::min(model->bounds->radius, 80.0f);
    else if (m_messageTicks <= 0) setMessage("CANT FIND SELECTED MODELS METRICS");  // after any other message
    const enVector3 at = e->part3d()->transform.row(3);
    // The eye stands above the model and out along z in proportion to its radius: radius 10 at
    // distance 1 puts it 6 up and 21 out.
    const enVector3 eye{at.x, at.y + 0.6f * r * m_distance, at.z + 2.1f * r * m_distance};
    enMatrix44 goal;
    enMatrix44::makeLookAt(eye, at, {0, 1, 0}, goal);
    // Two rows are negated together, which amounts to a half turn about the view's up axis and
    // keeps the matrix from becoming a mirror image.
    for (int k = 0; k < 3; ++k) goal.m[0][k] = -goal.m[0][k], goal.m[2][k] = -goal.m[2][k];  // a view looks along minus z
    // Closes a tenth of the remaining gap on each update, so a gap of 10 becomes 9, then 8.1, and
    // a new selection is approached smoothly.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) view.m[i][j] += 0.1f * (goal.m[i][j] - view.m[i][j]);
}

void aiViewerShell::spinModels() {
    // In free flight the models hold the pose they last had.
    if (m_cameraMode == 2) return;
    for (Model& m : m_models) {
        enEgg* e = m.egg.get();
        if (!e || m.course) continue;
        // One shared angle turns every model, so a newly selected one appears in the same pose as
        // the one before it.
        if (m_cameraMode == 0) setSpin(e->part3d()->transform, m_spin, 0.0f);
        else setSpin(e->part3d()->transform, m_spinAngles[0], m_spinAngles[1]);
    }
    if (m_cameraMode == 0) m_spin += 0.02f;
}

// Keeps m_open a single path from a top entry inwards. With MODELS and ADD open, opening REMOVE
// leaves MODELS, REMOVE, and opening CAMERA leaves CAMERA alone. An entry whose parent is closed
// is ignored.
void aiViewerShell::openEntry(int id) {
    for (const MenuEntry& e : m_menu) {
        if (e.id != id) continue;
        const auto at = std::find(m_open.begin(), m_open.end(), e.parent);
        if (e.parent >= 0 && at == m_open.end()) return;
        m_open.erase(e.parent < 0 ? m_open.begin() : at + 1, m_open.end());
        m_open.push_back(id);
        return;
    }
}

// Returns indices into m_menu, and m_highlight is a position in this result, not in m_menu.
// Testing the direct parent is enough because openEntry never opens an entry under a closed one.
std::vector<int> aiViewerShell::shownEntries() const {
    std::vector<int> shown;
    for (size_t i = 0; i < m_menu.size(); ++i) {
        const int parent = m_menu[i].parent;
        if (parent < 0 || std::find(m_open.begin(), m_open.end(), parent) != m_open.end()) shown.push_back(int(i));
    }
    return shown;
}

void aiViewerShell::runMenuInput() {
    enKeyboard* k = enInputManager::instance().keyboard;
    enController* pad = enInputManager::instance().controller(0);
    if (k->spacePressed() || pad->buttonPressed(3)) {
        m_menuOpen = !m_menuOpen;
        // The press that opens or closes the menu uses up this tick, so it cannot also act on an
        // entry.
        return;
    }
    if (!m_menuOpen) return;
    const std::vector<int> shown = shownEntries();
    if (shown.empty()) return;
    const bool up = k->upHeld(), down = k->downHeld();
    m_repeat = (up || down) ? m_repeat + 1 : 0;
    // Steps on the first tick an arrow is held, then waits: with a delay of 8 and a period of 3
    // the next steps fall on ticks 11, 14 and 17.
    const bool step = m_repeat == 1 || (m_repeat > kRepeatDelay && (m_repeat - kRepeatDelay) % kRepeatEvery == 0);
    const int n = int(shown.size());
    // Adding n before the modulus keeps the value from going negative: with five rows, up from row
    // 0 gives 4.
    if (step && up) m_highlight = (m_highlight + n - 1) % n;
    if (step && down) m_highlight = (m_highlight + 1) % n;
    m_highlight = std::clamp(m_highlight, 0, n - 1);
    const MenuEntry& e = m_menu[size_t(shown[size_t(m_highlight)])];
    const bool hasChildren = std::any_of(m_menu.begin(), m_menu.end(), [&](const MenuEntry& c) { return c.parent == e.id; });
    // Page Up and Down scroll the list the highlighted entry shows or belongs to.
    const int list = e.id == ADD || e.parent == ADD ? 0 : e.id == SWITCHES || e.parent == SWITCHES ? 1
                   : e.id == TEXTURES || e.parent == TEXTURES ? 2
                   : (e.id == REMOVE || e.parent == REMOVE || e.id == SELECT || e.parent == SELECT) ? 3 : -1;
    if (list >= 0 && (k->pageUpPressed() || k->pageDownPressed())) {
        const int size = list == 0 ? int(m_modelList.size()) : list == 1 ? int(m_switchLabels.size())
                       : list == 2 ? int(m_textures.size()) : int(m_models.size());
        // List 3 is the loaded models, whose scroll is kept apart from the three in m_scroll.
        int& scroll = list == 3 ? m_removeScroll : m_scroll[list];
        // The upper limit is the last position that still fills the window; a list shorter than
        // the window cannot scroll at all.
        scroll = std::clamp(scroll + (k->pageDownPressed() ? 1 : -1), 0, std::max(size - kListLength, 0));
        buildMenu();
        return;
    }
    if (k->rightPressed() || k->returnPressed() || pad->buttonPressed(0)) {
        if (hasChildren) {
            openEntry(e.id);
        } else {
            // choose may rebuild the menu and leave e dangling, so it is given the id by value and
            // e is not used after it.
            choose(e.id);
        }
    } else if ((k->leftPressed() || k->backspacePressed() || pad->buttonPressed(2)) && !m_open.empty()) {
        // Closes the innermost opened entry and puts the highlight on it. Its own parent is still
        // open, so it is sure to be among the shown rows.
        const int closed = m_open.back();
        m_open.pop_back();
        const std::vector<int> now = shownEntries();
        for (size_t i = 0; i < now.size(); ++i)
            if (m_menu[size_t(now[i])].id == closed) m_highlight = int(i);
    }
}

// Collects the header and the shown menu rows in m_lines, fits them into the fixed set of text
// eggs and updates only the eggs whose line has changed. levels runs parallel to m_lines and must
// be resized with it.
void aiViewerShell::drawLines() {
    m_lines.clear();
    std::vector<int> levels;
    std::string selected = "SELECTED: ";
    if (m_selected >= 0) {
        selected += m_models[size_t(m_selected)].display;
        if (m_models[size_t(m_selected)].visibilityLocked) selected += " (V-LOCKED)";
    }
    m_lines.push_back(displayText(selected));
    char build[32];
    std::snprintf(build, sizeof build, "VIEWER BUILD v%d.%d%d", 1, 1, 0);
    m_lines.push_back(build);
    if (m_messageTicks > 0) m_lines.push_back(m_message);
    levels.assign(m_lines.size(), 0);
    const size_t header = m_lines.size();
    m_highlightLine = -1;
    if (m_menuOpen) {
        const std::vector<int> shown = shownEntries();
        for (size_t i = 0; i < shown.size(); ++i) {
            const MenuEntry& e = m_menu[size_t(shown[i])];
            // m_highlight counts menu rows, while m_highlightLine counts screen lines and so
            // includes the header above them.
            if (int(i) == m_highlight) m_highlightLine = int(m_lines.size());
            m_lines.push_back(e.display);
            levels.push_back(e.level);
        }
    }
    if (m_lines.size() > size_t(kTextLines)) {
        // The last line is reused: it shows the highlighted entry when that lies beyond it.
        if (m_highlightLine >= kTextLines - 1) {
            m_lines[kTextLines - 1] = m_lines[size_t(m_highlightLine)];
            levels[kTextLines - 1] = levels[size_t(m_highlightLine)];
            m_highlightLine = kTextLines - 1;
        }
        m_lines.resize(kTextLines);
        levels.resize(kTextLines);
        // Set only when it is not already showing; otherwise every tick with too many lines would
        // restart its 100 ticks.
        if (m_message != "MAX MENU ERROR" || m_messageTicks <= 0) setMessage("MAX MENU ERROR", 100);
    }
    for (int i = 0; i < kTextLines; ++i) {
        enEgg* t = textEgg(i);
        if (!t || !t->part2d()) continue;
        // Lines past the end get an empty string, which wipes whatever the egg showed before. The
        // conditional makes a temporary, and the reference keeps it alive for this pass of the
        // loop.
        const std::string& text = size_t(i) < m_lines.size() ? m_lines[size_t(i)] : std::string();
        // 1 marks the highlighted row, 2 a header line and 0 a plain row; the first two are drawn
        // white and the last grey.
        const int mark = i == m_highlightLine ? 1 : (size_t(i) < header ? 2 : 0);
        if (m_drawn[size_t(i)] == text && m_drawnHighlight[size_t(i)] == mark) continue;
        m_drawn[size_t(i)] = text;
        m_drawnHighlight[size_t(i)] = mark;
        en2d* part = t->part2d();
        part->clearIndices();
        const float c = mark ? 1.0f : kGrey;
        part->setRecordColour(c, c, c, 1.0f);
        const int level = size_t(i) < levels.size() ? levels[size_t(i)] : 0;
        part->setPosition(kLineX + kIndent * float(size_t(i) < header ? 0 : level), kLineTop - kLineHeight * float(i), 0.0f);
        part->addText(text.c_str());
    }
}

void aiViewerShell::update(enEgg* egg) {
    (void)egg;
    // Input comes first so that a choice is drawn on the same tick, and steerCamera comes before
    // spinModels because it advances the angles that spinModels applies.
    runMenuInput();
    steerCamera();
    spinModels();
    drawLines();
    if (m_messageTicks > 0) --m_messageTicks;
}
