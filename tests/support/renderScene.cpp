// The renderer's test stand-ins: textures, the box model and its mesh, the glyph bank, services.
#include "tests/support/renderScene.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enView.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enSpriteInstance.h"
#include "tests/support/imageBankBuilder.h"
#include "engine/render/enOffscreenPasses.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enRenderLayerList.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderType.h"
#include "engine/render/enTransformStack.h"

#include <cmath>
#include <cstring>

namespace sfTest {

// Gives the renderer textures, models and glyph pictures from memory, found by resource id through
// the resource services that TestResources installs. Device objects are made on first use and
// kept, so they have to be released while the device still exists. A box is drawn in two steps:
// drawPart updates the part's instance and queues the mesh, and drawPass later sets the material
// and transforms and sends the triangles. The helpers at the end read an offscreen target back and
// fill the layer list of a race.
static_assert(sizeof(enVector3) == 12, "the batch model hands its vectors out as float arrays");

TexelTexture::TexelTexture(uint32_t w, uint32_t h, std::vector<uint32_t> t) : width(w), height(h), texels(std::move(t)) {}

TexelTexture::~TexelTexture() { release(); }

void TexelTexture::release() {
    if (deviceTexture) deviceTexture->release();
    deviceTexture = nullptr;
}

// Makes the device texture at the first call and answers the same one until release(). Without a
// device, or when creation fails, it answers null and caches nothing, so a later call tries again.
gfxBaseTexture* TexelTexture::drawTexture() {
    if (deviceTexture) return deviceTexture;
    gfxDevice* d = enRenderSystem::instance().device();
    gfxTexture* t = nullptr;
    if (!d || d->createTexture(width, height, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t) != GFX_OK) return nullptr;
    gfxLockedRect lr;
    if (t->lockRect(0, lr, nullptr, 0) == GFX_OK) {
        // Copies row by row because the device's pitch may be larger than width * 4: a texture 2
        // wide has 8 bytes a row here but may have more there. The texels must hold width * height
        // values.
        for (uint32_t y = 0; y < height; ++y) std::memcpy(static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch), &texels[y * width], width * 4);
        t->unlockRect(0);
    }
    deviceTexture = t;
    return t;
}

// The fallback is an opaque 2 by 2 magenta and black check, easy to spot in a picture.
TestTextures::TestTextures() : fallback(std::make_unique<TexelTexture>(2, 2, std::vector<uint32_t>{0xFFFF00FF, 0xFF000000, 0xFF000000, 0xFFFF00FF})) {}

// An unknown reference gets the fallback, not null; heldTexture() is the lookup that answers null
// for it.
enDrawTexture* TestTextures::getTexture(const enResourceRef& ref) {
    auto it = textures.find(ref.id());
    return it == textures.end() ? fallback.get() : it->second.get();
}

// Adding a path again destroys its earlier texture, device object included, so pointers from the
// first call become invalid. The returned pointer stays owned by the map.
TexelTexture* TestTextures::add(const char* path, uint32_t w, uint32_t h, std::vector<uint32_t> texels) {
    const int32_t id = enResourceRef::fromPath(path).id();
    auto& slot = textures[id];
    slot = std::make_unique<TexelTexture>(w, h, std::move(texels));
    return slot.get();
}

// Gives up the device objects but keeps the entries; a later draw makes them anew, and texel
// textures are filled again from their texels.
void TestTextures::releaseAll() {
    fallback->release();
    for (auto& [id, t] : textures) t->release();
    for (auto& [id, t] : targets) t->release();
}

// A depth description has no texture to sample, so the answer for it stays null.
gfxBaseTexture* TargetTexture::drawTexture() {
    if (!texture && desc.kind == enTextureDesc::kTexture) surface();
    return texture;
}

// Makes the depth surface or the render target on first use, by the kind in the description.
// Either way the caller borrows the surface and must not release it.
gfxSurface* TargetTexture::surface() {
    gfxDevice* d = enRenderSystem::instance().device();
    if (desc.kind != enTextureDesc::kTexture) {
        if (!depth && d)
            d->createDepthStencilSurface(uint32_t(desc.width), uint32_t(desc.height), GFX_FMT_D24S8, GFX_MULTISAMPLE_NONE, 0, false, &depth);
        return depth;
    }
    // Direct3D 9 allows render targets in the default pool only, unlike the managed pool used for
    // texel textures.
    if (!texture && d &&
        d->createTexture(uint32_t(desc.width), uint32_t(desc.height), 1, GFX_USAGE_RENDERTARGET,
                         (desc.flags & enTextureDesc::kHasAlpha) ? GFX_FMT_A8R8G8B8 : GFX_FMT_X8R8G8B8, GFX_POOL_DEFAULT, &texture) != GFX_OK)
        texture = nullptr;
    gfxSurface* level = nullptr;
    if (!texture || texture->surfaceLevel(0, &level) != GFX_OK || !level) return nullptr;
    level->release();  // the texture keeps its level
    return level;
}

