// mdlGenProps: the demo scene's crate (a 1 m box with its hulls), an oil drum (a cylinder volume), the
// track-side cactus and barrel that cars knock over (each with its hulls), a
// flag and the frames that wave it, the track-side wall and kerb with indexed plane trees, and the
// course's sky dome.
#include <cmath>
#include <cstddef>

#include "tools/modelgen/mdlGenCollision.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

namespace {
constexpr double kTurn = 6.283185307179586;

// The inward planes (a, b, c, d) of a box: in front of all six is inside.
std::vector<std::array<float, 4>> boxPlanes(mdlVec c, mdlVec h) {
    return {{1, 0, 0, -(c.x - h.x)}, {-1, 0, 0, c.x + h.x}, {0, 1, 0, -(c.y - h.y)},
            {0, -1, 0, c.y + h.y},   {0, 0, 1, -(c.z - h.z)}, {0, 0, -1, c.z + h.z}};
}

// The flag's cloth: a grid hanging from the pole's top along +x.
constexpr int kClothX = 8, kClothY = 5;
constexpr float kClothWidth = 1.6f, kClothHeight = 1.0f, kPoleHeight = 4.0f;

mdlVec clothPoint(int i, int j, float phase) {
    const float u = float(i) / float(kClothX), v = float(j) / float(kClothY);
    const float wave = 0.18f * u * float(std::sin(kTurn * double(u * 1.2f - phase)));
    return {0.05f + u * kClothWidth, kPoleHeight - v * kClothHeight, wave};
}
}  // namespace

enModelDescription mdlGenCrate() {
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"crate"});
    mesh.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, mdlColour(0.85f, 0.7f, 0.5f));
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    model.hasEntityCollision = true;
    model.entityCollision = mdlEntityCollision(mdlBoxHull({0, 0, 0}, {0.5f, 0.5f, 0.5f}), mdlBoxHull({0, 0, 0}, {0.55f, 0.55f, 0.55f}));
    return model;
}

enModelDescription mdlGenDrum() {
    enModelDescription model;
    constexpr int kSegments = 16;
    const float radius = 0.3f, halfLength = 0.45f;
    mdlMeshBuilder mesh(model, "default", {"paint"});
    const uint32_t colour = mdlColour(0.2f, 0.35f, 0.7f);
    // The axis is the entity's x axis, as the cylinder volume takes it.
    for (int s = 0; s <= kSegments; ++s) {
        const double a = kTurn * double(s) / double(kSegments);
        const float c = float(std::cos(a)), sn = float(std::sin(a));
        mesh.vertex({-halfLength, c * radius, sn * radius}, {0, c, sn}, colour, 0, float(s) / float(kSegments));
        mesh.vertex({halfLength, c * radius, sn * radius}, {0, c, sn}, colour, 1, float(s) / float(kSegments));
    }
    for (int s = 0; s < kSegments; ++s) mesh.quad(2 * s, 2 * s + 2, 2 * s + 3, 2 * s + 1);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -halfLength : halfLength;
        const mdlVec n{side == 0 ? -1.0f : 1.0f, 0, 0};
        const int32_t centre = mesh.vertex({x, 0, 0}, n, colour, 0.5f, 0.5f);
        for (int s = 0; s <= kSegments; ++s) {
            const double a = kTurn * double(s) / double(kSegments);
            mesh.vertex({x, float(std::cos(a)) * radius, float(std::sin(a)) * radius}, n, colour, 0.5f, 0.5f);
        }
        for (int s = 0; s < kSegments; ++s) {
            if (side == 0) mesh.triangle(centre, centre + 2 + s, centre + 1 + s);
            else mesh.triangle(centre, centre + 1 + s, centre + 2 + s);
        }
    }
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    model.hasEntityVolume = true;
    model.volumeRadius = radius;
    model.volumeLength = halfLength * 2.0f;
    return model;
}

