// enPostEffects: the targets, the frame's start in the off-screen image, the passes and the chain.
#include "engine/render/enPostEffects.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enBroker.h"
#include "engine/core/enView.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enTextureDesc.h"
#include "engine/render/enTextureLookup.h"

#include <cmath>
#include <cstdio>

namespace {

// Pre-transformed position with reciprocal w, diffuse colour, four coordinate pairs: 52 bytes.
constexpr uint32_t kPassFvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | 0x400u;

struct PassVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float uv[4][2];
};
// 16 bytes of position, 4 of colour and 32 of coordinates. The size is also the stride of the
// draw, so padding would shift every field the vertex format describes.
static_assert(sizeof(PassVertex) == 52);

// Rounds down and limits to a byte: 0.5 gives 127, values above 1 give 255 and negative ones 0.
uint32_t channel(float c) {
    const float f = std::floor(c * 255.0f);
    return f <= 0.0f ? 0u : f >= 255.0f ? 255u : uint32_t(f);
}

// The input is ordered red, green, blue, alpha, while the result has alpha on top: {1, 0.5, 0, 1}
// becomes 0xFFFF7F00.
uint32_t packArgb(const float c[4]) { return channel(c[3]) << 24 | channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]); }

// Value 2 and any unlisted one multiply. What the two select cases pick depends on the stage,
// since runPass() swaps the meaning of the arguments after stage 0.
uint32_t operation(int32_t op) {
    switch (op) {
    case 0: return GFX_TOP_SELECTARG1;
    case 1: return GFX_TOP_SELECTARG2;
    case 3: return GFX_TOP_ADD;
    default: return GFX_TOP_MODULATE;
    }
}

enTextureLookup& textures() { return enResourceServices::instance().textures(); }

}  // namespace

void enPostEffects::supersampleFactors(int32_t level, int32_t& x, int32_t& y) {
    struct Row {
        int32_t level, x, y;
    };
    // The two factors multiply to the level, with the larger one across: level 6 turns 640 by 480
    // into 1920 by 960. An unlisted level leaves both at 1.
    static constexpr Row kRows[] = {{2, 2, 1}, {4, 2, 2}, {6, 3, 2}, {8, 4, 2}, {9, 3, 3}, {12, 4, 3}, {16, 4, 4}};
    x = y = 1;
    for (const Row& r : kRows)
        if (r.level == level) x = r.x, y = r.y;
}

