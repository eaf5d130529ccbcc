// The biped animation mixer window: layer choices, weights, fades, speed and "Biped Config" files.
#include "tools/wsAnimationMixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ui/wsMenuBuilder.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "platform/fs/fsFile.h"
#include "platform/fs/fsFileSystem.h"

namespace {

// Drives the bone animation layers of one named scene entity from combo boxes, sliders and fade
// buttons. Control messages reach handleMessage, which rereads the controls and writes their state
// into the entity's channels. Auto-blend instead changes the weights over time: pumpTimer paces
// the ticks and fadeTick moves the weights, then the sliders. The entity is held by handle and
// looked up again on use, so open must find it before the rest has any effect. Configurations are
// a fixed block of bytes, checked in full before the scene is touched.
constexpr const char* kInactive = "<inactive>";
const char* const kSpeeds[5] = {"1/4x", "1/2x", "1x", "2x", "4x"};
// Entry i of the blend box means (i + 1) tenths of a second, so the choices run from 0.1 to 2.0.
constexpr int kBlendEntries = 20;
constexpr int kSliderEvery = 15;  // fade ticks between slider refreshes
constexpr uint32_t kComboChanged = 1;

enAnimationSet* setOf(en3d* part) { return part ? part->getAnimationSetObject() : nullptr; }

// A missing set counts as empty, so callers can loop or compare without a null check.
size_t entryCount(const enAnimationSet* set) { return set && set->animations ? set->animations->entries.size() : 0; }

// Writes beside the target and renames at the end, so a failed write leaves an existing file as it
// was. The temporary file is removed on failure.
bool writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    fsFile file;
    if (!file.open(temporary.c_str(), true, false)) return false;
    // The flush is part of the success test, so an error it reports stops the rename.
    const bool written = file.write(bytes.data(), uint32_t(bytes.size())) && file.flush();
    file.close();
    if (!written || !fsRename(temporary.c_str(), path.c_str())) {
        fsRemove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

wsAnimationMixer::wsAnimationMixer() : wsToolWindow("Biped Animation Mixer", nullptr, wsRect{2, 38, 374, 503}) {}

// Null when the entity is gone, has no 3D part, or carries another kind of animation object. The
// result is fetched for each use and not stored, as the entity can disappear between messages.
enAnimChannelSet* wsAnimationMixer::channels() const {
    enEgg* e = m_entity.get();
    return e && e->part3d() ? dynamic_cast<enAnimChannelSet*>(e->part3d()->animationObject()) : nullptr;
}

enAnimationSet* wsAnimationMixer::animationSet() const {
    enEgg* e = m_entity.get();
    return e ? setOf(e->part3d()) : nullptr;
}

// No selection reads as entry 0, which in a layer box is the inactive entry.
int32_t wsAnimationMixer::comboSelection(int i) const {
    int32_t s = 0;
    return m_combos[i].getSelection(s) ? s : 0;
}

int32_t wsAnimationMixer::sliderPosition(int layer) const {
    int32_t p = 0;
    m_sliders[layer].getUserValue(p);
    return p;
}

// At least 0.1, which lets fadeTick divide by it.
float wsAnimationMixer::blendSeconds() const { return 0.1f * float(comboSelection(5) + 1); }

bool wsAnimationMixer::open(wsWindowHandle parent) {
    if (isOpen()) return wsToolWindow::open(parent);
    enEgg* e = enEggManager::instance().findByName(enName(kEntityName));
    if (!e) {
        std::printf("AnimationMixerError: Scene must contain an entity with the name 'AnimationMixer_Entity'.\n");
        return false;
    }
    // Must be set before the check below, because channels() works through this handle. On failure
    // it is cleared again, so no half-opened state stays behind.
    m_entity = e->handle();
    if (!channels()) {
        std::printf("AnimationMixerError: 'AnimationMixer_Entity' must have bone animation layers set up.\n");
        m_entity = enEggHandle();
        return false;
    }
    return wsToolWindow::open(parent);
}

bool wsAnimationMixer::createControls() {
    // Boxes 0 to 3 choose the layers, 4 the speed and 5 the blend time. The last two share one id,
    // so a change in either ends in layerChanged, which rereads the boxes and need not know which
    // one moved.
    for (int i = 0; i < 6; ++i) m_combos[i].create(&frame(), 0, i < kLayers ? LAYER_COMBO + i : SPEED_COMBO);
    for (int i = 0; i < kLayers; ++i) {
        m_sliders[i].createTrackBar(&frame(), 0, WEIGHT_SLIDER + i);
        m_sliders[i].setTrackRange(0, kSliderTop);
        m_buttons[i].createButton(&frame(), 0, AUTO_BLEND + i, "Auto-Blend");
    }
    for (const char* s : kSpeeds) m_combos[4].addString(s);
    // Entry 2 is "1x".
    m_combos[4].setSelection(2);
    for (int i = 1; i <= kBlendEntries; ++i) {
        char text[8];
        // Prints tenths with integers: i = 7 gives "0.7" and i = 20 gives "2.0".
        std::snprintf(text, sizeof text, "%d.%d", i / 10, i % 10);
        m_combos[5].addString(text);
    }
    // Entry 9 is "1.0", a fade of one second.
    m_combos[5].setSelection(9);
    for (int& f : m_fade) f = 0;
    m_timerRunning = m_rightMark = false;
    return true;
}

void wsAnimationMixer::destroyControls() {
    for (wsUIComboBox& c : m_combos) c.clear();
    m_timerRunning = false;
}

void wsAnimationMixer::buildMenu() {
    wsMenuBuilder m;
    m.begin(frame());
    m.beginSubMenu("&File", true);
    m.addItem(LOAD_CONFIG, "&Load Config", true);
    m.addItem(SAVE_CONFIG, "&Save Config", true);
    m.addSeparator();
    m.addItem(LOAD_MODEL, "&Load Model", true);
    m.addItem(LOAD_ANIMATION, "&Load Bone Animation", true);
    m.addSeparator();
    m.addItem(FILE_CLOSE, "&Close", true);
    m.endSubMenu();
    m.beginSubMenu("&Animation", true);
    m.addItem(RESET_LAYERS, "&Reset Layers", true);
    m.endSubMenu();
    m.attach();
}

void wsAnimationMixer::fillLayerCombos() {
    const enAnimationSet* set = animationSet();
    for (int i = 0; i < kLayers; ++i) {
        m_combos[i].clear();
        // The inactive entry comes first, so animation a of the set sits at entry a + 1. The code
        // that reads or sets a layer box depends on this offset.
        m_combos[i].addString(kInactive);
        for (size_t a = 0; a < entryCount(set); ++a) m_combos[i].addString(set->animations->entries[a].name.text());
        m_combos[i].setSelection(0);
    }
}

void wsAnimationMixer::refreshNames() {
    enEgg* e = m_entity.get();
    m_modelText = e ? e->part3d()->model().getName() : "";
    m_animationText = e ? e->part3d()->animationSet().getName() : "";
}

void wsAnimationMixer::fill() {
    refreshNames();
    fillLayerCombos();
    enAnimChannelSet* c = channels();
    const enAnimationSet* set = animationSet();
    for (int i = 0; i < kLayers && c; ++i) {
        const enAnimChannel& ch = c->channels[i];
        // Maps a weight of 0 to 1 onto 0 to 50: 0.5 becomes position 25.
        m_sliders[i].sendUserMessage(int32_t(ch.weight * float(kSliderTop)));
        const int32_t at = set && set->animations ? set->animations->indexOf(ch.animation) : -1;
        // An enabled channel whose animation is not in the set is shown as inactive; one found at
        // index 2 selects entry 3.
        m_combos[i].setSelection(ch.enabled && at >= 0 ? at + 1 : 0);
    }
}

void wsAnimationMixer::handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Without a window or channels everything goes to the base class. The branches below rely on
    // this: autoBlend uses channels() without a check of its own.
    if (!isOpen() || !channels()) return wsToolWindow::handleMessage(window, message, wParam, lParam);
    const int id = int(wParam & 0xFFFF);
    if (message == WS_MSG_COMMAND && id >= LAYER_COMBO && id <= SPEED_COMBO) {
        // Other notifications from these boxes end here and are not passed to the base class.
        if ((wParam >> 16) == kComboChanged) layerChanged();
    } else if (message == WS_MSG_COMMAND && id >= AUTO_BLEND && id < AUTO_BLEND + kLayers) {
        autoBlend(id - AUTO_BLEND);
    } else if (message == WS_MSG_HSCROLL) {
        slidersChanged();
    } else if (message == WS_MSG_TIMER && wParam == uintptr_t(kTimerId)) {
        if (m_timerRunning) fadeTick();
    } else if (message == WS_MSG_RBUTTONDOWN) {
        // Remembered until the running fades end; meanwhile autoBlend also rewinds the layer it
        // starts.
        m_rightMark = true;
    } else {
        wsToolWindow::handleMessage(window, message, wParam, lParam);
    }
}

// Selects an entry from code and then sends the message a user's choice would cause, so both take
// the same path. An unknown box or an index past its entries is ignored.
void wsAnimationMixer::chooseEntry(int combo, int32_t index) {
    const int box = combo == SPEED_COMBO + 1 ? 5 : combo - LAYER_COMBO;
    if (box < 0 || box > 5 || index < 0 || size_t(index) >= m_combos[box].count()) return;
    m_combos[box].setSelection(index);
    // The id goes in the low 16 bits and the notification in the bits above, as handleMessage
    // unpacks them. The blend box sends the speed id, the one it was created with.
    handleMessage(WS_NO_WINDOW, WS_MSG_COMMAND, uintptr_t(box < kLayers ? LAYER_COMBO + box : SPEED_COMBO) | (uintptr_t(kComboChanged) << 16), 0);
}

void wsAnimationMixer::moveSlider(int layer, int32_t position) {
    if (layer < 0 || layer >= kLayers) return;
    // The slider has to move before the message goes out, since slidersChanged reads the positions
    // back from the controls.
    m_sliders[layer].sendUserMessage(position);
    handleMessage(WS_NO_WINDOW, WS_MSG_HSCROLL, 0, intptr_t(WEIGHT_SLIDER + layer));
}

void wsAnimationMixer::layerChanged() {
    enAnimChannelSet* c = channels();
    if (!c) return;
    for (int i = 0; i < kLayers; ++i) {
        const int32_t s = comboSelection(i);
        enAnimChannel& ch = c->channels[i];
        if (s > 0) {
            ch.setEnabled(1);
            char text[256];
            int32_t length = 0;
            if (m_combos[i].getEntryText(s, length, text, sizeof text)) {
                const enName chosen(text);
                // Speed and blend changes also arrive here, so a name that stayed the same must
                // not restart anything. A new one rewinds all channels, not just its own, so the
                // layers start together.
                if (chosen != ch.animation) {
                    ch.setAnimation(chosen);
                    for (enAnimChannel& other : c->channels) other.setTime(0.0f);
                }
            }
        } else {
            ch.setEnabled(0);
        }
    }
    // Publishes the index of the speed entry, not the factor: "1x" is stored as 2.
    enBroker::instance().setInt(enName(kSpeedKey), comboSelection(4));
}

void wsAnimationMixer::slidersChanged() {
    enAnimChannelSet* c = channels();
    if (!c) return;
    // The inverse of the slider scale: position 25 * 0.02 = 0.5.
    for (int i = 0; i < kLayers; ++i) c->channels[i].setWeight(std::clamp(float(sliderPosition(i)) * 0.02f, 0.0f, 1.0f));
}

void wsAnimationMixer::autoBlend(int layer) {
    enAnimChannel& ch = channels()->channels[layer];
    if (ch.weight == 1.0f) {
        m_fade[layer] = -1;
    } else {
        ch.setWeight(0.0f);
        m_fade[layer] = 1;
    }
    if (m_rightMark) ch.setTime(0.0f);
    m_timerRunning = true;
}

void wsAnimationMixer::fadeTick() {
    enAnimChannelSet* c = channels();
    if (!c) return;
    // Assumes a hundred ticks a second, the pace pumpTimer keeps: a blend of 0.5 seconds gives
    // 0.02 a tick, so a full fade takes about 50 ticks.
    const float step = 0.01f / blendSeconds();
    ++m_fadeTicks;
    bool fading = false;
    for (int i = 0; i < kLayers; ++i) {
        if (m_fade[i] == 0) continue;
        enAnimChannel& ch = c->channels[i];
        // m_fade holds the direction: 1 raises the weight, -1 lowers it and 0 means idle.
        float w = ch.weight + step * float(m_fade[i]);
        if (w <= 0.0f || w >= 1.0f) {
            // Lands exactly on the end value. autoBlend compares the weight with 1.0f to choose
            // the direction, so a value just short of it would fade in again.
            w = w <= 0.0f ? 0.0f : 1.0f;
            m_fade[i] = 0;
            m_fadeTicks = 0;
            m_sliders[i].sendUserMessage(int32_t(w * float(kSliderTop)));
        }
        ch.setWeight(w);
        // While a fade runs, its slider follows in coarse steps; the final position is sent by the
        // branch above.
        if (m_fade[i] != 0 && m_fadeTicks % kSliderEvery == 0) m_sliders[i].sendUserMessage(int32_t(w * float(kSliderTop)));
        fading = fading || m_fade[i] != 0;
    }
    // The timer is shared by the layers, so it stops when the last fade has ended, and the
    // right-button mark goes with it.
    if (!fading) {
        m_timerRunning = false;
        m_rightMark = false;
    }
}

void wsAnimationMixer::pumpTimer(uint64_t counter, uint64_t frequency) {
    if (!isOpen() || !m_timerRunning || frequency == 0) {
        // Keeps the reference time current while idle, so a fade started later doesn't count the
        // idle period as elapsed.
        m_lastTimer = counter;
        return;
    }
    // One tick per hundredth of a second: at a frequency of 10000000, that is 100000 counts.
    if (counter - m_lastTimer < frequency / 100) return;
    // Restarts from the current counter, so a long gap between calls yields one tick and not a
    // burst to catch up.
    m_lastTimer = counter;
    timerTick();
}

void wsAnimationMixer::resetLayers() {
    if (enAnimChannelSet* c = channels())
        for (enAnimChannel& ch : c->channels) {
            ch.setEnabled(0);
            ch.setTime(0.0f);
            ch.setWeight(0.0f);
        }
    for (int i = 0; i < kLayers; ++i) {
        m_combos[i].setSelection(0);
        m_sliders[i].sendUserMessage(0);
        // Without this a fade in progress would raise the weight again. The next fadeTick then
        // finds nothing fading and stops the timer.
        m_fade[i] = 0;
    }
}

// Cuts the resource name out of a full path: "D:\Data\Graphics\Bip\Man.dx" gives "Bip\Man". The
// search uses a lower-case copy of equal length, so its offsets also fit the original, whose case
// is kept.
bool wsAnimationMixer::resourceFromPath(const std::string& path, const char* source, const char* extension, std::string& out) {
    std::string low = path;
    for (char& c : low) c = char(std::tolower(uint8_t(c)));
    const size_t g = low.find("graphics\\");
    if (g == std::string::npos) return false;
    // 9 is the length of "graphics\".
    const size_t from = g + 9;
    size_t cut = low.rfind(source);
    // The source extension is tried first, so "man.gxm.dx" gives "man". A match before the
    // graphics folder belongs to some parent folder and doesn't count.
    if (cut == std::string::npos || cut < from) cut = low.rfind(extension);
    if (cut == std::string::npos || cut < from) return false;
    out = path.substr(from, cut - from);
    return true;
}

void wsAnimationMixer::loadResource(bool model) {
    m_dialog.reset();
    m_dialog.setTitle("Load Model");
    m_dialog.clearFilters();
    if (model) m_dialog.addFilter("Game Model", "*.dx");
    else m_dialog.addFilter("Bone Animations", "*.dxa");
    m_dialog.setInitialFolder((std::string(enPathManager::instance().rootPath().c_str()) + enPathManager::instance().dataFolder() +
                               enPathManager::allFolder() + enPathManager::graphicsFolder()).c_str());
    if (!m_dialog.chooseOpen(&frame())) return;
    std::string name;
    if (!resourceFromPath(m_dialog.file(), model ? ".gxm" : ".gxa", model ? ".dx" : ".dxa", name)) return;
    enEgg* e = m_entity.get();
    if (!e) return;
    if (model) e->part3d()->setModel(enResourceRef::fromPath(name.c_str()));
    else e->part3d()->setAnimationSet(enResourceRef::fromPath(name.c_str()));
    // The old choices belong to the previous resource, so the layers start out inactive again.
    resetLayers();
    // The entries are read from the animation set, so they are refilled when that was replaced.
    if (!model) fillLayerCombos();
    refreshNames();
}

// Layout: two names of 512 bytes, a camera matrix of 64, four layer entries, four slider positions
// and the blend entry, so 1024 + 64 + 16 + 16 + 4 = 1124. The speed choice is not stored.
// applyConfig reads the same offsets, so change both together.
std::vector<uint8_t> wsAnimationMixer::configBytes() const {
    std::vector<uint8_t> out(kConfigBytes, 0);
    enEgg* e = m_entity.get();
    const std::string model = e ? e->part3d()->model().getName() : "";
    const std::string animation = e ? e->part3d()->animationSet().getName() : "";
    // Copies at most 511 bytes; the zero fill then supplies the terminator that applyConfig
    // insists on.
    std::memcpy(out.data(), model.data(), std::min(model.size(), kNameBytes - 1));
    std::memcpy(out.data() + kNameBytes, animation.data(), std::min(animation.size(), kNameBytes - 1));
    size_t at = 2 * kNameBytes;
    std::memcpy(out.data() + at, &enViewSet::instance().view(0).transform.m[0][0], 64);
    at += 64;
    for (int i = 0; i < kLayers; ++i, at += 4) {
        const int32_t v = comboSelection(i);
        std::memcpy(out.data() + at, &v, 4);
    }
    for (int i = 0; i < kLayers; ++i, at += 4) {
        const int32_t v = sliderPosition(i);
        std::memcpy(out.data() + at, &v, 4);
    }
    const int32_t blend = comboSelection(5);
    std::memcpy(out.data() + at, &blend, 4);
    return out;
}

// Works in two halves: everything up to the blend check only reads and may reject the file,
// everything after it changes the scene and controls. A new check belongs in the first half, so a
// bad file leaves the current setup alone.
bool wsAnimationMixer::applyConfig(const uint8_t* bytes, size_t size, const char* file) {
    const auto bad = [&](const char* why) {
        std::printf("wsAnimationMixer: %s: %s\n", file, why);
        return false;
    };
    enEgg* e = m_entity.get();
    if (!e || !channels()) return false;
    if (size != kConfigBytes) return bad("not 1124 bytes long");
    const char* model = reinterpret_cast<const char*>(bytes);
    const char* animation = model + kNameBytes;
    // Both names are used as C strings below, so each must end inside its own field.
    if (!std::memchr(model, 0, kNameBytes) || !std::memchr(animation, 0, kNameBytes)) return bad("a name is not terminated within 512 bytes");
    enMatrix44 camera;
    std::memcpy(&camera.m[0][0], bytes + 2 * kNameBytes, 64);
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite((&camera.m[0][0])[i])) return bad("the camera is not finite");
    int32_t layers[kLayers], sliders[kLayers], blend = 0;
    // The layers start at byte 1088, the sliders at 1104 and the blend entry at 1120.
    std::memcpy(layers, bytes + 2 * kNameBytes + 64, sizeof layers);
    std::memcpy(sliders, bytes + 2 * kNameBytes + 80, sizeof sliders);
    std::memcpy(&blend, bytes + 2 * kNameBytes + 96, 4);
    // The layer choices must be entries of the set the file names, looked up before anything changes.
    en3d probe;
    probe.setModel(enResourceRef::fromPath(model));
    probe.setAnimationSet(enResourceRef::fromPath(animation));
    const size_t entries = entryCount(setOf(&probe));
    for (int i = 0; i < kLayers; ++i) {
        // A value equal to the entry count is valid because 0 means inactive: with 12 animations,
        // 0 to 12 are accepted.
        if (layers[i] < 0 || size_t(layers[i]) > entries) return bad("a layer choice is not an animation of its set");
        if (sliders[i] < 0 || sliders[i] > kSliderTop) return bad("a weight lies outside 0..50");
    }
    if (blend < 0 || blend >= kBlendEntries) return bad("the blend speed is not one of its twenty choices");

