// enMeshDrawNode: binding (material, buffers, the vertex fill with skin data, the index copy), the
// render-queue items, the drawing of one pass, and the replacement and binding walks.
#include "engine/model/enMeshDrawNode.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicIndexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enPropertyList.h"
#include "engine/model/enMeshNode.h"
#include "engine/model/enModelDescription.h"
#include "engine/model/enModelGeometry.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enModelSkeleton.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderType.h"
#include "engine/render/enTransformStack.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

namespace {

// Puts one mesh of a model on the graphics device and draws it. bind finds the material, checks
// the mesh against the geometry and fills a vertex buffer for each shader pass and one index
// buffer; traverse queues the node, and drawPass draws a single pass from those buffers.
// replaceMeshNodes exchanges the mesh nodes of a tree for draw nodes, and bindTree then walks a
// source tree beside it to bind each pair. Buffers are held as handles into the render system's
// buffer manager, with 0 for none, so code that uses one looks its record up again and copes with
// a missing one.
constexpr const char kWho[] = "enMeshDrawNode";

/// The sources a declaration element can be filled from.
enum Source : int8_t { kNone = -1, kPositions, kNormals, kColours, kUv0, kUv1, kTangent, kNormal1, kBinormal };

/// Usage x 16 + usage index to the source, built once.
struct SourceTable {
    int8_t entries[256];
    SourceTable() {
        std::fill(std::begin(entries), std::end(entries), int8_t(kNone));
        entries[GFX_DECLUSAGE_POSITION * 16] = kPositions;
        entries[GFX_DECLUSAGE_NORMAL * 16] = kNormals;
        entries[GFX_DECLUSAGE_COLOR * 16] = kColours;
        entries[GFX_DECLUSAGE_TEXCOORD * 16] = kUv0;
        entries[GFX_DECLUSAGE_TEXCOORD * 16 + 1] = kUv1;
        entries[GFX_DECLUSAGE_TANGENT * 16] = kTangent;
        entries[GFX_DECLUSAGE_NORMAL * 16 + 1] = kNormal1;
        entries[GFX_DECLUSAGE_BINORMAL * 16] = kBinormal;
    }
    // Both numbers must stay below 16: the largest pair lands on 15 x 16 + 15 = 255, the last
    // entry. Anything larger counts as having no source.
    int8_t of(const gfxVertexElement& e) const { return e.usage < 16 && e.usageIndex < 16 ? entries[e.usage * 16 + e.usageIndex] : int8_t(kNone); }
};
const SourceTable g_sources;

// Size in bytes of one element. A type not listed gives 0, so it adds nothing to the stride beyond
// its offset and copies nothing.
uint32_t elementSize(uint8_t type) {
    switch (type) {
    case GFX_DECLTYPE_FLOAT1: return 4;
    case GFX_DECLTYPE_FLOAT2: return 8;
    case GFX_DECLTYPE_FLOAT3: return 12;
    case GFX_DECLTYPE_FLOAT4: return 16;
    case GFX_DECLTYPE_D3DCOLOR:
    case GFX_DECLTYPE_UBYTE4:
    case GFX_DECLTYPE_UBYTE4N:
    case GFX_DECLTYPE_SHORT2: return 4;
    case GFX_DECLTYPE_SHORT4: return 8;
    default: return 0;
    }
}

// A stream of 0xFF marks the end of a Direct3D 9 declaration; the loops over declarations stop on
// it and have no other bound.
bool ends(const gfxVertexElement& e) { return e.stream == 0xFF; }

enBufferManager* buffers() {
    enRenderSystem* rs = enRenderSystem::existing();
    // Null when there is no render system, so callers test the result; releasing a node must still
    // work then.
    return rs ? rs->bufferManager : nullptr;
}

/// A source array as bytes: where vertex 0's record starts, the bytes per vertex, and where within
/// the record the element's bytes begin.
struct SourceBytes {
    const uint8_t* base = nullptr;
    uint32_t stride = 0;
    uint32_t within = 0;
};

SourceBytes sourceBytes(const enModelGeometry& g, int8_t source) {
    // Tests emptiness itself, since data() of an empty vector need not be null, and a null base is
    // how fillVertices knows to skip a source.
    const auto bytes = [](const auto& v) { return v.empty() ? nullptr : reinterpret_cast<const uint8_t*>(v.data()); };
    switch (source) {
    case kPositions: return {bytes(g.positions), 12, 0};
    case kNormals: return {bytes(g.normals), 12, 0};
    case kColours: return {bytes(g.colours), 4, 0};
    case kUv0: return {g.uvSets.size() > 0 ? bytes(g.uvSets[0]) : nullptr, 8, 0};
    case kUv1: return {g.uvSets.size() > 1 ? bytes(g.uvSets[1]) : nullptr, 8, 0};
    // A tangent frame is nine floats per vertex: the tangent at byte 0, the second normal at 12
    // and the binormal at 24, which is why three sources share one array and a stride of 36.
    case kTangent: return {bytes(g.tangentFrames), 36, 0};
    case kNormal1: return {bytes(g.tangentFrames), 36, 12};
    case kBinormal: return {bytes(g.tangentFrames), 36, 24};
    default: return {};
    }
}

/// Vertices held by each source array (0 for an absent one).
size_t sourceVertices(const enModelGeometry& g, int8_t source) {
    switch (source) {
    case kPositions: return g.positions.size() / 3;
    case kNormals: return g.normals.size() / 3;
    case kColours: return g.colours.size();
    case kUv0: return g.uvSets.size() > 0 ? g.uvSets[0].size() / 2 : 0;
    case kUv1: return g.uvSets.size() > 1 ? g.uvSets[1].size() / 2 : 0;
    case kTangent:
    case kNormal1:
    case kBinormal: return g.tangentFrames.size() / 9;
    default: return 0;
    }
}

const char* sourceName(int8_t source) {
    // The order must follow the Source values, starting with kPositions at 0.
    static const char* const names[] = {"positions", "normals", "colours", "texture coordinates 0", "texture coordinates 1", "tangent frames",
                                        "tangent frames", "tangent frames"};
    return source >= 0 && source < 8 ? names[source] : "?";
}

/// The material "shader/" plus the mesh's material name, as the registry resolves it.
const enShaderInstance* findMaterial(enName materialName) {
    enRenderSystem* rs = enRenderSystem::existing();
    if (!rs || !rs->shaderRegistry) return nullptr;
    const char* text = materialName.text();
    // A null name still gives a key, the bare "shader/", so the registry decides what it stands
    // for.
    const std::string key = std::string("shader/") + (materialName.isNull() || !text ? "" : text);
    return rs->shaderRegistry->resolve(enName(key.c_str()), 4, enShaderRegistry::kAllSlots);
}

}  // namespace

