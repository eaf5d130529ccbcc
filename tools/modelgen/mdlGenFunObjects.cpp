// mdlGenFunObjects: the scenery that moves by itself: a locomotive with its coach, the UFO, the UFO's ray
// (a beam hanging below its origin) and the small cabin the ray lifts.
#include <cmath>

#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

namespace {
constexpr double kTurn = 6.283185307179586;
}  // namespace

enModelDescription mdlGenTrain() {
    // Facing +z and standing on its origin: a 14 m locomotive and a 12 m coach behind it, 3 m wide.
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"white"});
    const uint32_t red = mdlColour(0.75f, 0.12f, 0.1f), black = mdlColour(0.1f, 0.1f, 0.1f),
                   cream = mdlColour(0.9f, 0.85f, 0.65f);
    mesh.box({0, 2.0f, 3.0f}, {1.5f, 1.4f, 7.0f}, red);      // the locomotive's body
    mesh.box({0, 3.9f, 0.5f}, {1.4f, 0.5f, 2.5f}, black);     // its cab roof
    mesh.box({0, 4.0f, 8.5f}, {0.3f, 0.6f, 0.3f}, black);     // the chimney
    mesh.box({0, 2.2f, -11.5f}, {1.5f, 1.6f, 6.0f}, cream);   // the coach
    mesh.box({0, 0.3f, -4.0f}, {1.2f, 0.3f, 13.0f}, black);   // the running gear under both
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenUFO() {
    // A saucer 10 m across centred on its origin: a flat lens of 24 segments and a dome on top.
    enModelDescription model;
    constexpr int kSegments = 24;
    const float radius = 5.0f, rim = 0.6f, dome = 1.8f;
    mdlMeshBuilder mesh(model, "default", {"white"});
    const uint32_t hull = mdlColour(0.7f, 0.72f, 0.78f), glass = mdlColour(0.4f, 0.9f, 0.6f);
    const int32_t top = mesh.vertex({0, rim, 0}, {0, 1, 0}, hull, 0.5f, 0.5f);
    const int32_t bottom = mesh.vertex({0, -rim, 0}, {0, -1, 0}, hull, 0.5f, 0.5f);
    const int32_t ring = mesh.vertexCount();
    for (int s = 0; s <= kSegments; ++s) {
        const double a = kTurn * double(s) / double(kSegments);
        const float c = float(std::cos(a)), sn = float(std::sin(a));
        mesh.vertex({c * radius, 0, sn * radius}, {c, 0, sn}, hull, float(s) / float(kSegments), 0);
    }
    for (int s = 0; s < kSegments; ++s) {
        mesh.triangle(top, ring + s + 1, ring + s);
        mesh.triangle(bottom, ring + s, ring + s + 1);
    }
    mesh.box({0, rim + dome * 0.5f, 0}, {1.6f, dome * 0.5f, 1.6f}, glass);
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenUFORay() {
    // A bright beam from the origin down 35 m, widening from 1 m to 4 m across: eight sides, both faces drawn.
    enModelDescription model;
    constexpr int kSides = 8;
    const float length = 35.0f, topRadius = 0.5f, bottomRadius = 2.0f;
    mdlMeshBuilder mesh(model, "default", {"white"});
    const uint32_t beam = mdlColour(0.55f, 1.0f, 0.35f);
    for (int s = 0; s <= kSides; ++s) {
        const double a = kTurn * double(s) / double(kSides);
        const float c = float(std::cos(a)), sn = float(std::sin(a));
        mesh.vertex({c * topRadius, 0, sn * topRadius}, {c, 0, sn}, beam, float(s) / float(kSides), 0);
        mesh.vertex({c * bottomRadius, -length, sn * bottomRadius}, {c, 0, sn}, beam, float(s) / float(kSides), 1);
    }
    for (int s = 0; s < kSides; ++s) {
        mesh.quad(2 * s, 2 * s + 2, 2 * s + 3, 2 * s + 1);
        mesh.quad(2 * s, 2 * s + 1, 2 * s + 3, 2 * s + 2);
    }
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenWCObject() {
    // A cabin 1.2 m square and 2.2 m tall standing on its origin, its door facing +z.
    enModelDescription model;
    mdlMeshBuilder mesh(model, "default", {"white"});
    mesh.box({0, 1.1f, 0}, {0.6f, 1.1f, 0.6f}, mdlColour(0.3f, 0.45f, 0.8f));
    mesh.box({0, 2.25f, 0}, {0.7f, 0.05f, 0.7f}, mdlColour(0.9f, 0.9f, 0.9f));  // the roof
    mesh.box({0, 0.95f, 0.61f}, {0.35f, 0.85f, 0.01f}, mdlColour(0.55f, 0.35f, 0.2f));  // the door
    model.root = mdlGroup({mesh.finish()});
    mdlSetBounds(model);
    return model;
}

void mdlGenFunObjectModels(std::vector<mdlGenModel>& out) {
    // One folder: they share its plain white texture, which their vertex colours tint.
    out.push_back({"Misc\\funobjects\\train", "all/graphics/misc/funobjects/train.dx", mdlGenTrain()});
    out.push_back({"Misc\\funobjects\\ufo", "all/graphics/misc/funobjects/ufo.dx", mdlGenUFO()});
    out.push_back({"Misc\\funobjects\\ray", "all/graphics/misc/funobjects/ray.dx", mdlGenUFORay()});
    out.push_back({"Misc\\funobjects\\wc", "all/graphics/misc/funobjects/wc.dx", mdlGenWCObject()});
}
