// enParticleRenderer: the per-tick step (requests never outlive the tick they were made in) and the
// billboard batches of every view.
#include "engine/render/enParticleRenderer.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enVector3.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTransformStack.h"

#include <cmath>

namespace {

// Steps the particle system once per tick and draws its particles. tick empties the entities'
// request lists into enParticleSystem and then updates it. draw walks the live pool, draws
// particles that have a model at once and gathers the textured ones in m_batches by record;
// drawBatch then turns a batch into quads in the dynamic vertex buffer. Batches hold pool indices,
// not particles, so they are good only until the pool changes, and draw rebuilds them on every
// call.
constexpr uint32_t kParticleFvf = GFX_FVF_XYZ | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;

enVector3 axisRow(const gfxMatrix& m, int r) { return {m.m[r][0], m.m[r][1], m.m[r][2]}; }

enVector3 normalised(const enVector3& v) {
    const float l = v.length();
    // A length of zero, infinity or not-a-number gives the zero vector, which later collapses the
    // quad to no area.
    return l > 0.0f && std::isfinite(l) ? v * (1.0f / l) : enVector3{0, 0, 0};
}

/// w turned by r about the unit axis f (Rodrigues).
enVector3 turned(const enVector3& w, const enVector3& f, float r) {
    // f must have unit length. Turning (1, 0, 0) about (0, 0, 1) by a quarter turn has cosine 0
    // and sine 1, so only cross(f, w) = (0, 1, 0) remains.
    const float c = std::cos(r), s = std::sin(r);
    return w * c + enVector3::cross(f, w) * s + f * (enVector3::dot(f, w) * (1.0f - c));
}

/// The draw intensity as a byte: times 255, clamped and truncated (not-a-number gives 0).
uint32_t intensityByte(float intensity) {
    const float v = intensity * 255.0f;
    // The negated test also catches not-a-number, which must not reach the cast below. An
    // intensity of 0.5 gives 127.5 and so 127.
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255u : uint32_t(v);
}

}  // namespace

enParticleRenderer::enParticleRenderer()
    : m_system(std::make_unique<enParticleSystem>(kCapacity)),
      m_solid("Solid"),
      m_blend("Blend"),
      m_add("Add"),
      m_colourAbsorb("Color Absorb"),
      m_densityAbsorb("Density Absorb"),
      m_solidMaterial("shader/particle_solid"),
      m_blendMaterial("shader/particle_blend"),
      m_addMaterial("shader/particle_add"),
      m_colourAbsorbMaterial("shader/particle_colorabsorb"),
      m_densityAbsorbMaterial("shader/particle_densityabsorb") {}

enParticleRenderer::~enParticleRenderer() = default;

void enParticleRenderer::tick() {
    enEggManager& manager = enEggManager::instance();
    // The tick lists are walked from 6 down to 0. Within an entity requests come off the back, so
    // the one added last is emitted first.
    for (int p = 6; p >= 0; --p) {
        const enEggList& list = manager.tickList(p);
        for (enEgg* e = list.front(); e; e = list.next(e)) {
            enParticleRequestList* requests = enParticleRequestList::of(e);
            if (!requests) continue;
            while (!requests->requests.empty()) {
                // Copied out because pop_back destroys the element that emit still needs.
                const enParticleRequest request = requests->requests.back();
                requests->requests.pop_back();
                m_system->emit(request, request.recordIndex);
            }
        }
    }
    // Requests are drained even while the manager is frozen, so they do not pile up; only the
    // system's update is held back.
    if (!manager.frozen()) m_system->update();
}