enMeshDrawNode::~enMeshDrawNode() { releaseDeviceObjects(); }

enNode* enMeshDrawNode::clone() const {
    auto* n = new (std::nothrow) enMeshDrawNode();
    if (!n) return nullptr;
    // The copy holds the same buffer handles as this node, and releaseDeviceObjects frees whatever
    // handles a node holds. forgetBuffers exists to drop handles from a tree without freeing them.
    n->m_vertexBuffers = m_vertexBuffers;
    n->m_indexBuffer = m_indexBuffer;
    n->m_textures = m_textures;
    n->m_material = m_material;
    n->m_drawFlags = m_drawFlags;
    n->m_value = m_value;
    n->m_mesh = m_mesh;
    n->m_userSlotIndex = m_userSlotIndex;
    // The extension is owned by its node, so it needs a clone of its own, whereas the mesh and
    // material pointers above are shared.
    if (m_extension) n->m_extension.reset(m_extension->clone());
    n->m_strip = m_strip;
    n->m_sphere = m_sphere;
    return n;
}

void enMeshDrawNode::traverse(enModelInstance* instance) {
    // A node that is not bound has no material and queues nothing, but its children are still
    // visited below.
    if (m_material && m_material->shaderType()) {
        enRenderSystem* rs = enRenderSystem::existing();
        if (rs && rs->renderQueue)
            rs->renderQueue->addItems(instance, this, int32_t(m_material->shaderType()->passCount()), m_material->flags,
                                      m_material->shaderType()->key(), textureKey());
    }
    enNode::traverse(instance);
}

