// The graphics system and device that draw nothing: memory-backed objects, stored states, fake adapters.
#include "platform/gfx/null/gfxNullDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Implements a graphics system and device in plain memory, with no GPU behind them. gfxNullSystem
// answers capability questions from its list of fake adapters, and createDevice runs a request
// through checkCreate before it builds a gfxNullDevice. The device hands out memory-backed
// surfaces, textures and buffers, binds them through gfxRebind and stores states for later
// queries. Draw calls check their ranges and raise a counter; pixels are written through locks, by
// clear and by emulateProbeDraw, the last two only while m_painting is set. The set, draw and
// scene calls pass a line to note() before they validate, so refused calls are noted too.
bool contains(const std::vector<uint32_t>& list, uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---- memory objects ----

class gfxNullSurface : public gfxSurface {
public:
    // Allocates zeroed pixels, row after row with no padding. A format for which gfxFormatBytes
    // gives no positive size leaves m_bits empty, and lockRect then refuses the surface even if it
    // was made lockable.
    gfxNullSurface(const gfxSurfaceDesc& desc, bool lockable) : m_desc(desc), m_lockable(lockable) {
        int bpp = gfxFormatBytes(desc.format);
        m_pitch = uint32_t(bpp) * desc.width;
        if (bpp > 0) m_bits.assign(size_t(m_pitch) * desc.height, 0);
    }
    gfxSurfaceDesc desc() const override { return m_desc; }
    // Hands out a pointer straight into m_bits, so writes take effect at once and unlockRect has
    // nothing to copy back. One lock may be open at a time. A null rect locks the whole surface; a
    // given rect must be non-empty and lie inside it.
    gfxResult lockRect(gfxLockedRect& out, const gfxRect* rect, uint32_t flags) override {
        (void)flags;
        if (!m_lockable || m_bits.empty() || m_locked) return GFX_ERR_INVALIDCALL;
        uint32_t x = 0, y = 0;
        if (rect) {
            // The signs are tested first because the values become unsigned below; a left of -1
            // would otherwise turn into a huge offset.
            if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(m_desc.width) || rect->bottom > int32_t(m_desc.height) ||
                rect->left >= rect->right || rect->top >= rect->bottom)
                return GFX_ERR_INVALIDCALL;
            x = uint32_t(rect->left);
            y = uint32_t(rect->top);
        }
        out.pitch = int32_t(m_pitch);
        // The pitch stays that of the full surface even for a partial lock. With 64 pixels of 4
        // bytes the pitch is 256, so a rect starting at x 8, y 2 begins at byte 2 * 256 + 8 * 4 =
        // 544.
        out.bits = m_bits.data() + size_t(y) * m_pitch + size_t(x) * uint32_t(gfxFormatBytes(m_desc.format));
        m_locked = true;
        return GFX_OK;
    }
    gfxResult unlockRect() override {
        if (!m_locked) return GFX_ERR_INVALIDCALL;
        m_locked = false;
        return GFX_OK;
    }
    /// Fills with a 0xAARRGGBB colour when the surface stores 32-bit pixels.
    void fill(uint32_t colour) {
        if (gfxFormatBytes(m_desc.format) != 4) return;
        // Writes m_bits directly, without a lock, so it also works on surfaces that are not
        // lockable or are locked at the moment. It covers the whole surface and takes no account
        // of a viewport.
        for (size_t i = 0; i + 4 <= m_bits.size(); i += 4) std::memcpy(&m_bits[i], &colour, 4);
    }
    // Returns 0 for coordinates outside the surface and for formats that are not 4 bytes wide, so
    // a caller cannot tell those cases from a pixel that really holds 0.
    uint32_t pixel(uint32_t x, uint32_t y) const {
        uint32_t c = 0;
        if (gfxFormatBytes(m_desc.format) == 4 && x < m_desc.width && y < m_desc.height)
            std::memcpy(&c, &m_bits[size_t(y) * m_pitch + size_t(x) * 4], 4);
        return c;
    }

private:
    gfxSurfaceDesc m_desc;
    bool m_lockable;
    bool m_locked = false;
    uint32_t m_pitch = 0;
    std::vector<uint8_t> m_bits;
};

namespace {

// Builds a mip chain by halving both sides per level, each held at 1 or more. For 64x16 the sizes
// run 64x16, 32x8, 16x4, 8x2, 4x1, 2x1, 1x1. The levels are lockable, and the caller owns one
// reference to each.
std::vector<gfxNullSurface*> makeLevels(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool) {
    std::vector<gfxNullSurface*> out;
    for (uint32_t i = 0; i < levels; ++i) {
        gfxSurfaceDesc d;
        d.format = format;
        d.usage = usage;
        d.pool = pool;
        d.width = std::max(1u, w >> i);
        d.height = std::max(1u, h >> i);
        out.push_back(new gfxNullSurface(d, true));
    }
    return out;
}

}  // namespace

class gfxNullTexture : public gfxTexture {
public:
    gfxNullTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool)
        : m_levels(makeLevels(w, h, levels, usage, format, pool)) {}
    // Drops only the texture's own reference to each level. A caller that still holds a surface
    // from surfaceLevel keeps that level alive after the texture is gone.
    ~gfxNullTexture() override {
        for (gfxNullSurface* s : m_levels) s->release();
    }
    uint32_t levelCount() const override { return uint32_t(m_levels.size()); }
    gfxResult levelDesc(uint32_t level, gfxSurfaceDesc& out) const override {
        if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
        out = m_levels[level]->desc();
        return GFX_OK;
    }
    // The added reference belongs to the caller, who must release it. On failure nothing is
    // written to out.
    gfxResult surfaceLevel(uint32_t level, gfxSurface** out) override {
        if (!out || level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
        m_levels[level]->addRef();
        *out = m_levels[level];
        return GFX_OK;
    }
    gfxResult lockRect(uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) override {
        if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
        return m_levels[level]->lockRect(out, rect, flags);
    }
    gfxResult unlockRect(uint32_t level) override {
        if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
        return m_levels[level]->unlockRect();
    }
    const gfxNullSurface* level(uint32_t i) const { return i < m_levels.size() ? m_levels[i] : nullptr; }

private:
    std::vector<gfxNullSurface*> m_levels;
};

