// The codes and records of the graphics device, numbered as the Direct3D 9 model numbers them
// (the renderer's caches are laid out by state number and its mode lists sort by format code).
#pragma once
#include <cstddef>
#include <cstdint>

using gfxResult = int32_t;

enum : gfxResult {
    GFX_OK = 0,
    GFX_FALSE = 1,  // success without the answer (a query whose result is not ready)
    GFX_ERR_INVALIDCALL = int32_t(0x8876086C),
    GFX_ERR_NOTAVAILABLE = int32_t(0x8876086A),
    GFX_ERR_DEVICELOST = int32_t(0x88760868),
    GFX_ERR_DEVICENOTRESET = int32_t(0x88760869),
    GFX_ERR_OUTOFVIDEOMEMORY = int32_t(0x8876017C),
    GFX_ERR_NOTFOUND = int32_t(0x88760866),
    GFX_ERR_UNSUPPORTED = int32_t(0x88760821),  // a state combination the device cannot draw
    GFX_ERR_FAIL = int32_t(0x80004005),
};
inline bool gfxFailed(gfxResult r) { return r < 0; }

// Formats.
enum gfxFormat : uint32_t {
    GFX_FMT_UNKNOWN = 0,
    GFX_FMT_R8G8B8 = 20,
    GFX_FMT_A8R8G8B8 = 21,
    GFX_FMT_X8R8G8B8 = 22,
    GFX_FMT_R5G6B5 = 23,
    GFX_FMT_X1R5G5B5 = 24,
    GFX_FMT_A1R5G5B5 = 25,
    GFX_FMT_A4R4G4B4 = 26,
    GFX_FMT_R3G3B2 = 27,
    GFX_FMT_A8 = 28,
    GFX_FMT_A8R3G3B2 = 29,
    GFX_FMT_X4R4G4B4 = 30,
    GFX_FMT_A2R10G10B10 = 35,
    GFX_FMT_V8U8 = 60,
    GFX_FMT_Q8W8V8U8 = 63,
    GFX_FMT_V16U16 = 64,
    GFX_FMT_D16_LOCKABLE = 70,
    GFX_FMT_D32 = 71,
    GFX_FMT_D15S1 = 73,
    GFX_FMT_D24S8 = 75,
    GFX_FMT_D24X8 = 77,
    GFX_FMT_D24X4S4 = 79,
    GFX_FMT_D16 = 80,
    GFX_FMT_INDEX16 = 101,
    GFX_FMT_INDEX32 = 102,
};
/// Bytes per pixel of an uncompressed colour or depth format; 0 for formats the devices do not store.
int gfxFormatBytes(uint32_t format);
bool gfxIsDepthFormat(uint32_t format);
/// Levels a width by height texture gets for `levels` asked: 0, or more than the chain down to 1x1, is the whole chain.
uint32_t gfxMipLevels(uint32_t width, uint32_t height, uint32_t levels);

enum gfxDeviceType : uint32_t { GFX_DEVTYPE_HAL = 1, GFX_DEVTYPE_REF = 2, GFX_DEVTYPE_SW = 3 };
enum gfxResourceType : uint32_t { GFX_RTYPE_SURFACE = 1, GFX_RTYPE_TEXTURE = 3, GFX_RTYPE_CUBETEXTURE = 5, GFX_RTYPE_VERTEXBUFFER = 6, GFX_RTYPE_INDEXBUFFER = 7 };
enum gfxPool : uint32_t { GFX_POOL_DEFAULT = 0, GFX_POOL_MANAGED = 1, GFX_POOL_SYSTEMMEM = 2, GFX_POOL_SCRATCH = 3 };

enum : uint32_t {
    GFX_USAGE_RENDERTARGET = 0x1,
    GFX_USAGE_DEPTHSTENCIL = 0x2,
    GFX_USAGE_WRITEONLY = 0x8,
    GFX_USAGE_SOFTWAREPROCESSING = 0x10,
    GFX_USAGE_DYNAMIC = 0x200,
    GFX_USAGE_AUTOGENMIPMAP = 0x400,
};
enum : uint32_t { GFX_LOCK_READONLY = 0x10, GFX_LOCK_NOSYSLOCK = 0x800, GFX_LOCK_NOOVERWRITE = 0x1000, GFX_LOCK_DISCARD = 0x2000 };

