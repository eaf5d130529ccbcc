// The OpenGL 3.3 device. States, bindings and their checks are kept as the null device keeps
// them; at each draw the changed ones become GL state, and the fixed-function ones pick a
// generated program. Rows of every target are counted from the top (Direct3D's origin), so
// clip y is negated, winding flips, and present flips the back buffer onto the window.
#include "platform/gfx/gl/gfxGlDevice.h"

#include "platform/gfx/gfxFvfLayout.h"
#include "platform/gfx/gl/gfxGlPrograms.h"
#include "platform/gfx/gl/gfxGlResources.h"
#include "platform/window/sdl/wsSdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Draws with OpenGL behind a Direct3D-style device interface. Setters pass state to the null
// device they derive from and note what changed in dirty flags and stamps. The draw calls funnel
// through prepare, which binds the targets, applies viewport, states and textures, picks a program
// for the current state and uploads the uniforms that are out of date; bindVertices and the GL
// draw follow. Vertex formats become cached attribute lists at fixed locations 0 to 15. The system
// part lists the adapters and makes devices, on a window's context or off screen.
struct Attribute {
    GLuint location;
    GLint size;  // GL_BGRA for colours
    GLenum type;
    GLboolean normalized;
    uint32_t offset;
};

/// Where a vertex's members are, from an FVF or a declaration.
struct Layout {
    std::vector<Attribute> attributes;
    bool decoded = false;  // false: a format this device cannot read
    bool pretransformed = false;
    bool pointSize = false;  // a PSIZE member
    // prepare refuses a draw whose stride is smaller than this, so the last vertex cannot read
    // past the bytes counted for it.
    uint32_t size = 0;       // bytes of stream 0 one vertex reads
    // Floats in each texture coordinate set. A set the format lacks, or one not stored as floats,
    // keeps 2. chooseProgram passes the number on in the vertex key.
    uint8_t texCoordFloats[8] = {2, 2, 2, 2, 2, 2, 2, 2};
};

/// An FVF's members, where the shared decoding puts them; no attributes for formats it refuses.
Layout layoutOfFvf(uint32_t fvf) {
    Layout l;
    gfxFvfLayout f;
    // A refused format returns with `decoded` still false, which prepare reports and turns into a
    // failed draw.
    if (!f.decode(fvf)) return l;
    l.decoded = true;
    l.pretransformed = f.pretransformed;
    // The position sits at offset 0. A format with rhw reads four floats there, x, y, z and rhw;
    // the others read three and GL fills w with 1.
    l.attributes.push_back({0, f.rhw != gfxFvfLayout::kAbsent ? 4 : 3, GL_FLOAT, GL_FALSE, 0});
    if (f.blendCount > 0) {
        // With packed indices the last blend slot holds four index bytes instead of a weight. A
        // blend count of 4 then gives 3 float weights at location 1 and the bytes of the fourth
        // slot at location 2; a count of 1 gives no weight attribute at all.
        const int weights = f.packedIndices ? int(f.blendCount) - 1 : int(f.blendCount);
        if (weights > 0) l.attributes.push_back({1, weights, GL_FLOAT, GL_FALSE, f.blendWeights[0]});
        if (f.packedIndices) l.attributes.push_back({2, 4, GL_UNSIGNED_BYTE, GL_FALSE, f.blendWeights[f.blendCount - 1]});
        else l.attributes.push_back({2, GLint(f.blendCount), GL_UNSIGNED_BYTE, GL_FALSE, f.blendIndices[0]});
    }
    if (f.normal != gfxFvfLayout::kAbsent) l.attributes.push_back({3, 3, GL_FLOAT, GL_FALSE, f.normal});
    if (f.pointSize != gfxFvfLayout::kAbsent) {
        l.attributes.push_back({4, 1, GL_FLOAT, GL_FALSE, f.pointSize});
        l.pointSize = true;
    }
    // Colours are stored as 0xAARRGGBB, which lies in little-endian memory as blue, green, red,
    // alpha. GL_BGRA as the size makes GL put them back in order, and it is only allowed with
    // normalized values.
    if (f.diffuse != gfxFvfLayout::kAbsent) l.attributes.push_back({5, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, f.diffuse});
    if (f.specular != gfxFvfLayout::kAbsent) l.attributes.push_back({6, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, f.specular});
    for (uint32_t i = 0; i < f.texCoordCount; ++i) {
        // Sets 0 to 7 take locations 7 to 14, the same places layoutOfDeclaration gives them, so
        // one program can serve either kind of format.
        l.attributes.push_back({7 + i, f.texCoordFloats[i], GL_FLOAT, GL_FALSE, f.texCoords[i]});
        l.texCoordFloats[i] = f.texCoordFloats[i];
    }
    l.size = f.vertexSize;
    return l;
}

// Maps each element of stream 0 to an attribute by its usage. An element with a usage or type not
// listed here is left out and the rest of the declaration still counts, so the program reads the
// constant from setMissingAttribute in its place.
Layout layoutOfDeclaration(const gfxVertexElement* e, uint32_t count) {
    Layout l;
    for (uint32_t i = 0; i < count; ++i) {
        if (e[i].stream != 0) continue;  // one stream
        GLuint location;
        switch (e[i].usage) {
        case GFX_DECLUSAGE_POSITIONT: location = 0; l.pretransformed = true; break;
        case GFX_DECLUSAGE_POSITION: location = 0; break;
        case GFX_DECLUSAGE_BLENDWEIGHT: location = 1; break;
        case GFX_DECLUSAGE_BLENDINDICES: location = 2; break;
        case GFX_DECLUSAGE_NORMAL: location = 3; break;
        case GFX_DECLUSAGE_PSIZE: location = 4; break;
        // Index 0 is the diffuse colour at location 5; any other index lands on the specular one
        // at 6.
        case GFX_DECLUSAGE_COLOR: location = e[i].usageIndex == 0 ? 5 : 6; break;
        // Clamping keeps the location at 14 or below, so a high usage index cannot run into the
        // tangent at 15.
        case GFX_DECLUSAGE_TEXCOORD: location = 7 + std::min<uint32_t>(e[i].usageIndex, 7); break;
        case GFX_DECLUSAGE_TANGENT: location = 15; break;
        default: continue;
        }
        // Starts as four floats. The switch below either narrows the component count or replaces
        // the whole attribute for the packed types.
        Attribute a{location, 4, GL_FLOAT, GL_FALSE, e[i].offset};
        switch (e[i].type) {
        case GFX_DECLTYPE_FLOAT1: a.size = 1; break;
        case GFX_DECLTYPE_FLOAT2: a.size = 2; break;
        case GFX_DECLTYPE_FLOAT3: a.size = 3; break;
        case GFX_DECLTYPE_FLOAT4: break;
        case GFX_DECLTYPE_D3DCOLOR: a = {location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, e[i].offset}; break;
        case GFX_DECLTYPE_UBYTE4: a = {location, 4, GL_UNSIGNED_BYTE, GL_FALSE, e[i].offset}; break;
        case GFX_DECLTYPE_UBYTE4N: a = {location, 4, GL_UNSIGNED_BYTE, GL_TRUE, e[i].offset}; break;
        case GFX_DECLTYPE_SHORT2: a = {location, 2, GL_SHORT, GL_FALSE, e[i].offset}; break;
        case GFX_DECLTYPE_SHORT4: a = {location, 4, GL_SHORT, GL_FALSE, e[i].offset}; break;
        default: continue;
        }
        // Bytes per element, indexed by the element type's own value. The types accepted above
        // must therefore number 0 to 8; a type added to the switch needs its entry here too.
        static const uint32_t kBytes[9] = {4, 8, 12, 16, 4, 4, 4, 8, 4};
        if (location >= 7 && location <= 14 && a.type == GL_FLOAT) l.texCoordFloats[location - 7] = uint8_t(a.size);
        // The furthest end of any element read, not the sum of their sizes: three floats at offset
        // 12 make it at least 24, whatever order the elements come in.
        l.size = std::max(l.size, uint32_t(e[i].offset) + kBytes[e[i].type]);
        if (location == 4) l.pointSize = true;
        l.attributes.push_back(a);
    }
    l.decoded = true;
    return l;
}