void enMeshDrawNode::releaseDeviceObjects() {
    enBufferManager* b = buffers();
    for (uint32_t h : m_vertexBuffers)
        if (h && b) b->freeVertexBuffer(h);
    // The handles are dropped even without a buffer manager, so a second release, such as the
    // destructor's after an explicit one, finds nothing to free. With the material gone too, the
    // node must be bound again before it can draw.
    m_vertexBuffers.clear();
    if (m_indexBuffer && b) b->freeIndexBuffer(m_indexBuffer);
    m_indexBuffer = 0;
    m_material = nullptr;
    m_textures.clear();
    m_extension.reset();
    enNode::releaseDeviceObjects();
}

void enMeshDrawNode::applyMaterialParameters(enXmlNode* properties) {
    if (m_material && m_material->shaderType() && properties) {
        enPropertyList list(properties);
        enShaderType* type = m_material->shaderType();
        // No instance is passed and the target is the shader type's default parameters, so a
        // change here reaches whatever draws with those defaults. applyInstanceParameters writes
        // to the object of one instance instead.
        type->readParameters(m_material->flags, m_material->variant, nullptr, type->defaultParameters(), list);
    }
    enNode::applyMaterialParameters(properties);
}

void enMeshDrawNode::writeMaterialDefaults(enXmlNode* properties) {
    if (m_material && m_material->shaderType() && properties) {
        enPropertyList list(properties);
        m_material->shaderType()->writeParameterDefaults(m_material->flags, m_material->variant, list);
    }
    enNode::writeMaterialDefaults(properties);
}

void enMeshDrawNode::applyInstanceParameters(en3d* part, enXmlNode* properties) {
    // The cast yields null for a part that holds no model instance, in which case the parameters
    // are skipped and the base class call still runs.
    enModelInstance* instance = part ? dynamic_cast<enModelInstance*>(part->modelInstance()) : nullptr;
    if (instance && m_material && m_material->shaderType() && properties) {
        enPropertyList list(properties);
        m_material->shaderType()->readParameters(m_material->flags, m_material->variant, instance, perInstanceObject(*instance), list);
    }
    enNode::applyInstanceParameters(part, properties);
}

uint32_t* enMeshDrawNode::userSlotKey(uint32_t* word) {
    // Writes 0 when no material is bound, and returns the pointer it was given, null included.
    if (word) *word = m_material && m_material->shaderType() ? m_material->shaderType()->key() : 0;
    return word;
}

// Finds this node's parameter object in the instance, making it on first use from the shader
// type's defaults. A negative slot index means the node has no place there, and drawPass then
// falls back to the shared defaults.
enShaderParams* enMeshDrawNode::perInstanceObject(enModelInstance& instance) const {
    if (m_userSlotIndex < 0) return nullptr;
    if (enShaderParams* kept = instance.userSlot(m_userSlotIndex)) return kept;
    if (!m_material || !m_material->shaderType()) return nullptr;
    enShaderParams* made = m_material->shaderType()->defaultParameters()->create();
    if (!made) return nullptr;
    instance.setUserSlot(m_userSlotIndex, made);
    // Read back from the slot, so the caller gets what the instance now holds.
    return instance.userSlot(m_userSlotIndex);
}

// Bytes per vertex. Three floats at offset 0, three at 12 and two at 24 give 32. A null
// declaration gives 0, for which bind allocates no buffer.
uint32_t enMeshDrawNode::strideOf(const gfxVertexElement* d) {
    uint32_t stride = 0;
    // The end of the farthest element: an unordered declaration must not write past a vertex.
    for (; d && !ends(*d); ++d) stride = std::max(stride, uint32_t(d->offset) + elementSize(d->type));
    return stride;
}