// Device creation.
enum : uint32_t {
    GFX_CREATE_PUREDEVICE = 0x10,
    GFX_CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    GFX_CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
    GFX_CREATE_MIXED_VERTEXPROCESSING = 0x80,
};
enum : uint32_t { GFX_DEVCAPS_HWTRANSFORMANDLIGHT = 0x10000, GFX_DEVCAPS_PUREDEVICE = 0x100000 };
enum : uint32_t { GFX_PTEXTURECAPS_POW2 = 0x2, GFX_PTEXTURECAPS_NONPOW2CONDITIONAL = 0x100, GFX_PTEXTURECAPS_MIPMAP = 0x4000 };
enum gfxSwapEffect : uint32_t { GFX_SWAPEFFECT_DISCARD = 1, GFX_SWAPEFFECT_FLIP = 2, GFX_SWAPEFFECT_COPY = 3 };
enum : uint32_t { GFX_PRESENT_INTERVAL_DEFAULT = 0, GFX_PRESENT_INTERVAL_ONE = 1, GFX_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u };
enum : uint32_t { GFX_MULTISAMPLE_NONE = 0, GFX_MULTISAMPLE_NONMASKABLE = 1 };  // 2 to 16: that many samples

/// Shader versions as the caps and byte code carry them: major in bits 8-15, minor in 0-7.
constexpr uint32_t gfxVertexShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFE0000u | (major << 8) | minor; }
constexpr uint32_t gfxPixelShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFF0000u | (major << 8) | minor; }

// Render states (the numbers the state caches index by).
enum gfxRenderState : uint32_t {
    GFX_RS_ZENABLE = 7, GFX_RS_FILLMODE = 8, GFX_RS_SHADEMODE = 9, GFX_RS_ZWRITEENABLE = 14,
    GFX_RS_ALPHATESTENABLE = 15, GFX_RS_LASTPIXEL = 16, GFX_RS_SRCBLEND = 19, GFX_RS_DESTBLEND = 20,
    GFX_RS_CULLMODE = 22, GFX_RS_ZFUNC = 23, GFX_RS_ALPHAREF = 24, GFX_RS_ALPHAFUNC = 25,
    GFX_RS_DITHERENABLE = 26, GFX_RS_ALPHABLENDENABLE = 27, GFX_RS_FOGENABLE = 28, GFX_RS_SPECULARENABLE = 29,
    GFX_RS_FOGCOLOR = 34, GFX_RS_FOGTABLEMODE = 35, GFX_RS_FOGSTART = 36, GFX_RS_FOGEND = 37,
    GFX_RS_FOGDENSITY = 38, GFX_RS_RANGEFOGENABLE = 48, GFX_RS_STENCILENABLE = 52, GFX_RS_STENCILFAIL = 53,
    GFX_RS_STENCILZFAIL = 54, GFX_RS_STENCILPASS = 55, GFX_RS_STENCILFUNC = 56, GFX_RS_STENCILREF = 57,
    GFX_RS_STENCILMASK = 58, GFX_RS_STENCILWRITEMASK = 59, GFX_RS_TEXTUREFACTOR = 60,
    GFX_RS_WRAP0 = 128, GFX_RS_WRAP7 = 135, GFX_RS_CLIPPING = 136, GFX_RS_LIGHTING = 137, GFX_RS_AMBIENT = 139,
    GFX_RS_FOGVERTEXMODE = 140, GFX_RS_COLORVERTEX = 141, GFX_RS_LOCALVIEWER = 142, GFX_RS_NORMALIZENORMALS = 143,
    GFX_RS_DIFFUSEMATERIALSOURCE = 145, GFX_RS_SPECULARMATERIALSOURCE = 146, GFX_RS_AMBIENTMATERIALSOURCE = 147,
    GFX_RS_EMISSIVEMATERIALSOURCE = 148, GFX_RS_VERTEXBLEND = 151, GFX_RS_CLIPPLANEENABLE = 152,
    GFX_RS_POINTSIZE = 154, GFX_RS_POINTSIZE_MIN = 155, GFX_RS_POINTSPRITEENABLE = 156, GFX_RS_POINTSCALEENABLE = 157,
    GFX_RS_POINTSCALE_A = 158, GFX_RS_POINTSCALE_B = 159, GFX_RS_POINTSCALE_C = 160,
    GFX_RS_MULTISAMPLEANTIALIAS = 161, GFX_RS_MULTISAMPLEMASK = 162, GFX_RS_PATCHEDGESTYLE = 163,
    GFX_RS_DEBUGMONITORTOKEN = 165, GFX_RS_POINTSIZE_MAX = 166, GFX_RS_INDEXEDVERTEXBLENDENABLE = 167,
    GFX_RS_COLORWRITEENABLE = 168, GFX_RS_TWEENFACTOR = 170, GFX_RS_BLENDOP = 171, GFX_RS_SCISSORTESTENABLE = 174,
    GFX_RS_SLOPESCALEDEPTHBIAS = 175, GFX_RS_DEPTHBIAS = 195,
};
constexpr uint32_t GFX_RS_COUNT = 210;  // the devices keep states 0 to 209