void TargetTexture::release() {
    if (texture) texture->release();
    if (depth) depth->release();
    texture = nullptr;
    depth = nullptr;
}

// Finds what is really held: texel textures first, then colour targets. Depth targets count as not
// found, since they cannot be sampled.
enDrawTexture* TestTextures::heldTexture(const enResourceRef& ref) {
    auto it = textures.find(ref.id());
    if (it != textures.end()) return it->second.get();
    auto t = targets.find(ref.id());
    return t != targets.end() && t->second->desc.kind == enTextureDesc::kTexture ? t->second.get() : nullptr;
}

// Records each request in `added`, refused ones too, so a test can see what was asked for. An
// empty reference or an id already held is refused and the existing entry stays untouched. The
// surface is made at once, so the answer also tells whether the device could create it.
bool TestTextures::addTexture(const enResourceRef& ref, const enTextureDesc& desc) {
    added.emplace_back(ref.getName() ? ref.getName() : "", desc);
    if (ref.isEmpty() || contains(ref)) return false;
    auto& slot = targets[ref.id()];
    slot = std::make_unique<TargetTexture>(desc);
    return slot->surface() != nullptr;
}

void TestTextures::removeTexture(const enResourceRef& ref) {
    textures.erase(ref.id());
    targets.erase(ref.id());
}

bool TestTextures::contains(const enResourceRef& ref) const { return textures.count(ref.id()) || targets.count(ref.id()); }

gfxSurface* TestTextures::renderSurface(const enResourceRef& ref) {
    auto t = targets.find(ref.id());
    return t == targets.end() ? nullptr : t->second->surface();
}

// Resolved by name at each call, so the mesh keeps no pointer into a registry that may be replaced
// with the render system.
const enShaderInstance* BoxMesh::material() const {
    enShaderRegistry* r = enRenderSystem::instance().shaderRegistry;
    return r ? r->resolve(materialName, 4, enShaderRegistry::kAllSlots) : nullptr;
}

void BoxMesh::drawPass(enModelInstance& instance, int32_t batch) {
    enRenderSystem& rs = enRenderSystem::instance();
    const enShaderInstance* r = material();
    // Leaves before anything is changed, so `draws` counts real draws alone.
    if (!r || !rs.deviceState || !rs.transformStack) return;
    enDeviceState& s = *rs.deviceState;
    // The material first: what is set after it belongs to this draw, and the rest goes back to its defaults.
    const bool changed = s.beginMaterial(r->material, 0);
    enTransformStack& stack = *rs.transformStack;
    const int previous = stack.currentSet();
    const bool screen = instance.part && instance.part->draw2d == 1;
    // Parts with draw2d equal to 1 use transform set 1, the others set 0, unless keepSet holds the
    // set already chosen. The set found on entry is put back at the end.
    if (!stack.keepSet) stack.select(screen ? 1 : 0);
    stack.apply();
    stack.setWorld3D(instance.world, instance.part ? instance.part->draw2d : 0, 0);
    enPassContext c;
    c.state = &s;
    c.owner = &instance;
    c.source = this;
    c.parameters = r->shaderType()->defaultParameters();
    c.textures = &textureList;
    r->mergeInto(c, 0xF0, 0);
    r->passBegin(size_t(batch), c, changed);
    // The draw goes straight to the device, so the state set for the material and the pass has to
    // be applied before it.
    s.applyChanges();
    // Vertices are read from memory at the call, without a vertex buffer. A box has 36 of them,
    // which makes 12 triangles.
    s.device()->drawPrimitiveUP(GFX_PT_TRIANGLELIST, uint32_t(vertices.size() / 3), vertices.data(), sizeof(Vertex));
    r->passEnd(size_t(batch), c, changed);
    ++draws;
    stack.select(previous);
}

