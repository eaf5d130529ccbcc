// The scene renderer's drawing of entities: 3D parts through their models and the render queue,
// 2D parts as glyph quads or a disc, the movie frame, and the advert surface query.
#include "engine/render/enSceneRenderer.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/render/enDrawableImageBank.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enModelDeformer.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enSpriteObject.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTransformStack.h"

#include <algorithm>
#include <cmath>

namespace {

/// The 24-byte vertex of quads, fans and the movie frame.
struct QuadVertex {
    // The field order and the 24-byte size must match kQuadFvf: 12 bytes of position, 4 of colour,
    // then 8 of texture coordinates. The draw calls pass sizeof(QuadVertex) as the stride, so a
    // new field needs a matching format flag.
    float x, y, z;
    uint32_t diffuse;
    float u, v;
};
constexpr uint32_t kQuadFvf = GFX_FVF_XYZ | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;

/// Each channel times 255, truncated and kept to its 8 bits.
uint32_t packColour(const float c[4]) {
    // The mask wraps and does not clamp: 1.0 gives 255, but 1.01 gives 257, which is kept as 1.
    const auto byte = [](float v) { return uint32_t(int32_t(v * 255.0f)) & 0xFF; };
    // Red, green, blue, alpha of {1, 0.5, 0, 1} pack to 0xFFFF7F00, since 0.5 truncates to 127.
    return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

// Null covers both an unresolved texture and one whose device texture cannot be made now; the draw
// then goes on with no texture bound.
gfxBaseTexture* deviceTexture(enDrawTexture* t) { return t ? t->drawTexture() : nullptr; }

bool hasEgg(const std::vector<enEggHandle>& list, const enEgg* egg) {
    return std::any_of(list.begin(), list.end(), [&](const enEggHandle& h) { return h.get() == egg; });
}

}  // namespace

// Draws the entity at once through its model, then only records it for the later shadow and track
// passes. The order matters: impacts are applied before the draw, and the entity joins the shadow
// sources before it is tested as a receiver.
void enSceneRenderer::drawPart3D(enEgg* egg) {
    en3d* part = egg->part3d();
    if (!part || !(part->flags3d & EN3D_VISIBLE) || part->model().isEmpty()) return;
    enDrawableModel* model = modelOf(part);
    if (!model) return;
    if (std::vector<enImpactRecord>* impacts = part->impactList()) {
        // Deforming comes before drawPart so that this draw already shows the damage. The list is
        // emptied whatever the deformer did, so the same impacts are not applied again by the next
        // draw.
        m_deformation->deformPart(*part, egg);
        impacts->clear();
    }
    enRenderSystem& rs = enRenderSystem::instance();
    enView* view = rs.transformStack ? rs.transformStack->currentView() : nullptr;
    model->drawPart(*part, egg, view, m_interpolation, m_environment.farDistance);
    if (const auto* request = dynamic_cast<const enShadowRequest*>(part->shadow())) {
        // The search keeps an entity drawn in several views from being listed as a source more
        // than once.
        if (request->flags != 0 && !hasEgg(m_shadowSources, egg)) m_shadowSources.emplace_back(egg);
        // Needs at least one source listed so far, and the entity itself counts if the line above
        // has just added it.
        if (request->receivesShadows != 0 && model->hasLandscapeGrid() && !m_shadowSources.empty())
            m_pendingShadowDraws.emplace_back(model, enEggHandle(egg));
    }
    // A receiver has every producer's tracks drawn on it at the next priority change.
    if (const enTrackSettings* tracks = part->trackSettings(); tracks && tracks->receivesTracks) m_pendingTrackDraws.emplace_back(egg);
}

// Sets up the fixed-function state, has the sprite object supply the world matrix and the previous
// colour, then draws either the glyph records or the disc. Kinds 2 and 3 are only queued on a
// normal call and are drawn when called with deferred set.
void enSceneRenderer::drawPart2D(enEgg* egg, bool firstView, bool deferred) {
    en2d* part = egg->part2d();
    if (!part || !(part->flags2d & EN2D_VISIBLE)) return;
    const int32_t kind = part->drawMode;
    if (!deferred && (kind == 2 || kind == 3)) {
        // Overlays are drawn once, after every view.
        if (firstView) m_deferred2D.emplace_back(egg);
        return;
    }
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.deviceState || !rs.transformStack) return;
    enDeviceState& s = *rs.deviceState;
    enTransformStack& stack = *rs.transformStack;
    s.openBucket(1);
    s.bindings().setVertexShader(nullptr);
    s.bindings().setFVF(kQuadFvf);
    enTextureStageCache& ts = s.stageStates();
    // Texture times vertex colour, for colour and alpha alike; disabling stage 1 ends the blending
    // chain there.
    ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
    ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
    ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
    ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
    ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
    ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
    ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
    enSamplerStateCache& ss = s.samplers();
    ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_CLAMP);
    ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_CLAMP);
    ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
    enRenderStateCache& rsc = s.renderStates();
    rsc.set(GFX_RS_ALPHABLENDENABLE, 1);
    if (part->flags2d & EN2D_ADDITIVE) {
        // With one/one blending the source alpha does not weight the result, so fading only the
        // alpha of an additive part does not dim it.
        rsc.set(GFX_RS_SRCBLEND, GFX_BLEND_ONE);
        rsc.set(GFX_RS_DESTBLEND, GFX_BLEND_ONE);
    } else {
        rsc.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rsc.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
    }
    // Kind 3 is deferred like kind 2 but is not a screen kind: it uses transform set 0 and may
    // still be depth tested.
    const bool screen = kind == 1 || kind == 2;
    rsc.set(GFX_RS_ZENABLE, (part->flags2d & EN2D_ZBUFFERED) && !screen ? GFX_ZB_TRUE : GFX_ZB_FALSE);
    rsc.set(GFX_RS_ZWRITEENABLE, 0);
    if (screen) {
        stack.select(1);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_NONE);
    } else {
        stack.select(0);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
    }
    stack.apply();
    // The sprite object is made on the first draw and kept on the part, because it carries the
    // previous colour and the occlusion query between draws. If none can be made, nothing is
    // drawn.
    if (!part->drawObject()) part->setDrawObject(enResourceServices::instance().createSpriteInstance(*part));
    auto* sprite = dynamic_cast<enSpriteObject*>(part->drawObject());
    if (!sprite) return;
    enMatrix44 world;
    sprite->updateWorldMatrix(*part, m_interpolation, world);
    stack.setWorld2D(world, kind, part->worldParams[0], (part->flags2d & EN2D_TRANSFORM_TYPE) != 0);
    s.applyChanges();
    float drawn[4];
    const float* before = sprite->previousColour();
    // Blends from the previous colour to the current one: from 0.2 to 0.6 at factor 0.25 gives
    // 0.3. Only the glyph records use the result.
    for (int i = 0; i < 4; ++i) drawn[i] = before[i] + m_interpolation * (part->colour[i] - before[i]);
    gfxDevice* d = s.device();
    // The visible-pixel count: the last answer that was ready stays until a newer one is.
    const bool counting = m_occlusionQueries && (part->flags2d & EN2D_OCCLUSION_QUERY);
    if (counting) {
        // A newly created query has not been issued yet, so its result is first asked for on the
        // next draw.
        if (!sprite->deviceObject()) {
            gfxQuery* q = nullptr;
            if (d->createQuery(GFX_QUERYTYPE_OCCLUSION, &q) == GFX_OK) sprite->setDeviceObject(q);
        } else {
            uint32_t pixels = 0;
            // This count belongs to an earlier draw of the part, not to the one about to be made.
            // The read does not wait, and it must come before the query is begun again below.
            if (sprite->deviceObject()->getData(&pixels, sizeof pixels, 0) == GFX_OK) part->visiblePixels = int32_t(pixels);
        }
        if (sprite->deviceObject()) sprite->deviceObject()->issue(GFX_ISSUE_BEGIN);
    } else {
        sprite->releaseDeviceObjects();
    }
    // Ends the query on leaving the function, which covers both the early return after the records
    // and the end of the disc. It holds null when not counting or when creating the query failed.
    struct EndQuery {
        gfxQuery* q;
        ~EndQuery() {
            if (q) q->issue(GFX_ISSUE_END);
        }
    } endQuery{counting ? sprite->deviceObject() : nullptr};

    if (part->flags2d & EN2D_DRAW_RECORDS) {
        // The start is the origin with the same half-unit offset that positioned records get, so a
        // first record marked as continuing still has a defined pen.
        float penX = -0.5f, penY = 0.5f;
        enTextureLookup& textures = enResourceServices::instance().textures();
        for (const en2dEntry& record : part->records()) {
            // A skipped record leaves the pen alone, so a continuing record after it carries on
            // from the last glyph drawn before.
            if (record.resource.isEmpty()) continue;
            const enDrawableImageBank* bank = enResourceServices::instance().imageBanks().findImageBank(record.resource);
            if (!bank) continue;
            bool align = false;
            if (!record.continues) {
                penX = record.position[0] - 0.5f;
                penY = record.position[1] + 0.5f;
                align = true;
            }
            float c[4];
            for (int i = 0; i < 4; ++i) c[i] = record.colour[i] * drawn[i];
            const uint32_t colour = packColour(c);
            const float sx = record.scale[0], sy = record.scale[1];
            const float* crop = record.uvRect;  // x fractions, then y fractions, of each picture
            for (uint16_t glyph : record.indices) {
                const int32_t picture = bank->pictureFor(glyph);
                int32_t pw = 0, ph = 0;
                if (picture < 0 || !bank->pictureSize(picture, pw, ph)) continue;
                // Justification happens once per positioned record and is measured on its first
                // glyph that has a picture, not on the whole run. For position (100, 50), a 20 by
                // 10 picture, scale 2 and justify 2, the pen moves from (99.5, 50.5) to (79.5,
                // 40.5).
                if (align) {
                    align = false;
                    const float w = float(pw) * sx, h = float(ph) * sy;
                    switch (part->justify) {
                    case 1: penY -= h; break;
                    case 2: penX -= w / 2.0f; penY -= h / 2.0f; break;
                    case 3: penX -= w; penY -= h; break;
                    case 4: penX -= w; break;
                    default: break;
                    }
                }
                const int32_t parts = bank->partCount(picture);
                for (int32_t k = 0; k < parts; ++k) {
                    enSpriteQuad cut;
                    // A part cropped away entirely is skipped, but the glyph still takes its full
                    // width below.
                    if (!bank->croppedPart(picture, k, crop[0], crop[1], crop[2], crop[3], cut)) continue;
                    // Set per part, since the parts of one picture can name different textures.
                    s.textures().set(0, deviceTexture(textures.getTexture(cut.texture)));
                    QuadVertex quad[4];
                    for (int v = 0; v < 4; ++v)
                        quad[v] = {penX + cut.corners[v][0] * sx, penY - cut.corners[v][1] * sy, 0.0f, colour, cut.uv[v][0], cut.uv[v][1]};
                    d->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex));
                }
                // Advances by the uncropped picture width times the scale: 20 at scale 2 moves the
                // pen by 40. Glyphs without a picture never get here and take no space.
                penX += float(pw) * sx;
            }
        }
        return;
    }
    // The disc: a fan of 8 triangles about the centre, starting and ending below it.
    s.textures().set(0, deviceTexture(enResourceServices::instance().textures().getTexture(part->discTexture)));
    // Replaces the point filter that the screen kinds chose above.
    ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
    // Unit directions in steps of 45 degrees; the ninth repeats the first to close the fan.
    static const float kDirections[9][2] = {{0, -1}, {-0.70710677f, -0.70710677f}, {-1, 0}, {-0.70710677f, 0.70710677f}, {0, 1},
                                            {0.70710677f, 0.70710677f}, {1, 0}, {0.70710677f, -0.70710677f}, {0, -1}};
    const float cx = part->discCentre[0], cy = part->discCentre[1], r = part->discRadius;
    const float tu = part->discCentreUV[0], tv = part->discCentreUV[1], rt = part->discTextureRadius;
    QuadVertex fan[10];
    // White vertices leave the texture untinted, so the part's colour has no effect on the disc.
    // The rim uses one direction for both position and texture: with centre (0.5, 0.5) and texture
    // radius 0.5, the direction (0, -1) samples (0.5, 0).
    fan[0] = {cx, cy, 0.0f, 0xFFFFFFFF, tu, tv};
    for (int i = 0; i < 9; ++i)
        fan[i + 1] = {cx + kDirections[i][0] * r, cy + kDirections[i][1] * r, 0.0f, 0xFFFFFFFF, tu + kDirections[i][0] * rt, tv + kDirections[i][1] * rt};
    d->drawPrimitiveUP(GFX_PT_TRIANGLEFAN, 8, fan, sizeof(QuadVertex));
}