class gfxNullCubeTexture : public gfxCubeTexture {
public:
    // The six faces get identical chains, which is why levelCount and levelDesc may look at face 0
    // alone.
    gfxNullCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool) {
        for (int f = 0; f < 6; ++f) m_faces[f] = makeLevels(edge, edge, levels, usage, format, pool);
    }
    ~gfxNullCubeTexture() override {
        for (auto& face : m_faces)
            for (gfxNullSurface* s : face) s->release();
    }
    uint32_t levelCount() const override { return uint32_t(m_faces[0].size()); }
    gfxResult levelDesc(uint32_t level, gfxSurfaceDesc& out) const override {
        if (level >= m_faces[0].size()) return GFX_ERR_INVALIDCALL;
        out = m_faces[0][level]->desc();
        return GFX_OK;
    }
    gfxResult lockRect(uint32_t face, uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) override {
        if (face >= 6 || level >= m_faces[face].size()) return GFX_ERR_INVALIDCALL;
        return m_faces[face][level]->lockRect(out, rect, flags);
    }
    gfxResult unlockRect(uint32_t face, uint32_t level) override {
        if (face >= 6 || level >= m_faces[face].size()) return GFX_ERR_INVALIDCALL;
        return m_faces[face][level]->unlockRect();
    }
    // As in gfxNullTexture::surfaceLevel, the caller receives a reference of its own and must
    // release it. The face is tested before the level because it indexes m_faces in the level
    // test.
    gfxResult faceSurface(uint32_t face, uint32_t level, gfxSurface** out) override {
        if (!out || face >= 6 || level >= m_faces[face].size()) return GFX_ERR_INVALIDCALL;
        m_faces[face][level]->addRef();
        *out = m_faces[face][level];
        return GFX_OK;
    }

private:
    std::vector<gfxNullSurface*> m_faces[6];
};

namespace {

// Names one flag only, and the order of the tests decides which: DISCARD together with NOOVERWRITE
// reads as DISCARD. Flags outside these three read as 0.
const char* lockFlagText(uint32_t flags) {
    if (flags & GFX_LOCK_DISCARD) return "DISCARD";
    if (flags & GFX_LOCK_NOOVERWRITE) return "NOOVERWRITE";
    if (flags & GFX_LOCK_READONLY) return "READONLY";
    return "0";
}

/// A vertex or index buffer: a byte vector with range-checked locks.
template <class Base>
class gfxNullBuffer : public Base {
public:
    // Keeps a plain pointer to the device for noting and takes no reference to it, so the device
    // must outlive calls to lock and unlock on the buffer.
    gfxNullBuffer(gfxNullDevice* device, const gfxBufferDesc& d) : m_device(device), m_desc(d), m_bytes(d.size, 0) {}
    gfxBufferDesc desc() const override { return m_desc; }
    // Locks first and notes afterwards, so that the line can carry the outcome. lockBytes takes
    // the size by value, so the note shows what the caller asked for: a lock to the end of the
    // buffer appears with size 0.
    gfxResult lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) override {
        gfxResult r = lockBytes(offset, size, out);
        if (m_device->noting())
            m_device->note("LOCK %s %u %u %s%s", this->label(), offset, size, lockFlagText(flags), gfxFailed(r) ? " FAILED" : "");
        return r;
    }
    gfxResult unlock() override {
        if (m_device->noting()) m_device->note("UNLOCK %s", this->label());
        if (!m_locked) return GFX_ERR_INVALIDCALL;
        m_locked = false;
        return GFX_OK;
    }

private:
    gfxResult lockBytes(uint32_t offset, uint32_t size, void** out) {
        if (!out || m_locked) return GFX_ERR_INVALIDCALL;
        // Size 0 means the rest of the buffer. In a 100-byte buffer, offset 60 gives 40 bytes;
        // offset 100 or more leaves 0, which the next test refuses, so an empty range never counts
        // as locked.
        if (size == 0) size = offset <= m_desc.size ? m_desc.size - offset : 0;
        // The sum is made in 64 bits because it could wrap in 32: offset 0xFFFFFFF0 plus 0x20
        // would come out as 0x10 and pass.
        if (uint64_t(offset) + size > m_desc.size || size == 0) return GFX_ERR_INVALIDCALL;
        *out = m_bytes.data() + offset;
        m_locked = true;
        return GFX_OK;
    }

    gfxNullDevice* m_device;
    gfxBufferDesc m_desc;
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
};

using gfxNullVertexBuffer = gfxNullBuffer<gfxVertexBuffer>;
using gfxNullIndexBuffer = gfxNullBuffer<gfxIndexBuffer>;

class gfxNullDeclaration : public gfxVertexDeclaration {
public:
    // Copies elements up to the entry with stream 0xFF and leaves that terminator out, so
    // elements() reports the real ones only. The loop has no limit of its own;
    // createVertexDeclaration runs elementCount first to prove that the list ends.
    explicit gfxNullDeclaration(const gfxVertexElement* e) {
        for (; e->stream != 0xFF; ++e) m_elements.push_back(*e);
    }
    const gfxVertexElement* elements(uint32_t& count) const override {
        count = uint32_t(m_elements.size());
        return m_elements.data();
    }
    std::vector<gfxVertexElement> m_elements;
};

// Keeps just the version token. The program's code is neither stored nor run.
template <class Base>
class gfxNullShader : public Base {
public:
    explicit gfxNullShader(uint32_t v) : m_version(v) {}
    uint32_t version() const override { return m_version; }
    uint32_t m_version;
};

using gfxNullVertexShader = gfxNullShader<gfxVertexShader>;
using gfxNullPixelShader = gfxNullShader<gfxPixelShader>;

class gfxNullQuery : public gfxQuery {
public:
    explicit gfxNullQuery(uint32_t type) : m_type(type) {}
    uint32_t type() const override { return m_type; }
    gfxResult issue(uint32_t flags) override {
        (void)flags;
        return GFX_OK;
    }
    // A result is ready at once and consists of zero bytes, whatever the query type and whether or
    // not issue was called. Null data or size 0 makes the call a pure readiness check.
    gfxResult getData(void* data, uint32_t size, uint32_t flags) override {
        (void)flags;
        if (data && size) std::memset(data, 0, size);
        return GFX_OK;
    }
    uint32_t m_type;
};

}  // namespace

// ---- system ----

gfxFakeAdapter gfxFakeAdapter::standard() {
    // Describes the default fake machine that gfxNullSystem uses when it is given no adapters.
    // Fields not set here keep the defaults of gfxFakeAdapter.
    gfxFakeAdapter a;
    std::snprintf(a.identifier.description, sizeof a.identifier.description, "Null adapter");
    std::snprintf(a.identifier.driver, sizeof a.identifier.driver, "null");
    a.identifier.driverVersionHigh = (1u << 16) | 0;
    a.identifier.driverVersionLow = (0u << 16) | 1;
    a.desktop = {1024, 768, 60, GFX_FMT_X8R8G8B8};
    // Yields six modes, three sizes for each of two formats, grouped by format. enumAdapterModes
    // numbers the modes within one format, so the valid indices for either format are 0 to 2.
    for (uint32_t f : {uint32_t(GFX_FMT_X8R8G8B8), uint32_t(GFX_FMT_R5G6B5)})
        for (auto [w, h] : {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}}) a.modes.push_back({w, h, 60, f});
    a.displayFormats = {GFX_FMT_X8R8G8B8, GFX_FMT_R5G6B5};
    a.depthFormats = {GFX_FMT_D16, GFX_FMT_D24X8, GFX_FMT_D24S8, GFX_FMT_D32};
    a.textureFormats = {GFX_FMT_A8R8G8B8, GFX_FMT_X8R8G8B8, GFX_FMT_R5G6B5, GFX_FMT_A1R5G5B5, GFX_FMT_A4R4G4B4};
    a.multiSampleTypes = {GFX_MULTISAMPLE_NONE, 2, 4};
    a.caps.devCaps = GFX_DEVCAPS_HWTRANSFORMANDLIGHT | GFX_DEVCAPS_PUREDEVICE;
    a.caps.textureCaps = GFX_PTEXTURECAPS_MIPMAP | GFX_PTEXTURECAPS_NONPOW2CONDITIONAL | GFX_PTEXTURECAPS_POW2;
    a.caps.maxTextureWidth = a.caps.maxTextureHeight = 4096;
    a.caps.maxAnisotropy = 16;
    a.caps.maxTextureBlendStages = 8;
    a.caps.maxSimultaneousTextures = 8;
    a.caps.maxPrimitiveCount = 0xFFFFF;
    a.caps.maxVertexIndex = 0xFFFFFF;
    a.caps.vertexShaderVersion = gfxVertexShaderVersion(2, 0);
    a.caps.pixelShaderVersion = gfxPixelShaderVersion(2, 0);
    // setVertexShaderConstantF enforces a fixed limit of 256 and does not read this field, so the
    // two must be changed together.
    a.caps.maxVertexShaderConst = 256;
    return a;
}