enModelDescription mdlGenPurpleMarker() {
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"crate"});
    // A 0.2 m cube: the tests that place it scale it 25 times.
    mesh.box({0, 0, 0}, {0.1f, 0.1f, 0.1f}, mdlColour(0.6f, 0.2f, 0.8f));
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenCactus() {
    // Standing on its origin: a 2.4 m trunk and two arms; the hulls hold the trunk only.
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"paint"});
    const uint32_t green = mdlColour(0.25f, 0.55f, 0.2f);
    mesh.box({0, 1.2f, 0}, {0.2f, 1.2f, 0.2f}, green);
    mesh.box({0.45f, 1.3f, 0}, {0.25f, 0.1f, 0.1f}, green);
    mesh.box({0.6f, 1.65f, 0}, {0.1f, 0.3f, 0.1f}, green);
    mesh.box({-0.4f, 0.9f, 0}, {0.2f, 0.1f, 0.1f}, green);
    mesh.box({-0.5f, 1.2f, 0}, {0.1f, 0.25f, 0.1f}, green);
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    model.hasEntityCollision = true;
    model.entityCollision = mdlEntityCollision(mdlBoxHull({0, 1.2f, 0}, {0.2f, 1.2f, 0.2f}), mdlBoxHull({0, 1.2f, 0}, {0.25f, 1.25f, 0.25f}));
    return model;
}

enModelDescription mdlGenBarrel() {
    // An upright barrel 0.9 m tall and 0.6 m across, centred on its origin, in a box hull.
    enModelDescription model;
    constexpr int kSegments = 12;
    const float radius = 0.3f, halfHeight = 0.45f;
    mdlMeshBuilder mesh(model, "default", {"paint"});
    const uint32_t colour = mdlColour(0.7f, 0.25f, 0.1f);
    for (int s = 0; s <= kSegments; ++s) {
        const double a = kTurn * double(s) / double(kSegments);
        const float c = float(std::cos(a)), sn = float(std::sin(a));
        mesh.vertex({c * radius, -halfHeight, sn * radius}, {c, 0, sn}, colour, float(s) / float(kSegments), 0);
        mesh.vertex({c * radius, halfHeight, sn * radius}, {c, 0, sn}, colour, float(s) / float(kSegments), 1);
    }
    for (int s = 0; s < kSegments; ++s) mesh.quad(2 * s, 2 * s + 1, 2 * s + 3, 2 * s + 2);
    mesh.box({0, halfHeight - 0.01f, 0}, {radius * 0.7f, 0.01f, radius * 0.7f}, colour);  // the lid
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    model.hasEntityCollision = true;
    model.entityCollision = mdlEntityCollision(mdlBoxHull({0, 0, 0}, {radius, halfHeight, radius}), mdlBoxHull({0, 0, 0}, {radius + 0.05f, halfHeight + 0.05f, radius + 0.05f}));
    return model;
}