    e->part3d()->setModel(enResourceRef::fromPath(model));
    e->part3d()->setAnimationSet(enResourceRef::fromPath(animation));
    resetLayers();
    // Has to come before the selections below, which index the entries of the new set.
    fillLayerCombos();
    enViewSet::instance().view(0).transform = camera;
    enAnimChannelSet* c = channels();
    for (int i = 0; i < kLayers; ++i) {
        m_combos[i].setSelection(layers[i]);
        m_sliders[i].sendUserMessage(sliders[i]);
    }
    m_combos[5].setSelection(blend);
    for (int i = 0; i < kLayers; ++i) {
        enAnimChannel& ch = c->channels[i];
        ch.setWeight(float(sliders[i]) * 0.02f);
        char text[256];
        int32_t length = 0;
        if (m_combos[i].getEntryText(layers[i], length, text, sizeof text)) ch.setAnimation(enName(text));
        ch.setEnabled(layers[i] > 0 ? 1 : 0);
    }
    refreshNames();
    return true;
}

void wsAnimationMixer::saveConfig() {
    m_dialog.reset();
    m_dialog.setTitle("Save Biped Configuration");
    m_dialog.clearFilters();
    m_dialog.addFilter("Biped Config", "*.cfg");
    if (!m_dialog.chooseSave(&frame())) return;
    writeWhole(fsNativePath(m_dialog.file().c_str()), configBytes());  // a failed save leaves the old file, silently
}

