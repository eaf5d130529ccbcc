// mdlGenMovers: the sample race's moving scenery, a hot-air balloon that circles over the infield and a
// tractor that crosses the field beside the start straight.
#include <cmath>

#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

namespace {
constexpr float kPi = 3.14159265f;

// An outward-facing sphere of rings from the top down, in its own mesh builder's vertex range.
void sphere(mdlMeshBuilder& mesh, mdlVec centre, float radius, int around, int rings, uint32_t a, uint32_t b) {
    const int32_t first = mesh.vertexCount();
    for (int ring = 0; ring <= rings; ++ring) {
        const float elevation = 0.5f * kPi - kPi * float(ring) / float(rings);
        const float y = radius * std::sin(elevation), across = radius * std::cos(elevation);
        for (int k = 0; k <= around; ++k) {
            const float angle = 2.0f * kPi * float(k) / float(around);
            const mdlVec n{std::cos(elevation) * std::cos(angle), std::sin(elevation),
                           std::cos(elevation) * std::sin(angle)};
            // Gores of two colours round the envelope.
            mesh.vertex({centre.x + across * std::cos(angle), centre.y + y, centre.z + across * std::sin(angle)}, n,
                        (k / 2) % 2 == 0 ? a : b, float(k) / float(around), float(ring) / float(rings));
        }
    }
    for (int ring = 0; ring < rings; ++ring)
        for (int k = 0; k < around; ++k) {
            const int32_t p = first + ring * (around + 1) + k;
            mesh.quad(p, p + 1, p + around + 2, p + around + 1);
        }
}
}  // namespace

enModelDescription mdlGenBalloon() {
    // The basket stands on the origin; the envelope of 7 m radius floats 4 m above it on four ropes.
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"paint"});
    const uint32_t wicker = mdlColour(0.55f, 0.4f, 0.2f), rope = mdlColour(0.3f, 0.25f, 0.2f);
    mesh.box({0, 0.6f, 0}, {0.7f, 0.6f, 0.7f}, wicker);
    for (int c = 0; c < 4; ++c) {
        const float sx = c % 2 == 0 ? 0.65f : -0.65f, sz = c < 2 ? 0.65f : -0.65f;
        mesh.box({sx, 2.7f, sz}, {0.03f, 1.5f, 0.03f}, rope);
    }
    sphere(mesh, {0, 11.0f, 0}, 7.0f, 16, 10, mdlColour(0.85f, 0.15f, 0.1f), mdlColour(0.95f, 0.8f, 0.1f));
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenTractor() {
    // Facing +z on its origin: a green body and cab, two big rear wheels and two small front ones.
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"paint"});
    const uint32_t green = mdlColour(0.15f, 0.5f, 0.15f), glass = mdlColour(0.6f, 0.75f, 0.85f),
                   tyre = mdlColour(0.08f, 0.08f, 0.08f);
    mesh.box({0, 1.0f, 0.4f}, {0.55f, 0.4f, 1.3f}, green);    // bonnet and frame
    mesh.box({0, 2.0f, -0.5f}, {0.65f, 0.6f, 0.6f}, glass);   // cab
    mesh.box({0, 2.65f, -0.5f}, {0.7f, 0.05f, 0.7f}, green);  // roof
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 0.85f : -0.85f;
        mesh.box({x, 0.8f, -0.6f}, {0.25f, 0.8f, 0.8f}, tyre);  // rear wheel, 1.6 m across
        mesh.box({x * 0.85f, 0.45f, 1.4f}, {0.15f, 0.45f, 0.45f}, tyre);
    }
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

void mdlGenAddMoverModels(std::vector<mdlGenModel>& out) {
    out.push_back({"Misc\\balloon\\balloon", "all/graphics/misc/balloon/balloon.dx", mdlGenBalloon()});
    out.push_back({"Misc\\tractor\\tractor", "all/graphics/misc/tractor/tractor.dx", mdlGenTractor()});
}