// usedU and usedV are the share of the texture the frame fills: a 640 by 480 frame in a 1024 by
// 512 texture gives 0.625 and 0.9375.
void enSceneRenderer::drawMovieFrame(gfxBaseTexture* texture, float usedU, float usedV) {
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.deviceState || !rs.transformStack || !rs.shaderRegistry) return;
    enDeviceState& s = *rs.deviceState;
    static const enName kDefault("shader/default");
    // Begun first, so that the bindings, samplers and depth setting below adjust the material's
    // pass instead of being replaced by it.
    s.beginMaterial(kDefault, 0);
    rs.transformStack->select(1);
    rs.transformStack->apply();
    // The quad is already given in 640 by 480 overlay units, so it needs no placing.
    s.transforms().set(GFX_TS_WORLD, gfxMatrix::identity());
    s.bindings().setVertexShader(nullptr);
    s.bindings().setFVF(kQuadFvf);
    s.textures().set(0, texture);
    // Clamped: where the frame fills the texture, filtering at its edges must not wrap to the other side.
    s.samplers().set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_CLAMP);
    s.samplers().set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_CLAMP);
    s.renderStates().set(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    s.applyChanges();
    const QuadVertex quad[4] = {{0, 480, 0, 0xFFFFFFFF, 0, usedV}, {640, 480, 0, 0xFFFFFFFF, usedU, usedV}, {0, 0, 0, 0xFFFFFFFF, 0, 0},
                                {640, 0, 0, 0xFFFFFFFF, usedU, 0}};
    s.device()->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex));
}