gfxNullSystem::gfxNullSystem() : m_adapters{gfxFakeAdapter::standard()} {}
gfxNullSystem::gfxNullSystem(std::vector<gfxFakeAdapter> adapters) : m_adapters(std::move(adapters)) {}

// Common gate for the queries that take a device type. A hardware device exists on any listed
// adapter, a reference device only where the adapter declares one; other types and out-of-range
// indices give null, which the callers turn into GFX_ERR_INVALIDCALL.
const gfxFakeAdapter* gfxNullSystem::adapterAt(uint32_t adapter, uint32_t deviceType) const {
    if (adapter >= m_adapters.size()) return nullptr;
    const gfxFakeAdapter& a = m_adapters[adapter];
    if (deviceType == GFX_DEVTYPE_HAL || (deviceType == GFX_DEVTYPE_REF && a.hasReferenceDevice)) return &a;
    return nullptr;
}

uint32_t gfxNullSystem::adapterCount() const { return uint32_t(m_adapters.size()); }

gfxResult gfxNullSystem::adapterIdentifier(uint32_t adapter, uint32_t flags, gfxAdapterIdentifier& out) const {
    (void)flags;
    if (adapter >= m_adapters.size()) return GFX_ERR_INVALIDCALL;
    out = m_adapters[adapter].identifier;
    return GFX_OK;
}

uint32_t gfxNullSystem::adapterModeCount(uint32_t adapter, uint32_t format) const {
    if (adapter >= m_adapters.size()) return 0;
    uint32_t n = 0;
    for (const gfxDisplayMode& m : m_adapters[adapter].modes) n += m.format == format;
    return n;
}

// Steps through the modes of one format in list order, with an index below adapterModeCount for
// that format. On failure out is left untouched.
gfxResult gfxNullSystem::enumAdapterModes(uint32_t adapter, uint32_t format, uint32_t mode, gfxDisplayMode& out) const {
    if (adapter >= m_adapters.size()) return GFX_ERR_INVALIDCALL;
    for (const gfxDisplayMode& m : m_adapters[adapter].modes) {
        if (m.format != format) continue;
        // The index counts down on matching modes only. On the standard adapter, R5G6B5 with index
        // 1 skips the X8R8G8B8 entries, uses up 640x480 and returns 800x600.
        if (mode-- == 0) {
            out = m;
            return GFX_OK;
        }
    }
    return GFX_ERR_INVALIDCALL;
}

gfxResult gfxNullSystem::adapterDisplayMode(uint32_t adapter, gfxDisplayMode& out) const {
    if (adapter >= m_adapters.size()) return GFX_ERR_INVALIDCALL;
    out = m_adapters[adapter].desktop;
    return GFX_OK;
}

// In a window the display format has to be the desktop's own; full screen may use any listed
// display format. The back buffer must then match the display format, or be GFX_FMT_UNKNOWN, since
// no conversion between the two is offered.
gfxResult gfxNullSystem::checkDeviceType(uint32_t adapter, uint32_t deviceType, uint32_t displayFormat, uint32_t backBufferFormat, bool windowed) const {
    const gfxFakeAdapter* a = adapterAt(adapter, deviceType);
    if (!a) return GFX_ERR_INVALIDCALL;
    if (windowed) {
        if (displayFormat != a->desktop.format) return GFX_ERR_NOTAVAILABLE;
    } else if (!contains(a->displayFormats, displayFormat)) {
        return GFX_ERR_NOTAVAILABLE;
    }
    if (backBufferFormat != displayFormat && backBufferFormat != GFX_FMT_UNKNOWN) return GFX_ERR_NOTAVAILABLE;
    return GFX_OK;
}

gfxResult gfxNullSystem::checkDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t usage, uint32_t resourceType, uint32_t checkFormat) const {
    const gfxFakeAdapter* a = adapterAt(adapter, deviceType);
    if (!a) return GFX_ERR_INVALIDCALL;
    if (!contains(a->displayFormats, adapterFormat) && adapterFormat != a->desktop.format) return GFX_ERR_NOTAVAILABLE;
    // Depth usage is decided before the resource type, so a texture with depth usage is looked up
    // among the depth formats rather than the texture formats.
    if (usage & GFX_USAGE_DEPTHSTENCIL) return contains(a->depthFormats, checkFormat) ? GFX_OK : GFX_ERR_NOTAVAILABLE;
    if (resourceType == GFX_RTYPE_TEXTURE || resourceType == GFX_RTYPE_CUBETEXTURE || resourceType == GFX_RTYPE_SURFACE)
        return contains(a->textureFormats, checkFormat) ? GFX_OK : GFX_ERR_NOTAVAILABLE;
    // Other resource types, such as buffers, are accepted with any format once the adapter format
    // has passed.
    return GFX_OK;
}

gfxResult gfxNullSystem::checkDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t renderTargetFormat, uint32_t depthFormat) const {
    (void)adapterFormat;
    (void)renderTargetFormat;
    const gfxFakeAdapter* a = adapterAt(adapter, deviceType);
    if (!a) return GFX_ERR_INVALIDCALL;
    return contains(a->depthFormats, depthFormat) ? GFX_OK : GFX_ERR_NOTAVAILABLE;
}

// The answer depends on the sample type alone. On success one quality level is reported; on
// failure qualityLevels is left as it was.
gfxResult gfxNullSystem::checkDeviceMultiSampleType(uint32_t adapter, uint32_t deviceType, uint32_t surfaceFormat, bool windowed, uint32_t type, uint32_t* qualityLevels) const {
    (void)surfaceFormat;
    (void)windowed;
    const gfxFakeAdapter* a = adapterAt(adapter, deviceType);
    if (!a) return GFX_ERR_INVALIDCALL;
    if (!contains(a->multiSampleTypes, type)) return GFX_ERR_NOTAVAILABLE;
    if (qualityLevels) *qualityLevels = 1;
    return GFX_OK;
}

