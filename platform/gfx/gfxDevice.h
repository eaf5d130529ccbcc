// The graphics device the renderer draws through: Direct3D 9's model in our own names (a system
// of adapters and modes, a device with states, buffers, textures, targets, programs and queries).
// Conventions stay Direct3D's: row vectors, left-handed, clip depth 0..1, BGRA colours, top-left
// origin and pixel centres on whole coordinates. Back-ends: null/, recording/, gl/.
#pragma once
#include "platform/gfx/gfxTypes.h"

/// Every device object counts its references; release() at zero deletes it. The levels of a
/// texture share their texture's count, as Direct3D's do, so they override both.
class gfxResource {
public:
    virtual uint32_t addRef() { return ++m_refs; }
    virtual uint32_t release() {
        uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    uint32_t refCount() const { return m_refs; }
    /// Short name for logs ("vb3", "tex1"); unique per device.
    const char* label() const { return m_label; }
    void setLabel(const char* kind, uint32_t number);

protected:
    gfxResource() = default;
    virtual ~gfxResource() = default;

private:
    uint32_t m_refs = 1;
    char m_label[16] = {};
};

/// Points `slot` at `value`: a reference taken on the new object, the old one's dropped.
template <class T>
void gfxRebind(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->addRef();
    if (slot) slot->release();
    slot = value;
}

class gfxSurface : public gfxResource {
public:
    virtual gfxSurfaceDesc desc() const = 0;
    /// Lockable surfaces (lockable render targets, system-memory and texture levels) answer their
    /// rows top first, 32-bit BGRA for A8R8G8B8 and X8R8G8B8.
    virtual gfxResult lockRect(gfxLockedRect& out, const gfxRect* rect, uint32_t flags) = 0;
    virtual gfxResult unlockRect() = 0;
};

class gfxBaseTexture : public gfxResource {
public:
    virtual uint32_t levelCount() const = 0;
    virtual uint32_t type() const = 0;  // GFX_RTYPE_TEXTURE or GFX_RTYPE_CUBETEXTURE
};

class gfxTexture : public gfxBaseTexture {
public:
    uint32_t type() const override { return GFX_RTYPE_TEXTURE; }
    virtual gfxResult levelDesc(uint32_t level, gfxSurfaceDesc& out) const = 0;
    /// The level as a surface, with a reference for the caller.
    virtual gfxResult surfaceLevel(uint32_t level, gfxSurface** out) = 0;
    virtual gfxResult lockRect(uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) = 0;
    virtual gfxResult unlockRect(uint32_t level) = 0;
};

class gfxCubeTexture : public gfxBaseTexture {
public:
    uint32_t type() const override { return GFX_RTYPE_CUBETEXTURE; }
    virtual gfxResult levelDesc(uint32_t level, gfxSurfaceDesc& out) const = 0;
    /// face 0 to 5: +x, -x, +y, -y, +z, -z.
    virtual gfxResult lockRect(uint32_t face, uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) = 0;
    virtual gfxResult unlockRect(uint32_t face, uint32_t level) = 0;
    /// The level of a face as a surface, with a reference for the caller.
    virtual gfxResult faceSurface(uint32_t face, uint32_t level, gfxSurface** out) = 0;
};

class gfxVertexBuffer : public gfxResource {
public:
    virtual gfxBufferDesc desc() const = 0;
    /// offset and size in bytes; size 0 locks to the end. Ranges past the end are refused.
    virtual gfxResult lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) = 0;
    virtual gfxResult unlock() = 0;
};

class gfxIndexBuffer : public gfxResource {
public:
    virtual gfxBufferDesc desc() const = 0;
    virtual gfxResult lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) = 0;
    virtual gfxResult unlock() = 0;
};

class gfxVertexDeclaration : public gfxResource {
public:
    /// Elements without the end marker.
    virtual const gfxVertexElement* elements(uint32_t& count) const = 0;
};

class gfxVertexShader : public gfxResource {
public:
    virtual uint32_t version() const = 0;  // the first token of its code
};

class gfxPixelShader : public gfxResource {
public:
    virtual uint32_t version() const = 0;
};

class gfxQuery : public gfxResource {
public:
    virtual uint32_t type() const = 0;
    virtual gfxResult issue(uint32_t flags) = 0;
    /// GFX_OK with the answer, GFX_FALSE while it is not ready.
    virtual gfxResult getData(void* data, uint32_t size, uint32_t flags) = 0;
};

class gfxDevice;

/// The adapters of the machine and the device factory.
class gfxSystem : public gfxResource {
public:
    virtual uint32_t adapterCount() const = 0;
    virtual gfxResult adapterIdentifier(uint32_t adapter, uint32_t flags, gfxAdapterIdentifier& out) const = 0;
    virtual uint32_t adapterModeCount(uint32_t adapter, uint32_t format) const = 0;
    virtual gfxResult enumAdapterModes(uint32_t adapter, uint32_t format, uint32_t mode, gfxDisplayMode& out) const = 0;
    virtual gfxResult adapterDisplayMode(uint32_t adapter, gfxDisplayMode& out) const = 0;
    virtual gfxResult checkDeviceType(uint32_t adapter, uint32_t deviceType, uint32_t displayFormat, uint32_t backBufferFormat, bool windowed) const = 0;
    virtual gfxResult checkDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t usage, uint32_t resourceType, uint32_t checkFormat) const = 0;
    virtual gfxResult checkDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t renderTargetFormat, uint32_t depthFormat) const = 0;
    virtual gfxResult checkDeviceMultiSampleType(uint32_t adapter, uint32_t deviceType, uint32_t surfaceFormat, bool windowed, uint32_t type, uint32_t* qualityLevels) const = 0;
    virtual gfxResult deviceCaps(uint32_t adapter, uint32_t deviceType, gfxCaps& out) const = 0;
    /// The device gets a reference to this system; `params` may be completed (back-buffer size 0 takes the window's).
    virtual gfxResult createDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t behaviourFlags,
                                   gfxPresentParams& params, gfxDevice** out) = 0;
};

