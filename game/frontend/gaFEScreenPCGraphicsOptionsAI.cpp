// gaFEScreenPCGraphicsOptionsAI: the six lists from the display settings, the indices of the current
// settings, stepping, and the apply that re-creates the device and saves the options.
#include "game/frontend/gaFEScreenPCGraphicsOptionsAI.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGame.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "platform/window/wsPlatform.h"

using namespace gaFEScreenHelpers;

namespace {
// Turns the display settings into six lists of texts, lets the player step through them, and
// writes the choice back on apply. The constructor and start declare the saved values and publish
// the lists in the broker; the first update then matches the current settings to list positions in
// index, which step changes and showValue displays. Stepping touches index and the shown text
// alone: the display settings get the new values in apply, which then asks for a device reset and
// saves the options group. A position in a text list is also used as a position in the matching
// enDisplayModeList list, so both must keep the same order and length.
const enName kSpecialFXKey("EnRender/SpecialFX");
const enName kAntialiasingKey("EnRender/doAntialiasing");
const enName kOptionsGroup("options");
constexpr int32_t kProfileModeOptions = 2;  // the values flagged saved with the options
constexpr int32_t kOptionsMenu = 31;
// Versions compare as plain numbers because the major part sits in the high byte: 2.0 is 0x200,
// while 1.4 is 0x104 and falls below it.
constexpr uint32_t kShaderModel2 = 0x200;

struct SelectorNames {
    const char* entity;
    const char* list;
};
// Rows follow the Selector enum, since the selector is the index here and in the lists array of
// buildLists. The entity is also a prefix: selector 2 gives "BtResolutionText",
// "BtResolutionLeftArrow" and "BtResolutionRightArrow".
constexpr SelectorNames kSelectorNames[gaFEScreenPCGraphicsOptionsAI::kSelectors] = {
    {"BtAdapter", "Adapter"},         {"BtHW", "SoftwareTL"},         {"BtResolution", "Resolution"},
    {"BtColorDepth", "DisplayFormats"}, {"BtFullScreen", "Fullscreen"}, {"BtSpecialFX", "SpecialFX"}};
// The resolutions the screen never offers.
const char* const kRemovedModes[] = {"640*400",  "720*480",  "848*480",  "960*600", "1280*720",
                                     "1280*768", "1280*800", "1088*612", "720*576", "1152*864"};

// Selector 2 gives "Frontend/PCGraphicsOptions/ResolutionText". buildLists, listSize and showValue
// reach a list by this key, so they must keep building it here.
enName listKey(int32_t selector) {
    return enName::fromString(enString((std::string("Frontend/PCGraphicsOptions/") + kSelectorNames[selector].list + "Text").c_str()));
}
std::string entityName(int32_t selector, const char* suffix) { return std::string(kSelectorNames[selector].entity) + suffix; }

// The "width*height" form is also what kRemovedModes is compared with; another format here would
// let those modes back into the list.
std::string resolutionText(int w, int h) {
    char text[32];
    std::snprintf(text, sizeof text, "%d*%d", w, h);
    return text;
}
std::string depthText(int bits) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", bits);
    return text;
}
const char* yesNo(bool yes) { return gaLocal::instance().text(112, yes ? 3 : 4); }

