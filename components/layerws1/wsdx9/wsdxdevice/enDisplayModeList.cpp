// The display-mode list: enumeration, candidates, rematching, the safe mode and the display keys.
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"

#include "engine/core/enBroker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// readSettings and writeSettings share these keys; if a key changes, a value stored under the old
// one is no longer found and readSettings falls back to its default.
const enName kAdapter("DirectX/Mode/Adapter");
const enName kWidth("DirectX/Mode/Width");
const enName kHeight("DirectX/Mode/Height");
const enName kDepth("DirectX/Mode/Depth");
const enName kFullscreen("DirectX/Mode/Fullscreen");
const enName kAntiAliasing("DirectX/Mode/AntiAliasing");
const enName kPostFX("DirectX/Options/PostFX");
const enName kReflections("DirectX/Options/Reflections");
const enName kVideoWall("DirectX/Options/VideoWall");
const enName kAllowSoftwareTL("DirectX/Options/AllowSoftwareTL");
const enName kTextureQuality("DirectX/Options/TextureQuality");
const enName kTextureDepth("DirectX/Options/TextureDepth");

// The order counts: each combo keeps its supported depth formats in this order, and
// chooseDeviceCombo stops at the first that matches. A request with -1 in every depth field
// therefore gets D16 wherever the combo has it.
const uint32_t kDepthFormats[] = {GFX_FMT_D16, GFX_FMT_D15S1, GFX_FMT_D24X8, GFX_FMT_D24S8, GFX_FMT_D24X4S4, GFX_FMT_D32};
const uint32_t kTextureFormats[] = {GFX_FMT_A8R8G8B8, GFX_FMT_R8G8B8, GFX_FMT_X8R8G8B8, GFX_FMT_R5G6B5,
                                    GFX_FMT_A1R5G5B5, GFX_FMT_X1R5G5B5, GFX_FMT_A4R4G4B4, GFX_FMT_X4R4G4B4,
                                    GFX_FMT_Q8W8V8U8, GFX_FMT_V16U16, GFX_FMT_V8U8};

// -1 on either side is a wildcard. The relation is not transitive: 16 matches -1 and -1 matches
// 32, yet 16 does not match 32, so it cannot serve as an equality for grouping or sorting.
bool fieldMatch(int a, int b) { return a == -1 || b == -1 || a == b; }

// A null name, a name without text and a name with zero-length text all count as empty, which the
// matching code reads as "no adapter asked for".
bool nameEmpty(enName n) {
    const char* t = n.text();
    return n.isNull() || !t || !t[0];
}

/// Equal names, or either empty (the option lists' and candidates' rule).
bool namesAgree(enName a, enName b) { return nameEmpty(a) || nameEmpty(b) || a == b; }

// Linear search, so the list keeps the order in which values were first met; T needs an
// operator==.
template <class T>
void addOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Decides which candidates buildCandidates drops as duplicates. Names that agree are not told
// apart, so two adapters with the same description share one set of candidates.
bool sameCandidate(const enDisplaySettings& a, const enDisplaySettings& b) {
    return namesAgree(a.adapterName, b.adapterName) && a.deviceKind == b.deviceKind && a.fullscreen == b.fullscreen &&
           a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate && a.colour.matches(b.colour) &&
           a.depth.matches(b.depth) && a.multisample.matches(b.multisample);
}

bool is16Bit(uint32_t format) { return format == GFX_FMT_R5G6B5 || format == GFX_FMT_X1R5G5B5 || format == GFX_FMT_A1R5G5B5; }

}  // namespace

// ---- bit records ----

enColourBits enColourBits::ofFormat(uint32_t format) {
    // The values are red, green, blue, alpha, spare and total bits. X8R8G8B8 and A8R8G8B8 both
    // total 32 but differ in alpha and spare, so they do not match each other.
    switch (format) {
    case GFX_FMT_R8G8B8: return {8, 8, 8, 0, 0, 24};
    case GFX_FMT_A8R8G8B8: return {8, 8, 8, 8, 0, 32};
    case GFX_FMT_X8R8G8B8: return {8, 8, 8, 0, 8, 32};
    case GFX_FMT_R5G6B5: return {5, 6, 5, 0, 0, 16};
    case GFX_FMT_X1R5G5B5: return {5, 5, 5, 0, 1, 16};
    case GFX_FMT_A1R5G5B5: return {5, 5, 5, 1, 0, 16};
    case GFX_FMT_A4R4G4B4: return {4, 4, 4, 4, 0, 16};
    case GFX_FMT_R3G3B2: return {3, 3, 2, 0, 0, 8};
    case GFX_FMT_A8: return {0, 0, 0, 8, 0, 8};
    case GFX_FMT_A8R3G3B2: return {3, 3, 2, 8, 0, 16};
    case GFX_FMT_X4R4G4B4: return {4, 4, 4, 0, 4, 16};
    // An unlisted format gets 255 rather than the wildcard -1, so it matches only another unlisted
    // format or a request with wildcards. GFX_FMT_A2R10G10B10, which the enumeration does try,
    // ends up here.
    default: return {255, 255, 255, 255, 255, 255};
    }
}