// Holds the range checks for the whole binding. fillVertices and the index copy in bind read the
// arrays without testing again, so this must pass before either runs.
bool enMeshDrawNode::fitsGeometry(const enMeshNode& m, const enMeshBindSource& from) {
    const enModelGeometry& g = *from.geometry;
    // Held in 64 bits so that the sum of two large int32 values cannot overflow and slip under the
    // limit.
    const int64_t first = m.firstVertex, count = m.vertexCount();
    const int64_t vertices = g.vertexCount();
    if (first < 0 || count < 0 || first + count > vertices) {
        std::printf("%s: a mesh of model [%s] uses vertices %lld to %lld of %lld\n", kWho, from.modelName, (long long)first,
                    (long long)(first + count - 1), (long long)vertices);
        return false;
    }
    // Stopping at kTangent is enough, because the second normal and the binormal lie in the same
    // array as the tangent.
    for (int8_t s = kNormals; s <= kTangent; ++s) {
        const size_t held = sourceVertices(g, s);
        // An absent array is accepted, since fillVertices leaves its bytes zero, but one that is
        // present must reach the end of the mesh: first vertex 100 and count 50 need 150 entries.
        if (held != 0 && int64_t(held) < first + count) {
            std::printf("%s: a mesh of model [%s] uses vertices to %lld but its %s end at %lld\n", kWho, from.modelName,
                        (long long)(first + count - 1), sourceName(s), (long long)held);
            return false;
        }
    }
    if (m.firstIndex < 0 || m.indexCount < 0 || int64_t(m.firstIndex) + m.indexCount > int64_t(g.indices.size())) {
        std::printf("%s: a mesh of model [%s] uses indices %d to %lld of %lld\n", kWho, from.modelName, int(m.firstIndex),
                    (long long)(int64_t(m.firstIndex) + m.indexCount - 1), (long long)g.indices.size());
        return false;
    }
    // An empty skin passes, because fillVertices then writes no weights.
    if (from.skeleton && !from.skeleton->skin.empty() && int64_t(from.skeleton->skin.size()) < first + count) {
        std::printf("%s: a mesh of model [%s] uses vertices to %lld but the skin records end at %lld\n", kWho, from.modelName,
                    (long long)(first + count - 1), (long long)from.skeleton->skin.size());
        return false;
    }
    return true;
}