gfxResult gfxNullSystem::deviceCaps(uint32_t adapter, uint32_t deviceType, gfxCaps& out) const {
    const gfxFakeAdapter* a = adapterAt(adapter, deviceType);
    if (!a) return GFX_ERR_INVALIDCALL;
    // The type and ordinal are filled in per call, since one stored caps record serves both device
    // types of an adapter.
    out = a->caps;
    out.deviceType = deviceType;
    out.adapterOrdinal = adapter;
    return GFX_OK;
}

// Validates a device request and completes params in place. Defaults are written before the later
// tests, so a caller may see a filled-in size or format even when the call fails.
gfxResult gfxNullSystem::checkCreate(uint32_t adapter, uint32_t deviceType, uint32_t behaviourFlags, gfxPresentParams& params) const {
    const gfxFakeAdapter* a = adapterAt(adapter, deviceType);
    if (!a) return GFX_ERR_INVALIDCALL;
    uint32_t processing = behaviourFlags & (GFX_CREATE_SOFTWARE_VERTEXPROCESSING | GFX_CREATE_HARDWARE_VERTEXPROCESSING | GFX_CREATE_MIXED_VERTEXPROCESSING);
    // Exactly one of the three processing flags must be set. None, or a combination such as
    // software with hardware, equals no single flag and is refused.
    if (processing != GFX_CREATE_SOFTWARE_VERTEXPROCESSING && processing != GFX_CREATE_HARDWARE_VERTEXPROCESSING &&
        processing != GFX_CREATE_MIXED_VERTEXPROCESSING)
        return GFX_ERR_INVALIDCALL;
    // Hardware and mixed processing both need an adapter with hardware transform; software
    // processing asks nothing of it.
    if (processing != GFX_CREATE_SOFTWARE_VERTEXPROCESSING && !(a->caps.devCaps & GFX_DEVCAPS_HWTRANSFORMANDLIGHT)) return GFX_ERR_INVALIDCALL;
    if ((behaviourFlags & GFX_CREATE_PUREDEVICE) && !(a->caps.devCaps & GFX_DEVCAPS_PUREDEVICE)) return GFX_ERR_INVALIDCALL;
    // Each side defaults on its own, so 0x768 becomes 640x768. This comes before the full-screen
    // search, where the completed size must match a listed mode.
    if (params.backBufferWidth == 0) params.backBufferWidth = 640;
    if (params.backBufferHeight == 0) params.backBufferHeight = 480;
    if (params.backBufferWidth > 16384 || params.backBufferHeight > 16384) return GFX_ERR_INVALIDCALL;
    if (params.windowed) {
        // Only windowed requests get a default format. In full screen the format goes into the
        // mode search as given, so GFX_FMT_UNKNOWN fails unless a mode lists it.
        if (params.backBufferFormat == GFX_FMT_UNKNOWN) params.backBufferFormat = a->desktop.format;
    } else {
        bool listed = false;
        for (const gfxDisplayMode& m : a->modes)
            listed |= m.width == params.backBufferWidth && m.height == params.backBufferHeight && m.format == params.backBufferFormat;
        if (!listed) return GFX_ERR_NOTAVAILABLE;
    }
    if (params.enableAutoDepthStencil && !contains(a->depthFormats, params.autoDepthStencilFormat)) return GFX_ERR_INVALIDCALL;
    // GFX_MULTISAMPLE_NONE passes even when the adapter's list leaves it out.
    if (!contains(a->multiSampleTypes, params.multiSampleType) && params.multiSampleType != GFX_MULTISAMPLE_NONE) return GFX_ERR_INVALIDCALL;
    return GFX_OK;
}

gfxResult gfxNullSystem::createDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t behaviourFlags,
                                      gfxPresentParams& params, gfxDevice** out) {
    (void)focusWindow;
    if (!out) return GFX_ERR_INVALIDCALL;
    *out = nullptr;
    // Besides checking the request, this makes the index below valid: checkCreate goes through
    // adapterAt, which refuses an adapter past the end of m_adapters. The out pointer is cleared
    // beforehand, so a refused request leaves null there.
    gfxResult r = checkCreate(adapter, deviceType, behaviourFlags, params);
    if (gfxFailed(r)) return r;
    *out = new gfxNullDevice(this, m_adapters[adapter], params, behaviourFlags);
    return GFX_OK;
}

// ---- device ----

gfxNullDevice::gfxNullDevice(gfxSystem* system, const gfxFakeAdapter& adapter, const gfxPresentParams& params, uint32_t behaviourFlags)
    : m_system(system), m_adapter(adapter), m_params(params), m_behaviour(behaviourFlags), m_transforms(GFX_TS_COUNT, gfxMatrix::identity()) {
    // Keeps the system alive for as long as the device; the destructor gives this reference back
    // as its last step.
    m_system->addRef();
    gfxSurfaceDesc d = backBufferDesc(params);
    m_backBuffer = new gfxNullSurface(d, true);
    m_backBuffer->setLabel("bb", 0);
    m_target = m_backBuffer;
    // The back buffer now carries two references, one for m_backBuffer and one for its role as
    // current target. Setting another target gives up only the second, so backBuffer() can still
    // return the surface.
    m_target->addRef();
    if (params.enableAutoDepthStencil) {
        // The description of the back buffer is reused, so the depth surface gets the same size.
        // The viewport below reads its size from the same record, which is right with or without a
        // depth surface.
        d.format = params.autoDepthStencilFormat;
        d.usage = GFX_USAGE_DEPTHSTENCIL;
        m_autoDepth = new gfxNullSurface(d, false);
        m_autoDepth->setLabel("ds", 0);
        m_depth = m_autoDepth;
        m_depth->addRef();
    }
    m_viewport = {0, 0, d.width, d.height, 0.0f, 1.0f};
}

gfxNullDevice::~gfxNullDevice() {
    // Bindings are emptied first, then the device's own references to the back buffer and the
    // automatic depth surface go. Any object type added to the bound state needs a matching line
    // here, or its reference stays behind.
    for (auto& t : m_textures) gfxRebind(t, static_cast<gfxBaseTexture*>(nullptr));
    gfxRebind(m_declaration, static_cast<gfxVertexDeclaration*>(nullptr));
    gfxRebind(m_stream, static_cast<gfxVertexBuffer*>(nullptr));
    gfxRebind(m_indices, static_cast<gfxIndexBuffer*>(nullptr));
    gfxRebind(m_vertexShader, static_cast<gfxVertexShader*>(nullptr));
    gfxRebind(m_pixelShader, static_cast<gfxPixelShader*>(nullptr));
    gfxRebind(m_target, static_cast<gfxSurface*>(nullptr));
    gfxRebind(m_depth, static_cast<gfxSurface*>(nullptr));
    if (m_backBuffer) m_backBuffer->release();
    if (m_autoDepth) m_autoDepth->release();
    m_system->release();
}

