// The effect tests' meshes, models, grids and entities.
#include "tests/support/effectScene.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderType.h"
#include "engine/render/enTransformStack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sfTest {

// Builds test models in code and draws them through the engine's render queue. A model is filled
// with triangle meshes from the shape helpers, and its box, once fitted, supplies the bounding
// sphere used for drawing. Drawing a part prepares its model instance and queues the meshes its
// switches show; for each pass, a mesh then sets up state and transforms and packs its vertices to
// that pass's declaration. Queue, registry and device state come from one shared render system,
// and nothing is drawn while one it needs is absent.
std::vector<uint8_t> packVertices(const gfxVertexElement* declaration, const std::vector<FullVertex>& vertices, uint32_t& stride) {
    static const uint32_t kBytes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4};
    stride = 0;
    // The stride is the furthest end of an element, not the sum of sizes, so gaps are allowed: 12
    // bytes at offset 0, 4 at 12 and 8 at 16 give 24. Types from 9 up count in neither the stride
    // nor the copy.
    for (const gfxVertexElement* e = declaration; e && e->stream != 0xFF; ++e)
        if (e->type < 9) stride = std::max(stride, uint32_t(e->offset) + kBytes[e->type]);
    std::vector<uint8_t> out(size_t(stride) * vertices.size(), 0);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const FullVertex& v = vertices[i];
        uint8_t* at = out.data() + i * stride;
        for (const gfxVertexElement* e = declaration; e && e->stream != 0xFF; ++e) {
            const void* from = nullptr;
            switch (e->usage) {
            case GFX_DECLUSAGE_POSITION: from = v.position; break;
            case GFX_DECLUSAGE_NORMAL: from = v.normal; break;
            case GFX_DECLUSAGE_COLOR: from = &v.colour; break;
            case GFX_DECLUSAGE_TEXCOORD: from = e->usageIndex == 0 ? v.uv0 : v.uv1; break;
            case GFX_DECLUSAGE_BLENDWEIGHT: from = v.weights; break;
            case GFX_DECLUSAGE_BLENDINDICES: from = &v.indices; break;
            default: break;
            }
            // The bytes are copied unconverted, so the declared type has to match how the member
            // is stored. Elements with no matching member keep the buffer's initial zeros.
            if (from && e->type < 9) std::memcpy(at + e->offset, from, kBytes[e->type]);
        }
    }
    return out;
}

const enShaderInstance* EffectMesh::material() const {
    enShaderRegistry* r = enRenderSystem::instance().shaderRegistry;
    return r ? r->resolve(materialName, 4, enShaderRegistry::kAllSlots) : nullptr;
}

void EffectMesh::drawPass(enModelInstance& instance, int32_t pass) {
    enRenderSystem& rs = enRenderSystem::instance();
    const enShaderInstance* r = material();
    // These checks come before onDraw and the count, so a pass that lacks its material,
    // declaration or device state triggers no callback and adds no draw.
    if (!r || !r->shaderType() || !rs.deviceState || !rs.transformStack) return;
    const enShaderPass* p = r->shaderType()->pass(size_t(pass));
    if (!p || !p->vertexDeclaration()) return;
    if (onDraw) onDraw();
    enDeviceState& s = *rs.deviceState;
    const bool changed = s.beginMaterial(r->material, pass);
    enTransformStack& stack = *rs.transformStack;
    // The set selected on entry is remembered and selected again at the end, so a draw leaves the
    // stack's selection as it was.
    const int previous = stack.currentSet();
    if (!stack.keepSet) stack.select(0);
    stack.apply();
    stack.setWorld3D(instance.world, 0, 0);
    enPassContext c;
    c.state = &s;
    c.owner = &instance;
    c.source = this;
    c.parameters = r->shaderType()->defaultParameters();
    c.textures = &textures;
    c.flags = objectFlags;
    r->mergeInto(c, 0xF0, 0);
    r->passBegin(size_t(pass), c, changed);
    s.applyChanges();
    uint32_t stride = 0;
    const std::vector<uint8_t> bytes = packVertices(p->vertexDeclaration(), vertices, stride);
    // Seven vertices make two triangles and the last vertex is dropped. The pass end and the count
    // below still run when there are too few vertices to draw.
    if (stride && vertices.size() >= 3) s.device()->drawPrimitiveUP(GFX_PT_TRIANGLELIST, uint32_t(vertices.size() / 3), bytes.data(), stride);
    r->passEnd(size_t(pass), c, changed);
    ++draws;
    stack.select(previous);
}