enum gfxTextureStageState : uint32_t {
    GFX_TSS_COLOROP = 1, GFX_TSS_COLORARG1 = 2, GFX_TSS_COLORARG2 = 3, GFX_TSS_ALPHAOP = 4,
    GFX_TSS_ALPHAARG1 = 5, GFX_TSS_ALPHAARG2 = 6, GFX_TSS_BUMPENVMAT00 = 7, GFX_TSS_BUMPENVMAT01 = 8,
    GFX_TSS_BUMPENVMAT10 = 9, GFX_TSS_BUMPENVMAT11 = 10, GFX_TSS_TEXCOORDINDEX = 11,
    GFX_TSS_BUMPENVLSCALE = 22, GFX_TSS_BUMPENVLOFFSET = 23, GFX_TSS_TEXTURETRANSFORMFLAGS = 24,
    GFX_TSS_COLORARG0 = 26, GFX_TSS_ALPHAARG0 = 27, GFX_TSS_RESULTARG = 28, GFX_TSS_CONSTANT = 32,
};
constexpr uint32_t GFX_TSS_COUNT = 33;

enum gfxSamplerState : uint32_t {
    GFX_SAMP_ADDRESSU = 1, GFX_SAMP_ADDRESSV = 2, GFX_SAMP_ADDRESSW = 3, GFX_SAMP_BORDERCOLOR = 4,
    GFX_SAMP_MAGFILTER = 5, GFX_SAMP_MINFILTER = 6, GFX_SAMP_MIPFILTER = 7, GFX_SAMP_MIPMAPLODBIAS = 8,
    GFX_SAMP_MAXMIPLEVEL = 9, GFX_SAMP_MAXANISOTROPY = 10, GFX_SAMP_SRGBTEXTURE = 11,
};
constexpr uint32_t GFX_SAMP_COUNT = 14;
constexpr uint32_t GFX_MAX_STAGES = 8;

enum gfxTransformType : uint32_t { GFX_TS_VIEW = 2, GFX_TS_PROJECTION = 3, GFX_TS_TEXTURE0 = 16, GFX_TS_WORLD = 256 };
constexpr uint32_t GFX_TS_COUNT = 272;  // view, projection, texture 0-7 and world 0-15 fall below this