// Discards the text. Callers still evaluate their arguments, label() included; where that work is
// larger they ask noting() first.
void gfxNullDevice::note(const char* format, ...) { (void)format; }

// Numbers objects separately per kind. The position of a kind in the table picks its counter in
// m_labels, so a new kind also needs room in that array. A kind missing from the table gets number
// 0, the number the device's own back buffer and depth surface carry.
void gfxNullDevice::labelNew(gfxResource* resource, const char* kind) {
    static const char* const kinds[] = {"vb", "ib", "tex", "cube", "rt", "dsurf", "decl", "vs", "ps", "q"};
    for (uint32_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i) {
        if (std::strcmp(kinds[i], kind) == 0) {
            // Counting up before use makes the number one above the last one given out for this
            // kind.
            resource->setLabel(kind, ++m_labels[i]);
            return;
        }
    }
    resource->setLabel(kind, 0);
}

// Returns the stored level, the same value that present consults.
gfxResult gfxNullDevice::testCooperativeLevel() { return m_level; }
uint32_t gfxNullDevice::availableTextureMem() { return m_adapter.textureMemory; }

gfxResult gfxNullDevice::system(gfxSystem** out) {
    if (!out) return GFX_ERR_INVALIDCALL;
    m_system->addRef();
    *out = m_system;
    return GFX_OK;
}

gfxResult gfxNullDevice::deviceCaps(gfxCaps& out) {
    out = m_adapter.caps;
    return GFX_OK;
}

gfxResult gfxNullDevice::present() {
    note("PRESENT");
    // Any level other than GFX_OK is reported here as a lost device, whatever its exact value, and
    // the present is not counted.
    if (m_level != GFX_OK) return GFX_ERR_DEVICELOST;
    ++m_presents;
    return GFX_OK;
}

void gfxNullDevice::setCursorPosition(int x, int y, uint32_t flags) {
    (void)x;
    (void)y;
    (void)flags;
}

gfxResult gfxNullDevice::createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxTexture** out) {
    if (!out || width == 0 || height == 0 || width > 16384 || height > 16384 || gfxFormatBytes(format) == 0) return GFX_ERR_INVALIDCALL;
    // The requested level count is resolved here, so both the texture and the note carry the
    // resulting number rather than the one passed in.
    levels = gfxMipLevels(width, height, levels);
    auto* t = new gfxNullTexture(width, height, levels, usage, format, pool);
    // The label has to be set before the note, which prints it.
    labelNew(t, "tex");
    note("CREATE %s %ux%u levels %u format %u usage 0x%x pool %u", t->label(), width, height, levels, format, usage, pool);
    *out = t;
    return GFX_OK;
}

gfxResult gfxNullDevice::createCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxCubeTexture** out) {
    if (!out || edge == 0 || edge > 16384 || gfxFormatBytes(format) == 0) return GFX_ERR_INVALIDCALL;
    levels = gfxMipLevels(edge, edge, levels);
    auto* t = new gfxNullCubeTexture(edge, levels, usage, format, pool);
    labelNew(t, "cube");
    note("CREATE %s %u levels %u format %u", t->label(), edge, levels, format);
    *out = t;
    return GFX_OK;
}

// Checks and fills a buffer description without creating anything. The length must be from 1 byte
// to 256 << 20, which is 268,435,456 bytes. On false, out is untouched.
bool gfxNullDevice::vertexBufferDesc(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, gfxBufferDesc& out) {
    if (length == 0 || length > (256u << 20)) return false;
    out.usage = usage;
    out.pool = pool;
    out.size = length;
    out.fvf = fvf;
    return true;
}

bool gfxNullDevice::indexBufferDesc(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, gfxBufferDesc& out) {
    if (length == 0 || length > (256u << 20) || (format != GFX_FMT_INDEX16 && format != GFX_FMT_INDEX32)) return false;
    out.format = format;
    out.usage = usage;
    out.pool = pool;
    out.size = length;
    return true;
}

// Tests the size only, each side from 1 to 16384. The format is the caller's concern:
// createRenderTarget asks for a known pixel size, createDepthStencilSurface for a depth format.
bool gfxNullDevice::surfaceDesc(uint32_t width, uint32_t height, uint32_t format, uint32_t usage, uint32_t multiSample, uint32_t quality,
                                gfxSurfaceDesc& out) {
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
    out.format = format;
    out.usage = usage;
    out.width = width;
    out.height = height;
    out.multiSampleType = multiSample;
    out.multiSampleQuality = quality;
    return true;
}

gfxSurfaceDesc gfxNullDevice::backBufferDesc(const gfxPresentParams& params) {
    gfxSurfaceDesc d;
    d.format = params.backBufferFormat;
    d.usage = GFX_USAGE_RENDERTARGET;
    d.width = params.backBufferWidth;
    d.height = params.backBufferHeight;
    return d;
}

// Counts the elements before the 0xFF terminator and reads at most 65 entries. Exactly 64 elements
// followed by the terminator pass; a 65th element makes the list fail. The count means something
// only when the result is true.
bool gfxNullDevice::elementCount(const gfxVertexElement* elements, uint32_t& count) {
    if (!elements) return false;
    count = 0;
    while (elements[count].stream != 0xFF) {
        if (++count > 64) return false;  // an unterminated list
    }
    return true;
}

gfxResult gfxNullDevice::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, gfxVertexBuffer** out) {
    gfxBufferDesc d;
    if (!out || !vertexBufferDesc(length, usage, fvf, pool, d)) return GFX_ERR_INVALIDCALL;
    auto* b = new gfxNullVertexBuffer(this, d);
    labelNew(b, "vb");
    note("CREATE %s %u usage 0x%x pool %u", b->label(), length, usage, pool);
    *out = b;
    return GFX_OK;
}

gfxResult gfxNullDevice::createIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, gfxIndexBuffer** out) {
    gfxBufferDesc d;
    if (!out || !indexBufferDesc(length, usage, format, pool, d)) return GFX_ERR_INVALIDCALL;
    auto* b = new gfxNullIndexBuffer(this, d);
    labelNew(b, "ib");
    note("CREATE %s %u usage 0x%x pool %u format %u", b->label(), length, usage, pool, format);
    *out = b;
    return GFX_OK;
}

gfxResult gfxNullDevice::createRenderTarget(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool lockable, gfxSurface** out) {
    gfxSurfaceDesc d;
    if (!out || gfxFormatBytes(format) == 0 || !surfaceDesc(width, height, format, GFX_USAGE_RENDERTARGET, multiSample, quality, d))
        return GFX_ERR_INVALIDCALL;
    auto* s = new gfxNullSurface(d, lockable);
    labelNew(s, "rt");
    note("CREATE %s %ux%u format %u", s->label(), width, height, format);
    *out = s;
    return GFX_OK;
}