// Triangle lists come out through the default, as does any value that is not listed.
GLenum primitiveMode(uint32_t type) {
    switch (type) {
    case GFX_PT_POINTLIST: return GL_POINTS;
    case GFX_PT_LINELIST: return GL_LINES;
    case GFX_PT_LINESTRIP: return GL_LINE_STRIP;
    case GFX_PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case GFX_PT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// ALWAYS and unknown values share the default. unsupportedState reports an alpha function outside
// the known range, but a depth function is not checked there.
GLenum compareFunc(uint32_t f) {
    switch (f) {
    case GFX_CMP_NEVER: return GL_NEVER;
    case GFX_CMP_LESS: return GL_LESS;
    case GFX_CMP_EQUAL: return GL_EQUAL;
    case GFX_CMP_LESSEQUAL: return GL_LEQUAL;
    case GFX_CMP_GREATER: return GL_GREATER;
    case GFX_CMP_NOTEQUAL: return GL_NOTEQUAL;
    case GFX_CMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// ONE is the default case, so an unknown factor also blends as ONE; unsupportedState names such a
// factor when blending is on.
GLenum blendFactor(uint32_t b) {
    switch (b) {
    case GFX_BLEND_ZERO: return GL_ZERO;
    case GFX_BLEND_SRCCOLOR: return GL_SRC_COLOR;
    case GFX_BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case GFX_BLEND_SRCALPHA: return GL_SRC_ALPHA;
    case GFX_BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case GFX_BLEND_DESTALPHA: return GL_DST_ALPHA;
    case GFX_BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case GFX_BLEND_DESTCOLOR: return GL_DST_COLOR;
    case GFX_BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case GFX_BLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum blendEquation(uint32_t op) {
    switch (op) {
    case GFX_BLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case GFX_BLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case GFX_BLENDOP_MIN: return GL_MIN;
    case GFX_BLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Wrap is the default. An address mode beyond these four also repeats, and unsupportedState
// reports it for a stage that has a texture.
GLint addressMode(uint32_t a) {
    switch (a) {
    case GFX_TADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case GFX_TADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case GFX_TADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

// Row-vector product: a vector multiplied by the result goes through `a` first and then `b`.
// prepare relies on that order when it chains world, view and projection.
gfxMatrix multiply(const gfxMatrix& a, const gfxMatrix& b) {
    gfxMatrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// Turns an SDL display mode's pixel format into the nearest format the adapter lists use. Both
// 24-bit byte orders give the same answer, because only the depth matters for a mode.
uint32_t formatOfSdl(uint32_t sdlFormat) {
    switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB565: return GFX_FMT_R5G6B5;
    case SDL_PIXELFORMAT_RGB555: return GFX_FMT_X1R5G5B5;
    case SDL_PIXELFORMAT_RGB24: case SDL_PIXELFORMAT_BGR24: return GFX_FMT_R8G8B8;
    case SDL_PIXELFORMAT_ARGB2101010: return GFX_FMT_A2R10G10B10;
    default: return GFX_FMT_X8R8G8B8;  // desktops are 32-bit without alpha
    }
}

/// The limits of a context as the caps record carries them.
void readCaps(const gfxGlContext& c, gfxCaps& caps) {
    const gfxGlFunctions& gl = c.gl();
    // These values stand if a query leaves its variable untouched.
    GLint maxTexture = 2048, units = 16, anisotropy = 1;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // The anisotropy limit may only be queried when one of the two extensions is there; without
    // them the degree stays 1 and applyTextures never sets it.
    if (c.hasExtension("GL_EXT_texture_filter_anisotropic") || c.hasExtension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat a = 1.0f;
        gl.GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &a);
        anisotropy = GLint(a);
    }
    caps.maxTextureWidth = caps.maxTextureHeight = uint32_t(maxTexture);
    // The driver may offer more units than the device has stages. Only the stages can be
    // addressed, so the smaller number is reported: 32 units still give GFX_MAX_STAGES if that is
    // lower.
    caps.maxSimultaneousTextures = uint32_t(std::min<GLint>(units, GFX_MAX_STAGES));
    caps.maxAnisotropy = uint32_t(std::max<GLint>(anisotropy, 1));
}

/// A GL 3.3 adapter: what every such context can do, before its own limits are read.
gfxFakeAdapter glAdapter(const char* description) {
    gfxFakeAdapter a;
    std::snprintf(a.identifier.description, sizeof a.identifier.description, "%s", description);
    std::snprintf(a.identifier.driver, sizeof a.identifier.driver, "OpenGL 3.3");
    std::snprintf(a.identifier.deviceName, sizeof a.identifier.deviceName, "gl");
    // Major version in the high half and minor in the low half: 3.3 becomes 0x00030003.
    a.identifier.driverVersionHigh = (3u << 16) | 3u;
    a.identifier.driverVersionLow = 0;
    a.displayFormats = {GFX_FMT_X8R8G8B8, GFX_FMT_R5G6B5};
    a.depthFormats = {GFX_FMT_D16, GFX_FMT_D24X8, GFX_FMT_D24S8, GFX_FMT_D32};
    a.textureFormats = {GFX_FMT_A8R8G8B8, GFX_FMT_X8R8G8B8, GFX_FMT_R8G8B8, GFX_FMT_R5G6B5, GFX_FMT_X1R5G5B5,
                        GFX_FMT_A1R5G5B5, GFX_FMT_A4R4G4B4, GFX_FMT_X4R4G4B4, GFX_FMT_A8, GFX_FMT_V8U8, GFX_FMT_V16U16};
    a.multiSampleTypes = {GFX_MULTISAMPLE_NONE};
    a.caps.devCaps = GFX_DEVCAPS_HWTRANSFORMANDLIGHT | GFX_DEVCAPS_PUREDEVICE;
    a.caps.textureCaps = GFX_PTEXTURECAPS_MIPMAP | GFX_PTEXTURECAPS_NONPOW2CONDITIONAL;
    // Used as it stands when no context could be probed; otherwise readCaps replaces it with the
    // driver's own limit. createTexture checks sizes against the result.
    a.caps.maxTextureWidth = a.caps.maxTextureHeight = 4096;
    a.caps.maxTextureBlendStages = GFX_MAX_STAGES;
    a.caps.maxSimultaneousTextures = GFX_MAX_STAGES;
    a.caps.maxPrimitiveCount = 0xFFFFFF;
    a.caps.maxVertexIndex = 0xFFFFFF;
    a.caps.vertexShaderVersion = gfxVertexShaderVersion(3, 0);
    a.caps.pixelShaderVersion = gfxPixelShaderVersion(3, 0);
    a.caps.maxVertexShaderConst = 256;
    // A fixed figure, 512 shifted up by 20 bits or 536870912, and not a number read from the
    // driver.
    a.textureMemory = 512u << 20;
    return a;
}

}  // namespace

// ---- device ----

class gfxGlDevice : public gfxNullDevice {
public:
    gfxGlDevice(gfxSystem* system, const gfxFakeAdapter& adapter, const gfxPresentParams& params, uint32_t behaviourFlags,
                std::shared_ptr<gfxGlContext> context);
    ~gfxGlDevice() override;

    gfxResult present() override;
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
    gfxResult setRenderTarget(uint32_t index, gfxSurface* surface) override;
    gfxResult setDepthStencilSurface(gfxSurface* surface) override;
    gfxResult setViewport(const gfxViewport& viewport) override;
    gfxResult setRenderState(uint32_t state, uint32_t value) override;
    gfxResult setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) override;
    gfxResult setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override;
    gfxResult setTransform(uint32_t type, const gfxMatrix& matrix) override;
    gfxResult setTexture(uint32_t stage, gfxBaseTexture* texture) override;
    gfxResult setFVF(uint32_t fvf) override;
    gfxResult setVertexDeclaration(gfxVertexDeclaration* declaration) override;
    gfxResult setStreamSource(uint32_t stream, gfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
    gfxResult setIndices(gfxIndexBuffer* buffer) override;
    gfxResult setVertexShader(gfxVertexShader* shader) override;
    gfxResult setPixelShader(gfxPixelShader* shader) override;
    gfxResult setVertexShaderConstantF(uint32_t start, const float* data, uint32_t count4) override;
    gfxResult setPixelShaderConstantF(uint32_t start, const float* data, uint32_t count4) override;
    gfxResult validateDevice(uint32_t* passes) override;

    gfxResult clear(uint32_t rectCount, const gfxRect* rects, uint32_t flags, uint32_t colour, float z, uint32_t stencil) override;
    gfxResult drawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) override;
    gfxResult drawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) override;
    gfxResult drawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override;

private:
    void setDeviceDefaults();
    /// What of the current states this back-end would not draw as the device model says; null
    /// when it draws them all.
    const char* unsupportedState();
    /// Stages before the first whose colour operation is DISABLE.
    int activeStages() const;
    /// Linear vertex fog is asked for.
    bool fogOn() const;
    bool bindTargets();
    void applyViewport();
    void applyRenderStates();
    void applyTextures();
    const Layout* currentLayout();
    gfxGlProgram* chooseProgram(const Layout& layout);
    /// Makes the GL state current for a draw of vertices `stride` bytes apart; false (with a line
    /// for a layout that does not fit) when nothing may be drawn.
    bool prepare(const Layout*& layout, uint32_t stride);
    void bindVertices(GLuint buffer, uint32_t baseOffset, uint32_t stride, const Layout& layout);
    void targetRendered();
    /// The value a vertex without this member reads: white for colours, else (0, 0, 0, 1).
    void setMissingAttribute(GLuint location);
    /// The vertices stream 0 holds past its offset; 0 when none.
    uint32_t streamVertices() const;
    /// Checks the version token (`kind` in the high word, at most `highest`) and compiles the source.
    gfxResult compileShader(const gfxShaderCode& code, uint32_t kind, uint32_t highest, GLenum stage, GLuint& out);

    // Declared before m_gl and m_programs on purpose: members are set up in this order and
    // destroyed in reverse, so the context is there before the first of them and outlasts both.
    std::shared_ptr<gfxGlContext> m_context;
    // Refers into the context object, which m_context keeps alive for as long as the device
    // exists.
    const gfxGlFunctions& m_gl;
    std::unique_ptr<gfxGlPrograms> m_programs;
    // The device owns one reference to each of these two surfaces, apart from those the bindings
    // hold, and gives it up in the destructor. They stay alive while other targets are bound.
    gfxGlSurface* m_glBackBuffer = nullptr;
    gfxGlSurface* m_glAutoDepth = nullptr;
    // One vertex array object serves every draw. m_fbo takes the current targets, m_presentFbo
    // only reads the back buffer in present, and m_upBuffer takes the vertices of drawPrimitiveUP.
    GLuint m_vao = 0, m_fbo = 0, m_presentFbo = 0, m_upBuffer = 0;
    GLuint m_samplers[GFX_MAX_STAGES] = {};
    // Raised by setters and lowered by the matching apply step at the next draw. They start
    // raised, so the first draw sends everything.
    bool m_targetsDirty = true, m_viewportDirty = true, m_statesDirty = true;
    // The outcome of the last bindTargets, handed out again while the targets are unchanged.
    bool m_targetsOk = false;
    bool m_samplersDirty[GFX_MAX_STAGES] = {};
    bool m_texturesDirty[GFX_MAX_STAGES] = {};
    // Both caches only grow. bindVertices compares layouts by address, which works because the
    // elements of an unordered_map stay where they are when the map rehashes.
    std::unordered_map<uint32_t, Layout> m_fvfLayouts;
    std::unordered_map<uint32_t, Layout> m_declarationLayouts;
    // Copies in the shape the uniform arrays take: 256 registers of four floats for vertices, 32
    // for pixels. prepare uploads a whole array at a time.
    float m_vertexConstants[256 * 4] = {};
    float m_pixelConstants[32 * 4] = {};
    // Uniforms belong to a program, not to the device. Each program keeps the stamp of its last
    // upload, and a difference from these tells prepare to send the values again, even to a
    // program that has been idle for many changes.
    uint32_t m_vertexStamp = 1, m_pixelStamp = 1;
    uint32_t m_fixedStamp = 1;  // bumped when a value behind the fixed-function uniforms changes
    gfxGlProgram* m_currentProgram = nullptr;
    // What the vertex array object was last given, so unchanged bindings are not specified again.
    GLuint m_boundBuffer = 0, m_boundIndices = 0;
    // The offset starts at a value no ordinary binding uses, so the first comparison in
    // bindVertices cannot match by accident.
    uint32_t m_boundOffset = ~0u, m_boundStride = 0;
    const Layout* m_boundLayout = nullptr;
    // One bit per attribute location whose array is enabled: locations 0, 5 and 7 make 1 + 32 +
    // 128 = 161.
    uint32_t m_enabledLocations = 0;
};

// Builds the back buffer and optional depth surface, binds them through the base, then creates the
// GL objects and the starting state. The context has to be current from the first step on, because
// the programs and every later call here use it.
gfxGlDevice::gfxGlDevice(gfxSystem* system, const gfxFakeAdapter& adapter, const gfxPresentParams& params, uint32_t behaviourFlags,
                         std::shared_ptr<gfxGlContext> context)
    : gfxNullDevice(system, adapter, params, behaviourFlags), m_context(std::move(context)), m_gl(m_context->gl()) {
    m_context->makeCurrent();
    m_programs = std::make_unique<gfxGlPrograms>(m_gl);
    gfxSurfaceDesc d = backBufferDesc(params);
    gfxGlFormat f;
    // A back buffer format with no GL colour equivalent is replaced by 32-bit X8R8G8B8, so the
    // device can still be created.
    if (!gfxGlFormatOf(d.format, f) || f.depth) d.format = GFX_FMT_X8R8G8B8;
    m_glBackBuffer = new gfxGlSurface(m_context, d, true);
    m_glBackBuffer->setLabel("bb", 0);
    // Calls the base directly. The dirty flags this class's own setter would raise are already up,
    // and the surface is known to be of the right kind.
    gfxNullDevice::setRenderTarget(0, m_glBackBuffer);
    if (params.enableAutoDepthStencil) {
        d.format = params.autoDepthStencilFormat;
        d.usage = GFX_USAGE_DEPTHSTENCIL;
        m_glAutoDepth = new gfxGlSurface(m_context, d, false);
        m_glAutoDepth->setLabel("ds", 0);
        gfxNullDevice::setDepthStencilSurface(m_glAutoDepth);
    }
    m_gl.GenVertexArrays(1, &m_vao);
    m_gl.BindVertexArray(m_vao);
    m_gl.GenFramebuffers(1, &m_fbo);
    m_gl.GenFramebuffers(1, &m_presentFbo);
    m_gl.GenBuffers(1, &m_upBuffer);
    m_gl.GenSamplers(GFX_MAX_STAGES, m_samplers);
    for (uint32_t i = 0; i < GFX_MAX_STAGES; ++i) {
        // Each sampler object stays on its unit for the life of the device. applyTextures only
        // changes its parameters, so sampling state belongs to the stage and not to the texture.
        m_gl.BindSampler(i, m_samplers[i]);
        m_samplersDirty[i] = m_texturesDirty[i] = true;
    }
    // Every location gets its constant before any array is enabled, so the first draw already
    // reads defined values for members its format lacks.
    for (GLuint l = 0; l < 16; ++l) setMissingAttribute(l);
    // GL may hand a deleted name out again. Without this, a new buffer under the old name would
    // compare equal to the remembered one and its binding would be skipped.
    m_context->setBufferDeletedListener([this](GLuint name) {
        // Deleting a buffer unbinds it from the vertex array object too.
        if (name == m_boundBuffer) {
            m_boundBuffer = 0;
            m_boundLayout = nullptr;
        }
        if (name == m_boundIndices) m_boundIndices = 0;
    });
    // Counter-clockwise is the front face throughout; applyRenderStates picks the face to cull
    // with that in mind.
    m_gl.FrontFace(GL_CCW);
    // Lets the vertex program set the point size through gl_PointSize, which GL would otherwise
    // ignore.
    m_gl.Enable(GL_PROGRAM_POINT_SIZE);
    setDeviceDefaults();
    // Only the immediate interval turns waiting off; the default and every other value wait for
    // one vertical blank. Off screen the call does nothing.
    m_context->setSwapInterval(params.presentationInterval == GFX_PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
}

// The listener holds a pointer to this device while the context may live on in textures and
// buffers, so it is removed before anything else. GL names are deleted only if the context can be
// made current; the surfaces are released either way.
gfxGlDevice::~gfxGlDevice() {
    // The base releases the bindings; the GL names go with the context's objects.
    m_context->setBufferDeletedListener({});
    if (m_context->makeCurrent()) {
        m_programs.reset();
        m_gl.DeleteVertexArrays(1, &m_vao);
        m_gl.DeleteFramebuffers(1, &m_fbo);
        m_gl.DeleteFramebuffers(1, &m_presentFbo);
        m_gl.DeleteBuffers(1, &m_upBuffer);
        m_gl.DeleteSamplers(GFX_MAX_STAGES, m_samplers);
    }
    // Full screen ends with the device: the desktop gets its mode back.
    if (m_context->onScreen() && !m_params.windowed) SDL_SetWindowFullscreen(m_context->window(), 0);
    // The base drops the bindings' references after this.
    if (m_glBackBuffer) m_glBackBuffer->release();
    if (m_glAutoDepth) m_glAutoDepth->release();
}

// Direct3D's device defaults (the null device starts from zeros, which nothing reads there).
void gfxGlDevice::setDeviceDefaults() {
    uint32_t* rs = m_renderStates;
    // Depth testing starts on only when the device was given a depth surface of its own.
    rs[GFX_RS_ZENABLE] = m_params.enableAutoDepthStencil ? GFX_ZB_TRUE : GFX_ZB_FALSE;
    rs[GFX_RS_FILLMODE] = GFX_FILL_SOLID;
    rs[GFX_RS_SHADEMODE] = GFX_SHADE_GOURAUD;
    rs[GFX_RS_ZWRITEENABLE] = 1;
    rs[GFX_RS_LASTPIXEL] = 1;
    rs[GFX_RS_SRCBLEND] = GFX_BLEND_ONE;
    rs[GFX_RS_DESTBLEND] = GFX_BLEND_ZERO;
    rs[GFX_RS_CULLMODE] = GFX_CULL_CCW;
    rs[GFX_RS_ZFUNC] = GFX_CMP_LESSEQUAL;
    rs[GFX_RS_ALPHAFUNC] = GFX_CMP_ALWAYS;
    rs[GFX_RS_BLENDOP] = GFX_BLENDOP_ADD;
    rs[GFX_RS_COLORWRITEENABLE] = 0xF;
    // Lighting starts on, as in Direct3D. Until the caller turns it off, unsupportedState answers
    // "lighting" for draws with neither a vertex shader nor screen-space vertices.
    rs[GFX_RS_LIGHTING] = 1;
    rs[GFX_RS_TEXTUREFACTOR] = 0xFFFFFFFF;
    const float pointSize = 1.0f;
    // Float states are kept as their bit pattern in the integer array: 1.0 is stored as
    // 0x3F800000. prepare copies the bits back out the same way.
    std::memcpy(&rs[GFX_RS_POINTSIZE], &pointSize, 4);
    for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) {
        uint32_t* ts = m_stageStates[s];
        // Only stage 0 starts enabled. Since activeStages stops at the first disabled one, it
        // answers 1 for a fresh device.
        ts[GFX_TSS_COLOROP] = s == 0 ? GFX_TOP_MODULATE : GFX_TOP_DISABLE;
        ts[GFX_TSS_COLORARG1] = GFX_TA_TEXTURE;
        ts[GFX_TSS_COLORARG2] = GFX_TA_CURRENT;
        ts[GFX_TSS_ALPHAOP] = s == 0 ? GFX_TOP_SELECTARG1 : GFX_TOP_DISABLE;
        ts[GFX_TSS_ALPHAARG1] = GFX_TA_TEXTURE;
        ts[GFX_TSS_ALPHAARG2] = GFX_TA_CURRENT;
        // Each stage reads the coordinate set of its own number; the high half is zero, meaning no
        // generated coordinates.
        ts[GFX_TSS_TEXCOORDINDEX] = s;
        ts[GFX_TSS_RESULTARG] = GFX_TA_CURRENT;
        uint32_t* ss = m_samplerStates[s];
        ss[GFX_SAMP_ADDRESSU] = ss[GFX_SAMP_ADDRESSV] = ss[GFX_SAMP_ADDRESSW] = GFX_TADDRESS_WRAP;
        ss[GFX_SAMP_MAGFILTER] = ss[GFX_SAMP_MINFILTER] = GFX_TEXF_POINT;
        ss[GFX_SAMP_MIPFILTER] = GFX_TEXF_NONE;
        ss[GFX_SAMP_MAXANISOTROPY] = 1;
    }
}

// Copies the back buffer to the window and swaps. Off screen there is nothing to show, so it only
// flushes the queued commands. It reports success in each case, also when the context cannot be
// made current.
gfxResult gfxGlDevice::present() {
    ++m_presents;
    if (!m_context->onScreen() || !m_context->makeCurrent()) {
        if (m_context->makeCurrent()) m_gl.Flush();
        return GFX_OK;
    }
    int w = 0, h = 0;
    m_context->drawableSize(w, h);
    // The back buffer is presented whatever the current render target is. If the window has
    // another size, the blit stretches the image with linear filtering.
    const gfxSurfaceDesc d = m_glBackBuffer->desc();
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_presentFbo);
    m_gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_glBackBuffer->texture(), 0);
    m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor rectangle, so the test must be off for the whole window to
    // be covered.
    m_gl.Disable(GL_SCISSOR_TEST);
    // Rows are stored top first: the blit turns them the right way up for the window.
    m_gl.BlitFramebuffer(0, 0, GLint(d.width), GLint(d.height), 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    m_context->swap();
    // Both framebuffer bindings now point elsewhere, so the next draw or clear has to bind m_fbo
    // again.
    m_targetsDirty = true;
    return GFX_OK;
}

// Refuses empty sizes, sizes above the adapter's limits and formats without a GL colour equivalent
// before anything is created. `out` is written only on success.
gfxResult gfxGlDevice::createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxTexture** out) {
    gfxGlFormat f;
    if (!out || width == 0 || height == 0 || width > m_adapter.caps.maxTextureWidth || height > m_adapter.caps.maxTextureHeight ||
        !gfxGlFormatOf(format, f) || f.depth)
        return GFX_ERR_INVALIDCALL;
    auto* t = new gfxGlTexture(m_context, width, height, levels, usage, format, pool);
    labelNew(t, "tex");
    *out = t;
    return GFX_OK;
}

// Checks the one edge length against the same width limit as flat textures and refuses depth
// formats likewise.
gfxResult gfxGlDevice::createCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool, gfxCubeTexture** out) {
    gfxGlFormat f;
    if (!out || edge == 0 || edge > m_adapter.caps.maxTextureWidth || !gfxGlFormatOf(format, f) || f.depth) return GFX_ERR_INVALIDCALL;
    auto* t = new gfxGlCubeTexture(m_context, edge, levels, usage, format, pool);
    labelNew(t, "cube");
    *out = t;
    return GFX_OK;
}

// vertexBufferDesc judges the arguments and fills the description in one step, so the buffer is
// created only from values it accepted.
gfxResult gfxGlDevice::createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool, gfxVertexBuffer** out) {
    gfxBufferDesc d;
    if (!out || !vertexBufferDesc(length, usage, fvf, pool, d)) return GFX_ERR_INVALIDCALL;
    auto* b = new gfxGlVertexBuffer(m_context, d);
    labelNew(b, "vb");
    *out = b;
    return GFX_OK;
}

gfxResult gfxGlDevice::createIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool, gfxIndexBuffer** out) {
    gfxBufferDesc d;
    if (!out || !indexBufferDesc(length, usage, format, pool, d)) return GFX_ERR_INVALIDCALL;
    auto* b = new gfxGlIndexBuffer(m_context, d);
    labelNew(b, "ib");
    *out = b;
    return GFX_OK;
}

// Needs a colour format, where createDepthStencilSurface needs a depth one. The usage written into
// the description matters later: setRenderTarget accepts only surfaces that carry it.
gfxResult gfxGlDevice::createRenderTarget(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool lockable, gfxSurface** out) {
    gfxGlFormat f;
    gfxSurfaceDesc d;
    if (!out || !gfxGlFormatOf(format, f) || f.depth || !surfaceDesc(width, height, format, GFX_USAGE_RENDERTARGET, multiSample, quality, d))
        return GFX_ERR_INVALIDCALL;
    auto* s = new gfxGlSurface(m_context, d, lockable);
    labelNew(s, "rt");
    *out = s;
    return GFX_OK;
}

// The surface is created as not lockable, and `discard` has no effect here.
gfxResult gfxGlDevice::createDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample, uint32_t quality, bool discard, gfxSurface** out) {
    (void)discard;
    gfxGlFormat f;
    gfxSurfaceDesc d;
    if (!out || !gfxGlFormatOf(format, f) || !f.depth || !surfaceDesc(width, height, format, GFX_USAGE_DEPTHSTENCIL, multiSample, quality, d))
        return GFX_ERR_INVALIDCALL;
    auto* s = new gfxGlSurface(m_context, d, false);
    labelNew(s, "dsurf");
    *out = s;
    return GFX_OK;
}

