// Stand-ins for what the models and textures subsystem provides, built in code for the renderer's
// tests and benchmarks: textures from texels, a textured box that queues its batch and draws it
// through the draw protocol, a two-glyph image bank, and the services holder that hands them out.
#pragma once
#include "engine/core/enResourceRef.h"
#include "engine/render/enImageBank.h"
#include "engine/render/enMeshNode.h"
#include "engine/render/enModel.h"
#include "engine/render/enModelCache.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enDrawTexture.h"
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

class TestTextures : public enTextureLookup {
public:
    TestTextures();
    enDrawTexture* getTexture(const enResourceRef& ref) override;
    /// Registers texels under a resource path (pool 1); answers the texture.
    TexelTexture* add(const char* path, uint32_t width, uint32_t height, std::vector<uint32_t> texels);
    void releaseAll();

    std::unique_ptr<TexelTexture> fallback;  // 2 by 2, magenta and black
    std::map<int32_t, std::unique_ptr<TexelTexture>> textures;
};

/// The one mesh of a box: its 12 triangles in the basic layout, drawn with one material row.
class BoxMesh : public enMeshNode {
public:
    enNode* create() const override { return nullptr; }
    void drawQueued(enModelInstance& instance, int32_t batch) override;
    const enShaderInstance* row() const override;
    uint32_t textureKey() const override { return uint32_t(textureList.empty() ? 0 : textureList[0].id()); }

    enName material;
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
class BoxModel : public enModel {
public:
    BoxModel(float hx, float hy, float hz, const char* material, const char* texture, const uint32_t faceColours[6]);
    void draw(enModelInstance& instance, const enMatrix44& world, enView* view, const int32_t lod[3], float farDistance) override;

    BoxMesh mesh;
    float radius;
};

/// Two glyphs (ids 'A' and 'B'), each one 64 by 32 image of one textured part.
class TwoGlyphBank : public enImageBank {
public:
    explicit TwoGlyphBank(enDrawTexture* texture);
};

/// Models, image banks and textures by resource path, installed as the renderer's services while it lives.
class TestResources : public enResourceServices {
public:
    TestResources();
    ~TestResources() override;

    struct Models : enModelCache {
        enModel* get(int32_t name) override;
        std::map<int32_t, enModel*> byName;
    };
    struct Banks : enImageBankCache {
        enImageBank* get(int32_t name) override;
        std::map<int32_t, enImageBank*> byName;
    };
    /// Takes ownership; the path is normalised as resource names are.
    void addModel(const char* path, enModel* model);
    void addBank(const char* path, enImageBank* bank);
    /// Drops every device texture (call before the device stops).
    void releaseDeviceObjects() { textures.releaseAll(); }

    TestTextures textures;
    Models models;
    Banks banks;
    std::vector<std::unique_ptr<enModel>> ownedModels;
    std::vector<std::unique_ptr<enImageBank>> ownedBanks;
};

}  // namespace sfTest