enModelDescription mdlGenFlag() {
    enModelDescription model;
    mdlMeshBuilder pole(model, "default", {"paint"});
    pole.box({0, kPoleHeight * 0.5f, 0}, {0.04f, kPoleHeight * 0.5f, 0.04f}, mdlColour(0.8f, 0.8f, 0.8f));
    const enModelDescription::Node poleNode = pole.finish();
    mdlMeshBuilder cloth(model, "default", {"kerb"});
    for (int j = 0; j <= kClothY; ++j)
        for (int i = 0; i <= kClothX; ++i)
            cloth.vertex(clothPoint(i, j, 0.0f), {0, 0, -1}, 0xFFFFFFFFu, float(i) / float(kClothX), float(j) / float(kClothY));
    for (int j = 0; j < kClothY; ++j)
        for (int i = 0; i < kClothX; ++i) {
            const int32_t a = j * (kClothX + 1) + i, b = a + kClothX + 1;
            cloth.quad(a, b, b + 1, a + 1);  // the side facing -z
            cloth.quad(a, a + 1, b + 1, b);  // and the side facing +z
        }
    model.root = mdlGroup({poleNode, cloth.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenFlagWave() {
    // The frames only: each moves every vertex of the flag, the pole's kept where it stands.
    const enModelDescription flag = mdlGenFlag();
    enModelDescription model;
    constexpr int kFrames = 8;
    const size_t poleVertices = 24;
    for (int f = 0; f < kFrames; ++f) {
        std::vector<float> frame(flag.positions.begin(), flag.positions.begin() + std::ptrdiff_t(poleVertices * 3));
        for (int j = 0; j <= kClothY; ++j)
            for (int i = 0; i <= kClothX; ++i) {
                const mdlVec p = clothPoint(i, j, float(f) / float(kFrames));
                frame.insert(frame.end(), {p.x, p.y, p.z});
            }
        model.vertexFrames.push_back(std::move(frame));
    }
    return model;
}

enModelDescription mdlGenWall() {
    // A concrete barrier 20 m long (along z), 0.6 m thick and 1.2 m tall, standing on y = 0.
    enModelDescription model;
    const mdlVec centre{0, 0.6f, 0}, half{0.3f, 0.6f, 10.0f};
    mdlMeshBuilder mesh(model, "ground", {"rock"});
    mesh.box(centre, half, mdlColour(0.8f, 0.8f, 0.78f), 2.0f);
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    model.hasIndexTree = true;
    model.indexTree = mdlConvexIndexTree(boxPlanes(centre, half));
    return model;
}

enModelDescription mdlGenKerb() {
    // A red and white kerb 12 m long (along z), 1 m wide, rising to 0.12 m at its outer edge.
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"kerb"});
    const uint32_t white = 0xFFFFFFFFu;
    const float len = 6.0f, rise = 0.12f;
    const mdlVec slope = normalised({-rise, 1.0f, 0.0f});
    const int32_t a = mesh.vertex({-0.5f, 0.0f, -len}, slope, white, 0, 0), b = mesh.vertex({-0.5f, 0.0f, len}, slope, white, 0, 6);
    const int32_t c = mesh.vertex({0.5f, rise, len}, slope, white, 1, 6), d = mesh.vertex({0.5f, rise, -len}, slope, white, 1, 0);
    mesh.quad(a, b, c, d);
    const int32_t e = mesh.vertex({0.5f, rise, -len}, {1, 0, 0}, white, 0, 0), f = mesh.vertex({0.5f, rise, len}, {1, 0, 0}, white, 0, 6);
    const int32_t g = mesh.vertex({0.5f, 0.0f, len}, {1, 0, 0}, white, 0.1f, 6), h = mesh.vertex({0.5f, 0.0f, -len}, {1, 0, 0}, white, 0.1f, 0);
    mesh.quad(e, f, g, h);
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    // Inside: above the ground, below the slope, within x and z.
    const float n = std::sqrt(rise * rise + 1.0f);
    model.hasIndexTree = true;
    model.indexTree = mdlConvexIndexTree({{0, 1, 0, 0}, {rise / n, -1.0f / n, 0, 0.5f * rise / n}, {1, 0, 0, 0.5f},
                                          {-1, 0, 0, 0.5f}, {0, 0, 1, len}, {0, 0, -1, len}});
    return model;
}

enModelDescription mdlGenSkyDome(float radius, const char* texture) {
    // A dome seen from inside ("shader/sky" draws it without writing depth, first, so everything else
    // lies over it); a skirt 60 m below the horizon closes it at the edges. The picture wraps round
    // twice, its top row at the zenith.
    enModelDescription model;
    mdlMeshBuilder mesh(model, "sky", {texture});
    constexpr int kAround = 24, kRings = 8;
    constexpr float kPi = 3.14159265f;
    const float kRadius = radius;
    const uint32_t white = 0xFFFFFFFFu;
    for (int ring = 0; ring <= kRings + 1; ++ring) {
        // Ring 0 at the zenith, ring kRings on the horizon, the last one the skirt's foot.
        const float elevation = ring <= kRings ? 0.5f * kPi * (1.0f - float(ring) / float(kRings)) : 0.0f;
        const float y = ring <= kRings ? kRadius * std::sin(elevation) : -60.0f;
        const float across = kRadius * std::cos(elevation);
        for (int k = 0; k <= kAround; ++k) {
            const float a = 2.0f * kPi * float(k) / float(kAround);
            const mdlVec p{across * std::cos(a), y, across * std::sin(a)};
            const mdlVec inward = normalised({-p.x, -p.y, -p.z});
            mesh.vertex(p, inward, white, 2.0f * float(k) / float(kAround), std::min(1.0f, float(ring) / float(kRings)));
        }
    }
    for (int ring = 0; ring <= kRings; ++ring)
        for (int k = 0; k < kAround; ++k) {
            const int32_t a = ring * (kAround + 1) + k, b = a + 1, c = a + kAround + 2, d = a + kAround + 1;
            // Turned to face the dome's middle.
            mesh.triangle(a, c, b);
            mesh.triangle(a, d, c);
        }
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}
