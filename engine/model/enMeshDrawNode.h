// The drawable node that stands in a finished model's processed tree where its file describes a
// mesh: vertex and index buffers filled from the geometry in the layout of each pass of its
// material, and one render-queue item per pass. Also the replacement and binding walks.
#pragma once
#include "engine/core/enBoundingSphere.h"
#include "engine/core/enResourceRef.h"
#include "engine/model/enMeshExtension.h"
#include "engine/render/enDrawableNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class enMeshNode;
class enModelGeometry;
class enShaderParams;
struct enModelSkeleton;
struct gfxVertexElement;

/// What binding reads of the model being bound.
struct enMeshBindSource {
    const enModelGeometry* geometry = nullptr;
    const enModelSkeleton* skeleton = nullptr;  // or null
    bool vertexAnimated = false;                // the model holds vertex-animation frames
    void* furtherData = nullptr;
    const char* modelName = "";  // for the one line of a bad mesh
};

class enMeshDrawNode final : public enDrawableNode {
public:
    static constexpr const char* kWaterTexture = "misc/water/watersurface3";

    enMeshDrawNode() = default;
    /// Frees its buffers first.
    ~enMeshDrawNode() override;

    enNode* clone() const override;
    enMeshDrawNode* asMeshDrawNode() override { return this; }
    /// Queues one item per pass of the material, then the children.
    void traverse(enModelInstance* instance) override;
    void preload() override {}
    /// Frees the buffers and forgets the material, the textures and the extension.
    void releaseDeviceObjects() override;
    void applyMaterialParameters(enXmlNode* properties) override;
    void applyInstanceParameters(en3d* part, enXmlNode* properties) override;
    void writeMaterialDefaults(enXmlNode* properties) override;
    /// The material's shader-type key, or 0 without a material.
    uint32_t* userSlotKey(uint32_t* word) override;
    int32_t userSlotIndex() const override { return m_userSlotIndex; }
    void setUserSlotIndex(int32_t index) override { m_userSlotIndex = index; }

    void drawPass(enModelInstance& instance, int32_t pass) override;
    const enShaderInstance* material() const override { return m_material; }
    uint32_t textureKey() const override { return uint32_t(m_textures.empty() ? 0 : m_textures[0].id()); }

    /// Binds the mesh: finds its material, makes or keeps a vertex buffer per pass and the index
    /// buffer and fills them. False (one line naming the model for a mesh that does not fit its
    /// geometry) when the node cannot draw: it is then replaced by a plain node.
    bool bind(const enMeshNode& mesh, const enMeshBindSource& source);
    /// Fills one pass's vertices from the geometry in the declaration's layout; `out` holds
    /// stride x vertex count bytes. Skin weights and indices when the skeleton has skin records
    /// and the declaration has both elements.
    static void fillVertices(const enMeshNode& mesh, const enMeshBindSource& source, const gfxVertexElement* declaration,
                             uint32_t stride, uint8_t* out);
    /// The bytes per vertex of a declaration: the end of its farthest element.
    static uint32_t strideOf(const gfxVertexElement* declaration);
    /// Checks the mesh's ranges and skin records against the geometry; false with one line.
    static bool fitsGeometry(const enMeshNode& mesh, const enMeshBindSource& source);

    /// The per-instance object of this node for the instance: null without a slot index; made from
    /// the shader's default object on first use.
    enShaderParams* perInstanceObject(enModelInstance& instance) const;

    /// Replaces every mesh node below the root by an empty drawable node that takes its children.
    static void replaceMeshNodes(enNode* root);
    /// Walks the source and processed trees in step, binding each mesh's drawable node; a node that
    /// fails to bind becomes a plain node that takes over its children.
    static void bindTree(enNode* source, enNode* processed, const enMeshBindSource& from);
    /// Empties the buffer handles of every drawable node below the root without freeing them.
    static void forgetBuffers(enNode* root);

    const std::vector<uint32_t>& vertexBuffers() const { return m_vertexBuffers; }
    uint32_t indexBuffer() const { return m_indexBuffer; }
    const enMeshNode* mesh() const { return m_mesh; }
    const std::vector<enResourceRef>& textures() const { return m_textures; }
    int32_t drawFlags() const { return m_drawFlags; }
    const enBoundingSphere& sphere() const { return m_sphere; }
    bool strip() const { return m_strip != 0; }

private:
    std::vector<uint32_t> m_vertexBuffers;
    uint32_t m_indexBuffer = 0;
    const enMeshNode* m_mesh = nullptr;
    std::vector<enResourceRef> m_textures;
    const enShaderInstance* m_material = nullptr;
    int32_t m_drawFlags = 0;
    float m_value = 1.0f;
    std::unique_ptr<enMeshExtension> m_extension;
    int32_t m_userSlotIndex = -1;
    int32_t m_strip = 0;
    enBoundingSphere m_sphere;
};