// elementCount both checks the list and counts it, so a null or badly formed one is refused before
// the declaration reads it.
gfxResult gfxGlDevice::createVertexDeclaration(const gfxVertexElement* elements, gfxVertexDeclaration** out) {
    uint32_t n = 0;
    if (!out || !elementCount(elements, n)) return GFX_ERR_INVALIDCALL;
    auto* d = new gfxGlDeclaration(elements);
    labelNew(d, "decl");
    *out = d;
    return GFX_OK;
}

// Splits the token in two: 0xFFFE0200 has kind 0xFFFE0000 and version 0x0200. A pixel token given
// for a vertex shader fails the first test, a version above the adapter's the second. A shader
// that does not compile leaves `out` at 0 and gives INVALIDCALL.
gfxResult gfxGlDevice::compileShader(const gfxShaderCode& code, uint32_t kind, uint32_t highest, GLenum stage, GLuint& out) {
    if ((code.versionToken & 0xFFFF0000u) != kind) return GFX_ERR_INVALIDCALL;
    if ((code.versionToken & 0xFFFF) > (highest & 0xFFFF)) return GFX_ERR_INVALIDCALL;
    if (!m_context->makeCurrent()) return GFX_ERR_DEVICELOST;
    out = m_programs->compileUser(stage, code.source);
    return out ? GFX_OK : GFX_ERR_INVALIDCALL;
}

