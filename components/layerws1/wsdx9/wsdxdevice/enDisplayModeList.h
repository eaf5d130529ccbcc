// What the adapters can do and which display mode the program wants: the enumeration tree, the
// flattened candidate settings, the requested and last good selections and their broker keys.
#pragma once
#include "engine/core/enName.h"
#include "platform/gfx/gfxDevice.h"

#include <vector>

/// Bits of a colour format; -1 means any.
struct enColourBits {
    int red = -1, green = -1, blue = -1, alpha = -1, spare = -1, total = -1;

    /// The bits of a colour format; other formats give 255 in every field.
    static enColourBits ofFormat(uint32_t format);
    /// Field by field equal, -1 on either side matching anything.
    bool matches(const enColourBits& other) const;
    bool operator==(const enColourBits&) const = default;
};

/// Bits of a depth-stencil format; -1 means any.
struct enDepthBits {
    int depth = -1, stencil = -1, spare = -1, total = -1;

    /// Other formats give -1 in every field.
    static enDepthBits ofFormat(uint32_t format);
    bool matches(const enDepthBits& other) const;
    bool operator==(const enDepthBits&) const = default;
};

/// level 0 none or 2 to 16; kind 1 multisampling, 0 supersampling; -1 any. In the per-format
/// lists of the enumeration the kind holds 1 or 0 for the windowed or full-screen swap chain.
struct enMultisample {
    int level = -1, kind = -1;
    bool matches(const enMultisample& other) const;
    bool operator==(const enMultisample&) const = default;
};

struct enDisplaySettings {
    enName adapterName;      // empty matches any adapter
    int deviceKind = 0;      // 2 hardware, 1 reference, 3 software, 0 other
    int fullscreen = 0;
    int width = 0, height = 0, refreshRate = 0;
    enColourBits colour;
    enDepthBits depth;
    enMultisample multisample;
    float score = 0.0f;
};

struct enDisplayOptions {
    bool postFX = false, reflections = false, videoWall = false, allowSoftwareTL = false;
    int textureDepth = 16;
    int textureQuality = 2;
};

struct enDisplaySelection {
    enDisplaySettings settings;
    enDisplayOptions options;
};

struct enDisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0, format = 0;
};

struct enDeviceCombo {
    uint32_t width = 0, height = 0, format = 0;
    std::vector<uint32_t> depthFormats;
    std::vector<uint32_t> textureFormats;
    std::vector<enMultisample> multisamples;
    int selectedDepth = 0;
};

struct enDeviceInfo {
    uint32_t deviceType = GFX_DEVTYPE_HAL;
    gfxCaps caps;
    const char* name = "HAL";
    bool windowedCapable = false;
    std::vector<enDeviceCombo> combos;
    int selectedCombo = 0;
    bool windowed = false;
};

struct enAdapterInfo {
    uint32_t ordinal = 0;  // the system's adapter number
    gfxAdapterIdentifier identifier;
    gfxDisplayMode desktop;
    std::vector<enDisplayMode> modes;
    std::vector<enDeviceInfo> devices;
    int selectedDevice = 0;
};

struct enFormatInfo {
    bool valid = false;
    uint32_t format = 0;
    std::vector<uint32_t> depthFormats;
    std::vector<uint32_t> textureFormats;
    std::vector<enMultisample> multisamples;
};

/// The device kind code of a device type (2 hardware, 1 reference, 3 software).
int enDeviceKindOf(uint32_t deviceType);

class enDisplayModeList {
public:
    /// Enumerates `system` at once (it takes a reference; null means no adapters), builds the
    /// candidates and option lists, and requests the safe mode.
    explicit enDisplayModeList(gfxSystem* system);
    ~enDisplayModeList();
    enDisplayModeList(const enDisplayModeList&) = delete;
    enDisplayModeList& operator=(const enDisplayModeList&) = delete;

    void readSettings();
    /// False (nothing written) while no last good selection is valid.
    bool writeSettings();
    void saveLastGood();
    bool restoreLastGood();
    void selectSafeMode();

    bool setAdapter(enName name);
    bool setFullscreen(bool fullscreen);
    bool setResolution(int width, int height, int refreshRate);
    bool setColourBits(const enColourBits& bits);
    bool setDepthBits(const enDepthBits& bits);
    bool setMultisample(const enMultisample& multisample);
    /// Mask bits: 1 adapter, 2 device kind, 4 fullscreen, 8 resolution, 16 colour, 32 depth, 64 multisample.
    bool rematch(uint32_t mask);

    /// Selects adapter, device record, combination and depth format for the requested selection.
    bool chooseDeviceCombo();
    uint32_t firstSupportedTextureFormat(const uint32_t* formats, int count) const;
    uint32_t firstSupportedDepthFormat(const uint32_t* formats, int count) const;

    /// Distance between two settings as the rematch scores it.
    static float distance(const enDisplaySettings& candidate, const enDisplaySettings& requested);

    // Read access.
    gfxSystem* system() const { return m_system; }
    const std::vector<enAdapterInfo>& adapters() const { return m_adapters; }
    const std::vector<enDisplaySettings>& candidates() const { return m_candidates; }
    int selectedAdapterIndex() const { return m_selectedAdapter; }
    /// The selected adapter, device record and combination; null when there is none.
    const enAdapterInfo* selectedAdapter() const;
    const enDeviceInfo* selectedDevice() const;
    const enDeviceCombo* selectedCombo() const;
    enDeviceInfo* selectedDevice();

    const enDisplaySettings& requested() const { return m_requested.settings; }
    enDisplayOptions& options() { return m_requested.options; }
    const enDisplaySelection& lastGood() const { return m_lastGood; }
    bool lastGoodValid() const { return m_lastGoodValid; }

    const std::vector<enName>& adapterNames() const { return m_adapterNames; }
    const std::vector<int>& deviceKinds() const { return m_deviceKinds; }
    const std::vector<int>& fullscreenValues() const { return m_fullscreenValues; }
    struct Resolution {
        int width, height, refreshRate;
        bool operator==(const Resolution&) const = default;
    };
    const std::vector<Resolution>& resolutions() const { return m_resolutions; }
    /// The resolution list itself, for a caller that erases the entries it does not offer.
    std::vector<Resolution>& resolutionsToEdit() { return m_resolutions; }
    const std::vector<enColourBits>& colourBitsList() const { return m_colourBits; }
    const std::vector<enDepthBits>& depthBitsList() const { return m_depthBits; }
    const std::vector<enMultisample>& multisampleList() const { return m_multisamples; }

private:
    bool enumerate();
    void enumerateModes(enAdapterInfo& adapter);
    void enumerateDevice(enAdapterInfo& adapter, uint32_t deviceType);
    void buildCandidates();
    void pruneDepths();
    void buildOptionLists();

    std::vector<enAdapterInfo> m_adapters;
    int m_selectedAdapter = 0;
    gfxSystem* m_system = nullptr;
    std::vector<enDisplaySettings> m_candidates;
    std::vector<enName> m_adapterNames;
    std::vector<int> m_deviceKinds;
    std::vector<int> m_fullscreenValues;
    std::vector<Resolution> m_resolutions;
    std::vector<enColourBits> m_colourBits;
    std::vector<enDepthBits> m_depthBits;
    std::vector<enMultisample> m_multisamples;
    enDisplaySelection m_requested;
    enDisplaySelection m_lastGood;
    bool m_lastGoodValid = false;
};