bool enColourBits::matches(const enColourBits& o) const {
    return fieldMatch(red, o.red) && fieldMatch(green, o.green) && fieldMatch(blue, o.blue) && fieldMatch(alpha, o.alpha) &&
           fieldMatch(spare, o.spare) && fieldMatch(total, o.total);
}

// The values are depth, stencil, spare and total bits. D15S1 and D16 both total 16, so code that
// compares totals treats them alike while matches() keeps them apart.
enDepthBits enDepthBits::ofFormat(uint32_t format) {
    switch (format) {
    case GFX_FMT_D16_LOCKABLE: case GFX_FMT_D16: return {16, 0, 0, 16};
    case GFX_FMT_D32: return {32, 0, 0, 32};
    case GFX_FMT_D15S1: return {15, 1, 0, 16};
    case GFX_FMT_D24S8: return {24, 8, 0, 32};
    case GFX_FMT_D24X8: return {24, 0, 8, 32};
    case GFX_FMT_D24X4S4: return {24, 4, 4, 32};
    // Unlike the colour record, an unlisted depth format becomes all wildcards and so matches
    // every depth request.
    default: return {-1, -1, -1, -1};
    }
}

bool enDepthBits::matches(const enDepthBits& o) const {
    return fieldMatch(depth, o.depth) && fieldMatch(stencil, o.stencil) && fieldMatch(spare, o.spare) && fieldMatch(total, o.total);
}

bool enMultisample::matches(const enMultisample& o) const { return fieldMatch(level, o.level) && fieldMatch(kind, o.kind); }

// The kind numbers are this list's own and are what the settings store. 0 means no known type; as
// only HAL devices (kind 2) are enumerated, a request of kind 0 finds no device in
// chooseDeviceCombo.
int enDeviceKindOf(uint32_t deviceType) {
    switch (deviceType) {
    case GFX_DEVTYPE_HAL: return 2;
    case GFX_DEVTYPE_REF: return 1;
    case GFX_DEVTYPE_SW: return 3;
    default: return 0;
    }
}

// ---- construction and enumeration ----

enDisplayModeList::enDisplayModeList(gfxSystem* system) : m_system(system) {
    // The list holds its own reference to the system for its whole life. If enumeration fails, the
    // reference is given back and the pointer nulled, so the destructor does not release it a
    // second time.
    if (m_system) m_system->addRef();
    if (!enumerate()) {
        std::printf("enDisplayModeList: no adapter can draw in a window; every device creation will fail\n");
        m_adapters.clear();
        if (m_system) m_system->release();
        m_system = nullptr;
    }
    // These four steps depend on their order: pruning needs the candidates, the option lists must
    // offer only what survived pruning, and the safe mode is picked from the final candidates.
    // After a failed enumeration they run on empty lists, and selectSafeMode ends in its fixed
    // fallback.
    buildCandidates();
    pruneDepths();
    buildOptionLists();
    selectSafeMode();
}

enDisplayModeList::~enDisplayModeList() {
    if (m_system) m_system->release();
}

// Fills m_adapters, then selects the first device able to draw in a window. It returns false when
// there is none, even if adapters were found, and the constructor then discards them.
bool enDisplayModeList::enumerate() {
    if (!m_system) return false;
    m_selectedAdapter = 0;
    uint32_t count = m_system->adapterCount();
    for (uint32_t a = 0; a < count; ++a) {
        enAdapterInfo info;
        // Skipped adapters leave no gap in m_adapters, so an index there can differ from the
        // ordinal: if adapter 0 fails its queries, adapter 1 sits at index 0 with ordinal 1. Calls
        // to the system must pass the ordinal.
        info.ordinal = a;
        if (gfxFailed(m_system->adapterIdentifier(a, 0, info.identifier))) continue;
        // Forces a terminator, because the description is later read as a C string to make the
        // adapter's name.
        info.identifier.description[sizeof info.identifier.description - 1] = 0;
        info.identifier.driver[sizeof info.identifier.driver - 1] = 0;
        // The desktop mode must be known before the next two calls, which both use its format as
        // the first one they try.
        if (gfxFailed(m_system->adapterDisplayMode(a, info.desktop))) continue;
        enumerateModes(info);
        enumerateDevice(info, GFX_DEVTYPE_HAL);
        if (!info.devices.empty()) m_adapters.push_back(std::move(info));
    }
    for (size_t i = 0; i < m_adapters.size(); ++i) {
        for (size_t d = 0; d < m_adapters[i].devices.size(); ++d) {
            if (m_adapters[i].devices[d].windowed) {
                m_selectedAdapter = int(i);
                m_adapters[i].selectedDevice = int(d);
                return true;
            }
        }
    }
    return false;
}