// Writes the mesh's vertices, interleaved as the declaration asks, into out, which must hold
// stride x count bytes. The geometry arrays are copied first by a plan made from the declaration;
// blend weights and indices follow from the skeleton's records.
void enMeshDrawNode::fillVertices(const enMeshNode& m, const enMeshBindSource& from, const gfxVertexElement* declaration, uint32_t stride,
                                  uint8_t* out) {
    const enModelGeometry& g = *from.geometry;
    const uint32_t count = uint32_t(std::max(m.vertexCount(), 0));
    // One plan per element: a copy of at most the bytes left in the source's record.
    struct Copy {
        const uint8_t* from;
        uint32_t sourceStride;
        uint32_t to;
        uint32_t size;
    };
    Copy plan[32];
    int copies = 0;
    // A value of -1 means the declaration has no such element; if it has several, the first is
    // used. These come from the skeleton, so they are taken out before the lookup of array
    // sources.
    int32_t weightAt = -1, indexAt = -1;
    uint32_t weightSize = 0, indexSize = 0;
    uint64_t covered = 0;  // bytes of the vertex written by the plan, one bit each (strides up to 64 are tracked)
    for (const gfxVertexElement* e = declaration; e && !ends(*e); ++e) {
        const uint32_t size = elementSize(e->type);
        if (e->usage == GFX_DECLUSAGE_BLENDWEIGHT) {
            if (weightAt < 0) weightAt = e->offset, weightSize = size;
            continue;
        }
        if (e->usage == GFX_DECLUSAGE_BLENDINDICES) {
            if (indexAt < 0) indexAt = e->offset, indexSize = size;
            continue;
        }
        const int8_t s = g_sources.of(*e);
        if (s == kNone || copies == 32) continue;
        const SourceBytes b = sourceBytes(g, s);
        // A source the model lacks is left out of the plan, and its bytes are cleared below.
        if (!b.base) continue;
        // Keeps the copy inside one source record. A four-float position gets the 12 bytes that
        // exist, and its last float stays zero.
        const uint32_t n = std::min(size, b.stride - b.within);
        // The copy starts at the mesh's own first vertex: for the binormal of a mesh starting at
        // vertex 10 that is byte 10 x 36 + 24 = 384.
        plan[copies++] = {b.base + size_t(m.firstVertex) * b.stride + b.within, b.stride, e->offset, n};
        for (uint32_t k = e->offset; k < e->offset + n && k < 64; ++k) covered |= uint64_t(1) << k;
    }
    // Bytes no source fills are zero; a layout every byte of which is filled needs no clearing.
    const bool whole = stride <= 64 && covered == (stride == 64 ? ~uint64_t(0) : (uint64_t(1) << stride) - 1);
    // Blend weights and indices are not marked as covered, so a layout that has them is cleared
    // first and shows zeros when the model has no skin.
    if (!whole) std::memset(out, 0, size_t(stride) * count);
    // Element by element, so each inner loop copies a fixed size.
    for (int c = 0; c < copies; ++c) {
        const Copy& k = plan[c];
        uint8_t* to = out + k.to;
        const uint8_t* src = k.from;
        // The size arrives as a type, so the memcpy length is a compile-time constant in each of
        // the four common cases; other lengths take the default branch.
        const auto run = [&](auto size) {
            for (uint32_t v = 0; v < count; ++v, to += stride, src += k.sourceStride) std::memcpy(to, src, size.value);
        };
        switch (k.size) {
        case 4: run(std::integral_constant<size_t, 4>()); break;
        case 8: run(std::integral_constant<size_t, 8>()); break;
        case 12: run(std::integral_constant<size_t, 12>()); break;
        case 16: run(std::integral_constant<size_t, 16>()); break;
        default:
            for (uint32_t v = 0; v < count; ++v, to += stride, src += k.sourceStride) std::memcpy(to, src, k.size);
            break;
        }
    }
    if (!from.skeleton || from.skeleton->skin.empty() || weightAt < 0 || indexAt < 0) return;
    // Influence 0 goes to byte 2, 1 to byte 1, 2 to byte 0 and 3 to byte 3. A D3DCOLOR lies in
    // memory as blue, green, red, alpha, so a shader reading one gets influence 0 in its first
    // component.
    static const int kIndexByte[4] = {2, 1, 0, 3};
    const std::vector<uint16_t>& palette = m.bonePalette;
    for (uint32_t v = 0; v < count; ++v) {
        const enSkinRecord& r = from.skeleton->skin[size_t(m.firstVertex) + v];
        float weights[4] = {0, 0, 0, 0};
        uint8_t indices[4] = {0, 0, 0, 0};
        // Influences beyond the record's count keep weight 0 and index 0, so they add nothing to
        // the blend.
        for (int k = 0; k < 4 && k < int(r.count); ++k) {
            weights[k] = r.influences[k].weight;
            // The vertex stores the bone's position in this mesh's palette, not its number in the
            // skeleton: with the palette 7, 3, 12, bone 12 becomes 2. drawPass hands over the same
            // palette, so the two must stay in step.
            const auto at = std::find(palette.begin(), palette.end(), r.influences[k].bone);
            indices[kIndexByte[k]] = uint8_t(at - palette.begin());  // the palette's length when absent
        }
        uint8_t* vertex = out + size_t(v) * stride;
        // The element's size limits the copy, so an element of three floats takes the first three
        // weights and its neighbours are not overwritten.
        std::memcpy(vertex + weightAt, weights, std::min<uint32_t>(weightSize, sizeof weights));
        std::memcpy(vertex + indexAt, indices, std::min<uint32_t>(indexSize, sizeof indices));
    }
}