// State values.
enum : uint32_t { GFX_ZB_FALSE = 0, GFX_ZB_TRUE = 1 };
enum : uint32_t { GFX_FILL_POINT = 1, GFX_FILL_WIREFRAME = 2, GFX_FILL_SOLID = 3 };
enum : uint32_t { GFX_SHADE_FLAT = 1, GFX_SHADE_GOURAUD = 2 };
enum : uint32_t { GFX_CULL_NONE = 1, GFX_CULL_CW = 2, GFX_CULL_CCW = 3 };
enum : uint32_t {
    GFX_CMP_NEVER = 1, GFX_CMP_LESS = 2, GFX_CMP_EQUAL = 3, GFX_CMP_LESSEQUAL = 4,
    GFX_CMP_GREATER = 5, GFX_CMP_NOTEQUAL = 6, GFX_CMP_GREATEREQUAL = 7, GFX_CMP_ALWAYS = 8,
};
enum : uint32_t {
    GFX_BLEND_ZERO = 1, GFX_BLEND_ONE = 2, GFX_BLEND_SRCCOLOR = 3, GFX_BLEND_INVSRCCOLOR = 4,
    GFX_BLEND_SRCALPHA = 5, GFX_BLEND_INVSRCALPHA = 6, GFX_BLEND_DESTALPHA = 7, GFX_BLEND_INVDESTALPHA = 8,
    GFX_BLEND_DESTCOLOR = 9, GFX_BLEND_INVDESTCOLOR = 10, GFX_BLEND_SRCALPHASAT = 11,
};
enum : uint32_t { GFX_BLENDOP_ADD = 1, GFX_BLENDOP_SUBTRACT = 2, GFX_BLENDOP_REVSUBTRACT = 3, GFX_BLENDOP_MIN = 4, GFX_BLENDOP_MAX = 5 };
enum : uint32_t { GFX_STENCILOP_KEEP = 1 };
enum : uint32_t { GFX_COLORWRITE_RED = 1, GFX_COLORWRITE_GREEN = 2, GFX_COLORWRITE_BLUE = 4, GFX_COLORWRITE_ALPHA = 8 };
enum : uint32_t { GFX_MCS_MATERIAL = 0, GFX_MCS_COLOR1 = 1, GFX_MCS_COLOR2 = 2 };
enum : uint32_t { GFX_FOG_NONE = 0, GFX_FOG_EXP = 1, GFX_FOG_EXP2 = 2, GFX_FOG_LINEAR = 3 };
enum : uint32_t { GFX_VBF_DISABLE = 0 };
enum : uint32_t { GFX_PATCHEDGE_DISCRETE = 0 };
enum : uint32_t { GFX_TTFF_DISABLE = 0, GFX_TTFF_COUNT1 = 1, GFX_TTFF_COUNT2 = 2, GFX_TTFF_COUNT3 = 3, GFX_TTFF_COUNT4 = 4 };
/// With a count: the coordinates are divided by their last counted component before the lookup.
enum : uint32_t { GFX_TTFF_PROJECTED = 256 };
/// TEXCOORDINDEX: the set number in the low bits, a generated source in the high word.
enum : uint32_t { GFX_TSS_TCI_PASSTHRU = 0, GFX_TSS_TCI_CAMERASPACENORMAL = 0x10000, GFX_TSS_TCI_CAMERASPACEPOSITION = 0x20000 };
enum : uint32_t {
    GFX_TOP_DISABLE = 1, GFX_TOP_SELECTARG1 = 2, GFX_TOP_SELECTARG2 = 3, GFX_TOP_MODULATE = 4,
    GFX_TOP_MODULATE2X = 5, GFX_TOP_MODULATE4X = 6, GFX_TOP_ADD = 7, GFX_TOP_ADDSIGNED = 8,
    GFX_TOP_BLENDTEXTUREALPHA = 13, GFX_TOP_BLENDFACTORALPHA = 14, GFX_TOP_BUMPENVMAP = 22, GFX_TOP_BUMPENVMAPLUMINANCE = 23,
};
enum : uint32_t {
    GFX_TA_DIFFUSE = 0, GFX_TA_CURRENT = 1, GFX_TA_TEXTURE = 2, GFX_TA_TFACTOR = 3, GFX_TA_SPECULAR = 4,
    GFX_TA_TEMP = 5, GFX_TA_CONSTANT = 6,
    GFX_TA_SELECTMASK = 0xF, GFX_TA_COMPLEMENT = 0x10, GFX_TA_ALPHAREPLICATE = 0x20,
};
enum : uint32_t { GFX_TEXF_NONE = 0, GFX_TEXF_POINT = 1, GFX_TEXF_LINEAR = 2, GFX_TEXF_ANISOTROPIC = 3 };
enum : uint32_t { GFX_TADDRESS_WRAP = 1, GFX_TADDRESS_MIRROR = 2, GFX_TADDRESS_CLAMP = 3, GFX_TADDRESS_BORDER = 4 };