// Collects the adapter's modes of at least 640 by 400 over the display formats, once per size and
// format.
void enDisplayModeList::enumerateModes(enAdapterInfo& adapter) {
    const uint32_t formats[] = {adapter.desktop.format, GFX_FMT_X8R8G8B8, GFX_FMT_A8R8G8B8, GFX_FMT_A2R10G10B10,
                                GFX_FMT_X1R5G5B5, GFX_FMT_A1R5G5B5, GFX_FMT_R5G6B5};
    for (uint32_t format : formats) {
        uint32_t n = m_system->adapterModeCount(adapter.ordinal, format);
        for (uint32_t i = 0; i < n; ++i) {
            gfxDisplayMode m;
            if (gfxFailed(m_system->enumAdapterModes(adapter.ordinal, format, i, m))) continue;
            if (m.width < 640 || m.height < 400) continue;
            bool seen = false;
            // The refresh rate is left out of the comparison, so of 800 by 600 at 60 and 75 Hz
            // only the rate reported first is kept. It also absorbs the second pass over the
            // desktop format when that is in the fixed list too.
            for (const enDisplayMode& k : adapter.modes) seen |= k.width == m.width && k.height == m.height && k.format == m.format;
            if (!seen) adapter.modes.push_back({m.width, m.height, m.refreshRate, m.format});
        }
    }
    // Groups the modes by format, highest format value first, then by rising width and height. The
    // combos inherit this order, and with it the candidates and each first-match search over them.
    std::stable_sort(adapter.modes.begin(), adapter.modes.end(), [](const enDisplayMode& a, const enDisplayMode& b) {
        if (a.format != b.format) return a.format > b.format;
        if (a.width != b.width) return a.width < b.width;
        return a.height < b.height;
    });
}

// Probes each display format once for depth, texture and multisample support, then crosses the
// results with the adapter's modes to make the device's combos. A device whose caps cannot be
// read, or that ends up without a combo, is not added.
void enDisplayModeList::enumerateDevice(enAdapterInfo& adapter, uint32_t deviceType) {
    enDeviceInfo dev;
    dev.deviceType = deviceType;
    dev.name = deviceType == GFX_DEVTYPE_REF ? "REF" : "HAL";
    if (gfxFailed(m_system->deviceCaps(adapter.ordinal, deviceType, dev.caps))) return;
    // The desktop format has to stay first: infos[0] decides below whether the device can draw in
    // a window.
    const uint32_t formats[] = {adapter.desktop.format, GFX_FMT_X8R8G8B8, GFX_FMT_A8R8G8B8, GFX_FMT_A2R10G10B10,
                                GFX_FMT_X1R5G5B5, GFX_FMT_A1R5G5B5, GFX_FMT_R5G6B5};
    std::vector<enFormatInfo> infos;
    for (uint32_t format : formats) {
        enFormatInfo fi;
        fi.format = format;
        // A format the device refuses keeps its empty lists and stays invalid. It still takes its
        // place in infos, so that infos[0] remains the desktop format.
        if (m_system->checkDeviceType(adapter.ordinal, deviceType, format, format, false) == GFX_OK) {
            for (uint32_t d : kDepthFormats) {
                // Both checks are needed: the first asks whether the depth format exists as a
                // depth surface under this display format, the second whether it can be paired
                // with a render target of that format.
                if (m_system->checkDeviceFormat(adapter.ordinal, deviceType, format, GFX_USAGE_DEPTHSTENCIL, GFX_RTYPE_SURFACE, d) == GFX_OK &&
                    m_system->checkDepthStencilMatch(adapter.ordinal, deviceType, format, format, d) == GFX_OK)
                    addOnce(fi.depthFormats, d);
            }
            for (uint32_t t : kTextureFormats)
                if (m_system->checkDeviceFormat(adapter.ordinal, deviceType, format, 0, GFX_RTYPE_TEXTURE, t) == GFX_OK) addOnce(fi.textureFormats, t);
            for (int m = 0; m <= 16; ++m) {
                if (m == 1) continue;  // none, then 2 to 16 samples
                // The kind records which flag value the check passed with, 1 for true and 0 for
                // false. A level that passes both ways is listed twice, kind 1 first.
                if (m_system->checkDeviceMultiSampleType(adapter.ordinal, deviceType, format, true, uint32_t(m), nullptr) == GFX_OK)
                    addOnce(fi.multisamples, enMultisample{m, 1});
                if (m_system->checkDeviceMultiSampleType(adapter.ordinal, deviceType, format, false, uint32_t(m), nullptr) == GFX_OK)
                    addOnce(fi.multisamples, enMultisample{m, 0});
            }
            fi.valid = !fi.depthFormats.empty() && !fi.textureFormats.empty() && !fi.multisamples.empty();
        }
        infos.push_back(std::move(fi));
    }
    // Each mode gets a copy of the lists of its format. When the desktop format is also one of the
    // fixed formats, infos holds it twice and each of its modes gives two equal combos;
    // buildCandidates drops the repeats.
    for (const enDisplayMode& mode : adapter.modes) {
        for (const enFormatInfo& fi : infos) {
            if (fi.format != mode.format) continue;
            enDeviceCombo c;
            c.width = mode.width;
            c.height = mode.height;
            c.format = mode.format;
            c.depthFormats = fi.depthFormats;
            c.textureFormats = fi.textureFormats;
            c.multisamples = fi.multisamples;
            dev.combos.push_back(std::move(c));
        }
    }
    // The starting combo is the first 16-bit one at 800 by 600, else the last of any format at
    // that size, else combo 0. With 800 by 600 at index 3 (32-bit), 9 and 15 (both 16-bit), index
    // 9 is chosen; without the 16-bit ones it would be 3.
    int first16 = -1, last800 = -1;
    for (size_t i = 0; i < dev.combos.size(); ++i) {
        const enDeviceCombo& c = dev.combos[i];
        if (c.width != 800 || c.height != 600) continue;
        if (first16 < 0 && is16Bit(c.format)) first16 = int(i);
        last800 = int(i);
    }
    dev.selectedCombo = first16 >= 0 ? first16 : (last800 >= 0 ? last800 : 0);
    if (infos[0].valid) dev.windowedCapable = dev.windowed = true;
    // Guarantees that each listed device has at least one combo, so its selectedCombo is a valid
    // index from the start.
    if (!dev.combos.empty()) adapter.devices.push_back(std::move(dev));
}