// Reads the options and the device's abilities, then makes the targets they call for. The effects
// are enabled at the very end, so any early return leaves the frame to be drawn straight into the
// back buffer.
enPostEffects::enPostEffects()
    : m_doHeat("EnRender/doHeat"),
      m_doAntialiasing("EnRender/doAntialiasing"),
      m_proxy(enResourceRef::fromPath("_proxyFramebuffer_")),
      m_proxyDepth(enResourceRef::fromPath("_proxyFramebufferDS_")),
      m_videoWallTexture(enResourceRef::fromPath("$videowall()")),
      m_reflection(enResourceRef::fromPath("$reflection()")),
      m_smaller(enResourceRef::fromPath("_FBSmaller_")),
      m_heatCopy(enResourceRef::fromPath("_FBHeat_")),
      m_smaller2(enResourceRef::fromPath("_FBSmaller2_")),
      m_smaller3(enResourceRef::fromPath("_FBSmaller3_")),
      m_smaller4(enResourceRef::fromPath("_FBSmaller4_")),
      m_hdr(enResourceRef::fromPath("_HDRTarget_")),
      m_ae(enResourceRef::fromPath("_FBAE_")),
      m_hdrMask(enResourceRef::fromPath("postfx/hdrmask")),
      m_videoMask(enResourceRef::fromPath("postfx/videomask")),
      m_frameBuffer(enResourceRef::fromPath("_frameBufferRenderTarget")),
      m_zedBuffer(enResourceRef::fromPath("_zedBufferRenderTarget")),
      m_none(enResourceRef::fromPath("_noRenderTarget")) {
    enRenderSystem& rs = enRenderSystem::instance();
    // Gives the sizes usable values in case the services below are not there and the constructor
    // stops.
    m_frameWidth = m_targetWidth = m_backBufferWidth = 640;
    m_frameHeight = m_targetHeight = m_backBufferHeight = 480;
    if (!rs.framework || !rs.deviceState || !rs.displayModes) return;
    const gfxSurfaceDesc back = rs.framework->backBufferDesc();
    m_frameWidth = m_targetWidth = m_backBufferWidth = int32_t(back.width);
    m_frameHeight = m_targetHeight = m_backBufferHeight = int32_t(back.height);

    const enDisplayOptions& options = rs.displayModes->options();
    const enMultisample aa = rs.displayModes->requested().multisample;
    const uint32_t ps = rs.framework->pixelShaderVersion();
    // The chain needs textures of any size, pixel shader 1.1 and the user's option together; the
    // heat pass alone asks for 2.0.
    m_shaderPath = rs.framework->nonPow2Textures() && ps >= 0x101 && options.postFX;
    m_heatAllowed = ps >= 0x200;
    m_reflections = options.reflections;
    m_videoWall = options.videoWall;
    m_antiAliased = aa.level > 1;
    if (m_shaderPath) {
        if (!m_programs.create(*rs.deviceState, m_heatAllowed)) {
            std::printf("enPostEffects: the device refuses the glare and bloom programs; the chain runs without them\n");
            m_shaderPath = false;
        } else if (!m_programs.heat) {
            // Losing the heat program costs only that effect; glare and bloom go on.
            m_heatAllowed = false;
        }
    }
    // With no feature that reads the frame back, an off-screen image would only cost a copy.
    if (!m_shaderPath && !m_reflections && !m_videoWall && !m_antiAliased) return;
    // Only kind 0 enlarges the targets. Other kinds keep the back buffer's size, though
    // m_antiAliased still affects the final copy.
    if (aa.kind == 0 && aa.level > 1) {
        int32_t fx = 1, fy = 1;
        supersampleFactors(aa.level, fx, fy);
        m_targetWidth = m_backBufferWidth * fx;
        m_targetHeight = m_backBufferHeight * fy;
    }
    // The depth target matches the colour target, which is never multisampled: no samples here.
    const int32_t tw = m_targetWidth, th = m_targetHeight;
    constexpr uint32_t kColour = enTextureDesc::kRenderTarget | enTextureDesc::kHasAlpha;
    constexpr uint32_t kDepth = enTextureDesc::kRenderTarget | enTextureDesc::kDepthStencil;
    constexpr int32_t kTexture = enTextureDesc::kTexture, kSurface = enTextureDesc::kRenderSurface;
    // From here each required target is tried only while the ones before it succeeded, so a
    // failure ends the chain at once.
    bool ok = makeTarget(m_proxy, tw, th, kColour, kTexture, 0);
    ok = ok && makeTarget(m_proxyDepth, tw, th, kDepth, kSurface, 0);
    if (ok && m_videoWall) ok = makeTarget(m_videoWallTexture, 128, 128, enTextureDesc::kRenderTarget, kTexture, 0);
    if (ok && m_reflections) ok = makeTarget(m_reflection, 256, 256, enTextureDesc::kRenderTarget, kTexture, 0);
    // The small image feeds the video wall, the reflection and the shader chain alike. With
    // anti-aliasing alone it is not made.
    if (ok && (m_videoWall || m_reflections || m_shaderPath)) ok = makeTarget(m_smaller, kSmallWidth, kSmallHeight, kColour, kTexture, 0);
    if (ok && m_shaderPath) {
        // Scratch images: a pass into one that is missing draws nothing.
        makeTarget(m_heatCopy, m_backBufferWidth, m_backBufferHeight, kColour, kTexture, 0);
        for (const enResourceRef* r : {&m_smaller2, &m_smaller3, &m_smaller4, &m_hdr}) makeTarget(*r, kSmallWidth, kSmallHeight, kColour, kTexture, 0);
        ok = makeTarget(m_ae, kSmallWidth, kSmallHeight, kColour, kTexture, 0);
    }
    // All or nothing: the targets made so far are removed and the sizes return to the back
    // buffer's, so nothing is laid out for an enlarged image that does not exist.
    if (!ok) {
        release();
        m_shaderPath = false;
        m_frameWidth = m_targetWidth = m_backBufferWidth;
        m_frameHeight = m_targetHeight = m_backBufferHeight;
        return;
    }
    m_enabled = true;
    m_frameWidth = m_targetWidth;
    m_frameHeight = m_targetHeight;
}