// Takes half extents, so the box is centred on its origin, with the minimum corner in box[0..2]
// and the maximum in box[3..5]. The radius reaches the corners: half extents 1, 2, 2 give the root
// of 1 + 4 + 4, which is 3.
BoxModel::BoxModel(float hx, float hy, float hz, const char* materialName, const char* texture, const uint32_t faceColours[6]) {
    mesh.materialName = enName(materialName);
    if (texture) mesh.textureList.push_back(enResourceRef::fromPath(texture));
    box[0] = -hx, box[1] = -hy, box[2] = -hz, box[3] = hx, box[4] = hy, box[5] = hz;
    radius = std::sqrt(hx * hx + hy * hy + hz * hz);
    // Each face as two triangles, anticlockwise seen from outside: the world is right-handed and
    // the view's negated back axis turns that into Direct3D's clockwise front faces.
    struct Face {
        float n[3], u[3], v[3];
    };
    // Each row holds the normal and two edge directions with u cross v equal to n. Keep that when
    // editing a row, as it lets one corner order give all six faces the same winding.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    const float h[3] = {hx, hy, hz};
    for (int f = 0; f < 6; ++f) {
        const Face& face = faces[f];
        const auto corner = [&](float su, float sv, float tu, float tv) {
            BoxMesh::Vertex v{};
            float p[3];
            // Starts at the face centre, steps along u and v, then scales by the half extents. The
            // first face with su = -1 and sv = -1 gives (1, 1, -1), so the corner is (hx, hy,
            // -hz).
            for (int k = 0; k < 3; ++k) p[k] = (face.n[k] + face.u[k] * su + face.v[k] * sv) * h[k];
            v.x = p[0], v.y = p[1], v.z = p[2];
            v.colour = faceColours[f];
            v.u = tu, v.v = tv;
            return v;
        };
        const BoxMesh::Vertex a = corner(-1, -1, 0, 0), b = corner(1, -1, 1, 0), c = corner(-1, 1, 0, 1), d = corner(1, 1, 1, 1);
        // Two triangles sharing the edge b to c, both turning the same way.
        for (const BoxMesh::Vertex& v : {a, c, b, b, c, d}) mesh.vertices.push_back(v);
    }
}

void BoxModel::drawPart(en3d& part, enEgg* egg, enView* view, float interpolation, float cullingDistance) {
    (void)cullingDistance;
    // The cast is null for a part without an instance and for one of another type; both get a new
    // model instance.
    auto* instance = dynamic_cast<enModelInstance*>(part.modelInstance());
    if (!instance) {
        instance = new enModelInstance();
        part.setModelInstance(instance);
    }
    // On the first draw there is no earlier placement, so the present one stands in and
    // interpolation has nothing to sweep across.
    if (!instance->drawn) instance->previous = part.transform;
    instance->drawn = 1;
    instance->updateWorldMatrix(part, interpolation);
    instance->view = view;
    instance->part = &part;
    instance->egg = egg;
    enRenderQueue* q = enRenderSystem::instance().renderQueue;
    if (!q) return;
    enBoundingSphere sphere;
    const enMatrix44& world = instance->world;
    // The translation is in row 3 of the world matrix; the box is centred on its origin, so this
    // is the sphere's centre.
    const float centre[3] = {world.m[3][0], world.m[3][1], world.m[3][2]};
    sphere.set(centre, radius);
    // The view and sphere are set before add(), which is not given them itself.
    q->setCurrentObject(view, sphere);
    const enShaderInstance* r = mesh.material();
    q->add(instance, &mesh, r && r->shaderType() ? int32_t(r->shaderType()->passCount()) : 0);
}

// Describes the first batch with this material and ignores later ones. The pointers lead into the
// model's own vectors, so changing those invalidates the run.
bool BatchModel::firstMaterialRun(enName material, enMaterialRun& out) const {
    for (const Batch& b : batches) {
        if (b.material != material) continue;
        out.positions = positions.empty() ? nullptr : &positions[0].x;
        // Normals are handed out only when there is one per position; otherwise the reader gets
        // null.
        out.normals = normals.size() == positions.size() && !normals.empty() ? &normals[0].x : nullptr;
        out.vertexCount = positions.size();
        out.indices = indices.data();
        out.indexCount = indices.size();
        out.baseVertex = 0;
        out.firstIndex = b.firstIndex;
        out.count = b.indexCount;
        return true;
    }
    return false;
}