gfxResult gfxGlDevice::createVertexShader(const gfxShaderCode& code, gfxVertexShader** out) {
    if (!out) return GFX_ERR_INVALIDCALL;
    GLuint s = 0;
    gfxResult r = compileShader(code, 0xFFFE0000u, m_adapter.caps.vertexShaderVersion, GL_VERTEX_SHADER, s);
    if (r != GFX_OK) return r;
    auto* v = new gfxGlVertexShader(m_context, s, code.versionToken);
    labelNew(v, "vs");
    *out = v;
    return GFX_OK;
}

gfxResult gfxGlDevice::createPixelShader(const gfxShaderCode& code, gfxPixelShader** out) {
    if (!out) return GFX_ERR_INVALIDCALL;
    GLuint s = 0;
    gfxResult r = compileShader(code, 0xFFFF0000u, m_adapter.caps.pixelShaderVersion, GL_FRAGMENT_SHADER, s);
    if (r != GFX_OK) return r;
    // The source is kept with the shader because chooseProgram may have to compile a second,
    // fogged variant from it long after creation.
    auto* p = new gfxGlPixelShader(m_context, s, code.versionToken, code.source ? code.source : "");
    labelNew(p, "ps");
    *out = p;
    return GFX_OK;
}

// A null `out` is a question rather than a request: the return value says whether the type is
// available and nothing is made.
gfxResult gfxGlDevice::createQuery(uint32_t type, gfxQuery** out) {
    if (type != GFX_QUERYTYPE_OCCLUSION && type != GFX_QUERYTYPE_EVENT) return GFX_ERR_NOTAVAILABLE;
    if (!out) return GFX_OK;
    auto* q = new gfxGlQuery(m_context, type);
    labelNew(q, "q");
    *out = q;
    return GFX_OK;
}

gfxResult gfxGlDevice::backBuffer(uint32_t swapChain, uint32_t index, gfxSurface** out) {
    if (!out || swapChain != 0 || index != 0) return GFX_ERR_INVALIDCALL;
    // The caller receives a reference of its own and has to release it; the device keeps its own.
    m_glBackBuffer->addRef();
    *out = m_glBackBuffer;
    return GFX_OK;
}

// Takes only surfaces made by this back-end that were created as render targets; null goes on to
// the base. The class check matters because bindTargets asks the surface for its GL texture.
gfxResult gfxGlDevice::setRenderTarget(uint32_t index, gfxSurface* surface) {
    if (surface && !dynamic_cast<gfxGlSurface*>(surface)) return GFX_ERR_INVALIDCALL;
    if (surface && (surface->desc().usage & GFX_USAGE_RENDERTARGET) == 0) return GFX_ERR_INVALIDCALL;
    gfxResult r = gfxNullDevice::setRenderTarget(index, surface);
    // The viewport is sent again along with the target, in case the base changes it when the
    // target changes. The stamp goes up for the same reason, as the viewport's size is also a
    // uniform.
    m_targetsDirty = m_viewportDirty = true;
    ++m_fixedStamp;
    return r;
}

// Null removes the depth surface. Any other surface must be from this back-end and have a depth
// format.
gfxResult gfxGlDevice::setDepthStencilSurface(gfxSurface* surface) {
    auto* s = dynamic_cast<gfxGlSurface*>(surface);
    if (surface && (!s || !s->format().depth)) return GFX_ERR_INVALIDCALL;
    gfxResult r = gfxNullDevice::setDepthStencilSurface(surface);
    // The render states are touched as well because applyRenderStates leaves the depth test off
    // when no depth surface is bound.
    m_targetsDirty = m_statesDirty = true;
    return r;
}

gfxResult gfxGlDevice::setViewport(const gfxViewport& viewport) {
    gfxResult r = gfxNullDevice::setViewport(viewport);
    m_viewportDirty = true;
    // The viewport reaches GL twice, as GL state in applyViewport and as the viewport and
    // half-pixel uniforms in prepare; the stamp covers the second.
    ++m_fixedStamp;
    return r;
}

gfxResult gfxGlDevice::setRenderState(uint32_t state, uint32_t value) {
    // An unchanged value ends here and does not reach the base. State numbers beyond the array are
    // not looked up and are left for the base to judge.
    if (state < GFX_RS_COUNT && m_renderStates[state] == value) return GFX_OK;
    m_statesDirty = true;
    switch (state) {
    // Exactly the render states prepare uploads as uniforms. One added to that upload has to be
    // listed here too, or programs keep its old value. States that select a program, such as the
    // alpha function, need no entry because chooseProgram reads them at each draw.
    case GFX_RS_TEXTUREFACTOR: case GFX_RS_ALPHAREF: case GFX_RS_POINTSIZE: case GFX_RS_FOGSTART: case GFX_RS_FOGEND:
    case GFX_RS_FOGCOLOR: case GFX_RS_DEPTHBIAS:
        ++m_fixedStamp;
        break;
    default: break;
    }
    return gfxNullDevice::setRenderState(state, value);
}

gfxResult gfxGlDevice::setTransform(uint32_t type, const gfxMatrix& matrix) {
    gfxResult r = gfxNullDevice::setTransform(type, matrix);
    // World, view, projection and texture matrices are all sent in one group of uniforms, so any
    // accepted change marks the group as stale.
    if (r == GFX_OK) ++m_fixedStamp;
    return r;
}

// Operations, arguments and coordinate choices need no flag: chooseProgram reads them afresh at
// each draw and a change simply leads to another program.
gfxResult gfxGlDevice::setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    gfxResult r = gfxNullDevice::setTextureStageState(stage, type, value);
    // The bump values are uniforms of the generated pixel half.
    if (r == GFX_OK && ((type >= GFX_TSS_BUMPENVMAT00 && type <= GFX_TSS_BUMPENVMAT11) || type == GFX_TSS_BUMPENVLSCALE || type == GFX_TSS_BUMPENVLOFFSET))
        ++m_fixedStamp;
    return r;
}

gfxResult gfxGlDevice::setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
    gfxResult r = gfxNullDevice::setSamplerState(sampler, type, value);
    // The index is used only once the base has accepted the call; this method has no range check
    // of its own.
    if (r == GFX_OK) m_samplersDirty[sampler] = true;
    return r;
}

gfxResult gfxGlDevice::setTexture(uint32_t stage, gfxBaseTexture* texture) {
    // A texture from elsewhere has no GL name to bind, so it is refused before the base stores it.
    // Null empties the stage.
    if (texture && !gfxGlTextureOf(texture)) return GFX_ERR_INVALIDCALL;
    gfxResult r = gfxNullDevice::setTexture(stage, texture);
    if (r == GFX_OK) m_texturesDirty[stage] = true;
    return r;
}

gfxResult gfxGlDevice::setFVF(uint32_t fvf) {
    // Forgetting the layout makes the next bindVertices specify every attribute again, even if
    // buffer, offset and stride stay the same.
    m_boundLayout = nullptr;
    return gfxNullDevice::setFVF(fvf);
}

gfxResult gfxGlDevice::setVertexDeclaration(gfxVertexDeclaration* declaration) {
    // currentLayout later uses a static cast on the stored declaration; this check is what makes
    // that cast valid.
    if (declaration && !dynamic_cast<gfxGlDeclaration*>(declaration)) return GFX_ERR_INVALIDCALL;
    m_boundLayout = nullptr;
    return gfxNullDevice::setVertexDeclaration(declaration);
}

// Only records the stream. The attribute pointers are set in bindVertices at the next draw, when
// the layout is known too. The class check supports the static casts in the draw calls.
gfxResult gfxGlDevice::setStreamSource(uint32_t stream, gfxVertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    if (buffer && !dynamic_cast<gfxGlVertexBuffer*>(buffer)) return GFX_ERR_INVALIDCALL;
    return gfxNullDevice::setStreamSource(stream, buffer, offset, stride);
}

gfxResult gfxGlDevice::setIndices(gfxIndexBuffer* buffer) {
    if (buffer && !dynamic_cast<gfxGlIndexBuffer*>(buffer)) return GFX_ERR_INVALIDCALL;
    return gfxNullDevice::setIndices(buffer);
}

// Null goes back to the generated vertex half. chooseProgram depends on this check for its static
// cast.
gfxResult gfxGlDevice::setVertexShader(gfxVertexShader* shader) {
    if (shader && !dynamic_cast<gfxGlVertexShader*>(shader)) return GFX_ERR_INVALIDCALL;
    return gfxNullDevice::setVertexShader(shader);
}

gfxResult gfxGlDevice::setPixelShader(gfxPixelShader* shader) {
    if (shader && !dynamic_cast<gfxGlPixelShader*>(shader)) return GFX_ERR_INVALIDCALL;
    return gfxNullDevice::setPixelShader(shader);
}

// Keeps a copy for uploading, made only after the base accepted the range, which is not checked
// again here. Register 10 starts at float 40, and each register takes 16 bytes.
gfxResult gfxGlDevice::setVertexShaderConstantF(uint32_t start, const float* data, uint32_t count4) {
    gfxResult r = gfxNullDevice::setVertexShaderConstantF(start, data, count4);
    if (r != GFX_OK) return r;
    std::memcpy(m_vertexConstants + start * 4, data, size_t(count4) * 16);
    ++m_vertexStamp;
    return GFX_OK;
}

// Works like the vertex version, with its own stamp, so changing pixel constants does not cause
// the larger vertex array to be sent again.
gfxResult gfxGlDevice::setPixelShaderConstantF(uint32_t start, const float* data, uint32_t count4) {
    gfxResult r = gfxNullDevice::setPixelShaderConstantF(start, data, count4);
    if (r != GFX_OK) return r;
    std::memcpy(m_pixelConstants + start * 4, data, size_t(count4) * 16);
    ++m_pixelStamp;
    return GFX_OK;
}