void wsAnimationMixer::loadConfig() {
    m_dialog.reset();
    m_dialog.setTitle("Load Biped Configuration");
    m_dialog.clearFilters();
    m_dialog.addFilter("Biped Config", "*.cfg");
    if (!m_dialog.chooseOpen(&frame())) return;
    const std::string path = fsNativePath(m_dialog.file().c_str());
    fsFile file;
    if (!file.open(path.c_str(), false, true)) return;
    const int64_t length = file.size();
    // Bounds the allocation at 4496 bytes. Smaller files of the wrong size are still read, then
    // rejected by the exact test in applyConfig.
    if (length < 0 || length > int64_t(kConfigBytes) * 4) {
        std::printf("wsAnimationMixer: %s: not 1124 bytes long\n", path.c_str());
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // An empty file skips the read and fails the size test; a short read gives up without a
    // message.
    if (!bytes.empty() && file.read(bytes.data(), int64_t(bytes.size())) != int64_t(bytes.size())) return;
    applyConfig(bytes.data(), bytes.size(), path.c_str());
}

void wsAnimationMixer::onCommand(int id) {
    switch (id) {
    case FILE_CLOSE: close(); break;
    case RESET_LAYERS: resetLayers(); break;
    case LOAD_CONFIG: loadConfig(); break;
    case SAVE_CONFIG: saveConfig(); break;
    case LOAD_MODEL: loadResource(true); break;
    case LOAD_ANIMATION: loadResource(false); break;
    default: break;
    }
}