// Letter A shows the left half of the texture (u 0 to 0.5) and B the right half (0.5 to 1), each
// 64 by 32. The glyph table is built last, once codes and pictures are complete.
TwoGlyphBank::TwoGlyphBank(const char* texture) {
    for (int i = 0; i < 2; ++i) {
        codes[uint16_t('A' + i)] = uint16_t(i);
        pictures.emplace_back();
        const float u0 = i == 0 ? 0.0f : 0.5f, u1 = i == 0 ? 0.5f : 1.0f;
        pictures.back().addPart(texturedPart(texture, 0, 0, 64, 32, u0, 0, u1, 1));
    }
    buildGlyphTable();
}

TestResources::TestResources() {
    setTextures(&textures);
    setModels(&models);
    setImageBanks(&banks);
    // Installed last, when the three lookups are already in place.
    enResourceServices::install(this);
}

TestResources::~TestResources() {
    // Uninstalled first, so the services no longer lead here while the textures are released.
    enResourceServices::install(nullptr);
    textures.releaseAll();
}

enDrawableModel* TestResources::Models::findModel(const enResourceRef& ref) {
    auto it = byName.find(ref.id());
    return it == byName.end() ? nullptr : it->second;
}

enDrawableImageBank* TestResources::Banks::findImageBank(const enResourceRef& ref) {
    auto it = byName.find(ref.id());
    return it == byName.end() ? nullptr : it->second;
}

// Takes ownership of the model. Adding a path again redirects the lookup, while the earlier model
// stays in ownedModels.
void TestResources::addModel(const char* path, enDrawableModel* model) {
    ownedModels.emplace_back(model);
    models.byName[enResourceRef::fromPath(path).id()] = model;
}

enSpriteObject* TestResources::createSpriteInstance(const en2d& part) { return new enSpriteInstance(part); }

void TestResources::addBank(const char* path, enDrawableImageBank* bank) {
    ownedBanks.emplace_back(bank);
    banks.byName[enResourceRef::fromPath(path).id()] = bank;
}

// Reads the colour target back and answers true at the first pixel that is not 0 in all four
// bytes. Alpha counts, so opaque black (0xFF000000) is drawn. A missing renderer or target and a
// failed lock answer false.
bool offscreenTargetDrawn(const char* name) {
    enSceneRenderer* renderer = enRenderSystem::instance().sceneRenderer;
    gfxTexture* t = renderer ? renderer->offscreenPasses().targets().findColour(enResourceRef::fromPath(name)) : nullptr;
    if (!t) return false;
    gfxSurface* level = nullptr;
    if (t->surfaceLevel(0, &level) != GFX_OK) return false;
    gfxLockedRect lr;
    bool drawn = false;
    const gfxSurfaceDesc d = level->desc();
    if (level->lockRect(lr, nullptr, GFX_LOCK_READONLY) == GFX_OK) {
        for (uint32_t y = 0; y < d.height && !drawn; ++y)
            for (uint32_t x = 0; x < d.width && !drawn; ++x) {
                uint32_t c;
                // Assumes 4 bytes a pixel and steps rows by the pitch, which may exceed width * 4.
                std::memcpy(&c, static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch) + x * 4, 4);
                drawn = c != 0;
            }
        level->unlockRect();
    }
    // Gives back the reference that surfaceLevel() added.
    level->release();
    return drawn;
}

// Replaces the whole list with two layers seen from the given car; the order of adding is the
// order in the list. Both are 256 in size, but the water layer is kind 1 and leaves out "Layer0".
void addRaceRenderLayers(const char* car) {
    enRenderLayerList& list = enRenderLayerList::instance();
    list.clear();
    enRenderLayer reflection;
    reflection.source = enName(car);
    reflection.targetName = enResourceRef::fromPath("reflection0");
    reflection.depthName = enResourceRef::fromPath("reflection0DS");
    reflection.entities = {enName("Layer0"), enName("Sky"), enName("landscape")};
    reflection.kind = 0;
    reflection.fieldOfView = 70.0f;
    reflection.size = 256;
    list.add(reflection);
    enRenderLayer water;
    water.source = enName(car);
    water.targetName = enResourceRef::fromPath("reflectionwater");
    water.depthName = enResourceRef::fromPath("reflectionwaterDS");
    water.entities = {enName("Sky"), enName("landscape")};
    water.kind = 1;
    water.fieldOfView = 70.0f;
    water.size = 256;
    list.add(water);
}

}  // namespace sfTest