enum : uint32_t { GFX_CLEAR_TARGET = 1, GFX_CLEAR_ZBUFFER = 2, GFX_CLEAR_STENCIL = 4 };

// Fixed-function vertex formats.
enum : uint32_t {
    GFX_FVF_XYZ = 0x002, GFX_FVF_XYZRHW = 0x004, GFX_FVF_XYZB1 = 0x006, GFX_FVF_XYZB2 = 0x008,
    GFX_FVF_XYZB3 = 0x00A, GFX_FVF_XYZB4 = 0x00C, GFX_FVF_XYZB5 = 0x00E, GFX_FVF_XYZW = 0x4002,
    GFX_FVF_POSITION_MASK = 0x400E, GFX_FVF_NORMAL = 0x010, GFX_FVF_PSIZE = 0x020, GFX_FVF_DIFFUSE = 0x040,
    GFX_FVF_SPECULAR = 0x080, GFX_FVF_TEXCOUNT_MASK = 0xF00, GFX_FVF_TEXCOUNT_SHIFT = 8,
    GFX_FVF_TEX1 = 0x100, GFX_FVF_TEX2 = 0x200, GFX_FVF_LASTBETA_UBYTE4 = 0x1000,
};
/// Size code of texture set `set` in an FVF: 0 two floats, 1 three, 2 four, 3 one.
constexpr uint32_t gfxFvfTexCoordSize(uint32_t fvf, uint32_t set) { return (fvf >> (16 + 2 * set)) & 3u; }

enum gfxPrimitiveType : uint32_t {
    GFX_PT_POINTLIST = 1, GFX_PT_LINELIST = 2, GFX_PT_LINESTRIP = 3,
    GFX_PT_TRIANGLELIST = 4, GFX_PT_TRIANGLESTRIP = 5, GFX_PT_TRIANGLEFAN = 6,
};
/// Vertices used by `count` primitives of a type; 0 for an unknown type.
uint32_t gfxPrimitiveVertices(uint32_t type, uint32_t count);

// Vertex declarations.
enum gfxDeclType : uint8_t {
    GFX_DECLTYPE_FLOAT1 = 0, GFX_DECLTYPE_FLOAT2 = 1, GFX_DECLTYPE_FLOAT3 = 2, GFX_DECLTYPE_FLOAT4 = 3,
    GFX_DECLTYPE_D3DCOLOR = 4, GFX_DECLTYPE_UBYTE4 = 5, GFX_DECLTYPE_SHORT2 = 6, GFX_DECLTYPE_SHORT4 = 7,
    GFX_DECLTYPE_UBYTE4N = 8, GFX_DECLTYPE_UNUSED = 17,
};
enum gfxDeclUsage : uint8_t {
    GFX_DECLUSAGE_POSITION = 0, GFX_DECLUSAGE_BLENDWEIGHT = 1, GFX_DECLUSAGE_BLENDINDICES = 2,
    GFX_DECLUSAGE_NORMAL = 3, GFX_DECLUSAGE_PSIZE = 4, GFX_DECLUSAGE_TEXCOORD = 5, GFX_DECLUSAGE_TANGENT = 6,
    GFX_DECLUSAGE_BINORMAL = 7, GFX_DECLUSAGE_POSITIONT = 9, GFX_DECLUSAGE_COLOR = 10,
};
struct gfxVertexElement {
    uint16_t stream;  // 0xFF ends the list
    uint16_t offset;
    uint8_t type;
    uint8_t method;
    uint8_t usage;
    uint8_t usageIndex;
};
constexpr gfxVertexElement GFX_DECL_END = {0xFF, 0, GFX_DECLTYPE_UNUSED, 0, 0, 0};