// Finds the box and average normal of the first run drawn with the advert material. The three
// outputs are written only on success; after false they are untouched.
bool enSceneRenderer::findAdvertSurface(en3d* part, float* minimum, float* maximum, float* normal) {
    const enDrawableModel* model = modelOf(part);
    if (!model || !minimum || !maximum || !normal) return false;
    static const enName kAds("shader/ads");
    enMaterialRun run;
    if (!model->firstMaterialRun(kAds, run) || !run.positions || !run.indices) return false;
    // The run's range and its indices come from the model file: check them before use.
    if (run.count <= 0 || run.firstIndex < 0 || run.firstIndex + run.count > int64_t(run.indexCount)) return false;
    // Inverted infinities let the first vertex set both bounds. The run holds at least one index
    // here, so they cannot reach the caller.
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    enVector3 sum{0, 0, 0};
    for (int64_t i = 0; i < run.count; ++i) {
        // Added in 64 bits, so a large or negative base is caught by the range check and does not
        // wrap into it.
        const int64_t v = run.baseVertex + run.indices[run.firstIndex + i];
        if (v < 0 || v >= int64_t(run.vertexCount)) return false;
        const float* p = run.positions + 3 * v;
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
        // A vertex used by several triangles is added once per index, so it weighs more in the
        // average.
        if (run.normals) sum = sum + enVector3{run.normals[3 * v], run.normals[3 * v + 1], run.normals[3 * v + 2]};
    }
    const float length = sum.length();
    // Missing normals, or normals that cancel out, give a zero vector and still count as success;
    // the test avoids dividing by zero.
    const enVector3 n = length > 0.0f ? sum * (1.0f / length) : enVector3{0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        minimum[k] = lo[k];
        maximum[k] = hi[k];
    }
    normal[0] = n.x;
    normal[1] = n.y;
    normal[2] = n.z;
    return true;
}
