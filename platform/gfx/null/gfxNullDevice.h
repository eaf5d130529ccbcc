// The graphics system and device that draw nothing but answer everything: objects live in memory
// (locks give real bytes, lockable targets keep cleared colours), states are stored, and the
// adapters are fake ones declared by the caller (tests) or a default one.
#pragma once
#include "platform/gfx/gfxDevice.h"

#include <vector>

/// One fake adapter: what enumeration and the format checks answer, and the caps it declares.
struct gfxFakeAdapter {
    gfxAdapterIdentifier identifier;
    gfxDisplayMode desktop;
    std::vector<gfxDisplayMode> modes;       // every refresh rate listed separately, as drivers do
    std::vector<uint32_t> displayFormats;    // formats a full-screen swap chain may use
    std::vector<uint32_t> depthFormats;
    std::vector<uint32_t> textureFormats;
    std::vector<uint32_t> multiSampleTypes;  // GFX_MULTISAMPLE_NONE included when offered
    gfxCaps caps;
    bool hasReferenceDevice = false;
    /// Whole mip levels the "driver" adds when sampling (what the mip-bias probe should find).
    int mipBias = 0;
    /// Answers of GetAvailableTextureMem.
    uint32_t textureMemory = 256u << 20;

    /// "Null adapter": 640x480, 800x600, 1024x768 in X8R8G8B8 and R5G6B5, shader model 2 caps.
    static gfxFakeAdapter standard();
};

class gfxNullSystem : public gfxSystem {
public:
    /// One standard fake adapter.
    gfxNullSystem();
    explicit gfxNullSystem(std::vector<gfxFakeAdapter> adapters);

    std::vector<gfxFakeAdapter>& adapters() { return m_adapters; }

    uint32_t adapterCount() const override;
    gfxResult adapterIdentifier(uint32_t adapter, uint32_t flags, gfxAdapterIdentifier& out) const override;
    uint32_t adapterModeCount(uint32_t adapter, uint32_t format) const override;
    gfxResult enumAdapterModes(uint32_t adapter, uint32_t format, uint32_t mode, gfxDisplayMode& out) const override;
    gfxResult adapterDisplayMode(uint32_t adapter, gfxDisplayMode& out) const override;
    gfxResult checkDeviceType(uint32_t adapter, uint32_t deviceType, uint32_t displayFormat, uint32_t backBufferFormat, bool windowed) const override;
    gfxResult checkDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t usage, uint32_t resourceType, uint32_t checkFormat) const override;
    gfxResult checkDepthStencilMatch(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t renderTargetFormat, uint32_t depthFormat) const override;
    gfxResult checkDeviceMultiSampleType(uint32_t adapter, uint32_t deviceType, uint32_t surfaceFormat, bool windowed, uint32_t type, uint32_t* qualityLevels) const override;
    gfxResult deviceCaps(uint32_t adapter, uint32_t deviceType, gfxCaps& out) const override;
    gfxResult createDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t behaviourFlags,
                           gfxPresentParams& params, gfxDevice** out) override;

protected:
    /// The checks of createDevice; GFX_OK when the adapter can make a device with these parameters.
    gfxResult checkCreate(uint32_t adapter, uint32_t deviceType, uint32_t behaviourFlags, gfxPresentParams& params) const;
    const gfxFakeAdapter* adapterAt(uint32_t adapter, uint32_t deviceType) const;

private:
    std::vector<gfxFakeAdapter> m_adapters;
};

class gfxNullSurface;
class gfxNullTexture;

class gfxNullDevice : public gfxDevice {
public:
    /// Takes a reference on `system`; the back buffer and depth surface follow `params`.
    gfxNullDevice(gfxSystem* system, const gfxFakeAdapter& adapter, const gfxPresentParams& params, uint32_t behaviourFlags);
    ~gfxNullDevice() override;

    /// What testCooperativeLevel answers from now on (tests lose and restore the device with it).
    void setCooperativeLevel(gfxResult level) { m_level = level; }
    uint32_t behaviourFlags() const { return m_behaviour; }
    const gfxPresentParams& presentParams() const { return m_params; }
    uint32_t drawCalls() const { return m_drawCalls; }
    uint32_t presents() const { return m_presents; }
    /// Makes validateDevice fail while set.
    void setValidateResult(gfxResult result) { m_validate = result; }
    /// Off: clears and screen-space quads leave lockable targets' texels alone (benchmarks that
    /// measure the callers, not the painting).
    void setPainting(bool on) { m_painting = on; }
    /// The four floats last set in a program constant register (tests read what programs get).
    const float* vertexConstant(uint32_t reg) const { return m_vertexConstantValues + (reg < 256 ? reg : 0) * 4; }
    const float* pixelConstant(uint32_t reg) const { return m_pixelConstantValues + (reg < 32 ? reg : 0) * 4; }

    gfxResult testCooperativeLevel() override;
    uint32_t availableTextureMem() override;
    gfxResult system(gfxSystem** out) override;
    gfxResult deviceCaps(gfxCaps& out) override;
    gfxResult present() override;
    void setCursorPosition(int x, int y, uint32_t flags) override;