// Returns the first state found that would not be drawn faithfully, as a short phrase, or null.
// validateDevice uses only whether there is one; the draw calls do not ask and draw with what they
// have.
const char* gfxGlDevice::unsupportedState() {
    const uint32_t* rs = m_renderStates;
    // Render states this back-end does not draw (at their defaults they change nothing).
    struct Off {
        uint32_t state;
        const char* what;
    };
    static const Off kOff[] = {
        {GFX_RS_STENCILENABLE, "stencil"},          {GFX_RS_SLOPESCALEDEPTHBIAS, "slope depth bias"},
        {GFX_RS_CLIPPLANEENABLE, "clip planes"},
        {GFX_RS_VERTEXBLEND, "vertex blending"},    {GFX_RS_INDEXEDVERTEXBLENDENABLE, "vertex blending"},
        {GFX_RS_POINTSPRITEENABLE, "point sprites"}, {GFX_RS_POINTSCALEENABLE, "point scaling"},
        {GFX_RS_SCISSORTESTENABLE, "scissor test"},  {GFX_RS_RANGEFOGENABLE, "range fog"},
    };
    // Compares raw bits against zero, which also suits the float states in the table because 0.0
    // is stored as zero bits.
    for (const Off& o : kOff)
        if (rs[o.state] != 0) return o.what;
    for (uint32_t w = GFX_RS_WRAP0; w <= GFX_RS_WRAP7; ++w)
        if (rs[w] != 0) return "texture wrapping";
    if (rs[GFX_RS_SHADEMODE] == GFX_SHADE_FLAT) return "flat shading";
    if (rs[GFX_RS_ALPHABLENDENABLE]) {
        // Factors and operation are looked at only while blending is on, since an odd value in an
        // unused state changes nothing on screen.
        const auto known = [](uint32_t b) { return b >= GFX_BLEND_ZERO && b <= GFX_BLEND_SRCALPHASAT; };
        if (!known(rs[GFX_RS_SRCBLEND]) || !known(rs[GFX_RS_DESTBLEND])) return "blend factor";
        if (rs[GFX_RS_BLENDOP] < GFX_BLENDOP_ADD || rs[GFX_RS_BLENDOP] > GFX_BLENDOP_MAX) return "blend operation";
    }
    if (rs[GFX_RS_ALPHATESTENABLE] && (rs[GFX_RS_ALPHAFUNC] < GFX_CMP_NEVER || rs[GFX_RS_ALPHAFUNC] > GFX_CMP_ALWAYS)) return "alpha function";
    const Layout* layout = currentLayout();
    const bool pretransformed = layout && layout->pretransformed;
    // Lighting concerns only vertices the generated program transforms. Screen-space vertices and
    // the caller's own vertex shaders bring their colours with them.
    if (!m_vertexShader && !pretransformed && rs[GFX_RS_LIGHTING]) return "lighting";
    // The generated vertex half adds the depth bias, programs of the device's own do not; their fog
    // is the distance they write, through the same linear ramp. Fog by the specular alpha of screen
    // vertices is not drawn. Ambient light, dithering and specular highlights have no effect here.
    if (rs[GFX_RS_DEPTHBIAS] != 0 && m_vertexShader) return "depth bias";
    if (rs[GFX_RS_FOGENABLE]) {
        if (!fogOn() || pretransformed) return "fog";
    }
    // With a pixel shader bound the stage combiner is not used, so none of the stage checks below
    // apply.
    if (m_pixelShader) return nullptr;
    // The combiner: the stages up to the first disabled one, with the operations and arguments the
    // generated program knows.
    const auto knownOp = [](uint32_t op) {
        return (op >= GFX_TOP_DISABLE && op <= GFX_TOP_ADD) || op == GFX_TOP_BLENDTEXTUREALPHA || op == GFX_TOP_BLENDFACTORALPHA ||
               op == GFX_TOP_BUMPENVMAP || op == GFX_TOP_BUMPENVMAPLUMINANCE;
    };
    // Tests the source and the modifier bits apart. The complement and alpha-replicate bits are
    // accepted on any of the four known sources; any further bit makes the argument unknown.
    const auto knownArg = [](uint32_t arg) {
        const uint32_t a = arg & GFX_TA_SELECTMASK;
        return (arg & ~(GFX_TA_SELECTMASK | GFX_TA_COMPLEMENT | GFX_TA_ALPHAREPLICATE)) == 0 &&
               (a == GFX_TA_DIFFUSE || a == GFX_TA_CURRENT || a == GFX_TA_TEXTURE || a == GFX_TA_TFACTOR);
    };
    // Tells whether an operation reads argument 1 or 2. SELECTARG1 ignores argument 2 and
    // SELECTARG2 ignores argument 1, so leftovers in an argument nobody reads are not reported.
    const auto usesArg = [](uint32_t op, int arg) { return op != GFX_TOP_DISABLE && (arg == 1 ? op != GFX_TOP_SELECTARG2 : op != GFX_TOP_SELECTARG1); };
    const int stages = activeStages();
    for (int i = 0; i < stages; ++i) {
        const uint32_t* ts = m_stageStates[i];
        if (!knownOp(ts[GFX_TSS_COLOROP]) || !knownOp(ts[GFX_TSS_ALPHAOP])) return "texture operation";
        for (int arg = 1; arg <= 2; ++arg) {
            if (usesArg(ts[GFX_TSS_COLOROP], arg) && !knownArg(ts[arg == 1 ? GFX_TSS_COLORARG1 : GFX_TSS_COLORARG2])) return "texture argument";
            if (usesArg(ts[GFX_TSS_ALPHAOP], arg) && !knownArg(ts[arg == 1 ? GFX_TSS_ALPHAARG1 : GFX_TSS_ALPHAARG2])) return "texture argument";
        }
        if (ts[GFX_TSS_RESULTARG] != GFX_TA_CURRENT) return "result argument";
        if (!m_vertexShader) {
            // The high half of the index selects generated coordinates and the low half the
            // coordinate set. Both concern the generated vertex half only, so a vertex shader
            // skips them.
            const uint32_t source = ts[GFX_TSS_TEXCOORDINDEX] & 0xFFFF0000u;
            if (source != GFX_TSS_TCI_PASSTHRU && source != GFX_TSS_TCI_CAMERASPACENORMAL && source != GFX_TSS_TCI_CAMERASPACEPOSITION)
                return "generated texture coordinates";
            if ((ts[GFX_TSS_TEXCOORDINDEX] & 0xFFFF) > 7) return "texture coordinate set";
        }
        // The projected bit is removed first, leaving a component count that may go up to four.
        if ((ts[GFX_TSS_TEXTURETRANSFORMFLAGS] & ~uint32_t(GFX_TTFF_PROJECTED)) > GFX_TTFF_COUNT4) return "texture transform";
        // Addressing matters only where a texture is bound; a stage without one is never sampled
        // through these modes.
        if (m_textures[i]) {
            const uint32_t* ss = m_samplerStates[i];
            for (uint32_t a : {GFX_SAMP_ADDRESSU, GFX_SAMP_ADDRESSV, GFX_SAMP_ADDRESSW})
                if (ss[a] < GFX_TADDRESS_WRAP || ss[a] > GFX_TADDRESS_BORDER) return "texture addressing";
        }
    }
    return nullptr;
}

// Goes as far as building the program for the current state, so a link or compile failure shows up
// here and not first in a draw. `passes` is set to 1 before any check, so it is written even when
// the answer is an error.
gfxResult gfxGlDevice::validateDevice(uint32_t* passes) {
    if (passes) *passes = 1;
    // A result other than OK kept in the base goes first and ends the check.
    if (m_validate != GFX_OK) return m_validate;
    if (unsupportedState()) return GFX_ERR_UNSUPPORTED;
    if (!m_context->makeCurrent()) return GFX_ERR_DEVICELOST;
    const Layout* layout = currentLayout();
    // With no vertex format set, a default layout stands in: no attributes and two floats in each
    // coordinate set.
    Layout empty;
    gfxGlProgram* p = chooseProgram(layout ? *layout : empty);
    return p && p->ok ? GFX_OK : GFX_ERR_UNSUPPORTED;
}

// ---- drawing ----

bool gfxGlDevice::bindTargets() {
    if (!m_targetsDirty) return m_targetsOk;
    // Lowered before the outcome is known, so an unusable target is reported once and not again at
    // each draw until a target is set or present runs.
    m_targetsDirty = false;
    m_targetsOk = false;
    auto* colour = dynamic_cast<gfxGlSurface*>(m_target);
    auto* depth = dynamic_cast<gfxGlSurface*>(m_depth);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    if (!colour) return false;
    // Target and level come from the surface, so one level of a texture can be drawn into as well
    // as a plain surface.
    m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, colour->target(), colour->texture(), GLint(colour->level()));
    // Both attachment points are emptied first. Otherwise a depth-only surface following one with
    // stencil would leave the old stencil part attached.
    m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    if (depth) {
        const GLenum point = depth->format().stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, point, GL_TEXTURE_2D, depth->texture(), 0);
    }
    const GLenum status = m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::printf("gfxGlDevice: the target %s cannot be drawn into (framebuffer status 0x%x)\n", m_target->label(), unsigned(status));
        return false;
    }
    m_targetsOk = true;
    return true;
}

void gfxGlDevice::applyViewport() {
    if (!m_viewportDirty) return;
    m_viewportDirty = false;
    // The y goes in as it is, without being turned around, because row 0 of every target is the
    // top one.
    m_gl.Viewport(GLint(m_viewport.x), GLint(m_viewport.y), GLsizei(m_viewport.width), GLsizei(m_viewport.height));
    m_gl.DepthRange(m_viewport.minZ, m_viewport.maxZ);
}