void enParticleRenderer::draw(float interpolation) {
    enRenderSystem& rs = enRenderSystem::instance();
    if (!m_modelPart) {
        m_modelPart = std::make_unique<en3d>();
        // Placed exactly where it is put: no blend with an earlier place.
        m_modelPart->flags3d = uint8_t(m_modelPart->flags3d & ~EN3D_INTERPOLATED);
    }
    // Only the lists are emptied. Their keys stay, so a record with no particles now leaves an
    // empty list, which the drawing loop skips.
    for (auto& [index, list] : m_batches) list.clear();
    enParticleRecords& records = enParticleRecords::instance();
    const enParticle* pool = m_system->pool();
    for (int32_t i = 0; i < m_system->count(); ++i) {
        const enParticle& p = pool[i];
        const enParticleRecord* r = records.at(p.recordIndex);
        // Removing a record can leave particles with an index outside the table; those are not
        // drawn.
        if (!r) continue;
        if (!r->modelName.isEmpty()) {
            enDrawableModel* model = enResourceServices::instance().models().findModel(r->modelName);
            if (!model) continue;
            // At the particle's place, unturned and unscaled, and drawn at once: the next particle
            // moves the one instance they share.
            enMatrix44 world = enMatrix44::identity();
            world.m[3][0] = p.position.x, world.m[3][1] = p.position.y, world.m[3][2] = p.position.z;
            m_modelPart->transform = world;
            enView* view = rs.transformStack ? rs.transformStack->currentView() : nullptr;
            const float far = rs.sceneRenderer ? rs.sceneRenderer->currentEnvironment().farDistance : 1000.0f;
            model->drawPart(*m_modelPart, nullptr, view, interpolation, far);
            if (rs.renderQueue) rs.renderQueue->flush();
        } else if (!r->textureName.isEmpty() && !r->visualType.isNull()) {
            m_batches[int64_t(p.recordIndex)].push_back(i);
        }
    }
    const gfxMatrix camera = rs.transformStack ? enTransformStack::toDevice(rs.transformStack->set(rs.transformStack->currentSet()).camera)
                                               : gfxMatrix::identity();
    // Additive batches first, whatever their record index.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [index, list] : m_batches) {
            if (list.empty()) continue;
            const enParticleRecord* r = records.at(int32_t(index));
            // Pass 0 skips every batch that is not additive and pass 1 every one that is, so a
            // batch is drawn in just one of them.
            if (!r || (r->visualType == m_add) != (pass == 0)) continue;
            drawBatch(*r, interpolation, camera, r->textureName, r->visualType, list);
        }
    }
}