enum gfxQueryType : uint32_t { GFX_QUERYTYPE_EVENT = 8, GFX_QUERYTYPE_OCCLUSION = 9 };
enum : uint32_t { GFX_ISSUE_END = 1, GFX_ISSUE_BEGIN = 2 };
enum : uint32_t { GFX_GETDATA_FLUSH = 1 };

// Records.
struct gfxMatrix {
    float m[4][4];
    static gfxMatrix identity();
};

struct gfxDisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0;
    uint32_t format = GFX_FMT_UNKNOWN;
};

struct gfxAdapterIdentifier {
    char driver[512] = {};
    char description[512] = {};
    char deviceName[32] = {};
    uint32_t driverVersionHigh = 0, driverVersionLow = 0;
    uint32_t vendorId = 0, deviceId = 0, subSysId = 0, revision = 0;
};

struct gfxCaps {
    uint32_t deviceType = GFX_DEVTYPE_HAL;
    uint32_t adapterOrdinal = 0;
    uint32_t devCaps = 0;
    uint32_t textureCaps = 0;
    uint32_t maxTextureWidth = 0, maxTextureHeight = 0;
    uint32_t maxAnisotropy = 1;
    uint32_t maxTextureBlendStages = 0, maxSimultaneousTextures = 0;
    uint32_t maxStreams = 1;
    uint32_t maxPrimitiveCount = 0, maxVertexIndex = 0;
    uint32_t vertexShaderVersion = 0, pixelShaderVersion = 0;  // 0: no shaders
    uint32_t maxVertexShaderConst = 0;
};

struct gfxPresentParams {
    uint32_t backBufferWidth = 0, backBufferHeight = 0;
    uint32_t backBufferFormat = GFX_FMT_UNKNOWN;
    uint32_t backBufferCount = 0;
    uint32_t multiSampleType = GFX_MULTISAMPLE_NONE, multiSampleQuality = 0;
    uint32_t swapEffect = GFX_SWAPEFFECT_DISCARD;
    uint32_t deviceWindow = 0;  // a window handle of the window platform; 0 renders off screen
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    uint32_t autoDepthStencilFormat = GFX_FMT_UNKNOWN;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRate = 0;
    uint32_t presentationInterval = GFX_PRESENT_INTERVAL_DEFAULT;
};

struct gfxViewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
    bool operator==(const gfxViewport&) const = default;
};

struct gfxRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct gfxLockedRect {
    int32_t pitch = 0;
    void* bits = nullptr;
};

struct gfxSurfaceDesc {
    uint32_t format = GFX_FMT_UNKNOWN;
    uint32_t type = GFX_RTYPE_SURFACE;
    uint32_t usage = 0;
    uint32_t pool = GFX_POOL_DEFAULT;
    uint32_t multiSampleType = 0, multiSampleQuality = 0;
    uint32_t width = 0, height = 0;
};

struct gfxBufferDesc {
    uint32_t format = GFX_FMT_UNKNOWN;  // index format for index buffers
    uint32_t usage = 0;
    uint32_t pool = GFX_POOL_DEFAULT;
    uint32_t size = 0;
    uint32_t fvf = 0;
};

/// A program for the device: the first token declares its model (gfxVertexShaderVersion /
/// gfxPixelShaderVersion). The source is GLSL 3.30 for the OpenGL back-end (the others ignore
/// it), without a #version line. The device puts a prelude before it that declares:
/// vertex programs: inputs by usage at fixed locations (aPosition 0, aBlendWeight 1,
/// aBlendIndices 2, aNormal 3, aPointSize 4, aDiffuse 5, aSpecular 6, aTex0..aTex7 7..14,
/// aTangent 15), the constants `uniform vec4 vc[256]`, and `vec4 gfxClip(vec4 p)`, which turns a
/// Direct3D clip position into gl_Position; pixel programs: `uniform vec4 pc[32]` and the output
/// `out vec4 gfxColour`. Samplers are named s0 to s7 (stage numbers). Between the two, the
/// fixed-function varyings are `vec4 vDiffuse` and `vec4 vTex0`.
struct gfxShaderCode {
    uint32_t versionToken = 0;
    const char* source = nullptr;
};