class gfxDevice : public gfxResource {
public:
    // Status.
    /// GFX_OK, GFX_ERR_DEVICELOST while lost, GFX_ERR_DEVICENOTRESET once it could be rebuilt.
    virtual gfxResult testCooperativeLevel() = 0;
    bool isLost() { return testCooperativeLevel() != GFX_OK; }
    virtual uint32_t availableTextureMem() = 0;
    /// The system that made the device, with a reference for the caller.
    virtual gfxResult system(gfxSystem** out) = 0;
    virtual gfxResult deviceCaps(gfxCaps& out) = 0;
    virtual gfxResult present() = 0;
    virtual void setCursorPosition(int x, int y, uint32_t flags) = 0;

    // Resources.
    virtual gfxResult createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxTexture** out) = 0;
    virtual gfxResult createCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxCubeTexture** out) = 0;
    virtual gfxResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, gfxVertexBuffer** out) = 0;
    virtual gfxResult createIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, gfxIndexBuffer** out) = 0;
    virtual gfxResult createRenderTarget(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool lockable, gfxSurface** out) = 0;
    virtual gfxResult createDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool discard, gfxSurface** out) = 0;
    virtual gfxResult createVertexDeclaration(const gfxVertexElement* elements, gfxVertexDeclaration** out) = 0;
    virtual gfxResult createVertexShader(const gfxShaderCode& code, gfxVertexShader** out) = 0;
    virtual gfxResult createPixelShader(const gfxShaderCode& code, gfxPixelShader** out) = 0;
    /// `out` null asks only whether the kind is supported (GFX_ERR_NOTAVAILABLE when not).
    virtual gfxResult createQuery(uint32_t type, gfxQuery** out) = 0;

    // Targets. The getters add a reference for the caller.
    virtual gfxResult backBuffer(uint32_t swapChain, uint32_t index, gfxSurface** out) = 0;
    virtual gfxResult renderTarget(uint32_t index, gfxSurface** out) = 0;
    virtual gfxResult setRenderTarget(uint32_t index, gfxSurface* surface) = 0;
    virtual gfxResult depthStencilSurface(gfxSurface** out) = 0;
    virtual gfxResult setDepthStencilSurface(gfxSurface* surface) = 0;
    /// Setting render target 0 resets the viewport to the whole target, as Direct3D does.
    virtual gfxResult setViewport(const gfxViewport& viewport) = 0;
    virtual gfxResult viewport(gfxViewport& out) = 0;

    // States.
    virtual gfxResult setRenderState(uint32_t state, uint32_t value) = 0;
    virtual gfxResult renderState(uint32_t state, uint32_t& out) = 0;
    virtual gfxResult setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) = 0;
    virtual gfxResult setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) = 0;
    virtual gfxResult setTransform(uint32_t type, const gfxMatrix& matrix) = 0;
    virtual gfxResult transform(uint32_t type, gfxMatrix& out) = 0;
    virtual gfxResult setTexture(uint32_t stage, gfxBaseTexture* texture) = 0;
    virtual gfxResult setFVF(uint32_t fvf) = 0;
    virtual gfxResult setVertexDeclaration(gfxVertexDeclaration* declaration) = 0;
    virtual gfxResult setStreamSource(uint32_t stream, gfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
    virtual gfxResult setIndices(gfxIndexBuffer* buffer) = 0;
    virtual gfxResult setVertexShader(gfxVertexShader* shader) = 0;
    virtual gfxResult setPixelShader(gfxPixelShader* shader) = 0;
    virtual gfxResult setVertexShaderConstantF(uint32_t start, const float* data, uint32_t count4) = 0;
    virtual gfxResult setPixelShaderConstantF(uint32_t start, const float* data, uint32_t count4) = 0;
    virtual gfxResult setSoftwareVertexProcessing(bool software) = 0;
    /// GFX_OK when the current states can be drawn in one pass.
    virtual gfxResult validateDevice(uint32_t* passes) = 0;

    // Drawing.
    virtual gfxResult beginScene() = 0;
    virtual gfxResult endScene() = 0;
    /// colour 0xAARRGGBB; rects null clears the whole viewport.
    virtual gfxResult clear(uint32_t rectCount, const gfxRect* rects, uint32_t flags, uint32_t colour, float z, uint32_t stencil) = 0;
    virtual gfxResult drawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    virtual gfxResult drawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) = 0;
    /// Draws from caller memory; the stream source is unset afterwards, as Direct3D does.
    virtual gfxResult drawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) = 0;
};