// Flattens adapters, devices and combos into complete settings, the only values rematch can choose
// from. The nesting sets the candidates' order, with full screen before windowed within a device,
// and selectSafeMode's first-match searches rely on that order.
void enDisplayModeList::buildCandidates() {
    m_candidates.clear();
    for (const enAdapterInfo& a : m_adapters) {
        enName name(a.identifier.description);
        for (const enDeviceInfo& d : a.devices) {
            for (int fullscreen = 1; fullscreen >= 0; --fullscreen) {
                // Windowed candidates exist only for devices that passed the desktop format probe,
                // the same condition chooseDeviceCombo checks again.
                if (fullscreen == 0 && !d.windowedCapable) continue;
                for (const enDeviceCombo& c : d.combos) {
                    for (uint32_t depth : c.depthFormats) {
                        // Each combo and depth format gives two candidates, without multisampling
                        // and with level 4, both of kind 0.
                        for (int level : {0, 4}) {
                            enDisplaySettings s;
                            s.adapterName = name;
                            s.deviceKind = enDeviceKindOf(d.deviceType);
                            s.fullscreen = fullscreen;
                            s.width = int(c.width);
                            s.height = int(c.height);
                            // 0 stands for the adapter's default rate. With no other rate among
                            // the candidates, a request for a specific rate finds no match in
                            // rematch.
                            s.refreshRate = 0;
                            s.colour = enColourBits::ofFormat(c.format);
                            s.depth = enDepthBits::ofFormat(depth);
                            s.multisample = {level, 0};
                            bool dup = false;
                            for (const enDisplaySettings& e : m_candidates) {
                                if (sameCandidate(e, s)) {
                                    dup = true;
                                    break;
                                }
                            }
                            if (!dup) m_candidates.push_back(s);
                        }
                    }
                }
            }
        }
    }
}

// For each colour total, keeps only the candidates whose depth total lies closest to it. With
// depth totals 16 and 32 on offer, 16-bit colour keeps 16 and 32-bit colour keeps 32.
void enDisplayModeList::pruneDepths() {
    struct Kept {
        int colour, depth;
    };
    std::vector<Kept> kept;
    for (const enDisplaySettings& c : m_candidates) {
        auto it = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.colour == c.colour.total; });
        // The strict comparison lets the first depth met win a tie: for 24-bit colour, totals 16
        // and 32 are both 8 away and whichever came first stays.
        if (it == kept.end()) {
            kept.push_back({c.colour.total, c.depth.total});
        } else if (std::abs(c.depth.total - c.colour.total) < std::abs(it->depth - it->colour)) {
            it->depth = c.depth.total;
        }
    }
    // Totals are compared, not formats, so D24S8, D24X8 and D32 all survive together when 32 is
    // the depth total kept.
    std::erase_if(m_candidates, [&](const enDisplaySettings& c) {
        for (const Kept& k : kept)
            if (k.colour == c.colour.total) return k.depth != c.depth.total;
        return true;
    });
}