// Can be called again on a bound node, and then reuses what still fits. On failure the material is
// null, so traverse queues nothing, and bindTree puts a plain node in its place. Success does not
// promise buffers: a pass whose buffer could not be had is left with handle 0.
bool enMeshDrawNode::bind(const enMeshNode& m, const enMeshBindSource& from) {
    if (!from.geometry) return false;
    m_material = findMaterial(m.materialName);
    if (!m_material || !m_material->shaderType()) {
        m_material = nullptr;
        return false;
    }
    if (!fitsGeometry(m, from)) {
        m_material = nullptr;
        return false;
    }
    // Kept as a borrowed pointer, since drawPass reads the bone palette through it, so the source
    // mesh must outlive this binding.
    m_mesh = &m;
    m_sphere = m.sphere;
    m_strip = m.strip;
    m_drawFlags = m.drawFlags;
    m_value = m.value;
    m_extension.reset(m.extension ? m.extension->clone() : nullptr);

    enShaderType* type = m_material->shaderType();
    const size_t passes = type->passCount();
    enBufferManager* b = buffers();
    // Buffers beyond a smaller pass count would be lost from the handle list: free them first.
    for (size_t j = passes; j < m_vertexBuffers.size(); ++j)
        if (m_vertexBuffers[j] && b) b->freeVertexBuffer(m_vertexBuffers[j]);
    m_vertexBuffers.resize(passes, 0);
    // One pass outside hardware is enough to request software buffers for all passes and for the
    // indices.
    const bool software = !m_material->allPassesInHardware();
    // Extensions, vertex animation and bones each ask for a dynamic vertex buffer; the index
    // buffer below is not dynamic in any of these cases.
    const bool dynamic = m.extension || from.vertexAnimated || (from.skeleton && from.skeleton->hasBones());
    const uint32_t vertexCount = uint32_t(std::max(m.vertexCount(), 0));
    const uint32_t requestFlags = software ? uint32_t(enBufferManager::kSoftware) : 0u;
    uint32_t largest = 0;
    for (size_t j = 0; j < passes; ++j) {
        const enShaderPass* pass = type->pass(j);
        const gfxVertexElement* declaration = pass ? pass->vertexDeclaration() : nullptr;
        const uint32_t stride = strideOf(declaration);
        // A reference, so that freeing or allocating below updates the node's own list.
        uint32_t& handle = m_vertexBuffers[j];
        if (handle && b) {
            // Kept when it still fits exactly, so a rebind after each deformation refills it.
            const enBufferRecord* r = b->vertexBufferSlot(handle);
            if (!r || r->count != vertexCount || r->elementSize != stride) {
                b->freeVertexBuffer(handle);
                handle = 0;
            }
        } else if (!b) {
            handle = 0;
        }
        if (!handle && b && stride > 0 && vertexCount > 0) handle = b->allocVertexBuffer(stride, vertexCount, dynamic, requestFlags);
        if (!handle) continue;
        const enBufferRecord* r = b->vertexBufferSlot(handle);
        uint32_t start = r ? r->firstElement : 0;
        void* bytes = r && r->vertexBuffer ? r->vertexBuffer->lock(stride, vertexCount, start) : nullptr;
        // Without memory to write to, the buffer is given back, and drawPass later finds no record
        // for this pass and draws nothing.
        if (!bytes) {
            b->freeVertexBuffer(handle);
            handle = 0;
            continue;
        }
        fillVertices(m, from, declaration, stride, static_cast<uint8_t*>(bytes));
        r->vertexBuffer->unlock();
        // Stays 0 unless at least one pass received its vertices, which the index copy below
        // relies on.
        largest = std::max(largest, vertexCount);
    }

    const uint32_t indexCount = uint32_t(m.indexCount);
    if (m_indexBuffer && b) {
        const enBufferRecord* r = b->indexBufferSlot(m_indexBuffer);
        // The same count is enough to keep the buffer, because its elements are always two bytes.
        if (!r || r->count != indexCount) {
            b->freeIndexBuffer(m_indexBuffer);
            m_indexBuffer = 0;
        }
    } else if (!b) {
        m_indexBuffer = 0;
    }
    if (!m_indexBuffer && b && indexCount > 0) m_indexBuffer = b->allocIndexBuffer(2, indexCount, false, requestFlags);
    if (m_indexBuffer) {
        const enBufferRecord* r = b->indexBufferSlot(m_indexBuffer);
        uint32_t start = r ? r->firstElement : 0;
        auto* out = static_cast<uint16_t*>(r && r->indexBuffer ? r->indexBuffer->lock(indexCount, start) : nullptr);
        if (!out) {
            b->freeIndexBuffer(m_indexBuffer);
            m_indexBuffer = 0;
        } else {
            const uint16_t* in = from.geometry->indices.data() + m.firstIndex;
            uint16_t highest = 0;
            for (uint32_t k = 0; k < indexCount; ++k) highest = std::max(highest, in[k]);
            // Indices count from the mesh's first vertex, which the fill put at place 0. With 100
            // vertices, 99 is kept and 100 is written as 0, so the device is not sent beyond the
            // filled vertices. If no vertex buffer was filled, all of them become 0.
            if (uint32_t(highest) < largest) {
                std::memcpy(out, in, size_t(indexCount) * 2);  // every index is below the vertex count
            } else {
                for (uint32_t k = 0; k < indexCount; ++k) out[k] = in[k] < largest ? in[k] : 0;
            }
            r->indexBuffer->unlock();
        }
    }

    // Four slots belong to the mesh's own textures and the fifth to the water surface. A slot
    // whose flag is not set stays an empty reference.
    m_textures.assign(5, enResourceRef());
    const uint32_t slotBits[4] = {EN_MESH_TEXTURE0, EN_MESH_TEXTURE1, EN_MESH_TEXTURE2, EN_MESH_TEXTURE3};
    for (int s = 0; s < 4; ++s)
        if (m.meshFlags & slotBits[s]) m_textures[size_t(s)] = m.material.textures[s];
    if (m.meshFlags & EN_MESH_WATER_SURFACE) m_textures[4] = enResourceRef::fromPath(kWaterTexture);
    // The extension comes last, when the node's buffers and textures are already in place.
    if (m_extension && from.furtherData) m_extension->bind(this, from.furtherData);
    return true;
}