void enParticleRenderer::drawBatch(const enParticleRecord& record, float t, const gfxMatrix& camera, const enResourceRef& texture,
                                   enName blendMode, const std::vector<int32_t>& indices) {
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.shaderRegistry || !rs.deviceState || !rs.transformStack || !rs.bufferManager) return;
    // The blend material with rule 1 is the fallback for a visual type that matches none of the
    // four tests below.
    enName material = m_blendMaterial;
    int colourRule = 1;  // 0 opaque white, 1 alpha = intensity, 2 grey = intensity
    if (blendMode == m_solid) {
        material = m_solidMaterial;
        colourRule = 0;
    } else if (blendMode == m_add) {
        material = m_addMaterial;
        colourRule = 2;
    } else if (blendMode == m_colourAbsorb) {
        material = m_colourAbsorbMaterial;
        colourRule = 2;
    } else if (blendMode == m_densityAbsorb) {
        material = m_densityAbsorbMaterial;
        colourRule = 2;
    }
    const enShaderInstance* row = rs.shaderRegistry->resolve(material, 4, enShaderRegistry::kAllSlots);
    if (!row) return;
    enDeviceState& s = *rs.deviceState;
    const bool changed = s.beginMaterial(row->material, 0);
    rs.transformStack->select(0);
    rs.transformStack->apply();
    // The vertices are built in world space, so the world matrix must be the identity or they
    // would be moved twice.
    s.transforms().set(GFX_TS_WORLD, gfxMatrix::identity());
    enDynamicVertexBuffer* buffer = rs.bufferManager->dynamicVertexBuffer(0);
    if (!buffer) return;
    s.bindings().setVertexShader(nullptr);
    s.bindings().setFVF(kParticleFvf);
    // The vertex struct has to follow kParticleFvf: three position floats, a packed colour, then
    // two texture coordinates.
    s.bindings().setStreamSource(0, buffer->buffer(), 0, sizeof(enParticleVertex));
    if (enDrawTexture* tex = enResourceServices::instance().textures().getTexture(texture))
        if (gfxBaseTexture* t = tex->drawTexture()) s.textures().set(0, t);
    enPassContext c;
    c.state = &s;
    c.parameters = row->shaderType() ? row->shaderType()->defaultParameters() : nullptr;
    row->mergeInto(c, 0, 0);
    row->passBegin(0, c, changed);
    // Applied after passBegin, so that the state the pass sets is included before the draw.
    s.applyChanges();

    const uint32_t n = uint32_t(indices.size());
    buffer->align(96);
    uint32_t first = 0;
    // Room for the whole batch is locked up front, six vertices per particle, and first receives
    // where that range starts. An empty batch or a refused lock skips ahead to passEnd, which
    // still pairs with passBegin.
    auto* out = n ? static_cast<enParticleVertex*>(buffer->lock(sizeof(enParticleVertex), 6 * n, first)) : nullptr;
    if (out) {
        const enVector3 cameraRight = axisRow(camera, 0), cameraUp = axisRow(camera, 1), back = axisRow(camera, 2), eye = axisRow(camera, 3);
        const enVector3 view = -back;
        const enParticle* pool = m_system->pool();
        const int32_t mode = record.renderMode;
        uint32_t k = 0;
        for (int32_t index : indices) {
            if (index < 0 || index >= m_system->count()) continue;
            const enParticle& p = pool[index];
            const enVector3 at = p.previousPosition + (p.position - p.previousPosition) * t;
            const uint32_t a = intensityByte(p.drawIntensity);
            // Drops particles whose intensity is below 4 / 255, about 0.0157.
            if (a < 4) continue;
            if (!(enVector3::dot(at - eye, view) >= 1.0f)) continue;  // less than a unit in front, or behind
            uint32_t colour = 0xFFFFFFFFu;
            // With a = 127, rule 1 gives 0x7FFFFFFF, white at half alpha, and rule 2 gives
            // 0xFF7F7F7F, an opaque mid grey.
            if (colourRule == 1) colour = a << 24 | 0x00FFFFFFu;
            else if (colourRule == 2) colour = 0xFF000000u | a << 16 | a << 8 | a;
            // Half the quad's side: a drawSize of 1 gives h = 0.1 and a quad 0.2 units wide.
            const float h = p.drawSize * 0.2f * 0.5f;
            enVector3 right = cameraRight, up = cameraUp;
            if (mode == 1) {
                right = turned(cameraRight, view, p.rotationAngle);
                up = turned(cameraUp, view, p.rotationAngle);
            } else if (mode >= 2 && mode <= 5) {
                // right is perpendicular to the sight line and the motion, and up follows the
                // motion as seen on screen. For an eye at the origin looking along -z, a particle
                // at (0, 0, -10) moving along +y gets right (1, 0, 0) and up (0, 1, 0). At rest,
                // or moving straight along the sight line, both are zero and the quad has no area.
                right = normalised(enVector3::cross(at - eye, at + p.velocity - eye));
                up = normalised(enVector3::cross(back, right));
            }
            const enVector3 c1 = at - right * h + up * h, c2 = at + right * h + up * h;
            enVector3 c3 = at - right * h - up * h, c4 = at + right * h - up * h;
            if (mode >= 3 && mode <= 5) {
                // A tail behind the particle along its motion; mode 5 is one tick of it.
                const float tail = mode == 3 ? 1.0f / 6.0f : mode == 4 ? 5.0f / 3.0f : 1.0f / 30.0f;
                // Only the trailing corners move; the leading edge stays half a side ahead of the
                // particle. At a speed of 6 the tail is 1 unit long in mode 3, 10 in mode 4 and
                // 0.2 in mode 5.
                const enVector3 b = at - p.velocity * tail;
                c3 = b - right * h;
                c4 = b + right * h;
            }
            enParticleVertex* v = out + 6 * k;
            // The triangles c1 c2 c3 and c2 c4 c3 share a diagonal and wind the same way, so
            // culling treats both alike.
            v[0] = {c1.x, c1.y, c1.z, colour, 0, 1};
            v[1] = {c2.x, c2.y, c2.z, colour, 1, 1};
            v[2] = {c3.x, c3.y, c3.z, colour, 0, 0};
            v[3] = {c2.x, c2.y, c2.z, colour, 1, 1};
            v[4] = {c4.x, c4.y, c4.z, colour, 1, 0};
            v[5] = {c3.x, c3.y, c3.z, colour, 0, 0};
            ++k;
        }
        buffer->unlock();
        // Skipped particles leave the end of the locked range unwritten, so the count comes from k
        // and not n: 10 indices with 3 skipped draw 14 triangles.
        if (k > 0) s.device()->drawPrimitive(GFX_PT_TRIANGLELIST, first, 2 * k);
    }
    row->passEnd(0, c, changed);
}