void gfxGlDevice::applyRenderStates() {
    if (!m_statesDirty) return;
    m_statesDirty = false;
    const uint32_t* rs = m_renderStates;
    // The test needs both the state and a bound depth surface. With the test disabled GL writes no
    // depth either, whatever the mask below says.
    if (rs[GFX_RS_ZENABLE] != GFX_ZB_FALSE && m_depth) {
        m_gl.Enable(GL_DEPTH_TEST);
        m_gl.DepthFunc(compareFunc(rs[GFX_RS_ZFUNC]));
    } else {
        m_gl.Disable(GL_DEPTH_TEST);
    }
    m_gl.DepthMask(rs[GFX_RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    // Factors and equation are set only when blending is on. Turning it on later raises the dirty
    // flag again, so they are sent by then.
    if (rs[GFX_RS_ALPHABLENDENABLE]) {
        m_gl.Enable(GL_BLEND);
        m_gl.BlendFunc(blendFactor(rs[GFX_RS_SRCBLEND]), blendFactor(rs[GFX_RS_DESTBLEND]));
        m_gl.BlendEquation(blendEquation(rs[GFX_RS_BLENDOP]));
    } else {
        m_gl.Disable(GL_BLEND);
    }
    // Rows run top first, so a triangle clockwise on screen is counter-clockwise to GL.
    switch (rs[GFX_RS_CULLMODE]) {
    // To cull clockwise triangles, GL must drop the ones it sees as counter-clockwise, which are
    // its front faces. Culling counter-clockwise ones drops the back faces in the same way.
    case GFX_CULL_CW: m_gl.Enable(GL_CULL_FACE); m_gl.CullFace(GL_FRONT); break;
    case GFX_CULL_CCW: m_gl.Enable(GL_CULL_FACE); m_gl.CullFace(GL_BACK); break;
    default: m_gl.Disable(GL_CULL_FACE); break;
    }
    m_gl.PolygonMode(GL_FRONT_AND_BACK, rs[GFX_RS_FILLMODE] == GFX_FILL_POINT       ? GL_POINT
                                        : rs[GFX_RS_FILLMODE] == GFX_FILL_WIREFRAME ? GL_LINE
                                                                                    : GL_FILL);
    const uint32_t mask = rs[GFX_RS_COLORWRITEENABLE];
    m_gl.ColorMask(mask & GFX_COLORWRITE_RED ? GL_TRUE : GL_FALSE, mask & GFX_COLORWRITE_GREEN ? GL_TRUE : GL_FALSE,
                   mask & GFX_COLORWRITE_BLUE ? GL_TRUE : GL_FALSE, mask & GFX_COLORWRITE_ALPHA ? GL_TRUE : GL_FALSE);
}

// Brings texture units and sampler objects up to date, each stage only where its own flags say so.
// The two flags are separate because setting a texture leaves the sampling parameters alone.
void gfxGlDevice::applyTextures() {
    for (uint32_t i = 0; i < GFX_MAX_STAGES; ++i) {
        if (m_texturesDirty[i]) {
            m_texturesDirty[i] = false;
            m_gl.ActiveTexture(GL_TEXTURE0 + i);
            gfxGlBaseTexture* t = m_textures[i] ? gfxGlTextureOf(m_textures[i]) : nullptr;
            if (t) {
                m_gl.BindTexture(t->glTarget(), t->glTexture());
            } else {
                // A unit keeps a flat and a cube binding side by side, so emptying it takes both
                // calls.
                m_gl.BindTexture(GL_TEXTURE_2D, 0);
                m_gl.BindTexture(GL_TEXTURE_CUBE_MAP, 0);
            }
        }
        if (m_samplersDirty[i]) {
            m_samplersDirty[i] = false;
            const uint32_t* ss = m_samplerStates[i];
            const GLuint s = m_samplers[i];
            // Treats every filter from linear upwards as linear, so an anisotropic one gets linear
            // filtering plus the degree set further down.
            const bool linearMin = ss[GFX_SAMP_MINFILTER] >= GFX_TEXF_LINEAR;
            GLint minFilter;
            // GL folds the minifying and the mip filter into one value. Linear minifying with
            // point mips gives GL_LINEAR_MIPMAP_NEAREST; with no mip filter the plain GL_LINEAR
            // reads level 0 only.
            switch (ss[GFX_SAMP_MIPFILTER]) {
            case GFX_TEXF_POINT: minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST; break;
            case GFX_TEXF_LINEAR: minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR; break;
            default: minFilter = linearMin ? GL_LINEAR : GL_NEAREST; break;
            }
            m_gl.SamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
            m_gl.SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, ss[GFX_SAMP_MAGFILTER] >= GFX_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
            m_gl.SamplerParameteri(s, GL_TEXTURE_WRAP_S, addressMode(ss[GFX_SAMP_ADDRESSU]));
            m_gl.SamplerParameteri(s, GL_TEXTURE_WRAP_T, addressMode(ss[GFX_SAMP_ADDRESSV]));
            m_gl.SamplerParameteri(s, GL_TEXTURE_WRAP_R, addressMode(ss[GFX_SAMP_ADDRESSW]));
            const uint32_t b = ss[GFX_SAMP_BORDERCOLOR];
            // The colour is packed as 0xAARRGGBB while GL wants red, green, blue, alpha:
            // 0xFF800000 gives about 0.502, 0, 0 and 1.
            const GLfloat border[4] = {float((b >> 16) & 0xFF) / 255.0f, float((b >> 8) & 0xFF) / 255.0f, float(b & 0xFF) / 255.0f,
                                       float(b >> 24) / 255.0f};
            m_gl.SamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
            float bias;
            std::memcpy(&bias, &ss[GFX_SAMP_MIPMAPLODBIAS], 4);
            m_gl.SamplerParameterf(s, GL_TEXTURE_LOD_BIAS, bias);
            // The state names the most detailed level allowed, which is GL's lowest level of
            // detail. A value of 2 keeps levels 0 and 1 from being sampled.
            m_gl.SamplerParameterf(s, GL_TEXTURE_MIN_LOD, float(ss[GFX_SAMP_MAXMIPLEVEL]));
            if (m_adapter.caps.maxAnisotropy > 1) {
                // The degree only counts for a filter that asks for it; linear filters stay isotropic.
                const bool anisotropic = ss[GFX_SAMP_MINFILTER] == GFX_TEXF_ANISOTROPIC || ss[GFX_SAMP_MAGFILTER] == GFX_TEXF_ANISOTROPIC;
                const uint32_t degree = anisotropic ? std::clamp<uint32_t>(ss[GFX_SAMP_MAXANISOTROPY], 1, m_adapter.caps.maxAnisotropy) : 1;
                m_gl.SamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY, float(degree));
            }
        }
    }
}

// A declaration takes precedence over an FVF. Each format is decoded once and found again by
// declaration id or FVF code; with neither set the answer is null and prepare draws nothing.
const Layout* gfxGlDevice::currentLayout() {
    if (m_declaration) {
        auto* d = static_cast<gfxGlDeclaration*>(m_declaration);
        // Looked up by id and not by address, since a new declaration may be allocated where a
        // released one was.
        auto it = m_declarationLayouts.find(d->id());
        if (it == m_declarationLayouts.end()) {
            uint32_t n = 0;
            const gfxVertexElement* e = d->elements(n);
            it = m_declarationLayouts.emplace(d->id(), layoutOfDeclaration(e, n)).first;
        }
        return &it->second;
    }
    if (m_fvf == 0) return nullptr;
    auto it = m_fvfLayouts.find(m_fvf);
    if (it == m_fvfLayouts.end()) it = m_fvfLayouts.emplace(m_fvf, layoutOfFvf(m_fvf)).first;
    return &it->second;
}

// Counts stages up to the first whose colour operation is DISABLE or still 0. With operations
// MODULATE, ADD, DISABLE, MODULATE the answer is 2, and the fourth stage is not reached.
int gfxGlDevice::activeStages() const {
    int n = 0;
    while (n < int(GFX_MAX_STAGES) && m_stageStates[n][GFX_TSS_COLOROP] != GFX_TOP_DISABLE && m_stageStates[n][GFX_TSS_COLOROP] != 0) ++n;
    return n;
}

// True only for linear vertex fog with table fog off. Other kinds of fog answer false here and are
// drawn without fog; unsupportedState reports them.
bool gfxGlDevice::fogOn() const {
    const uint32_t* rs = m_renderStates;
    return rs[GFX_RS_FOGENABLE] && rs[GFX_RS_FOGTABLEMODE] == GFX_FOG_NONE && rs[GFX_RS_FOGVERTEXMODE] == GFX_FOG_LINEAR;
}

// Condenses the current state into two keys, one for each half of the generated program, and asks
// the program cache for a match. Whatever changes the program's text belongs in a key; values that
// only feed uniforms do not, or each new value would need another program.
gfxGlProgram* gfxGlDevice::chooseProgram(const Layout& layout) {
    gfxGlVertexKey vk;
    vk.pretransformed = layout.pretransformed;
    vk.pointSizeMember = layout.pointSize;
    // Screen-space vertices never get fog, in line with unsupportedState, which reports that
    // combination.
    vk.fog = fogOn() && !layout.pretransformed;
    vk.coordCount = uint8_t(std::max(activeStages(), 1));
    for (uint32_t i = 0; i < GFX_MAX_STAGES; ++i) {
        const uint32_t* ts = m_stageStates[i];
        gfxGlVertexKey::Coordinates& c = vk.coords[i];
        // The mask keeps the set within the eight entries of texCoordFloats, which is indexed with
        // it just below.
        c.set = uint8_t(ts[GFX_TSS_TEXCOORDINDEX] & 7);
        c.cameraSpaceNormal = (ts[GFX_TSS_TEXCOORDINDEX] & 0xFFFF0000u) == GFX_TSS_TCI_CAMERASPACENORMAL;
        c.cameraSpacePosition = (ts[GFX_TSS_TEXCOORDINDEX] & 0xFFFF0000u) == GFX_TSS_TCI_CAMERASPACEPOSITION;
        c.transformCount = uint8_t(ts[GFX_TSS_TEXTURETRANSFORMFLAGS] & 0xFF);
        c.setFloats = layout.texCoordFloats[c.set];
    }
    gfxGlPixelKey pk;
    pk.stageCount = uint8_t(activeStages());
    for (int i = 0; i < pk.stageCount; ++i) {
        const uint32_t* ts = m_stageStates[i];
        gfxGlStageKey& k = pk.stages[i];
        // Separates cube textures (2) from the others (1), so binding another kind of texture
        // changes the key and with it the program. An empty stage leaves the key's initial value.
        if (m_textures[i]) k.textureKind = m_textures[i]->type() == GFX_RTYPE_CUBETEXTURE ? 2 : 1;
        k.colourOp = uint8_t(ts[GFX_TSS_COLOROP]);
        k.colourArg1 = uint8_t(ts[GFX_TSS_COLORARG1]);
        k.colourArg2 = uint8_t(ts[GFX_TSS_COLORARG2]);
        k.alphaOp = uint8_t(ts[GFX_TSS_ALPHAOP]);
        k.alphaArg1 = uint8_t(ts[GFX_TSS_ALPHAARG1]);
        k.alphaArg2 = uint8_t(ts[GFX_TSS_ALPHAARG2]);
        const uint32_t ttff = ts[GFX_TSS_TEXTURETRANSFORMFLAGS];
        // Projection needs to know which component divides, so it is taken up only with a count
        // from 1 to 4.
        if ((ttff & GFX_TTFF_PROJECTED) && (ttff & 0xFF) >= 1 && (ttff & 0xFF) <= 4) k.projected = uint8_t(ttff & 0xFF);
    }
    // Limited before the cast: a stray 257 would otherwise wrap to 1 and pass for a real function.
    // With the test off the key keeps its initial value, so changes to the function do not lead to
    // new programs.
    if (m_renderStates[GFX_RS_ALPHATESTENABLE]) pk.alphaFunc = uint8_t(std::min<uint32_t>(m_renderStates[GFX_RS_ALPHAFUNC], 8));
    pk.fog = vk.fog;
    auto* vs = static_cast<gfxGlVertexShader*>(m_vertexShader);
    auto* ps = static_cast<gfxGlPixelShader*>(m_pixelShader);
    GLuint pixel = ps ? ps->shader() : 0;
    uint32_t pixelId = ps ? ps->id() : 0;
    if (ps && vk.fog) {
        // The program's fogged variant, named apart from the plain one in the program cache.
        if (!ps->fogged()) ps->setFogged(m_programs->compileUserFogged(ps->source().c_str()));
        // A variant that does not compile was reported by the compile; the plain program draws.
        if (ps->fogged()) {
            pixel = ps->fogged();
            // The top bit marks the fogged variant, so ids handed to shaders must stay below
            // 0x80000000 for the two never to meet.
            pixelId |= 0x80000000u;
        }
    }
    // An id of 0 stands for a half the caller did not supply, which is then the generated one
    // described by its key.
    return m_programs->program(vs ? vs->id() : 0, vs ? vs->shader() : 0, vk, pixelId, pixel, pk);
}

// The common path of all draws. It goes from the checks that can refuse a draw to the state
// changes, then the program and last its uniforms, which need that program to be in use. On
// success `layout` points into the layout cache, ready for bindVertices.
bool gfxGlDevice::prepare(const Layout*& layout, uint32_t stride) {
    if (m_level != GFX_OK || !m_context->makeCurrent()) return false;
    if (!bindTargets()) return false;
    layout = currentLayout();
    if (!layout) return false;
    if (!layout->decoded) {
        std::printf("gfxGlDevice: the vertex format 0x%x cannot be drawn\n", m_fvf);
        return false;
    }
    if (layout->size > stride) {
        // Every member of the last vertex must lie within the bytes the draw was checked for.
        std::printf("gfxGlDevice: a vertex of %u bytes does not fit the stride of %u\n", layout->size, stride);
        return false;
    }
    applyViewport();
    applyRenderStates();
    applyTextures();
    gfxGlProgram* p = chooseProgram(*layout);
    if (!p->ok) return false;
    // Skips the switch if the program is already in use.
    if (p != m_currentProgram) {
        m_gl.UseProgram(p->program);
        m_currentProgram = p;
    }
    // One stamp covers the whole group: if any value behind it changed since this program last got
    // them, all are sent. Each location is tested first because a program only has the uniforms
    // its text uses, and GL gives -1 for the rest.
    if (p->fixedStamp != m_fixedStamp) {
        p->fixedStamp = m_fixedStamp;
        const gfxMatrix worldView = multiply(m_transforms[GFX_TS_WORLD], m_transforms[GFX_TS_VIEW]);
        if (p->wvp >= 0) {
            gfxMatrix wvp = multiply(worldView, m_transforms[GFX_TS_PROJECTION]);
            // Row vectors: the matrix as stored is the transpose GLSL multiplies a column vector by.
            m_gl.UniformMatrix4fv(p->wvp, 1, GL_FALSE, &wvp.m[0][0]);
        }
        if (p->worldView >= 0) m_gl.UniformMatrix4fv(p->worldView, 1, GL_FALSE, &worldView.m[0][0]);
        // Sends all stage matrices in one call, which relies on the texture transforms lying next
        // to each other in the array, starting at TEXTURE0.
        if (p->texMatrices >= 0) m_gl.UniformMatrix4fv(p->texMatrices, GLsizei(GFX_MAX_STAGES), GL_FALSE, &m_transforms[GFX_TS_TEXTURE0].m[0][0]);
        const auto floatState = [&](uint32_t state) {
            float f;
            std::memcpy(&f, &m_renderStates[state], 4);
            // A caller can store any bit pattern in a float state. Infinities and NaNs become 0
            // here, so they do not spread through the shader's arithmetic.
            return std::isfinite(f) ? f : 0.0f;
        };
        if (p->fogRange >= 0) m_gl.Uniform2f(p->fogRange, floatState(GFX_RS_FOGSTART), floatState(GFX_RS_FOGEND));
        if (p->fogColour >= 0) {
            const uint32_t c = m_renderStates[GFX_RS_FOGCOLOR];
            m_gl.Uniform3f(p->fogColour, float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f);
        }
        if (p->depthBias >= 0) m_gl.Uniform1f(p->depthBias, floatState(GFX_RS_DEPTHBIAS));
        if (p->viewport >= 0)
            m_gl.Uniform4f(p->viewport, float(m_viewport.x), float(m_viewport.y), float(m_viewport.width), float(m_viewport.height));
        // Half a pixel in clip units: clip space is 2 wide, so half of 2 / width is 1 / width. For
        // a viewport 640 wide that is 0.0015625.
        if (p->halfPixel >= 0) m_gl.Uniform2f(p->halfPixel, 1.0f / float(m_viewport.width), 1.0f / float(m_viewport.height));
        if (p->textureFactor >= 0) {
            const uint32_t c = m_renderStates[GFX_RS_TEXTUREFACTOR];
            m_gl.Uniform4f(p->textureFactor, float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f,
                           float(c >> 24) / 255.0f);
        }
        // The reference goes up as a whole number from 0 to 255 and is not scaled to 0..1 like the
        // colours.
        if (p->alphaRef >= 0) m_gl.Uniform1f(p->alphaRef, float(m_renderStates[GFX_RS_ALPHAREF] & 0xFF));
        if (p->bumpMatrices >= 0 || p->bumpLuminance >= 0) {
            float matrices[GFX_MAX_STAGES * 4], luminance[GFX_MAX_STAGES * 4] = {};
            for (uint32_t i = 0; i < GFX_MAX_STAGES; ++i) {
                const uint32_t* ts = m_stageStates[i];
                // Gathers the four matrix values of a stage into one vec4. This needs the four
                // bump matrix states to be numbered in a row from BUMPENVMAT00.
                for (uint32_t k = 0; k < 4; ++k) std::memcpy(&matrices[i * 4 + k], &ts[GFX_TSS_BUMPENVMAT00 + k], 4);
                std::memcpy(&luminance[i * 4], &ts[GFX_TSS_BUMPENVLSCALE], 4);
                std::memcpy(&luminance[i * 4 + 1], &ts[GFX_TSS_BUMPENVLOFFSET], 4);
            }
            for (float& f : matrices) f = std::isfinite(f) ? f : 0.0f;
            for (float& f : luminance) f = std::isfinite(f) ? f : 0.0f;
            if (p->bumpMatrices >= 0) m_gl.Uniform4fv(p->bumpMatrices, GLsizei(GFX_MAX_STAGES), matrices);
            if (p->bumpLuminance >= 0) m_gl.Uniform4fv(p->bumpLuminance, GLsizei(GFX_MAX_STAGES), luminance);
        }
        if (p->pointSize >= 0) {
            float size;
            std::memcpy(&size, &m_renderStates[GFX_RS_POINTSIZE], 4);
            // Points are at least one pixel in size; a size that is not a finite number counts as
            // 1.
            m_gl.Uniform1f(p->pointSize, std::isfinite(size) ? std::max(size, 1.0f) : 1.0f);
        }
    }
    // Constants have a stamp of their own, apart from the fixed group, so a caller who changes
    // only shader constants does not cause the matrices to be multiplied and sent again.
    if (p->vertexConstants >= 0 && p->vertexConstantStamp != m_vertexStamp) {
        m_gl.Uniform4fv(p->vertexConstants, 256, m_vertexConstants);
        p->vertexConstantStamp = m_vertexStamp;
    }
    if (p->pixelConstants >= 0 && p->pixelConstantStamp != m_pixelStamp) {
        m_gl.Uniform4fv(p->pixelConstants, 32, m_pixelConstants);
        p->pixelConstantStamp = m_pixelStamp;
    }
    return true;
}

// Points the vertex array object at a buffer with a given layout. Nothing is sent when all four
// values equal those of the last call, the usual case for a run of draws from one buffer.
void gfxGlDevice::bindVertices(GLuint buffer, uint32_t baseOffset, uint32_t stride, const Layout& layout) {
    if (buffer == m_boundBuffer && baseOffset == m_boundOffset && stride == m_boundStride && &layout == m_boundLayout) return;
    m_boundBuffer = buffer;
    m_boundOffset = baseOffset;
    m_boundStride = stride;
    m_boundLayout = &layout;
    m_gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    uint32_t enabled = 0;
    for (const Attribute& a : layout.attributes) {
        // Collects the locations this layout uses. An array is enabled only if the last layout did
        // not have it on already.
        enabled |= 1u << a.location;
        if (!(m_enabledLocations & (1u << a.location))) m_gl.EnableVertexAttribArray(a.location);
        // GL takes the position within the bound buffer in the shape of a pointer. A stream offset
        // of 64 and a member at 12 make 76.
        const uintptr_t at = uintptr_t(baseOffset) + a.offset;
        m_gl.VertexAttribPointer(a.location, a.size, a.type, a.normalized, GLsizei(stride), reinterpret_cast<const void*>(at));
    }
    for (GLuint l = 0; l < 16; ++l) {
        // Leaves only locations that were on for the last layout and are not used by this one.
        // Left enabled, they would go on reading the old buffer.
        if (enabled & (1u << l) || !(m_enabledLocations & (1u << l))) continue;
        // Drawing from an array leaves the attribute's current value undefined: set it again.
        m_gl.DisableVertexAttribArray(l);
        setMissingAttribute(l);
    }
    m_enabledLocations = enabled;
}

void gfxGlDevice::setMissingAttribute(GLuint location) {
    if (location == 5 || location == 6) m_gl.VertexAttrib4f(location, 1.0f, 1.0f, 1.0f, 1.0f);
    else m_gl.VertexAttrib4f(location, 0.0f, 0.0f, 0.0f, 1.0f);
}

// Clears and draws end with this, so that the surface knows GL has written to it.
void gfxGlDevice::targetRendered() {
    if (auto* s = dynamic_cast<gfxGlSurface*>(m_target)) s->markRendered();
}

// Only whole vertices count: 1000 bytes with an offset of 100 and a stride of 32 hold 900 / 32 =
// 28 of them. An offset at or past the end gives 0, and the comparison keeps the unsigned
// subtraction from wrapping.
uint32_t gfxGlDevice::streamVertices() const {
    if (!m_stream || m_streamStride == 0) return 0;
    const uint32_t size = m_stream->desc().size;
    return size > m_streamOffset ? (size - m_streamOffset) / m_streamStride : 0;
}

// Clears the chosen buffers within the viewport. GL's own clear ignores the viewport but obeys the
// scissor rectangle, so the scissor stands in for it. Depth and stencil flags are dropped without
// an error when no depth surface is bound.
gfxResult gfxGlDevice::clear(uint32_t rectCount, const gfxRect* rects, uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    if (rectCount && !rects) return GFX_ERR_INVALIDCALL;
    if (m_level != GFX_OK) return GFX_ERR_DEVICELOST;
    if (!m_context->makeCurrent() || !bindTargets()) return GFX_ERR_INVALIDCALL;
    applyViewport();
    GLbitfield mask = 0;
    if (flags & GFX_CLEAR_TARGET) {
        mask |= GL_COLOR_BUFFER_BIT;
        // GL's clear obeys the write masks, while this one must reach all channels whatever the
        // caller's write mask is. The depth and stencil masks are opened for the same reason.
        m_gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_gl.ClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f, float(colour & 0xFF) / 255.0f,
                        float(colour >> 24) / 255.0f);
    }
    if ((flags & GFX_CLEAR_ZBUFFER) && m_depth) {
        mask |= GL_DEPTH_BUFFER_BIT;
        m_gl.DepthMask(GL_TRUE);
        m_gl.ClearDepth(std::clamp(z, 0.0f, 1.0f));
    }
    if ((flags & GFX_CLEAR_STENCIL) && m_depth) {
        mask |= GL_STENCIL_BUFFER_BIT;
        m_gl.StencilMask(0xFFFFFFFF);
        m_gl.ClearStencil(GLint(stencil));
    }
    // A clear covers the viewport, or the given rectangles within it.
    m_gl.Enable(GL_SCISSOR_TEST);
    const gfxViewport& v = m_viewport;
    if (rectCount == 0) {
        m_gl.Scissor(GLint(v.x), GLint(v.y), GLsizei(v.width), GLsizei(v.height));
        m_gl.Clear(mask);
    }
    for (uint32_t i = 0; i < rectCount; ++i) {
        // Cuts the rectangle down to the viewport: left -10 and right 50 in a viewport from 0 to
        // 640 give 0 to 50. Top and bottom need no turning, since rows are counted from the top.
        const int32_t l = std::max(rects[i].left, int32_t(v.x)), t = std::max(rects[i].top, int32_t(v.y));
        const int32_t r = std::min(rects[i].right, int32_t(v.x + v.width)), b = std::min(rects[i].bottom, int32_t(v.y + v.height));
        // Nothing is left of a rectangle outside the viewport. It has to be skipped, as GL refuses
        // a negative width or height.
        if (r <= l || b <= t) continue;
        m_gl.Scissor(l, t, r - l, b - t);
        m_gl.Clear(mask);
    }
    // Draws run with the scissor test off, so it may not stay on after the clear.
    m_gl.Disable(GL_SCISSOR_TEST);
    m_statesDirty = true;  // the masks the clear opened
    targetRendered();
    return GFX_OK;
}