// Draws one pass for one instance: it sets the transforms and streams, collects the pass context,
// lets the material begin the pass, draws, and ends the pass. The set selected in the transform
// stack is put back at the end.
void enMeshDrawNode::drawPass(enModelInstance& instance, int32_t pass) {
    enRenderSystem* rs = enRenderSystem::existing();
    if (!rs || !rs->deviceState || !rs->transformStack || !m_material || !m_material->shaderType()) return;
    if (m_extension) m_extension->preDraw(this);
    enDeviceState& s = *rs->deviceState;
    // The result is handed to both passBegin and passEnd, so the two act on the same answer.
    const bool changed = s.beginMaterial(m_material->material, pass);
    enTransformStack& stack = *rs->transformStack;
    const int previousSet = stack.currentSet();
    const int32_t cullMode = instance.part ? instance.part->draw2d : 0;
    // A part whose draw2d is 1 uses set 1 and others use set 0, unless keepSet holds the present
    // choice.
    if (!stack.keepSet) stack.select(cullMode == 1 ? 1 : 0);
    stack.apply();
    stack.setWorld3D(instance.world, cullMode, 0);

    enBufferManager* b = rs->bufferManager;
    // A pass without a buffer of its own gives handle 0, so no streams are set and no triangles
    // are drawn.
    const uint32_t vertexHandle = pass >= 0 && size_t(pass) < m_vertexBuffers.size() ? m_vertexBuffers[size_t(pass)] : 0;
    const enBufferRecord* vr = b && vertexHandle ? b->vertexBufferSlot(vertexHandle) : nullptr;
    const enBufferRecord* ir = b && m_indexBuffer ? b->indexBufferSlot(m_indexBuffer) : nullptr;
    if (vr && vr->vertexBuffer) {
        s.bindings().setStreamSource(0, vr->vertexBuffer->buffer(), 0, vr->elementSize);
        if (ir && ir->indexBuffer) s.bindings().setIndices(ir->indexBuffer->buffer());
    }
    if (instance.boneMatrices && m_mesh) {
        // Set again on each draw, because meshes with different palettes can share one instance's
        // bone matrices. The data pointer is borrowed from the mesh node.
        instance.boneMatrices->paletteCount = int32_t(m_mesh->bonePalette.size());
        instance.boneMatrices->palette = m_mesh->bonePalette.data();
    }

    enPassContext c;
    c.state = &s;
    c.owner = &instance;
    c.source = this;
    c.parameters = perInstanceObject(instance);
    // An instance without parameters of its own draws with the values shared through the shader
    // type.
    if (!c.parameters) c.parameters = m_material->shaderType()->defaultParameters();
    c.textures = &m_textures;
    int32_t objectFlags = 0;
    const enEnvironment* environment = enGraphicsHooks::instance().draw->environment();
    const bool overriding = rs->shaderRegistry && !rs->shaderRegistry->overrideMaterial().isNull();
    // Fog needs the environment, its own switch and the instance's flag together, and is left out
    // while an override material is set.
    if (!overriding && environment && environment->fogEnabled && instance.materialFlagB) objectFlags |= EN_SHADER_FOG;
    // These two flags are negative: a cleared instance field turns the depth test or the depth
    // writing off.
    if (!instance.secondFlag) objectFlags |= EN_SHADER_NO_DEPTH_TEST;
    if (!instance.materialFlagA) objectFlags |= EN_SHADER_NO_DEPTH_WRITE;
    if (instance.part && (instance.part->flags3d & 0x40)) objectFlags |= EN_SHADER_TWO_SIDED;
    // The two node bits move up one place, so a value of 0x6 adds 0xC.
    if (m_drawFlags & 0x2) objectFlags |= 0x4;
    if (m_drawFlags & 0x4) objectFlags |= 0x8;
    c.flags = objectFlags;
    // The merge works on the context, so the flags must be complete before it.
    m_material->mergeInto(c, 0xFC, 0);
    m_material->passBegin(size_t(pass), c, changed);
    // Must stay between passBegin and the draw call, so that the state set for the pass is applied
    // before the triangles are drawn.
    s.applyChanges();

    if (vr && vr->vertexBuffer && ir && ir->indexBuffer) {
        const int32_t indices = int32_t(ir->count);
        // In a strip each index after the second adds a triangle, so 10 indices make 8; a list of
        // 12 makes 4. The clamp keeps a strip of fewer than 3 indices from wrapping round to a
        // huge unsigned count.
        const uint32_t primitives = m_strip ? uint32_t(std::max(indices - 2, 0)) : uint32_t(indices / 3);
        if (primitives > 0)
            s.device()->drawIndexedPrimitive(m_strip ? GFX_PT_TRIANGLESTRIP : GFX_PT_TRIANGLELIST, int32_t(vr->firstElement), 0, vr->count,
                                             ir->firstElement, primitives);
    }
    m_material->passEnd(size_t(pass), c, changed);
    stack.select(previousSet);
}