void EffectModel::drawPart(en3d& part, enEgg* egg, enView* view, float interpolation, float cullingDistance) {
    (void)cullingDistance;
    auto* instance = dynamic_cast<enModelInstance*>(part.modelInstance());
    // An instance of another type is left alone and the part isn't drawn. Only a part with none
    // gets a new instance, which later draws find and reuse.
    if (!instance) {
        if (part.modelInstance()) return;
        instance = new enModelInstance();
        part.setModelInstance(instance);
    }
    // Has to come before updateWorldMatrix: a new instance has no earlier transform, so the first
    // draw takes the current one as its previous.
    if (!instance->drawn) instance->previous = part.transform;
    instance->drawn = 1;
    instance->updateWorldMatrix(part, interpolation);
    instance->interpolation = interpolation;
    instance->view = view;
    instance->part = &part;
    instance->egg = egg;
    enRenderQueue* q = enRenderSystem::instance().renderQueue;
    if (!q) return;
    enBoundingSphere sphere;
    const enMatrix44& world = instance->world;
    const float centre[3] = {world.m[3][0], world.m[3][1], world.m[3][2]};
    // Distance from the model's origin to the box's highest corner: 3, 4 and 0 give 5. A box still
    // at zero gets a radius of 1.
    const float radius = std::sqrt(box[3] * box[3] + box[4] * box[4] + box[5] * box[5]);
    sphere.set(centre, radius > 0.0f ? radius : 1.0f);
    q->setCurrentObject(view, sphere);
    for (const auto& mesh : meshes) {
        if (!mesh->switchName.isNull()) {
            const en3dSwitch* sw = part.findSwitch(mesh->switchName);
            // A part without the named switch hides the mesh, just as a different choice does.
            if (!sw || sw->state != mesh->switchChoice) continue;
        }
        const enShaderInstance* r = mesh->material();
        q->add(instance, mesh.get(), r && r->shaderType() ? int32_t(r->shaderType()->passCount()) : 0);
    }
}

bool EffectModel::boundingBox(float out[6]) const {
    for (int i = 0; i < 6; ++i) out[i] = box[i];
    return true;
}

// Each mesh has its own allocation, so the returned reference stays valid as more meshes are
// added. The box isn't updated here; call fitBox after the last one.
EffectMesh& EffectModel::addMesh(const char* materialName, std::vector<FullVertex> v, const char* texture) {
    auto mesh = std::make_unique<EffectMesh>();
    mesh->materialName = enName(materialName);
    if (texture) mesh->textures.push_back(enResourceRef::fromPath(texture));
    mesh->vertices = std::move(v);
    meshes.push_back(std::move(mesh));
    return *meshes.back();
}

void EffectModel::addSwitch(const char* name, int32_t choices) {
    enModelSwitchEntry e;
    e.name = enName(name);
    e.choice = 1;
    e.choiceCount = choices;
    switches.entries.push_back(e);
}

void EffectModel::fitBox() {
    // Starting from infinities lets the first vertex set both ends. With no vertices they stay
    // infinite, and the finite checks below turn the box into zeros.
    float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const auto& m : meshes)
        for (const FullVertex& v : m->vertices)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v.position[k]);
                hi[k] = std::max(hi[k], v.position[k]);
            }
    for (int k = 0; k < 3; ++k) {
        box[k] = std::isfinite(lo[k]) ? lo[k] : 0.0f;
        box[k + 3] = std::isfinite(hi[k]) ? hi[k] : 0.0f;
    }
}