// The base goes first and a draw it refuses never reaches GL. When prepare fails, the result
// separates a device that is not in working order from a draw that cannot be made with the current
// state.
gfxResult gfxGlDevice::drawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
    gfxResult r = gfxNullDevice::drawPrimitive(type, startVertex, primitiveCount);
    if (r != GFX_OK) return r;
    const Layout* layout = nullptr;
    if (!prepare(layout, m_streamStride)) return m_level != GFX_OK ? GFX_ERR_DEVICELOST : GFX_ERR_INVALIDCALL;
    // The cast rests on setStreamSource, which lets in only vertex buffers of this back-end.
    bindVertices(static_cast<gfxGlVertexBuffer*>(m_stream)->name(), m_streamOffset, m_streamStride, *layout);
    m_gl.DrawArrays(primitiveMode(type), GLint(startVertex), GLsizei(gfxPrimitiveVertices(type, primitiveCount)));
    targetRendered();
    return GFX_OK;
}

// After the base's check it reads all the indices of the draw on the CPU, so its cost grows with
// the index count, and refuses the draw if one falls outside the stream. Only then is anything
// bound.
gfxResult gfxGlDevice::drawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                                            uint32_t primitiveCount) {
    gfxResult r = gfxNullDevice::drawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
    if (r != GFX_OK) return r;
    // Every index, moved by the base vertex, must name a vertex the stream holds.
    auto* indices = static_cast<gfxGlIndexBuffer*>(m_indices);
    const uint32_t n = gfxPrimitiveVertices(type, primitiveCount);
    const bool wide = indices->desc().format == GFX_FMT_INDEX32;
    // Works on the bytes the index buffer object hands out, so nothing is read back from GL. With
    // 16-bit indices a start of 6 means byte 12.
    const uint8_t* bytes = indices->bytes() + size_t(startIndex) * (wide ? 4 : 2);
    uint32_t highest = 0, lowest = 0xFFFFFFFFu;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t v;
        // Copied bytewise instead of through a typed pointer, which asks nothing of the alignment
        // of the bytes.
        if (wide) std::memcpy(&v, bytes + size_t(i) * 4, 4);
        else {
            uint16_t s;
            std::memcpy(&s, bytes + size_t(i) * 2, 2);
            v = s;
        }
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    // Done in 64 bits, as a 32-bit index plus a signed base may leave the 32-bit range. With
    // lowest index 0 and base -1 the first vertex is -1 and the draw is refused; with 100 vertices
    // in the stream the last may be 99.
    const int64_t first = int64_t(lowest) + baseVertex, last = int64_t(highest) + baseVertex;
    if (first < 0 || last >= int64_t(streamVertices())) {
        std::printf("gfxGlDevice: drawIndexedPrimitive reads vertex %lld of %u\n", static_cast<long long>(first < 0 ? first : last),
                    streamVertices());
        return GFX_ERR_INVALIDCALL;
    }
    const Layout* layout = nullptr;
    if (!prepare(layout, m_streamStride)) return m_level != GFX_OK ? GFX_ERR_DEVICELOST : GFX_ERR_INVALIDCALL;
    bindVertices(static_cast<gfxGlVertexBuffer*>(m_stream)->name(), m_streamOffset, m_streamStride, *layout);
    // The index binding is part of the vertex array object and lasts from draw to draw, so it is
    // renewed only for another buffer.
    if (indices->name() != m_boundIndices) {
        m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->name());
        m_boundIndices = indices->name();
    }
    m_gl.DrawElementsBaseVertex(primitiveMode(type), GLsizei(n), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(uintptr_t(startIndex) * (wide ? 4 : 2)), baseVertex);
    targetRendered();
    return GFX_OK;
}