// Works below root and does not replace root itself. Children are handled before their parent, so
// a mesh node hands over a subtree that is already converted.
void enMeshDrawNode::replaceMeshNodes(enNode* root) {
    if (!root) return;
    for (enNode* c = root->firstChildNode(); c;) {
        // Fetched first, because c may be deleted before the loop moves on.
        enNode* next = c->nextSiblingNode();
        replaceMeshNodes(c);
        if (c->asMeshNode()) {
            auto* d = new enMeshDrawNode();
            // The new node goes in beside the old one and adopts its children before the old one
            // is deleted. The order of siblings must survive, as bindTree pairs the two trees by
            // position.
            root->insertChild(d, c);
            d->adoptChildren(c);
            delete c;
        }
        c = next;
    }
}

// Walks both trees in step, pairing children by order, so they must have the same shape. Where one
// list of children is shorter, the rest of the other is skipped.
void enMeshDrawNode::bindTree(enNode* source, enNode* processed, const enMeshBindSource& from) {
    if (!source || !processed) return;
    enNode* walk = processed;
    if (enMeshNode* m = source->asMeshNode()) {
        if (enMeshDrawNode* d = processed->asMeshDrawNode(); d && !d->bind(*m, from)) {
            // A draw node that could not be bound gives way to a plain node that keeps its
            // children, so meshes below it are still bound and drawn.
            auto* plain = new enPlainNode();
            if (enNode* parent = d->parentNode()) parent->insertChild(plain, d);
            plain->adoptChildren(d);
            delete d;
            // The walk goes on from the replacement, since the draw node is gone and its children
            // now hang here.
            walk = plain;
        }
    }
    enNode* p = walk->firstChildNode();
    for (enNode* s = source->firstChildNode(); s && p; s = s->nextSiblingNode()) {
        enNode* next = p->nextSiblingNode();  // p may be replaced in place
        bindTree(s, p, from);
        p = next;
    }
}

// Drops the handles of a whole subtree without returning them to the buffer manager, unlike
// releaseDeviceObjects. It suits handles that another node still holds; otherwise their buffers
// could no longer be freed through this tree. The next bind allocates new ones.
void enMeshDrawNode::forgetBuffers(enNode* root) {
    if (!root) return;
    if (enMeshDrawNode* d = root->asMeshDrawNode()) {
        d->m_vertexBuffers.clear();
        d->m_indexBuffer = 0;
    }
    for (enNode* c = root->firstChildNode(); c; c = c->nextSiblingNode()) forgetBuffers(c);
}