gfxResult gfxNullDevice::createDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool discard, gfxSurface** out) {
    (void)discard;
    gfxSurfaceDesc d;
    if (!out || !gfxIsDepthFormat(format) || !surfaceDesc(width, height, format, GFX_USAGE_DEPTHSTENCIL, multiSample, quality, d))
        return GFX_ERR_INVALIDCALL;
    auto* s = new gfxNullSurface(d, false);
    labelNew(s, "dsurf");
    note("CREATE %s %ux%u format %u", s->label(), width, height, format);
    *out = s;
    return GFX_OK;
}

gfxResult gfxNullDevice::createVertexDeclaration(const gfxVertexElement* elements, gfxVertexDeclaration** out) {
    uint32_t n = 0;
    if (!out || !elementCount(elements, n)) return GFX_ERR_INVALIDCALL;
    auto* d = new gfxNullDeclaration(elements);
    labelNew(d, "decl");
    note("CREATE %s %u elements", d->label(), n);
    *out = d;
    return GFX_OK;
}

gfxResult gfxNullDevice::createVertexShader(const gfxShaderCode& code, gfxVertexShader** out) {
    // The upper half of the token tells the program kinds apart: 0xFFFE for vertex programs,
    // 0xFFFF for pixel programs. The lower half is the version.
    if (!out || (code.versionToken & 0xFFFF0000u) != 0xFFFE0000u) return GFX_ERR_INVALIDCALL;
    // Only the lower halves are compared. Against a limit of 0x0200, a token of 0xFFFE0300 is
    // refused on a hardware-only device but accepted with software or mixed processing, where the
    // adapter's limit does not apply.
    if ((code.versionToken & 0xFFFF) > (m_adapter.caps.vertexShaderVersion & 0xFFFF) &&
        !(m_behaviour & (GFX_CREATE_SOFTWARE_VERTEXPROCESSING | GFX_CREATE_MIXED_VERTEXPROCESSING)))
        return GFX_ERR_INVALIDCALL;
    auto* s = new gfxNullVertexShader(code.versionToken);
    labelNew(s, "vs");
    note("CREATE %s version %x", s->label(), code.versionToken & 0xFFFF);
    *out = s;
    return GFX_OK;
}

gfxResult gfxNullDevice::createPixelShader(const gfxShaderCode& code, gfxPixelShader** out) {
    if (!out || (code.versionToken & 0xFFFF0000u) != 0xFFFF0000u) return GFX_ERR_INVALIDCALL;
    // Unlike vertex programs, pixel programs have no software path, so the adapter's version is a
    // limit for every device.
    if ((code.versionToken & 0xFFFF) > (m_adapter.caps.pixelShaderVersion & 0xFFFF)) return GFX_ERR_INVALIDCALL;
    auto* s = new gfxNullPixelShader(code.versionToken);
    labelNew(s, "ps");
    note("CREATE %s version %x", s->label(), code.versionToken & 0xFFFF);
    *out = s;
    return GFX_OK;
}

gfxResult gfxNullDevice::createQuery(uint32_t type, gfxQuery** out) {
    // The type is tested before the out pointer, so a call with null out asks whether a type is
    // supported and creates nothing.
    if (type != GFX_QUERYTYPE_OCCLUSION && type != GFX_QUERYTYPE_EVENT) return GFX_ERR_NOTAVAILABLE;
    if (!out) return GFX_OK;
    auto* q = new gfxNullQuery(type);
    labelNew(q, "q");
    *out = q;
    return GFX_OK;
}

gfxResult gfxNullDevice::backBuffer(uint32_t swapChain, uint32_t index, gfxSurface** out) {
    if (!out || swapChain != 0 || index != 0) return GFX_ERR_INVALIDCALL;
    m_backBuffer->addRef();
    *out = m_backBuffer;
    return GFX_OK;
}

gfxResult gfxNullDevice::renderTarget(uint32_t index, gfxSurface** out) {
    if (!out || index != 0) return GFX_ERR_INVALIDCALL;
    *out = m_target;
    // With no target bound the caller gets null along with GFX_ERR_NOTFOUND. A returned surface
    // carries a reference that the caller must release.
    if (!m_target) return GFX_ERR_NOTFOUND;
    m_target->addRef();
    return GFX_OK;
}

gfxResult gfxNullDevice::setRenderTarget(uint32_t index, gfxSurface* surface) {
    note("RT %u %s", index, surface ? surface->label() : "0");
    if (index != 0 || !surface) return GFX_ERR_INVALIDCALL;
    // Only surfaces made to be drawn into can be targets (a depth surface or a plain level cannot).
    if ((surface->desc().usage & GFX_USAGE_RENDERTARGET) == 0) return GFX_ERR_INVALIDCALL;
    gfxRebind(m_target, surface);
    gfxSurfaceDesc d = surface->desc();
    // A new target resets the viewport to its full size, so a caller that wants a smaller one must
    // set it after the target. A refused call changes neither.
    m_viewport = {0, 0, d.width, d.height, 0.0f, 1.0f};
    return GFX_OK;
}

gfxResult gfxNullDevice::depthStencilSurface(gfxSurface** out) {
    if (!out) return GFX_ERR_INVALIDCALL;
    *out = m_depth;
    if (!m_depth) return GFX_ERR_NOTFOUND;
    m_depth->addRef();
    return GFX_OK;
}

// Null unbinds the depth surface. The automatic one survives being replaced, because m_autoDepth
// holds a reference of its own.
gfxResult gfxNullDevice::setDepthStencilSurface(gfxSurface* surface) {
    note("DS %s", surface ? surface->label() : "0");
    gfxRebind(m_depth, surface);
    return GFX_OK;
}

gfxResult gfxNullDevice::setViewport(const gfxViewport& v) {
    note("VP %u %u %u %u %g %g", v.x, v.y, v.width, v.height, double(v.minZ), double(v.maxZ));
    gfxSurfaceDesc d = m_target ? m_target->desc() : gfxSurfaceDesc{};
    // The viewport must be non-empty and lie within the current target. On an 800-wide target, x
    // 700 with width 100 fits and width 101 does not. The 64-bit sums keep a huge x from wrapping
    // round to a small value.
    if (v.width == 0 || v.height == 0 || uint64_t(v.x) + v.width > d.width || uint64_t(v.y) + v.height > d.height) return GFX_ERR_INVALIDCALL;
    m_viewport = v;
    return GFX_OK;
}

gfxResult gfxNullDevice::viewport(gfxViewport& out) {
    out = m_viewport;
    return GFX_OK;
}

gfxResult gfxNullDevice::setRenderState(uint32_t state, uint32_t value) {
    note("RS %u %u", state, value);
    if (state >= GFX_RS_COUNT) return GFX_ERR_INVALIDCALL;
    // Only the index is checked; the value is stored as given and handed back by renderState.
    m_renderStates[state] = value;
    return GFX_OK;
}

gfxResult gfxNullDevice::renderState(uint32_t state, uint32_t& out) {
    if (state >= GFX_RS_COUNT) return GFX_ERR_INVALIDCALL;
    out = m_renderStates[state];
    return GFX_OK;
}

