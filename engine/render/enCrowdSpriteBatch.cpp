// enCrowdSpriteBatch: the runs kept by texture for one frame and their drawing as quads.
#include "engine/render/enCrowdSpriteBatch.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderType.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTransformStack.h"

#include <cstdio>

namespace {

// The corners' texture coordinates: left-bottom, left-top, right-bottom, right-top.
constexpr float kUv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};

// Gives printf a valid string when the name has no text.
const char* textOf(enName n) { return n.text() ? n.text() : ""; }

}  // namespace

enCrowdSpriteBatch::enCrowdSpriteBatch() : m_material("shader/crowdspritey") {}

// Keeps the pointers, not the sprites: the crowd and its list must stay alive, and the list must
// not shrink, until the run has been drawn or cleared. Empty runs and null arguments are dropped
// silently.
void enCrowdSpriteBatch::addRun(const enCrowd* crowd, const std::vector<uint8_t>* sprites, int32_t firstIndex, int32_t count,
                                const void* extra) {
    if (count == 0) return;
    if (!crowd || !sprites) return;
    const int64_t total = int64_t(enCrowdSprite::count(*sprites));
    // The sum is taken in 64 bits so that a large index and count cannot overflow. With 10
    // sprites, a run of 3 from sprite 8 ends at 11 and is refused.
    if (firstIndex < 0 || int64_t(firstIndex) >= total || count < 0 || int64_t(firstIndex) + count > total) {
        std::printf("enCrowdSpriteBatch: crowd [%s] hands a run of %d sprites from sprite %d, outside its %lld sprites; the run is refused\n",
                    textOf(crowd->crowdName()), int(count), int(firstIndex), (long long)total);
        return;
    }
    // The first sprite alone picks the key, so the whole run is drawn with that frame's texture.
    const enCrowdSprite first = enCrowdSprite::at(*sprites, size_t(firstIndex));
    m_runsByTexture[crowd->frameTexture(first.frame).id()].push_back({crowd, sprites, extra, firstIndex, count});
}

// Drawing does not empty the lists, so without this call the old runs and their pointers would be
// drawn again. The cleared vectors keep their storage for the next frame.
void enCrowdSpriteBatch::beginFrame() {
    for (auto& [texture, runs] : m_runsByTexture) runs.clear();
}

const std::vector<enCrowdSpriteBatch::Run>* enCrowdSpriteBatch::runsOf(const enResourceRef& texture) const {
    const auto it = m_runsByTexture.find(texture.id());
    return it == m_runsByTexture.end() ? nullptr : &it->second;
}

// The extents are added to the centre: x 10 with left -2 and right 3 puts the sides at 8 and 13.
// The six vertices all carry the same centre and frame word.
void enCrowdSpriteBatch::writeSprite(const enCrowdSprite& s, const enCrowd::Frame& f, Vertex* out) {
    const float corner[4][2] = {{s.x + s.left, s.y + s.bottom}, {s.x + s.left, s.y + s.top}, {s.x + s.right, s.y + s.bottom}, {s.x + s.right, s.y + s.top}};
    constexpr int kOrder[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i) {
        // Corners 0 and 2 share the bottom and 1 and 3 the top, so flipping bit 1 swaps left and
        // right only.
        const int c = kOrder[i];
        // A mirrored frame takes the texture coordinates of the corner on the other side.
        const int t = f.mirrored ? c ^ 2 : c;
        out[i] = {corner[c][0], corner[c][1], s.z, s.x, s.y, s.z, f.frameWord, kUv[t][0], kUv[t][1]};
    }
}

void enCrowdSpriteBatch::draw() {
    // Keys outlive their frame, so this stops the draw only until the first run is accepted; later
    // empty frames are caught by the sprite count below.
    if (m_runsByTexture.empty()) return;
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.shaderRegistry || !rs.deviceState || !rs.transformStack || !rs.bufferManager || !rs.device()) return;
    const enShaderInstance* row = rs.shaderRegistry->resolve(m_material, 4, enShaderRegistry::kAllSlots);
    if (!row) return;
    enDeviceState& s = *rs.deviceState;
    const bool changed = s.beginMaterial(row->material, 0);
    rs.transformStack->select(0);
    rs.transformStack->apply();
    // One draw can mix sprites of several crowds, so no single crowd's matrix could apply and
    // positions go in as written.
    s.transforms().set(GFX_TS_WORLD, gfxMatrix::identity());
    for (const auto& [key, runs] : m_runsByTexture) {
        size_t sprites = 0;
        for (const Run& r : runs) sprites += size_t(r.count);
        if (sprites == 0) continue;
        // The buffer kind follows whether the pass runs in hardware. Leaving here is possible
        // because no pass has been begun for this texture.
        enDynamicVertexBuffer* buffer = rs.bufferManager->dynamicVertexBuffer(row->passInHardware(0) ? 0u : uint32_t(enBufferManager::kSoftware));
        if (!buffer) return;
        s.bindings().setStreamSource(0, buffer->buffer(), 0, sizeof(Vertex));
        enResourceRef texture;
        texture.setId(key);
        if (enDrawTexture* t = enResourceServices::instance().textures().getTexture(texture)) s.textures().set(0, t->drawTexture());
        enPassContext c;
        c.state = &s;
        c.parameters = row->shaderType() ? row->shaderType()->defaultParameters() : nullptr;
        row->mergeInto(c, 0, 0);
        row->passBegin(0, c, changed);
        s.applyChanges();
        // The stream is bound at offset 0 and the draw counts its start in whole vertices, so the
        // shared buffer is aligned to the 36-byte stride before locking.
        buffer->align(sizeof(Vertex));
        uint32_t first = 0;
        // Room is taken for every counted sprite, though fewer may be written: runs of 3 and 5
        // lock 48 vertices, and one bad frame leaves 7 sprites, or 14 triangles, to draw.
        auto* out = static_cast<Vertex*>(buffer->lock(sizeof(Vertex), uint32_t(6 * sprites), first));
        if (out) {
            uint32_t drawn = 0;
            enCrowd::Frame f;
            for (const Run& r : runs)
                for (int32_t i = 0; i < r.count; ++i) {
                    const enCrowdSprite sprite = enCrowdSprite::at(*r.sprites, size_t(r.firstIndex + i));
                    if (!r.crowd->frameEntry(sprite.frame, f)) continue;  // a frame outside the table draws nothing
                    // Indexing by sprites drawn, not visited, leaves no gap where one was skipped.
                    writeSprite(sprite, f, out + 6 * drawn);
                    ++drawn;
                }
            buffer->unlock();
            if (drawn > 0) s.device()->drawPrimitive(GFX_PT_TRIANGLELIST, first, 2 * drawn);
        }
        // Runs even when the lock failed, to close the pass begun above.
        row->passEnd(0, c, changed);
    }
}