    gfxResult createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxTexture** out) override;
    gfxResult createCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxCubeTexture** out) override;
    gfxResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, gfxVertexBuffer** out) override;
    gfxResult createIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, gfxIndexBuffer** out) override;
    gfxResult createRenderTarget(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool lockable, gfxSurface** out) override;
    gfxResult createDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool discard, gfxSurface** out) override;
    gfxResult createVertexDeclaration(const gfxVertexElement* elements, gfxVertexDeclaration** out) override;
    gfxResult createVertexShader(const gfxShaderCode& code, gfxVertexShader** out) override;
    gfxResult createPixelShader(const gfxShaderCode& code, gfxPixelShader** out) override;
    gfxResult createQuery(uint32_t type, gfxQuery** out) override;

    gfxResult backBuffer(uint32_t swapChain, uint32_t index, gfxSurface** out) override;
    gfxResult renderTarget(uint32_t index, gfxSurface** out) override;
    gfxResult setRenderTarget(uint32_t index, gfxSurface* surface) override;
    gfxResult depthStencilSurface(gfxSurface** out) override;
    gfxResult setDepthStencilSurface(gfxSurface* surface) override;
    gfxResult setViewport(const gfxViewport& viewport) override;
    gfxResult viewport(gfxViewport& out) override;

    gfxResult setRenderState(uint32_t state, uint32_t value) override;
    gfxResult renderState(uint32_t state, uint32_t& out) override;
    gfxResult setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override;
    gfxResult setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) override;
    gfxResult setTransform(uint32_t type, const gfxMatrix& matrix) override;
    gfxResult transform(uint32_t type, gfxMatrix& out) override;
    gfxResult setTexture(uint32_t stage, gfxBaseTexture* texture) override;
    gfxResult setFVF(uint32_t fvf) override;
    gfxResult setVertexDeclaration(gfxVertexDeclaration* declaration) override;
    gfxResult setStreamSource(uint32_t stream, gfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
    gfxResult setIndices(gfxIndexBuffer* buffer) override;
    gfxResult setVertexShader(gfxVertexShader* shader) override;
    gfxResult setPixelShader(gfxPixelShader* shader) override;
    gfxResult setVertexShaderConstantF(uint32_t start, const float* data, uint32_t count4) override;
    gfxResult setPixelShaderConstantF(uint32_t start, const float* data, uint32_t count4) override;
    gfxResult setSoftwareVertexProcessing(bool software) override;
    gfxResult validateDevice(uint32_t* passes) override;

    gfxResult beginScene() override;
    gfxResult endScene() override;
    gfxResult clear(uint32_t rectCount, const gfxRect* rects, uint32_t flags, uint32_t colour, float z, uint32_t stencil) override;
    gfxResult drawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) override;
    gfxResult drawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) override;
    gfxResult drawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;

    /// The logging hook: every call of the device passes one line here. The null device drops it.
    virtual void note(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// False when lines are dropped anyway, so callers can skip building their arguments.
    virtual bool noting() const { return false; }
    void labelNew(gfxResource* resource, const char* kind);

protected:
    // The argument checks and descriptions every back-end's create calls share.
    /// False when `length` is 0 or over 256 MB.
    static bool vertexBufferDesc(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, gfxBufferDesc& out);
    /// False when `length` is 0 or over 256 MB, or `format` is not an index format.
    static bool indexBufferDesc(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, gfxBufferDesc& out);
    /// A render target or depth surface; false when a side is 0 or over 16384.
    static bool surfaceDesc(uint32_t width, uint32_t height, uint32_t format, uint32_t usage, uint32_t multiSample, uint32_t quality,
                            gfxSurfaceDesc& out);
    static gfxSurfaceDesc backBufferDesc(const gfxPresentParams& params);
    /// The elements before the end marker; false without elements or without a marker within 64.
    static bool elementCount(const gfxVertexElement* elements, uint32_t& count);

    gfxResult checkStreamDraw(const char* what, uint32_t vertices) const;
    void emulateProbeDraw(const void* vertices, uint32_t stride, uint32_t vertexCount);

    gfxSystem* m_system;
    gfxFakeAdapter m_adapter;
    gfxPresentParams m_params;
    uint32_t m_behaviour;
    gfxResult m_level = GFX_OK;
    gfxResult m_validate = GFX_OK;
    gfxNullSurface* m_backBuffer = nullptr;
    gfxNullSurface* m_autoDepth = nullptr;
    gfxSurface* m_target = nullptr;
    gfxSurface* m_depth = nullptr;
    gfxViewport m_viewport;
    uint32_t m_renderStates[GFX_RS_COUNT] = {};
    uint32_t m_stageStates[GFX_MAX_STAGES][GFX_TSS_COUNT] = {};
    uint32_t m_samplerStates[GFX_MAX_STAGES][GFX_SAMP_COUNT] = {};
    std::vector<gfxMatrix> m_transforms;
    gfxBaseTexture* m_textures[GFX_MAX_STAGES] = {};
    uint32_t m_fvf = 0;
    gfxVertexDeclaration* m_declaration = nullptr;
    gfxVertexBuffer* m_stream = nullptr;
    uint32_t m_streamOffset = 0, m_streamStride = 0;
    gfxIndexBuffer* m_indices = nullptr;
    gfxVertexShader* m_vertexShader = nullptr;
    gfxPixelShader* m_pixelShader = nullptr;
    bool m_softwareProcessing = false;
    bool m_inScene = false;
    uint32_t m_drawCalls = 0;
    bool m_painting = true;
    uint32_t m_presents = 0;
    uint32_t m_labels[12] = {};
    float m_vertexConstantValues[256 * 4] = {};
    float m_pixelConstantValues[32 * 4] = {};
};