gfxResult gfxNullDevice::setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    note("TSS %u %u %u", stage, type, value);
    if (stage >= GFX_MAX_STAGES || type >= GFX_TSS_COUNT) return GFX_ERR_INVALIDCALL;
    m_stageStates[stage][type] = value;
    return GFX_OK;
}

gfxResult gfxNullDevice::setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
    note("SS %u %u %u", sampler, type, value);
    if (sampler >= GFX_MAX_STAGES || type >= GFX_SAMP_COUNT) return GFX_ERR_INVALIDCALL;
    // The mip filter of sampler 0 stored here is the one sampler state emulateProbeDraw reads.
    m_samplerStates[sampler][type] = value;
    return GFX_OK;
}

gfxResult gfxNullDevice::setTransform(uint32_t type, const gfxMatrix& matrix) {
    // The comparison and the formatting are done only when notes are wanted, as transforms may be
    // set often.
    if (noting()) {
        const float* f = &matrix.m[0][0];
        static const gfxMatrix kIdentity = gfxMatrix::identity();
        // Compares bytes, not numbers, so a matrix holding -0.0 where the identity has 0.0 is
        // noted with its values instead.
        bool identity = std::memcmp(f, &kIdentity.m[0][0], sizeof(gfxMatrix)) == 0;
        if (identity) note("XF %u identity", type);
        else note("XF %u %g %g %g %g", type, double(f[0]), double(f[5]), double(f[10]), double(f[14]));
    }
    if (type >= GFX_TS_COUNT) return GFX_ERR_INVALIDCALL;
    m_transforms[type] = matrix;
    return GFX_OK;
}

gfxResult gfxNullDevice::transform(uint32_t type, gfxMatrix& out) {
    if (type >= GFX_TS_COUNT) return GFX_ERR_INVALIDCALL;
    out = m_transforms[type];
    return GFX_OK;
}

gfxResult gfxNullDevice::setTexture(uint32_t stage, gfxBaseTexture* texture) {
    note("TEX %u %s", stage, texture ? texture->label() : "0");
    if (stage >= GFX_MAX_STAGES) return GFX_ERR_INVALIDCALL;
    gfxRebind(m_textures[stage], texture);
    return GFX_OK;
}

gfxResult gfxNullDevice::setFVF(uint32_t fvf) {
    note("FVF 0x%x", fvf);
    m_fvf = fvf;
    // A vertex format code and a declaration replace each other: this call drops the declaration,
    // and binding a declaration sets m_fvf to 0. A null declaration leaves m_fvf alone.
    gfxRebind(m_declaration, static_cast<gfxVertexDeclaration*>(nullptr));
    return GFX_OK;
}

gfxResult gfxNullDevice::setVertexDeclaration(gfxVertexDeclaration* declaration) {
    note("DECL %s", declaration ? declaration->label() : "0");
    gfxRebind(m_declaration, declaration);
    if (declaration) m_fvf = 0;
    return GFX_OK;
}

// Only stream 0 exists. An offset equal to the buffer's size is accepted here, and drawPrimitive
// then fails because no vertex fits. Null unbinds the buffer but still stores the offset and
// stride.
gfxResult gfxNullDevice::setStreamSource(uint32_t stream, gfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    note("STREAM %u %s %u %u", stream, buffer ? buffer->label() : "0", offset, stride);
    if (stream != 0) return GFX_ERR_INVALIDCALL;
    if (buffer && offset > buffer->desc().size) return GFX_ERR_INVALIDCALL;
    gfxRebind(m_stream, buffer);
    m_streamOffset = offset;
    m_streamStride = stride;
    return GFX_OK;
}

gfxResult gfxNullDevice::setIndices(gfxIndexBuffer* buffer) {
    note("INDICES %s", buffer ? buffer->label() : "0");
    gfxRebind(m_indices, buffer);
    return GFX_OK;
}

gfxResult gfxNullDevice::setVertexShader(gfxVertexShader* shader) {
    note("VS %s", shader ? shader->label() : "0");
    gfxRebind(m_vertexShader, shader);
    return GFX_OK;
}

gfxResult gfxNullDevice::setPixelShader(gfxPixelShader* shader) {
    note("PS %s", shader ? shader->label() : "0");
    gfxRebind(m_pixelShader, shader);
    return GFX_OK;
}

gfxResult gfxNullDevice::setVertexShaderConstantF(uint32_t start, const float* data, uint32_t count4) {
    note("VSC %u %u", start, count4);
    // Positions and counts are in registers of four floats. Start 250 with count 6 ends at 256 and
    // fits; count 7 does not. The copy begins at float 250 * 4 = 1000 and takes 16 bytes per
    // register.
    if (!data || uint64_t(start) + count4 > 256) return GFX_ERR_INVALIDCALL;
    std::memcpy(m_vertexConstantValues + start * 4, data, size_t(count4) * 16);
    return GFX_OK;
}

gfxResult gfxNullDevice::setPixelShaderConstantF(uint32_t start, const float* data, uint32_t count4) {
    note("PSC %u %u", start, count4);
    // Same scheme as for vertex constants, with 32 registers.
    if (!data || uint64_t(start) + count4 > 32) return GFX_ERR_INVALIDCALL;
    std::memcpy(m_pixelConstantValues + start * 4, data, size_t(count4) * 16);
    return GFX_OK;
}

gfxResult gfxNullDevice::setSoftwareVertexProcessing(bool software) {
    note("SWVP %d", software ? 1 : 0);
    // Switching is possible only on a device created with mixed processing; the other two modes
    // are fixed at creation.
    if (!(m_behaviour & GFX_CREATE_MIXED_VERTEXPROCESSING)) return GFX_ERR_INVALIDCALL;
    m_softwareProcessing = software;
    return GFX_OK;
}

gfxResult gfxNullDevice::validateDevice(uint32_t* passes) {
    note("VALIDATE");
    if (passes) *passes = 1;
    // The result is the stored m_validate, and passes receives 1 even when that result is a
    // failure.
    return m_validate;
}

gfxResult gfxNullDevice::beginScene() {
    note("BEGINSCENE");
    // Scenes do not nest: a second begin fails and leaves the first open, just as endScene fails
    // when none is open.
    if (m_inScene) return GFX_ERR_INVALIDCALL;
    m_inScene = true;
    return GFX_OK;
}

gfxResult gfxNullDevice::endScene() {
    note("ENDSCENE");
    if (!m_inScene) return GFX_ERR_INVALIDCALL;
    m_inScene = false;
    return GFX_OK;
}