enPostEffects::~enPostEffects() {
    forgetSaved();
    m_programs.release();
}

// Registers one target under its name and notes the name in m_made, the list from which release()
// removes textures.
bool enPostEffects::makeTarget(const enResourceRef& name, int32_t width, int32_t height, uint32_t flags, int32_t kind, int32_t samples) {
    enTextureDesc d;
    d.kind = kind;
    d.width = width;
    d.height = height;
    // One level only, as the passes sample with mipmapping off.
    d.levels = 1;
    d.flags = flags;
    d.qualityReduce = 0;
    d.multisample = samples;
    if (!textures().addTexture(name, d)) {
        std::printf("enPostEffects: the target %s (%d x %d) cannot be made\n", name.getName() ? name.getName() : "", int(width), int(height));
        // An entry made by the attempt is ours to remove as well.
        if (textures().contains(name)) m_made.push_back(name);
        return false;
    }
    m_made.push_back(name);
    return true;
}

// Undoes the setup in a form that can be repeated: the list is emptied and the saved pointers are
// null afterwards.
void enPostEffects::release() {
    for (const enResourceRef& name : m_made) textures().removeTexture(name);
    m_made.clear();
    m_programs.release();
    forgetSaved();
    m_enabled = m_drawing = false;
}

// Gives back one reference for each surface begin() obtained and nulls the pointers, so a second
// call releases nothing.
void enPostEffects::forgetSaved() {
    if (m_savedColour) m_savedColour->release();
    if (m_savedDepth) m_savedDepth->release();
    m_savedColour = m_savedDepth = nullptr;
}

// Two reserved names stand for the surfaces that were bound when begin() ran, so they give null
// until then. The other names, apart from the none name and an empty one, go to the texture
// lookup.
gfxSurface* enPostEffects::surfaceOf(const enResourceRef& name) {
    if (name == m_frameBuffer) return m_savedColour;
    if (name == m_zedBuffer) return m_savedDepth;
    if (name == m_none || name.isEmpty()) return nullptr;
    return textures().renderSurface(name);
}

// Redirects the frame into the proxy image and answers whether it did. On false the frame size is
// the back buffer's and apply() will leave the frame alone.
bool enPostEffects::begin(bool drawIntoTarget) {
    enRenderSystem& rs = enRenderSystem::instance();
    gfxDevice* d = rs.device();
    gfxSurface* colour = m_enabled && drawIntoTarget && d && rs.deviceState ? textures().renderSurface(m_proxy) : nullptr;
    m_drawing = colour != nullptr;
    if (!colour) {
        m_frameWidth = m_backBufferWidth;
        m_frameHeight = m_backBufferHeight;
        return false;
    }
    m_frameWidth = m_targetWidth;
    m_frameHeight = m_targetHeight;
    // The references of the previous frame must go before the pointers are overwritten, or they
    // would leak.
    forgetSaved();
    // Both surfaces are fetched before the proxy is bound; afterwards the device would hand back
    // the proxy itself.
    d->renderTarget(0, &m_savedColour);
    d->depthStencilSurface(&m_savedDepth);
    enDeviceState& s = *rs.deviceState;
    s.setRenderTarget(0, colour);
    s.setDepthStencil(textures().renderSurface(m_proxyDepth));
    // Clears after both targets are bound, since the call acts on the bound ones: transparent
    // black, farthest depth and stencil 0.
    d->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER | GFX_CLEAR_STENCIL, 0x00000000, 1.0f, 0);
    return true;
}