std::vector<FullVertex> groundQuad(float x0, float z0, float x1, float z1, float y, uint32_t colour) {
    const auto at = [&](float x, float z, float u, float v) {
        FullVertex f;
        f.position[0] = x, f.position[1] = y, f.position[2] = z;
        f.colour = colour;
        f.uv0[0] = u, f.uv0[1] = v;
        f.uv1[0] = u, f.uv1[1] = v;
        return f;
    };
    // Wound as the box's top face, anticlockwise in x and z: the front face seen from above.
    const FullVertex a = at(x0, z0, 0, 0), b = at(x1, z0, 1, 0), c = at(x1, z1, 1, 1), d = at(x0, z1, 0, 1);
    return {a, c, d, a, b, c};
}

std::vector<FullVertex> boxTriangles(float hx, float hy, float hz, uint32_t colour) {
    struct Face {
        float n[3], u[3], v[3];
    };
    // In each row u x v equals n, so the one corner order below winds all six faces the same way;
    // a row that broke this would face inward.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    const float h[3] = {hx, hy, hz};
    std::vector<FullVertex> out;
    for (const Face& face : faces) {
        const auto corner = [&](float su, float sv, float tu, float tv) {
            FullVertex v;
            for (int k = 0; k < 3; ++k) {
                // n, u and v lie on different axes, so each component is plus or minus one before
                // scaling by the half-size. On the first face su = sv = -1 gives (1, 1, -1), hence
                // (hx, hy, -hz).
                v.position[k] = (face.n[k] + face.u[k] * su + face.v[k] * sv) * h[k];
                v.normal[k] = face.n[k];
            }
            v.colour = colour;
            v.uv0[0] = tu, v.uv0[1] = tv;
            return v;
        };
        const FullVertex a = corner(-1, -1, 0, 0), b = corner(1, -1, 1, 0), c = corner(-1, 1, 0, 1), d = corner(1, 1, 1, 1);
        for (const FullVertex& v : {a, c, b, b, c, d}) out.push_back(v);
    }
    return out;
}

std::unique_ptr<enLandTriangleGrid> flatGrid(float x0, float z0, float cell, int n, float y, const std::function<bool(int, int)>& flagged) {
    std::vector<enLandTriangle> triangles;
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
            const float ax = x0 + float(ix) * cell, az = z0 + float(iz) * cell;
            const float p00[3] = {ax, y, az}, p10[3] = {ax + cell, y, az}, p11[3] = {ax + cell, y, az + cell}, p01[3] = {ax, y, az + cell};
            // (p11 - p00) x (p10 - p00) points up, as the track generator's ground and the physics have it.
            enLandTriangle t1 = enLandTriangleGrid::makeTriangle(p00, p11, p10, enName());
            enLandTriangle t2 = enLandTriangleGrid::makeTriangle(p00, p01, p11, enName());
            // Asked once per cell and shared by its two triangles; an empty std::function would
            // throw here. Cells run along x first, so with n = 3 cell (1, 2) holds triangles 14
            // and 15.
            t1.flag = t2.flag = flagged(ix, iz);
            triangles.push_back(t1);
            triangles.push_back(t2);
        }
    const float origin[3] = {x0, y, z0};
    return enLandTriangleGrid::build(cell, n, n, origin, std::move(triangles));
}

enEgg* modelEgg(const char* name, const char* model, float x, float y, float z) {
    enEgg* e = new enEgg();
    e->setName(enName(name));
    e->part3d()->setModel(enResourceRef::fromPath(model));
    e->part3d()->transform.m[3][0] = x;
    e->part3d()->transform.m[3][1] = y;
    e->part3d()->transform.m[3][2] = z;
    return e;
}

}  // namespace sfTest