gfxResult gfxNullDevice::clear(uint32_t rectCount, const gfxRect* rects, uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    note("CLEAR %u %08x %g %u", flags, colour, double(z), stencil);
    if (rectCount && !rects) return GFX_ERR_INVALIDCALL;
    // Painting is a side effect that does not influence the result. If the target is not 4 bytes
    // per pixel, is not lockable or is already locked, the pixels stay as they are and the call
    // still returns GFX_OK.
    if ((flags & GFX_CLEAR_TARGET) && m_target && m_painting) {
        gfxLockedRect lr;
        gfxSurfaceDesc d = m_target->desc();
        if (gfxFormatBytes(d.format) == 4 && m_target->lockRect(lr, nullptr, 0) == GFX_OK) {
            // Paints the viewport, clipped to the target's size. On a 640-wide target the pitch is
            // 2560, so pixel x 10, y 2 is written at byte 2 * 2560 + 10 * 4 = 5160.
            for (uint32_t y = m_viewport.y; y < m_viewport.y + m_viewport.height && y < d.height; ++y)
                for (uint32_t x = m_viewport.x; x < m_viewport.x + m_viewport.width && x < d.width; ++x)
                    std::memcpy(static_cast<uint8_t*>(lr.bits) + size_t(y) * uint32_t(lr.pitch) + x * 4u, &colour, 4);
            m_target->unlockRect();
        }
    }
    return GFX_OK;
}

// Common test of the two draws that read the bound stream. It must come first in them, because
// drawPrimitive uses m_stream without a null check of its own.
gfxResult gfxNullDevice::checkStreamDraw(const char* what, uint32_t vertices) const {
    (void)what;
    if (vertices == 0) return GFX_ERR_INVALIDCALL;
    if (!m_stream || m_streamStride == 0) return GFX_ERR_INVALIDCALL;
    return GFX_OK;
}

gfxResult gfxNullDevice::drawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
    note("DRAW %u %u %u", type, startVertex, primitiveCount);
    uint32_t n = gfxPrimitiveVertices(type, primitiveCount);
    gfxResult r = checkStreamDraw("drawPrimitive", n);
    if (gfxFailed(r)) return r;
    // End of the last vertex in bytes, computed in 64 bits. With offset 0, stride 24, start 4 and
    // 6 vertices it is (4 + 6) * 24 = 240, so a buffer of 240 bytes is just large enough.
    uint64_t end = m_streamOffset + (uint64_t(startVertex) + n) * m_streamStride;
    if (end > m_stream->desc().size) return GFX_ERR_INVALIDCALL;
    ++m_drawCalls;
    return GFX_OK;
}

gfxResult gfxNullDevice::drawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) {
    note("DRAWI %u %d %u %u %u %u", type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
    uint32_t n = gfxPrimitiveVertices(type, primitiveCount);
    gfxResult r = checkStreamDraw("drawIndexedPrimitive", n);
    if (gfxFailed(r)) return r;
    if (!m_indices) return GFX_ERR_INVALIDCALL;
    gfxBufferDesc id = m_indices->desc();
    uint32_t indexBytes = id.format == GFX_FMT_INDEX32 ? 4 : 2;
    // Checks that the index range lies in the index buffer: 16-bit indices from 6 with a count of
    // 6 need (6 + 6) * 2 = 24 bytes. The index values themselves are not read, and baseVertex,
    // minIndex and vertexCount serve only the note.
    if ((uint64_t(startIndex) + n) * indexBytes > id.size) return GFX_ERR_INVALIDCALL;
    ++m_drawCalls;
    return GFX_OK;
}

gfxResult gfxNullDevice::drawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
    note("DRAWUP %u %u %u", type, primitiveCount, stride);
    uint32_t n = gfxPrimitiveVertices(type, primitiveCount);
    if (n == 0 || !vertices || stride == 0) return GFX_ERR_INVALIDCALL;
    // Drawing from caller memory unbinds the stream and clears its offset and stride, so a later
    // drawPrimitive fails until setStreamSource is called again.
    gfxRebind(m_stream, static_cast<gfxVertexBuffer*>(nullptr));
    m_streamOffset = m_streamStride = 0;
    // This is the only draw call that can change pixels. The vertices are read during the call and
    // no pointer to them is kept.
    emulateProbeDraw(vertices, stride, n);
    ++m_drawCalls;
    return GFX_OK;
}

// A textured screen-space quad onto a lockable 32-bit target is filled with the colour of the mip
// level the sampler would pick (texels per pixel, plus the adapter's declared bias): enough for the
// framework's mip-bias probe to find what the fake driver declares.
void gfxNullDevice::emulateProbeDraw(const void* vertices, uint32_t stride, uint32_t vertexCount) {
    if (!m_painting) return;
    // Needs screen-space positions and at least one texture coordinate set in the format code.
    // With a declaration bound m_fvf is 0, so such draws paint nothing.
    if ((m_fvf & GFX_FVF_POSITION_MASK) != GFX_FVF_XYZRHW || ((m_fvf & GFX_FVF_TEXCOUNT_MASK) >> GFX_FVF_TEXCOUNT_SHIFT) < 1) return;
    // 24 bytes hold the six floats read below from each of the first two vertices. The type test
    // is what permits the cast to gfxNullTexture, so a cube texture must not get past it.
    if (stride < 24 || vertexCount < 2 || !m_target || !m_textures[0] || m_textures[0]->type() != GFX_RTYPE_TEXTURE) return;
    auto* tex = static_cast<gfxNullTexture*>(m_textures[0]);
    const gfxNullSurface* top = tex->level(0);
    if (!top) return;
    // The floats are x, y, z, rhw, u, v, so the texture coordinate is taken to follow the position
    // directly. Copying avoids any demand on the alignment of the caller's memory.
    float v0[6], v1[6];
    std::memcpy(v0, vertices, sizeof v0);
    std::memcpy(v1, static_cast<const uint8_t*>(vertices) + stride, sizeof v1);
    float dx = std::fabs(v1[0] - v0[0]);
    // Scaled by the width of the top level, du becomes a distance in texels, to be set against dx
    // in pixels.
    float du = std::fabs(v1[4] - v0[4]) * float(top->desc().width);
    int level = 0;
    // Without a mip filter, or when the two vertices do not differ in both x and u, level 0 is
    // used and the bias plays no part. The test also keeps the division and the logarithm defined.
    if (m_samplerStates[0][GFX_SAMP_MIPFILTER] != GFX_TEXF_NONE && dx > 0.0f && du > 0.0f) {
        // Rounds to the nearest level. A 256-texel texture drawn across 64 pixels gives 256 / 64 =
        // 4 texels per pixel, log2 is 2, and a bias of -1 makes it level 1.
        level = int(std::floor(std::log2(du / dx) + 0.5f)) + m_adapter.mipBias;
        // Magnification gives a negative level, and a large bias can pass the end of the chain;
        // both are held to the levels that exist.
        level = std::clamp(level, 0, int(tex->levelCount()) - 1);
    }
    const gfxNullSurface* src = tex->level(uint32_t(level));
    if (!src) return;
    // One pixel stands for the whole level, so the result is meaningful when each level is filled
    // with a single colour.
    uint32_t colour = src->pixel(0, 0);
    // m_target is held as the general surface type, so the cast is checked; a surface of another
    // class is left unpainted.
    if (auto* target = dynamic_cast<gfxNullSurface*>(m_target)) target->fill(colour);
}