// Collects the distinct values of each setting from the surviving candidates. The lists are
// independent, so a mix of one entry from each need not exist as a candidate; the setters' rematch
// settles that.
void enDisplayModeList::buildOptionLists() {
    m_adapterNames.clear();
    m_deviceKinds.clear();
    m_fullscreenValues.clear();
    m_resolutions.clear();
    m_colourBits.clear();
    m_depthBits.clear();
    m_multisamples.clear();
    for (const enDisplaySettings& c : m_candidates) {
        bool nameSeen = false;
        for (enName n : m_adapterNames) nameSeen |= namesAgree(n, c.adapterName);
        if (!nameSeen) m_adapterNames.push_back(c.adapterName);
        addOnce(m_deviceKinds, c.deviceKind);
        addOnce(m_fullscreenValues, c.fullscreen);
        addOnce(m_resolutions, Resolution{c.width, c.height, c.refreshRate});
        if (std::none_of(m_colourBits.begin(), m_colourBits.end(), [&](const enColourBits& b) { return b.matches(c.colour); }))
            m_colourBits.push_back(c.colour);
        if (std::none_of(m_depthBits.begin(), m_depthBits.end(), [&](const enDepthBits& b) { return b.matches(c.depth); }))
            m_depthBits.push_back(c.depth);
        if (std::none_of(m_multisamples.begin(), m_multisamples.end(), [&](const enMultisample& m) { return m.matches(c.multisample); }))
            m_multisamples.push_back(c.multisample);
    }
    // Names are ordered by their id, which gives a fixed order but not an alphabetical one.
    std::stable_sort(m_adapterNames.begin(), m_adapterNames.end(), [](enName a, enName b) { return a.id < b.id; });
    std::stable_sort(m_deviceKinds.begin(), m_deviceKinds.end());
    std::stable_sort(m_fullscreenValues.begin(), m_fullscreenValues.end());
    std::stable_sort(m_resolutions.begin(), m_resolutions.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    // Colour and multisample records are ordered by total and level alone, and the stable sort
    // keeps equal ones as first met. The depth list is not sorted and stays in candidate order.
    std::stable_sort(m_colourBits.begin(), m_colourBits.end(), [](const enColourBits& a, const enColourBits& b) { return a.total < b.total; });
    std::stable_sort(m_multisamples.begin(), m_multisamples.end(), [](const enMultisample& a, const enMultisample& b) { return a.level < b.level; });
}

// ---- matching ----

float enDisplayModeList::distance(const enDisplaySettings& c, const enDisplaySettings& r) {
    // Sums a penalty for each group of fields that differs; 0 means no group does. Refresh rate is
    // not weighed, so a caller that cares about it must filter on it, as rematch does with bit 8.
    float d = 0.0f;
    int groups = 0;
    // Compares ids, so an empty requested name counts as different from a named candidate here,
    // although rematch's filter lets the same pair through.
    if (c.adapterName.id != r.adapterName.id) {
        d += 100.0f;
        ++groups;
    }
    if (c.deviceKind != r.deviceKind) {
        d += 90.0f;
        ++groups;
    }
    if (c.fullscreen != r.fullscreen) {
        d += 80.0f;
        ++groups;
    }
    if (c.width != r.width || c.height != r.height) {
        // The size penalty is the difference of the square roots of the areas, over 100. From 640
        // by 480 (about 5.54) to 800 by 600 (about 6.93) it is about 1.39, far below the other
        // groups, so when one group must give, the size gives first.
        float a = 0.01f * std::sqrt(float(c.width) * float(c.height));
        float b = 0.01f * std::sqrt(float(r.width) * float(r.height));
        d += std::fabs(a - b);
        ++groups;
    }
    if (!c.colour.matches(r.colour)) {
        // A miss costs one less when the totals agree, so for an R5G6B5 request X1R5G5B5 (29)
        // ranks ahead of X8R8G8B8 (30).
        d += c.colour.total == r.colour.total ? 29.0f : 30.0f;
        ++groups;
    }
    if (!c.depth.matches(r.depth)) {
        d += c.depth.depth == r.depth.depth ? 27.0f : 28.0f;
        ++groups;
    }
    if (!c.multisample.matches(r.multisample)) {
        d += c.multisample.level == r.multisample.level ? 85.0f : 86.0f;
        ++groups;
    }
    // Pushes a candidate that differs in two or more groups behind those that differ in one: a
    // nearby size plus another colour format costs about 1031, another adapter alone 100.
    if (groups >= 2) d += 1000.0f;
    return d;
}

// Replaces the request with the best-scoring candidate. The mask bits name the fields that must
// match: 1 adapter, 2 device kind, 4 full screen, 8 size and rate, 16 colour, 32 depth, 64
// multisample. Fields outside the mask only add to the distance and may change. On failure the
// request is left untouched.
bool enDisplayModeList::rematch(uint32_t mask) {
    const enDisplaySettings& r = m_requested.settings;
    std::vector<enDisplaySettings> survivors;
    const size_t n = m_candidates.size();
    for (size_t i = 0; i < n; ++i) {
        const enDisplaySettings& c = m_candidates[i];
        bool differs = false;
        if ((mask & 1) && !nameEmpty(c.adapterName) && !nameEmpty(r.adapterName) && c.adapterName != r.adapterName) differs = true;
        if ((mask & 2) && c.deviceKind != r.deviceKind) differs = true;
        if ((mask & 4) && c.fullscreen != r.fullscreen) differs = true;
        if ((mask & 8) && (c.width != r.width || c.height != r.height || c.refreshRate != r.refreshRate)) differs = true;
        if ((mask & 16) && !c.colour.matches(r.colour)) differs = true;
        if ((mask & 32) && !c.depth.matches(r.depth)) differs = true;
        if ((mask & 64) && !c.multisample.matches(r.multisample)) differs = true;
        if (differs) continue;
        // The working copy's length now: the survivors so far plus this and every later candidate.
        const float length = float(survivors.size() + (n - i));
        enDisplaySettings s = c;
        // Traced: with 10 candidates and two of the first three rejected, the fourth has the
        // factor 1 + 7 = 8, so a distance of 30 scores 30 * 8 + 1 = 241. At distance 0 the score
        // is just the position among the survivors, which puts the earlier of two exact matches
        // first.
        s.score = distance(c, r) * length + float(survivors.size());
        survivors.push_back(s);
    }
    std::stable_sort(survivors.begin(), survivors.end(), [](const enDisplaySettings& a, const enDisplaySettings& b) { return a.score < b.score; });
    if (survivors.empty()) {
        std::printf("Rematch failed");
        return false;
    }
    const enDisplaySettings& best = survivors.front();
    // Copies each setting but not the score. Wildcards in the request are replaced by the
    // candidate's real values here.
    enDisplaySettings& q = m_requested.settings;
    q.adapterName = best.adapterName;
    q.deviceKind = best.deviceKind;
    q.fullscreen = best.fullscreen;
    q.width = best.width;
    q.height = best.height;
    q.refreshRate = best.refreshRate;
    q.colour = best.colour;
    q.depth = best.depth;
    q.multisample = best.multisample;
    return true;
}

// The setters share one pattern: write the new value, rematch with that field required, and put
// the old value back on failure. After a success the other fields may have moved as well, so
// callers should read the request again.
bool enDisplayModeList::setAdapter(enName name) {
    enDisplaySettings& q = m_requested.settings;
    // An empty name on either side already agrees, so nothing changes and the call succeeds; a
    // request without an adapter name does not take one on here.
    if (nameEmpty(name) || nameEmpty(q.adapterName) || name == q.adapterName) return true;
    enName old = q.adapterName;
    q.adapterName = name;
    if (rematch(1)) return true;
    m_requested.settings.adapterName = old;
    return false;
}

bool enDisplayModeList::setFullscreen(bool fullscreen) {
    enDisplaySettings& q = m_requested.settings;
    int value = fullscreen ? 1 : 0;
    if (q.fullscreen == value) return true;
    int old = q.fullscreen;
    q.fullscreen = value;
    if (rematch(4)) return true;
    m_requested.settings.fullscreen = old;
    return false;
}

// The rate is required along with the size, and as the candidates carry only rate 0, any other
// rate fails the rematch and the old size comes back.
bool enDisplayModeList::setResolution(int width, int height, int refreshRate) {
    enDisplaySettings& q = m_requested.settings;
    if (q.width == width && q.height == height && q.refreshRate == refreshRate) return true;
    int ow = q.width, oh = q.height, orr = q.refreshRate;
    q.width = width;
    q.height = height;
    q.refreshRate = refreshRate;
    if (rematch(8)) return true;
    enDisplaySettings& back = m_requested.settings;
    back.width = ow;
    back.height = oh;
    back.refreshRate = orr;
    return false;
}

bool enDisplayModeList::setColourBits(const enColourBits& bits) {
    enDisplaySettings& q = m_requested.settings;
    // Wildcards count here: asking for just a total of 16 while R5G6B5 is requested returns at
    // once, without a rematch that could move other fields.
    if (bits.matches(q.colour)) return true;
    enColourBits old = q.colour;
    q.colour = bits;
    if (rematch(16)) return true;
    m_requested.settings.colour = old;
    return false;
}

// There is no early return as in setColourBits, so a rematch runs even for a value that already
// matches, and it can move other fields.
bool enDisplayModeList::setDepthBits(const enDepthBits& bits) {
    enDepthBits old = m_requested.settings.depth;
    m_requested.settings.depth = bits;
    if (rematch(32)) return true;
    m_requested.settings.depth = old;
    return false;
}

bool enDisplayModeList::setMultisample(const enMultisample& multisample) {
    enMultisample old = m_requested.settings.multisample;
    m_requested.settings.multisample = multisample;
    if (rematch(64)) return true;
    m_requested.settings.multisample = old;
    return false;
}

// ---- selections and the broker ----

void enDisplayModeList::saveLastGood() {
    // Copies settings and options together and opens the gate that restoreLastGood and
    // writeSettings check. Until this has been called, both return false and change nothing.
    m_lastGood = m_requested;
    m_lastGoodValid = true;
}

bool enDisplayModeList::restoreLastGood() {
    if (!m_lastGoodValid) return false;
    m_requested = m_lastGood;
    return true;
}

// Picks a modest 640 by 480 mode, relaxing in steps: hardware, 16-bit colour and depth, no
// multisampling and full screen; then the same without requiring full screen; then anything of
// that size. It also resets the options and drops the last good selection.
void enDisplayModeList::selectSafeMode() {
    const enDisplaySettings* found = nullptr;
    auto safeBits = [](const enDisplaySettings& c) {
        // Tests the depth bits, not their total, so D15S1 with its 15 bits does not qualify
        // although it totals 16.
        return c.colour.total == 16 && c.depth.depth == 16 && c.multisample.level == 0 && c.deviceKind == 2;
    };
    for (const enDisplaySettings& c : m_candidates) {
        if (c.width == 640 && c.height == 480 && safeBits(c) && c.fullscreen == 1) {
            found = &c;
            break;
        }
    }
    if (!found) {
        for (const enDisplaySettings& c : m_candidates) {
            if (c.width == 640 && c.height == 480 && safeBits(c)) {
                found = &c;
                break;
            }
        }
    }
    if (!found) {
        for (const enDisplaySettings& c : m_candidates) {
            if (c.width == 640 && c.height == 480) {
                found = &c;
                break;
            }
        }
    }
    enDisplaySettings& q = m_requested.settings;
    if (found) {
        q = *found;
        rematch(0);
    } else {
        // Reached when no candidate is 640 by 480, an empty list included. Device kind 0 matches
        // no enumerated device, so chooseDeviceCombo returns false for this request.
        q.deviceKind = 0;
        q.width = 640;
        q.height = 480;
        q.refreshRate = 0;
        q.colour = enColourBits{};
        q.depth = enDepthBits{};
        q.multisample = {0, 0};
        q.fullscreen = 0;
    }
    m_requested.options = enDisplayOptions{};
    m_lastGoodValid = false;
}

// Loads the stored settings into the request. A missing key counts as its default: 640 by 480, 16
// bits, windowed, no anti-aliasing, texture quality 2 and texture depth 16. The setters' results
// are ignored, so a stored value no candidate offers leaves that field as it was.
void enDisplayModeList::readSettings() {
    enBroker& b = enBroker::instance();
    enName adapter;
    if (b.exists(kAdapter)) {
        const enString* s = b.getString(kAdapter);
        if (s && s->text()) adapter = enName(s->c_str());
    }
    int width = b.exists(kWidth) ? b.getInt(kWidth) : 640;
    int height = b.exists(kHeight) ? b.getInt(kHeight) : 480;
    int depth = b.exists(kDepth) ? b.getInt(kDepth) : 16;
    bool fullscreen = b.exists(kFullscreen) ? b.getBool(kFullscreen) : false;
    int antiAliasing = b.exists(kAntiAliasing) ? b.getInt(kAntiAliasing) : 0;
    enDisplayOptions& o = m_requested.options;
    o.postFX = b.exists(kPostFX) ? b.getBool(kPostFX) : false;
    o.reflections = b.exists(kReflections) ? b.getBool(kReflections) : false;
    o.videoWall = b.exists(kVideoWall) ? b.getBool(kVideoWall) : false;
    o.allowSoftwareTL = b.exists(kAllowSoftwareTL) ? b.getBool(kAllowSoftwareTL) : false;
    o.textureQuality = b.exists(kTextureQuality) ? b.getInt(kTextureQuality) : 2;
    o.textureDepth = b.exists(kTextureDepth) ? b.getInt(kTextureDepth) : 16;

    // Order matters: each step requires only its own field, so a later rematch can move what an
    // earlier one set, and the colour depth has the last word among them.
    setAdapter(adapter);
    setResolution(width, height, 0);
    int fs = fullscreen ? 1 : 0;
    if (fs != m_requested.settings.fullscreen) {
        int old = m_requested.settings.fullscreen;
        m_requested.settings.fullscreen = fs;
        if (!rematch(4)) m_requested.settings.fullscreen = old;
    }
    setDepthBits(enDepthBits{});
    // Only the total is stored, so the channels stay wildcards and a depth of 16 accepts any
    // 16-bit layout.
    setColourBits(enColourBits{-1, -1, -1, -1, -1, depth});
    // The sign carries the kind: 4 becomes level 4 of kind 1, -4 level 4 of kind 0, and -1, 0 and
    // 1 mean none. It is assigned without a rematch, so it need not be among the candidates, and
    // it comes last so that no rematch here overwrites it.
    if (antiAliasing < -1 || antiAliasing > 1) {
        // The magnitude is the level; guard the one value whose magnitude does not fit an int.
        int level = antiAliasing == INT32_MIN ? INT32_MAX : std::abs(antiAliasing);
        m_requested.settings.multisample = {level, antiAliasing > 0 ? 1 : 0};
    } else {
        m_requested.settings.multisample = {0, 0};
    }
}

// Stores the last good selection, not the current request, so a mode that was requested but not
// saved as good does not reach the broker.
bool enDisplayModeList::writeSettings() {
    if (!m_lastGoodValid) return false;
    enBroker& b = enBroker::instance();
    const enDisplaySettings& s = m_lastGood.settings;
    const char* name = s.adapterName.text();
    b.setString(kAdapter, name ? name : "");
    b.setInt(kWidth, s.width);
    b.setInt(kHeight, s.height);
    // This key holds the colour total, which readSettings reads back as such. The depth buffer's
    // bits and the refresh rate are not stored.
    b.setInt(kDepth, s.colour.total);
    b.setBool(kFullscreen, s.fullscreen == 1);
    int aa = 0;
    // The inverse of the coding in readSettings: level 4 is written as 4 for kind 1 and as -4
    // otherwise. Levels below 2 are written as 0, since 1 and -1 read back as none.
    if (s.multisample.level >= 2) aa = s.multisample.kind == 1 ? s.multisample.level : -s.multisample.level;
    b.setInt(kAntiAliasing, aa);
    const enDisplayOptions& o = m_lastGood.options;
    b.setBool(kPostFX, o.postFX);
    b.setBool(kReflections, o.reflections);
    b.setBool(kVideoWall, o.videoWall);
    b.setBool(kAllowSoftwareTL, o.allowSoftwareTL);
    b.setInt(kTextureQuality, o.textureQuality);
    b.setInt(kTextureDepth, o.textureDepth);
    return true;
}

// ---- the device combination ----

bool enDisplayModeList::chooseDeviceCombo() {
    // Turns the request into indices: the first adapter, device, combo and depth format, in list
    // order, that fit it. Nothing is written until all four fit, so a failed call leaves the
    // previous selection in place.
    const enDisplaySettings& q = m_requested.settings;
    if (q.refreshRate != 0) return false;  // only the adapter's default rate is ever chosen
    for (size_t a = 0; a < m_adapters.size(); ++a) {
        enAdapterInfo& ad = m_adapters[a];
        if (!namesAgree(enName(ad.identifier.description), q.adapterName)) continue;
        for (size_t d = 0; d < ad.devices.size(); ++d) {
            enDeviceInfo& dev = ad.devices[d];
            if (enDeviceKindOf(dev.deviceType) != q.deviceKind) continue;
            // A device that cannot draw in a window is passed over unless full screen is
            // requested.
            if (!dev.windowedCapable && q.fullscreen != 1) continue;
            for (size_t c = 0; c < dev.combos.size(); ++c) {
                enDeviceCombo& combo = dev.combos[c];
                if (int(combo.width) != q.width || int(combo.height) != q.height) continue;
                if (!enColourBits::ofFormat(combo.format).matches(q.colour)) continue;
                for (size_t z = 0; z < combo.depthFormats.size(); ++z) {
                    if (!enDepthBits::ofFormat(combo.depthFormats[z]).matches(q.depth)) continue;
                    // Each level keeps its own index, and the selected getters follow them from
                    // the adapter down, so they have to be set together.
                    m_selectedAdapter = int(a);
                    ad.selectedDevice = int(d);
                    dev.selectedCombo = int(c);
                    dev.windowed = q.fullscreen != 1;
                    combo.selectedDepth = int(z);
                    return true;
                }
            }
        }
    }
    return false;
}

// The range check covers the empty list as well: after a failed enumeration the index is 0, but
// there is no adapter and the result is null. The pointer goes into m_adapters and lasts only as
// long as that vector is unchanged.
const enAdapterInfo* enDisplayModeList::selectedAdapter() const {
    if (m_selectedAdapter < 0 || size_t(m_selectedAdapter) >= m_adapters.size()) return nullptr;
    return &m_adapters[size_t(m_selectedAdapter)];
}

// Builds on selectedAdapter, so a missing adapter shows up as a null device here and as a null
// combo in selectedCombo; callers need to test only the last pointer.
const enDeviceInfo* enDisplayModeList::selectedDevice() const {
    const enAdapterInfo* a = selectedAdapter();
    if (!a || a->selectedDevice < 0 || size_t(a->selectedDevice) >= a->devices.size()) return nullptr;
    return &a->devices[size_t(a->selectedDevice)];
}

enDeviceInfo* enDisplayModeList::selectedDevice() {
    // Reuses the const version's checks. Casting the const away is valid because this overload is
    // called on a non-const list, which owns the device.
    return const_cast<enDeviceInfo*>(static_cast<const enDisplayModeList*>(this)->selectedDevice());
}

const enDeviceCombo* enDisplayModeList::selectedCombo() const {
    const enDeviceInfo* d = selectedDevice();
    if (!d || d->selectedCombo < 0 || size_t(d->selectedCombo) >= d->combos.size()) return nullptr;
    return &d->combos[size_t(d->selectedCombo)];
}

// The caller's order is the preference: the first of its formats that the selected combo supports
// wins. Without a selected combo, with a null list or with a count of 0 or less the answer is
// GFX_FMT_UNKNOWN.
uint32_t enDisplayModeList::firstSupportedTextureFormat(const uint32_t* formats, int count) const {
    const enDeviceCombo* c = selectedCombo();
    if (!c || !formats) return GFX_FMT_UNKNOWN;
    for (int i = 0; i < count; ++i)
        if (std::find(c->textureFormats.begin(), c->textureFormats.end(), formats[i]) != c->textureFormats.end()) return formats[i];
    return GFX_FMT_UNKNOWN;
}

// Works as firstSupportedTextureFormat does, on the depth list. Those formats passed the
// depth-stencil match against the combo's own format, so the result pairs with a render target of
// that format but is not checked against any other.
uint32_t enDisplayModeList::firstSupportedDepthFormat(const uint32_t* formats, int count) const {
    const enDeviceCombo* c = selectedCombo();
    if (!c || !formats) return GFX_FMT_UNKNOWN;
    for (int i = 0; i < count; ++i)
        if (std::find(c->depthFormats.begin(), c->depthFormats.end(), formats[i]) != c->depthFormats.end()) return formats[i];
    return GFX_FMT_UNKNOWN;
}