// The signs an adapter name keeps besides capitals, digits and the space (all ASCII but the pound).
bool keptSign(uint32_t c) {
    if (c == 0xA3) return true;  // £
    // strchr also finds the terminating zero, so a code point of 0 has to be ruled out first. The
    // limit of 0x80 keeps larger code points from being narrowed to a char that happens to match.
    return c < 0x80 && c != 0 && std::strchr("\"@!%^&*-+=:;#'~.,<>/?(){}[]", int(c)) != nullptr;
}
// Writes at most two bytes, which is enough up to 0x7FF. The one code point above 0x7F that the
// filter keeps is 0xA3, written as C2 A3.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}
/// The next code point from `s` at `i` (advanced past it); 0xFFFFFFFF for a broken sequence.
uint32_t nextCodePoint(const unsigned char* s, size_t length, size_t& i) {
    const unsigned char b = s[i++];
    if (b < 0x80) return b;
    // The number of continuation bytes that must follow the lead byte; bytes 0x80 to 0xC1 cannot
    // start a sequence and give -1.
    int more = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (more < 0) return 0xFFFFFFFFu;
    // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    uint32_t c = b & (0x3F >> more);
    for (; more > 0; --more) {
        // The offending byte is not consumed, so the next call starts on it: in C3 41 the C3 is
        // reported as broken and the 41 is still read as "A".
        if (i >= length || (s[i] & 0xC0) != 0x80) return 0xFFFFFFFFu;
        c = (c << 6) | (s[i++] & 0x3F);
    }
    return c;
}

/// The scale of the entity's first text widget.
void setTextScale(const char* name, float scale) {
    enEgg* e = liveEntity(name);
    if (!e) return;
    for (int32_t slot = 0; slot < 4; ++slot) {
        enAI* ai = e->behaviour(slot);
        if (!ai) continue;
        // The class name decides which cast is valid, so a new text widget class needs its own
        // test here. The search ends at the first text widget in slots 0 to 3.
        if (ai->className == enName("enUIText")) {
            static_cast<enUIText*>(ai)->setScale(scale);
            return;
        }
        if (ai->className == enName("enUIFormattedTextAI") || ai->className == enName("enUIFormattedTextAI2")) {
            static_cast<enUIFormattedTextAI*>(ai)->scale = scale;
            return;
        }
    }
}
}  // namespace

// A null name gives an empty string. "Card (x2)™" becomes "CARD (X2)": the letters are raised, the
// brackets are in the sign list, and the three-byte trademark sign is dropped.
std::string gaFEScreenPCGraphicsOptionsAI::filterAdapterName(const char* name) {
    std::string out;
    if (!name) return out;
    const auto* s = reinterpret_cast<const unsigned char*>(name);
    const size_t length = std::strlen(name);
    // The loop has no increment of its own because nextCodePoint moves i on by at least one byte,
    // even for a broken sequence.
    for (size_t i = 0; i < length;) {
        uint32_t c = nextCodePoint(s, length, i);
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || keptSign(c);
        if (kept) appendUtf8(out, c);
    }
    return out;
}

enDisplayModeList* gaFEScreenPCGraphicsOptionsAI::displayModes() {
    enRenderSystem* rs = enRenderSystem::existing();
    return rs ? rs->displayModes : nullptr;
}

// Returns 0 when there is neither a render system nor a device record; that compares below
// kShaderModel2, so heat haze is then not offered.
uint32_t gaFEScreenPCGraphicsOptionsAI::pixelShaderVersion() {
    enRenderSystem* rs = enRenderSystem::existing();
    if (!rs) return 0;
    if (rs->framework && rs->framework->deviceCreated()) return rs->framework->pixelShaderVersion();
    // Before a device exists: the caps of the device record the selection would use.
    const enDeviceInfo* device = rs->displayModes ? rs->displayModes->selectedDevice() : nullptr;
    // The low word holds major and minor. Direct3D sets the upper half as a marker, so 0xFFFF0200
    // has to be cut to 0x200 before it can be compared.
    return device ? device->caps.pixelShaderVersion & 0xFFFF : 0;
}

gaFEScreenPCGraphicsOptionsAI::gaFEScreenPCGraphicsOptionsAI() : enAI("gaFEScreenPCGraphicsOptionsAI") {
    enBroker& b = enBroker::instance();
    const auto declare = [&](enName key, bool isBool) {
        // The default is written just for a missing key, so a value already in the broker survives
        // the construction of another screen. Scope, group and save flag are set either way.
        if (!b.exists(key)) {
            if (isBool) b.setBool(key, false);
            else b.setInt(key, 0);
        }
        b.setScope(key, 0);
        b.setGroup(key, kOptionsGroup);
        b.setSaveWithOptions(key, true);
    };
    declare(kSpecialFXKey, false);
    declare(kAntialiasingKey, true);
}

void gaFEScreenPCGraphicsOptionsAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    defaultActive(7);
    buildLists();
    clearMouseTargets();
}

// Fills the broker's six lists from the display settings. Without display settings the adapter,
// resolution, depth and full-screen lists stay empty, and step then ignores those selectors.
void gaFEScreenPCGraphicsOptionsAI::buildLists() {
    enBroker& b = enBroker::instance();
    enDisplayModeList* modes = displayModes();
    auto* adapters = new enStringList();
    auto* hardware = new enStringList();
    auto* resolutions = new enStringList();
    auto* depths = new enStringList();
    auto* fullscreen = new enStringList();
    auto* effects = new enStringList();
    // "No" must come first: findIndices and apply take position 1 as software vertex processing
    // allowed.
    hardware->push_back(enString(yesNo(false)));
    hardware->push_back(enString(yesNo(true)));
    if (modes) {
        for (enName n : modes->adapterNames()) adapters->push_back(enString(filterAdapterName(n.text()).c_str()));
        // The unwanted modes are erased from the list the display settings hold, not from a copy,
        // so the texts made below match the modes that remain. The text leaves out the refresh
        // rate, so two entries of one size would read alike.
        std::vector<enDisplayModeList::Resolution>& list = modes->resolutionsToEdit();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const enDisplayModeList::Resolution& r) {
                                      const std::string t = resolutionText(r.width, r.height);
                                      return std::any_of(std::begin(kRemovedModes), std::end(kRemovedModes),
                                                         [&](const char* m) { return t == m; });
                                  }),
                   list.end());
        for (const auto& r : list) resolutions->push_back(enString(resolutionText(r.width, r.height).c_str()));
        for (const enColourBits& c : modes->colourBitsList()) depths->push_back(enString(depthText(c.total).c_str()));
        for (int v : modes->fullscreenValues()) fullscreen->push_back(enString(yesNo(v != 0)));
    }
    effects->push_back(enString("Off"));
    effects->push_back(enString("Antialiasing"));
    // The position in this list is the stored value: 0 off, 1 antialiasing, 2 heat haze. Below
    // shader model 2 the third entry is missing, so a stored 2 is lowered to 1 to stay inside the
    // list.
    if (pixelShaderVersion() >= kShaderModel2) effects->push_back(enString("Heat haze"));
    else if (b.getInt(kSpecialFXKey) == 2) b.setInt(kSpecialFXKey, 1);
    // Must be in Selector order, because k picks both the list and its key.
    enStringList* lists[kSelectors] = {adapters, hardware, resolutions, depths, fullscreen, effects};
    for (int32_t k = 0; k < kSelectors; ++k) b.setStringList(listKey(k), lists[k]);
}

int32_t gaFEScreenPCGraphicsOptionsAI::listSize(int32_t selector) const {
    const enStringList* list = enBroker::instance().getStringList(listKey(selector));
    return list ? int32_t(list->size()) : 0;
}