// Draws one screen-aligned quad into the pass's target, setting the state it depends on itself. It
// leaves that target bound, so a caller that needs the earlier one must restore it.
void enPostEffects::runPass(enPostPass& p) {
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.deviceState || !rs.device()) return;
    enDeviceState& s = *rs.deviceState;
    // Runs first because it receives the pass by reference: changes made here reach both the log
    // and the draw.
    if (p.params) p.params->prepare(p);
    if (passLog) passLog->push_back(p);
    const uint32_t colour = packArgb(p.colour);
    s.openBucket(1);
    s.beginMaterial(enName(), 0);
    s.bindings().setFVF(kPassFvf);
    s.bindings().setVertexShader(m_programs.vertex);

    // A pass without a target ends here, after its parameters were prepared and logged.
    if (p.target == m_none) return;
    gfxSurface* target = surfaceOf(p.target);
    gfxSurface* depth = surfaceOf(p.depthTarget);
    s.setDepthStencil(depth);
    // A colour target that does not exist draws nothing (it would land in whatever was bound).
    if (!target || s.setRenderTarget(0, target) != GFX_OK) return;
    const gfxSurfaceDesc size = target->desc();
    const float w = float(size.width), h = float(size.height);
    // The rectangle holds fractions of the target, as offset and extent: {0, 0.5, 1, 0.5} on a 160
    // by 120 target covers rows 60 to 120.
    const float left = w * p.rect[0], top = h * p.rect[1];
    const float right = w * (p.rect[0] + p.rect[2]), bottom = h * (p.rect[1] + p.rect[3]);

    enTextureStageCache& ts = s.stageStates();
    enSamplerStateCache& ss = s.samplers();
    // Four is the number of coordinate pairs in PassVertex, so a larger count is cut down.
    const int32_t inputs = p.inputCount < 0 ? 0 : p.inputCount > 4 ? 4 : p.inputCount;
    // Without inputs the quad is filled with the pass colour, and stage 0 is unbound so that no
    // earlier texture remains there.
    if (inputs == 0) {
        ts.set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_DIFFUSE);
        s.textures().set(0, nullptr);
    }
    for (int32_t i = 0; i < inputs; ++i) {
        const uint32_t stage = uint32_t(i);
        enDrawTexture* t = p.inputs[i].isEmpty() ? nullptr : textures().heldTexture(p.inputs[i]);
        s.textures().set(stage, t ? t->drawTexture() : nullptr);
        const uint32_t address = p.clamp[i] ? GFX_TADDRESS_CLAMP : GFX_TADDRESS_WRAP;
        ss.set(stage, GFX_SAMP_ADDRESSU, address);
        ss.set(stage, GFX_SAMP_ADDRESSV, address);
        // Gaussian-quad minification is linear on this device.
        const uint32_t minFilter = p.filter[i] == 1 || p.filter[i] == 2 ? GFX_TEXF_LINEAR : GFX_TEXF_POINT;
        // Filter 1 is linear both ways, 2 is linear only when shrinking, and other values take the
        // nearest texel.
        const uint32_t magFilter = p.filter[i] == 1 ? GFX_TEXF_LINEAR : GFX_TEXF_POINT;
        ss.set(stage, GFX_SAMP_MINFILTER, minFilter);
        ss.set(stage, GFX_SAMP_MAGFILTER, magFilter);
        ss.set(stage, GFX_SAMP_MIPFILTER, GFX_TEXF_NONE);
        // Ties each stage to the coordinate pair of the same number, so every input can be shifted
        // or repeated separately.
        ts.set(stage, GFX_TSS_TEXCOORDINDEX, stage);
        ts.set(stage, GFX_TSS_COLOROP, operation(p.colourOp[i]));
        ts.set(stage, GFX_TSS_ALPHAOP, operation(p.alphaOp[i]));
        // Stage 0 combines the pass colour with its texture, later stages their texture with the
        // result so far. Operation 0 thus picks the colour on stage 0 but the texture on stage 1;
        // multiplying throughout gives colour times first texture times second.
        const uint32_t a1 = i == 0 ? GFX_TA_DIFFUSE : GFX_TA_TEXTURE, a2 = i == 0 ? GFX_TA_TEXTURE : GFX_TA_CURRENT;
        ts.set(stage, GFX_TSS_COLORARG1, a1);
        ts.set(stage, GFX_TSS_COLORARG2, a2);
        ts.set(stage, GFX_TSS_ALPHAARG1, a1);
        ts.set(stage, GFX_TSS_ALPHAARG2, a2);
    }
    // The first disabled stage ends the fixed-function chain. Without this, stages left on by an
    // earlier draw would still join in; with no inputs stage 0 is in use, hence 1.
    const uint32_t next = uint32_t(inputs == 0 ? 1 : inputs);
    ts.set(next, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
    ts.set(next, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);

    enRenderStateCache& r = s.renderStates();
    r.set(GFX_RS_COLORWRITEENABLE, p.writeMask);
    r.set(GFX_RS_CULLMODE, GFX_CULL_NONE);
    // Value 1 blends by alpha and 2 adds; any other value overwrites, and the blend factors are
    // then left as they were.
    r.set(GFX_RS_ALPHABLENDENABLE, p.blend == 1 || p.blend == 2 ? 1 : 0);
    if (p.blend == 1) {
        r.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        r.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
    } else if (p.blend == 2) {
        r.set(GFX_RS_SRCBLEND, GFX_BLEND_ONE);
        r.set(GFX_RS_DESTBLEND, GFX_BLEND_ONE);
    }
    // The quad must cover its rectangle whatever the depth buffer holds, and must not write to it.
    r.set(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    r.set(GFX_RS_ZWRITEENABLE, 0);
    r.set(GFX_RS_FOGENABLE, 0);

    if (m_programs.vertex) {
        // Coordinates are normalised here, so every stage's scale is 1.
        const float scales[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        // Depends on the current target, so it is set for every pass: 160 by 120 gives 0.0125 and
        // about 0.0167.
        const float pixels[4] = {2.0f / w, 2.0f / h, 0.0f, 0.0f};
        s.device()->setVertexShaderConstantF(32, scales, 2);
        s.device()->setVertexShaderConstantF(34, pixels, 1);
    }
    if (p.params) {
        p.params->apply(s, p);
    } else {
        // With no pixel shader bound, the stage operations set above decide the colour; a shader
        // left from the previous pass would replace them.
        s.bindings().setPixelShader(nullptr);
    }
    s.applyChanges();

    PassVertex v[4];
    // Strip order: top left, top right, bottom left, bottom right. Bit 0 of k means right and bit
    // 1 means bottom, as the loop below uses them.
    const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
    for (int k = 0; k < 4; ++k) {
        v[k] = {xs[k], ys[k], 0.0f, 1.0f, colour, {}};
        const bool atRight = (k & 1) != 0, atBottom = (k & 2) != 0;
        // Fills all four pairs whatever the input count, because the vertex format declares four.
        for (int i = 0; i < 4; ++i) {
            v[k].uv[i][0] = atRight ? p.coordEnd[i][0] : p.coordStart[i][0];
            v[k].uv[i][1] = atBottom ? p.coordEnd[i][1] : p.coordStart[i][1];
        }
    }
    s.device()->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof(PassVertex));
}

// Runs the chain on the finished frame: a small copy, the video wall and the reflection from it,
// then glare, bloom, heat or smoothing for a single view, and last the copy into the surface
// begin() saved. The order matters, because the small images are reused and a later pass
// overwrites what an earlier one left.
void enPostEffects::apply() {
    // Only a frame begun in the proxy is turned into the picture: otherwise it is in the back
    // buffer already.
    if (!m_enabled || !m_drawing) return;
    // Makes a second call without a new begin() do nothing.
    m_drawing = false;
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.deviceState || !rs.device()) return;
    const int32_t views = enViewSet::instance().activeViews;
    // Half a texel of the small images: 0.5 / 160 = 0.003125 across.
    const float halfU = 0.5f / float(kSmallWidth), halfV = 0.5f / float(kSmallHeight);

    {  // the frame reduced to 160 by 120
        enPostPass p;
        p.inputs[0] = m_proxy;
        p.inputCount = 1;
        // If this target was not made, runPass() finds no surface and skips the pass.
        p.target = m_smaller;
        runPass(p);
    }
    if (m_videoWall) {
        enPostPass p;
        p.inputs[0] = m_smaller;
        p.inputs[1] = m_videoMask;
        p.inputCount = 2;
        // Coordinates up to 4 repeat the mask only with wrapping; clamping would smear its edge.
        p.clamp[1] = false;
        p.coordEnd[1][0] = p.coordEnd[1][1] = 4.0f;  // the mask repeats four times each way
        if (views > 1) p.coordEnd[0][1] = 0.5f;    // the first view, the top half
        p.target = m_videoWallTexture;
        runPass(p);
    }
    if (m_reflections) {
        enPostPass p;
        p.inputs[0] = m_smaller;
        p.inputCount = 1;
        p.target = m_reflection;
        runPass(p);
    }
    // With two or more views the shader effects are left out, while the final copy below still
    // runs.
    if (m_shaderPath && views < 2) {
        enBroker& broker = enBroker::instance();
        const bool doHeat = broker.getBool(m_doHeat);
        const bool doAntialiasing = broker.getBool(m_doAntialiasing);
        // Writes the small frame, combined with the mask, into m_smaller4. It runs twice, for the
        // glare and again for the bloom; the second run may overwrite the first because the
        // streaks have read it by then.
        const auto masked = [&](bool extract) {
            enPostPass p;
            p.inputs[0] = m_smaller;
            p.inputs[1] = m_hdrMask;
            p.inputCount = 2;
            p.target = m_smaller4;
            m_mask.extract = extract;
            m_mask.scale = 1.0f;
            p.params = &m_mask;
            p.filter[0] = p.filter[1] = 0;
            p.shift(0, halfU, halfV);
            p.shift(1, halfU, halfV);
            runPass(p);
        };
        masked(true);
        // The glare: four diagonal streaks, each in two steps of widening taps.
        static constexpr float kDirections[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (int d = 0; d < 4; ++d) {
            m_streak.width = float(kSmallWidth);
            m_streak.height = float(kSmallHeight);
            m_streak.dx = kDirections[d][0];
            m_streak.dy = kDirections[d][1];
            enPostPass a;
            a.readAll(m_smaller4);
            a.target = m_smaller2;
            // Both passes point to the same m_streak, which is read while runPass() works, so the
            // level must be set before each call and not once for both.
            m_streak.level = 0;
            a.params = &m_streak;
            runPass(a);
            enPostPass b;
            b.readAll(m_smaller2);
            b.target = m_hdr;
            m_streak.level = 1;
            b.params = &m_streak;
            // The first streak overwrites m_hdr and the other three add to it, which also removes
            // last frame's light without a separate clear.
            b.blend = d == 0 ? 0 : 2;
            runPass(b);
        }
        if (m_clearNeeded) {
            if (gfxSurface* ae = surfaceOf(m_ae)) {
                enDeviceState& s = *rs.deviceState;
                s.setDepthStencil(nullptr);
                if (s.setRenderTarget(0, ae) == GFX_OK) rs.device()->clear(0, nullptr, GFX_CLEAR_TARGET, 0x00000000, 1.0f, 0);
            }
            m_clearNeeded = true;  // set again at once: the image is cleared every frame
        }
        masked(false);
        struct Bloom {
            const enResourceRef* from;
            const enResourceRef* to;
            bool dilate;
            float step;
            int32_t blend;
        };
        // The images alternate so that no pass reads the one it writes: 4 to 2, 2 to 3, 3 to 2, 2
        // to 3, 3 to 2. Two widening passes come first, and the last row adds the result to the
        // streaks already in m_hdr.
        const Bloom blooms[6] = {{&m_smaller4, &m_smaller2, true, 1, 0},  {&m_smaller2, &m_smaller3, true, 2, 0},
                                 {&m_smaller3, &m_smaller2, false, 0, 0}, {&m_smaller2, &m_smaller3, false, 1, 0},
                                 {&m_smaller3, &m_smaller2, false, 2, 0}, {&m_smaller2, &m_hdr, false, 3, 2}};
        m_bloom.width = float(kSmallWidth);
        m_bloom.height = float(kSmallHeight);
        m_bloom.gain = 1.25f;
        for (const Bloom& b : blooms) {
            enPostPass p;
            p.readAll(*b.from);
            p.target = *b.to;
            m_bloom.dilate = b.dilate;
            m_bloom.step = b.step;
            p.params = &m_bloom;
            p.blend = b.blend;
            runPass(p);
        }
        const float texelU = 1.0f / float(m_backBufferWidth), texelV = 1.0f / float(m_backBufferHeight);
        // Copies one image into another, with c in all four channels of the pass colour, alpha
        // included.
        const auto copy = [&](const enResourceRef& from, const enResourceRef& to, float c, enPostPassParams* params, int32_t blend) {
            enPostPass p;
            p.inputs[0] = from;
            p.inputCount = 1;
            p.target = to;
            for (float& k : p.colour) k = c;
            p.params = params;
            p.blend = blend;
            p.shift(0, texelU, texelV);
            runPass(p);
        };
        // The image goes through m_heatCopy because the proxy cannot be read while it is the
        // target. The third pass adds the heat program's output on top. Heat wins when both
        // settings are on; if the device cannot do it, the smoothing branch gets its turn.
        if (doHeat && m_heatAllowed) {
            copy(m_proxy, m_heatCopy, 0.66f, nullptr, 0);
            copy(m_heatCopy, m_proxy, 0.5f, nullptr, 0);
            copy(m_heatCopy, m_proxy, 0.1f, &m_heat, 2);
        } else if (doAntialiasing) {
            copy(m_proxy, m_heatCopy, 1.0f, nullptr, 0);
            copy(m_heatCopy, m_proxy, 1.0f, nullptr, 0);
        }
        // Adds streaks and bloom to the proxy with a colour of 0.4, which packs to 102 per
        // channel. It comes after the copies above, which would otherwise overwrite it.
        enPostPass glow;
        glow.inputs[0] = m_hdr;
        glow.inputCount = 1;
        glow.target = m_proxy;
        for (float& k : glow.colour) k = 0.4f;
        glow.blend = 2;
        glow.shift(0, 1.0f / float(kSmallWidth), 1.0f / float(kSmallHeight));
        runPass(glow);
    }
    {  // the frame into the frame buffer, reduced when supersampled
        enPostPass p;
        p.inputs[0] = m_proxy;
        p.inputCount = 1;
        p.target = m_frameBuffer;
        // Without anti-aliasing proxy and back buffer match in size, so nearest sampling with a
        // half-texel shift copies them one to one: for a width of 640 the shift is 0.00078125.
        if (!m_antiAliased) {
            p.filter[0] = 0;
            p.shift(0, 0.5f / float(m_targetWidth), 0.5f / float(m_targetHeight));
        }
        runPass(p);
    }
    enDeviceState& s = *rs.deviceState;
    // Hands the surfaces from before begin() back to whatever draws next. The references are kept
    // until the next begin(), release() or destruction.
    if (m_savedColour) s.setRenderTarget(0, m_savedColour);
    s.setDepthStencil(m_savedDepth);
}