// Draws from the caller's memory by copying it into m_upBuffer first, so the memory is free again
// when the call returns. It checks its own arguments and does not go through a draw call of the
// base.
gfxResult gfxGlDevice::drawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
    note("DRAWUP %u %u %u", type, primitiveCount, stride);
    const uint32_t n = gfxPrimitiveVertices(type, primitiveCount);
    if (n == 0 || !vertices || stride == 0) return GFX_ERR_INVALIDCALL;
    // Stream 0 is empty afterwards, even if the draw fails further on. A caller mixing this with
    // buffered draws has to set the stream again.
    gfxNullDevice::setStreamSource(0, nullptr, 0, 0);
    ++m_drawCalls;
    const Layout* layout = nullptr;
    if (!prepare(layout, stride)) return m_level != GFX_OK ? GFX_ERR_DEVICELOST : GFX_ERR_INVALIDCALL;
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_upBuffer);
    // New bytes in the same buffer object: attribute pointers already set for it stay valid.
    m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(n) * stride), vertices, GL_STREAM_DRAW);
    // Always the same buffer at offset 0, so repeated calls with one format and stride return
    // early in bindVertices and cost only the upload.
    bindVertices(m_upBuffer, 0, stride, *layout);
    m_gl.DrawArrays(primitiveMode(type), 0, GLsizei(n));
    targetRendered();
    return GFX_OK;
}

// ---- system ----

bool gfxGlOffscreenAvailable(std::string& why) {
    // -1 means not asked yet. The first call creates a context just to see whether it works and
    // drops it again; later calls repeat the stored answer and reason.
    static int s_answer = -1;
    static std::string s_why;
    if (s_answer < 0) {
        auto c = gfxGlContext::createOffscreen(s_why);
        s_answer = c ? 1 : 0;
    }
    why = s_why;
    return s_answer == 1;
}

// Starts from an empty list and adds one adapter per SDL display, or a single off-screen one. The
// probe context supplies the renderer's name and the real limits and is dropped at the end.
// Without a probe the adapters are still listed, with the fixed limits from glAdapter.
gfxGlSystem::gfxGlSystem() : gfxNullSystem(std::vector<gfxFakeAdapter>{}) {
    std::string why;
    std::shared_ptr<gfxGlContext> probe = gfxGlContext::createOffscreen(why);
    m_contextAvailable = probe != nullptr;
    m_contextError = why;
    std::string renderer = probe ? probe->description() : std::string("OpenGL");
    std::vector<gfxFakeAdapter>& list = adapters();
    // SDL's display functions need its video part running, so both conditions must hold before any
    // of them is called.
    if (wsPlatform::current().hasDisplay() && SDL_WasInit(SDL_INIT_VIDEO)) {
        const int displays = SDL_GetNumVideoDisplays();
        for (int i = 0; i < displays; ++i) {
            const char* name = SDL_GetDisplayName(i);
            gfxFakeAdapter a = glAdapter((std::string(name ? name : "Display") + " - " + renderer).c_str());
            SDL_DisplayMode desktop{};
            // If the query fails, the adapter keeps the desktop mode it was constructed with.
            if (SDL_GetDesktopDisplayMode(i, &desktop) == 0)
                a.desktop = {uint32_t(desktop.w), uint32_t(desktop.h), uint32_t(desktop.refresh_rate), formatOfSdl(desktop.format)};
            const int modes = SDL_GetNumDisplayModes(i);
            for (int m = 0; m < modes; ++m) {
                SDL_DisplayMode mode{};
                // One unreadable mode is passed over and the rest are still listed.
                if (SDL_GetDisplayMode(i, m, &mode) != 0) continue;
                a.modes.push_back({uint32_t(mode.w), uint32_t(mode.h), uint32_t(mode.refresh_rate), formatOfSdl(mode.format)});
            }
            list.push_back(a);
        }
    }
    // Also reached when SDL runs but lists no display, so the system has at least one adapter in
    // any case.
    if (list.empty()) {
        // No display: one adapter that renders off screen at the usual sizes, in 32 and 16 bits.
        gfxFakeAdapter a = glAdapter(("Off-screen - " + renderer).c_str());
        a.desktop = {1024, 768, 60, GFX_FMT_X8R8G8B8};
        // Two formats at six sizes give twelve modes, all at 60 Hz.
        for (uint32_t f : {uint32_t(GFX_FMT_X8R8G8B8), uint32_t(GFX_FMT_R5G6B5)})
            for (auto [w, h] : {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}, {1280u, 720u}, {1280u, 1024u}, {1920u, 1080u}})
                a.modes.push_back({w, h, 60, f});
        list.push_back(a);
    }
    // Done last, once the list is complete, so each adapter gets the limits of the same probed
    // context.
    if (probe)
        for (gfxFakeAdapter& a : list) readCaps(*probe, a.caps);
}

// Finds the window, fills in a missing back buffer size, lets checkCreate judge the parameters and
// only then makes a context. A window id that yields no SDL window, like no window at all, leads
// to an off-screen device.
gfxResult gfxGlSystem::createDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t behaviourFlags,
                                    gfxPresentParams& params, gfxDevice** out) {
    if (!out) return GFX_ERR_INVALIDCALL;
    *out = nullptr;
    // The window named in the parameters goes before the focus window.
    const uint32_t window = params.deviceWindow ? params.deviceWindow : focusWindow;
    SDL_Window* sdl = nullptr;
    if (window != 0)
        if (auto* platform = dynamic_cast<wsSdlPlatform*>(&wsPlatform::current())) sdl = platform->sdlWindow(window);
    // Fills in only the dimension that is zero, and the caller sees the result because `params` is
    // a reference. A drawable without extent still gives 1. Off screen no size can be taken from
    // anywhere, so zeros go on to checkCreate as they are.
    if (sdl && (params.backBufferWidth == 0 || params.backBufferHeight == 0)) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(sdl, &w, &h);
        if (params.backBufferWidth == 0) params.backBufferWidth = uint32_t(std::max(w, 1));
        if (params.backBufferHeight == 0) params.backBufferHeight = uint32_t(std::max(h, 1));
    }
    gfxResult r = checkCreate(adapter, deviceType, behaviourFlags, params);
    if (gfxFailed(r)) return r;
    std::string why;
    std::shared_ptr<gfxGlContext> context = sdl ? gfxGlContext::createForWindow(sdl, why) : gfxGlContext::createOffscreen(why);
    if (!context) {
        std::printf("gfxGlSystem: no OpenGL 3.3 context %s: %s\n", sdl ? "on the window" : "off screen", why.c_str());
        return GFX_ERR_NOTAVAILABLE;
    }
    // Switched only once a context exists, so a failed creation leaves the desktop as it was. The
    // device's destructor takes the window out of full screen again.
    if (sdl && !params.windowed) SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN);
    *out = new gfxGlDevice(this, adapters()[adapter], params, behaviourFlags, std::move(context));
    return GFX_OK;
}
