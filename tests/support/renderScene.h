// Stand-ins for what the models and textures subsystem provides, built in code for the renderer's
// tests and benchmarks: textures from texels, a textured box that queues its batch and draws it
// through the draw protocol, a two-glyph image bank, and the services holder that hands them out.
#pragma once
#include "engine/core/enResourceRef.h"
#include "engine/core/enVector3.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enDrawableNode.h"
#include "engine/model/enImageBank.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enTextureDesc.h"
#include "engine/render/enTextureLookup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sfTest {

/// A texture made on the render system's device from 32-bit texels on first use.
class TexelTexture : public enDrawTexture {
public:
    TexelTexture(uint32_t width, uint32_t height, std::vector<uint32_t> texels);
    ~TexelTexture() override;
    gfxBaseTexture* drawTexture() override;
    /// Drops the device texture (before the device goes).
    void release();

    uint32_t width, height;
    std::vector<uint32_t> texels;
    gfxTexture* deviceTexture = nullptr;
};

/// A texture made from a description (a render target, or a depth surface for the depth kinds) on
/// the render system's device on first use.
class TargetTexture : public enDrawTexture {
public:
    explicit TargetTexture(const enTextureDesc& desc) : desc(desc) {}
    ~TargetTexture() override { release(); }
    gfxBaseTexture* drawTexture() override;
    /// Level 0 of the texture, or the depth surface; null when it cannot be made.
    gfxSurface* surface();
    void release();

    enTextureDesc desc;
    gfxTexture* texture = nullptr;
    gfxSurface* depth = nullptr;
};

class TestTextures : public enTextureLookup {
public:
    TestTextures();
    enDrawTexture* getTexture(const enResourceRef& ref) override;
    enDrawTexture* heldTexture(const enResourceRef& ref) override;
    bool addTexture(const enResourceRef& ref, const enTextureDesc& desc) override;
    void removeTexture(const enResourceRef& ref) override;
    bool contains(const enResourceRef& ref) const override;
    gfxSurface* renderSurface(const enResourceRef& ref) override;
    /// Registers texels under a resource path (pool 1); answers the texture.
    TexelTexture* add(const char* path, uint32_t width, uint32_t height, std::vector<uint32_t> texels);
    void releaseAll();

    std::unique_ptr<TexelTexture> fallback;  // 2 by 2, magenta and black
    std::map<int32_t, std::unique_ptr<TexelTexture>> textures;
    std::map<int32_t, std::unique_ptr<TargetTexture>> targets;
    /// Every name addTexture was asked for, in order, with its description.
    std::vector<std::pair<std::string, enTextureDesc>> added;
};

/// The one mesh of a box: its 12 triangles in the basic layout, drawn with one material row.
class BoxMesh : public enDrawableNode {
public:
    enNode* clone() const override { return nullptr; }
    void drawPass(enModelInstance& instance, int32_t pass) override;
    const enShaderInstance* material() const override;
    uint32_t textureKey() const override { return uint32_t(textureList.empty() ? 0 : textureList[0].id()); }

    enName materialName;
    std::vector<enResourceRef> textureList;
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    std::vector<Vertex> vertices;  // a triangle list
    int32_t draws = 0;
};

/// A box of half extents (hx, hy, hz) about its origin whose faces are coloured by the texture
/// times a vertex colour per face: +x, -x, +y, -y, +z, -z.
class BoxModel : public enDrawableModel {
public:
    BoxModel(float hx, float hy, float hz, const char* material, const char* texture, const uint32_t faceColours[6]);
    /// Prepares the part's model instance as the renderer's models do, then queues the mesh.
    void drawPart(en3d& part, enEgg* egg, enView* view, float interpolation, float cullingDistance) override;

    BoxMesh mesh;
    float radius;
    float box[6];  // lowest x, y, z, then highest
};

/// A model of bare arrays and material batches, for the lookups that read a model's index runs.
class BatchModel : public enDrawableModel {
public:
    struct Batch {
        enName material;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    bool firstMaterialRun(enName material, enMaterialRun& out) const override;

    std::vector<Batch> batches;
    std::vector<enVector3> positions;
    std::vector<enVector3> normals;
    std::vector<uint16_t> indices;
};

/// Two glyphs (ids 'A' and 'B'), each one 64 by 32 picture of one part of the named texture: A
/// its left half, B its right half.
class TwoGlyphBank : public enImageBank {
public:
    explicit TwoGlyphBank(const char* texture);
};

/// Models, image banks and textures by resource path, installed as the renderer's services while it lives.
class TestResources : public enResourceServices {
public:
    TestResources();
    ~TestResources() override;

    struct Models : enModelLookup {
        enDrawableModel* findModel(const enResourceRef& ref) override;
        std::map<int32_t, enDrawableModel*> byName;
    };
    struct Banks : enImageBankLookup {
        enDrawableImageBank* findImageBank(const enResourceRef& ref) override;
        std::map<int32_t, enDrawableImageBank*> byName;
    };
    enSpriteObject* createSpriteInstance(const en2d& part) override;
    /// Takes ownership; the path is normalised as resource names are.
    void addModel(const char* path, enDrawableModel* model);
    void addBank(const char* path, enDrawableImageBank* bank);
    /// Drops every device texture (call before the device stops).
    void releaseDeviceObjects() { textures.releaseAll(); }

    TestTextures textures;
    Models models;
    Banks banks;
    std::vector<std::unique_ptr<enDrawableModel>> ownedModels;
    std::vector<std::unique_ptr<enDrawableImageBank>> ownedBanks;
};

/// Whether any texel of the off-screen passes' colour target of that name differs from the cleared
/// transparent black (false when the target does not exist).
bool offscreenTargetDrawn(const char* name);

/// What the race start puts in the render-layer list for a car: its reflection "reflection0" (entities
/// "Layer0", "Sky", "landscape") and the water's "reflectionwater" ("Sky", "landscape"), 70 degrees, 256.
void addRaceRenderLayers(const char* car);

}  // namespace sfTest