// Needs the lists from buildLists, since the special effects value is clamped to its list size. In
// the searches the first match wins, as each loop stops once its index is no longer -1.
void gaFEScreenPCGraphicsOptionsAI::findIndices() {
    enDisplayModeList* modes = displayModes();
    enBroker& b = enBroker::instance();
    for (int32_t& i : index) i = -1;
    index[kHardware] = modes && modes->options().allowSoftwareTL ? 1 : 0;
    // With three entries a stored 5 becomes 2; with an empty list the upper bound is held at 0,
    // which keeps the clamp range valid.
    index[kSpecialFX] = std::clamp(b.getInt(kSpecialFXKey), 0, std::max(0, listSize(kSpecialFX) - 1));
    if (!modes) return;
    const enDisplaySettings& now = modes->requested();
    const auto& names = modes->adapterNames();
    for (size_t i = 0; i < names.size() && index[kAdapter] < 0; ++i)
        if (names[i] == now.adapterName) index[kAdapter] = int32_t(i);
    // A requested refresh rate of 0 accepts any rate: 1024 by 768 at 0 takes the first entry of
    // that size, whereas at 75 it needs an entry with 75.
    const auto& res = modes->resolutions();
    for (size_t i = 0; i < res.size() && index[kResolution] < 0; ++i)
        if (res[i].width == now.width && res[i].height == now.height &&
            (res[i].refreshRate == now.refreshRate || now.refreshRate == 0))
            index[kResolution] = int32_t(i);
    // Either the full colour layout or the same total of bits counts as a match. A total of 0 is
    // left out of the second test, so it can match by layout alone.
    const auto& depths = modes->colourBitsList();
    for (size_t i = 0; i < depths.size() && index[kColourDepth] < 0; ++i)
        if (depths[i] == now.colour || (now.colour.total > 0 && depths[i].total == now.colour.total)) index[kColourDepth] = int32_t(i);
    const auto& full = modes->fullscreenValues();
    for (size_t i = 0; i < full.size() && index[kFullScreen] < 0; ++i)
        if (full[i] == now.fullscreen) index[kFullScreen] = int32_t(i);
}

void gaFEScreenPCGraphicsOptionsAI::showValue(int32_t selector) {
    const std::string entity = entityName(selector, "Text");
    const enStringList* list = enBroker::instance().getStringList(listKey(selector));
    const int32_t i = index[selector];
    if (list && i >= 0 && i < int32_t(list->size())) {
        setText(entity.c_str(), (*list)[size_t(i)].c_str());
        return;
    }
    // No entry matches: the setting in force is shown as it is.
    std::string own;
    // Without display settings the text stays empty. The same helpers format the lists, so an
    // unmatched setting looks like an ordinary entry.
    if (enDisplayModeList* modes = displayModes()) {
        const enDisplaySettings& now = modes->requested();
        if (selector == kAdapter) own = filterAdapterName(now.adapterName.text());
        if (selector == kResolution) own = resolutionText(now.width, now.height);
        if (selector == kColourDepth && now.colour.total > 0) own = depthText(now.colour.total);
        if (selector == kFullScreen) own = yesNo(now.fullscreen != 0);
    }
    setText(entity.c_str(), own.c_str());
}

// Uses just the sign of by and moves one entry at a time. Both ends stop without wrapping, and the
// text is redrawn only when the index was changed.
void gaFEScreenPCGraphicsOptionsAI::step(int32_t selector, int32_t by) {
    const int32_t size = listSize(selector);
    int32_t& i = index[selector];
    if (size <= 0) return;
    if (i < 0) {
        i = 0;  // an unmatched setting: the first step lands on the first entry
    } else if (by < 0) {
        if (i <= 0) return;
        --i;
    } else {
        if (i >= size - 1) return;
        // The list was fixed in start while the version is read again here, so entry 2 is refused
        // if the device now reports less than shader model 2.
        if (selector == kSpecialFX && i == 1 && pixelShaderVersion() < kShaderModel2) return;
        ++i;
    }
    showValue(selector);
}

void gaFEScreenPCGraphicsOptionsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        // The indices have to be found before showValue, which would otherwise show the initial
        // ones.
        findIndices();
        for (int32_t k = 0; k < kSelectors; ++k) showValue(k);
        setTextScale(entityName(kSpecialFX, "Text").c_str(), 0.9f);
        for (int32_t k = 0; k < kSelectors; ++k)
            addMouseArrowButton(kSelectorNames[k].entity, entityName(k, "LeftArrow").c_str(), entityName(k, "RightArrow").c_str());
        addMouseButton("BtBack");
        addMouseButton("BtApply");
    }
    updateMouseCursor();
    // Once a next screen is set, the ticks that follow return below and read no more input, so a
    // choice cannot be changed on the way out.
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    const int32_t active = enUIState::instance().active();
    const int32_t result = base->readButtonInput(true);
    // Active buttons 1 to 6 stand for selectors 0 to 5: with button 3 active, right calls step(2,
    // 1) on the resolution. On buttons 7 and 8 left and right do nothing.
    if ((result == gaFEScreenBase::kLeft || result == gaFEScreenBase::kRight) && active >= 1 && active <= kSelectors) {
        step(active - 1, result == gaFEScreenBase::kRight ? 1 : -1);
    } else if (result == kBack || result == gaFEScreenBase::kBack) {
        // Leaves without calling apply, so the steps taken are dropped and the display settings
        // keep their values.
        base->setNextScreen(kOptionsMenu);
    } else if (result == kApply) {
        apply();
    }
}

// Writes the chosen positions to the display settings first, then picks multisampling, resets the
// device and saves last, so that the file gets the new values.
void gaFEScreenPCGraphicsOptionsAI::apply() {
    enBroker& b = enBroker::instance();
    enDisplayModeList* modes = displayModes();
    if (modes) {
        // Each setter keeps the old value when no enumerated mode matches; an unmatched selector keeps its.
        const auto& names = modes->adapterNames();
        if (index[kAdapter] >= 0 && size_t(index[kAdapter]) < names.size()) modes->setAdapter(names[size_t(index[kAdapter])]);
        const auto& res = modes->resolutions();
        if (index[kResolution] >= 0 && size_t(index[kResolution]) < res.size()) {
            const auto r = res[size_t(index[kResolution])];
            modes->setResolution(r.width, r.height, r.refreshRate);
        }
        const auto& depths = modes->colourBitsList();
        if (index[kColourDepth] >= 0 && size_t(index[kColourDepth]) < depths.size()) {
            const enColourBits bits = depths[size_t(index[kColourDepth])];
            modes->setColourBits(bits);
        }
        const auto& full = modes->fullscreenValues();
        if (index[kFullScreen] >= 0 && size_t(index[kFullScreen]) < full.size()) modes->setFullscreen(full[size_t(index[kFullScreen])] != 0);
        modes->options().allowSoftwareTL = index[kHardware] == 1;
    }
    b.setInt(kSpecialFXKey, index[kSpecialFX]);
    // Multisampling only where the current mode offers a type; the GL device offers none.
    const enDeviceCombo* combo = modes ? modes->selectedCombo() : nullptr;
    const enMultisample* offered = nullptr;
    // The last type with level 2 or more wins: levels 0, 2, 4 in that order give 4. The pointer
    // refers into the combo's own list.
    if (combo)
        for (const enMultisample& m : combo->multisamples)
            if (m.level >= 2) offered = &m;
    // Heat haze turns multisampling on as well, since every choice but "Off" is non-zero. A
    // non-null offered also proves that modes is not null.
    if (index[kSpecialFX] != 0 && offered) {
        modes->setMultisample(*offered);
        b.setBool(kAntialiasingKey, true);
    } else {
        if (modes) modes->setMultisample(enMultisample{0, -1});
        b.setBool(kAntialiasingKey, false);
    }
    // The reset is requested before setVideoMode is called. The window is hidden, shown, restored
    // and raised in between; without a window that part is skipped and the mode is still set.
    if (enRenderSystem* rs = enRenderSystem::existing()) {
        if (rs->framework) rs->framework->requestReset();
        const wsWindowHandle window = rs->window();
        wsPlatform& platform = wsPlatform::current();
        if (window != WS_NO_WINDOW) {
            platform.hideWindow(window);
            platform.showWindow(window);
            platform.restoreWindow(window);
            platform.bringToFront(window);
        }
        rs->setVideoMode();
    }
    enGame::instance().saveParameterFile(kOptionsGroup, kProfileModeOptions, false);
}
