// mdlGenVehicle: the sample car's body (4.5 x 2.0 x 1.5 m: painted shell under the paint block "carpaint",
// glass cabin, bumpers and lamps, the brake and reversing lamps as switch nodes "blight" and "rlight", state 1
// unlit and 2 lit; the police variant adds the roof lamps "rcoplight" and "bcoplight") with its normals taken from the compressed-normal table, its wheel (radius
// 0.5 m), and the axle and spring drawn at each wheel.
#include <cmath>
#include <array>
#include <cstring>
#include <map>

#include "engine/model/enModelFileFormat.h"
#include "engine/model/enUnitDirections.h"
#include "tools/modelgen/mdlGenCarVariants.h"
#include "tools/modelgen/mdlGenCollision.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

namespace {
using Desc = enModelDescription;

// Every normal replaced by the nearest entry of the unit-direction table, so the compressed chunk
// stores each as a table index.
void snapNormals(Desc& model) {
    const float* table = enUnitDirections();
    std::map<std::array<uint32_t, 3>, int32_t> nearest;
    for (size_t v = 0; v + 2 < model.normals.size(); v += 3) {
        std::array<uint32_t, 3> key;
        std::memcpy(key.data(), &model.normals[v], 12);
        auto it = nearest.find(key);
        if (it == nearest.end()) {
            int32_t best = 0;
            float bestDot = -2.0f;
            for (int32_t i = 0; i < enModelFileFormat::kUnitDirectionCount; ++i) {
                const float d = table[3 * i] * model.normals[v] + table[3 * i + 1] * model.normals[v + 1] + table[3 * i + 2] * model.normals[v + 2];
                if (d > bestDot) bestDot = d, best = i;
            }
            it = nearest.emplace(key, best).first;
        }
        std::memcpy(&model.normals[v], table + 3 * it->second, 12);
    }
}

// A lamp switch of two states: case 1 the boxes unlit, case 2 lit.
Desc::Node lampSwitch(Desc& model, const char* name, const std::vector<std::array<mdlVec, 2>>& boxes, uint32_t off, uint32_t on) {
    Desc::Node s;
    s.type = EN_NODE_SWITCH;
    s.name = name;
    s.switchDefault = 1;
    for (int32_t state = 1; state <= 2; ++state) {
        mdlMeshBuilder b(model, "carlights", {"window"});
        for (const std::array<mdlVec, 2>& box : boxes) b.box(box[0], box[1], state == 2 ? on : off);
        Desc::Node c;
        c.type = EN_NODE_SWITCH_CASE;
        c.caseValue = state;
        c.children = {b.finish()};
        s.children.push_back(c);
    }
    return s;
}
}  // namespace

enModelDescription mdlGenCar() { return mdlGenCar(1.0f, 1.0f, 1.0f); }

enModelDescription mdlGenCar(float sx, float sy, float sz, bool police) {
    // Every place and size of the sample body scaled per axis (exact for scales of 1).
    const auto at = [&](mdlVec v) { return mdlVec{v.x * sx, v.y * sy, v.z * sz}; };
    Desc model;
    model.compressedNormals = true;
    mdlBeginGeometry(model);
    // The body's centre is the model's origin: x across, y up, z forward.
    mdlMeshBuilder paint(model, "carcolour_carshiny", {"paint"});
    const uint32_t white = 0xFFFFFFFFu;
    paint.box(at({0, -0.30f, 0}), at({1.0f, 0.45f, 2.25f}), white);             // the lower body, 0.9 m tall
    paint.box(at({0, 0.71f, -0.15f}), at({0.86f, 0.04f, 1.05f}), white);        // the roof
    for (float x : {-0.80f, 0.80f})
        for (float z : {-1.12f, 0.82f}) paint.box(at({x, 0.43f, z}), at({0.05f, 0.25f, 0.05f}), white);  // pillars
    paint.box(at({0, 0.20f, 1.55f}), at({0.95f, 0.05f, 0.65f}), white);         // the bonnet
    const Desc::Node paintNode = paint.finish();

    mdlMeshBuilder glass(model, "carglass", {"window"});
    const float* c = kMdlGenCabinCentre;
    const float* h = kMdlGenCabinHalf;
    glass.box(at({c[0], c[1], c[2]}), at({h[0], h[1], h[2]}), mdlColour(0.55f, 0.65f, 0.75f, 0.45f));
    const Desc::Node glassNode = glass.finish();

    mdlMeshBuilder trim(model, "rubber", {"tyre"});
    trim.box(at({0, -0.55f, 2.22f}), at({1.02f, 0.12f, 0.08f}), mdlColour(0.15f, 0.15f, 0.15f));   // bumpers
    trim.box(at({0, -0.55f, -2.22f}), at({1.02f, 0.12f, 0.08f}), mdlColour(0.15f, 0.15f, 0.15f));
    const Desc::Node trimNode = trim.finish();

    mdlMeshBuilder lamps(model, "carlights", {"window"});
    for (float x : {-0.7f, 0.7f}) lamps.box(at({x, -0.15f, 2.26f}), at({0.18f, 0.08f, 0.02f}), mdlColour(1.0f, 1.0f, 0.9f));
    const Desc::Node lampNode = lamps.finish();
    std::vector<Desc::Node> switched = {
        lampSwitch(model, "blight", {{at({-0.7f, -0.15f, -2.26f}), at({0.18f, 0.06f, 0.02f})}, {at({0.7f, -0.15f, -2.26f}), at({0.18f, 0.06f, 0.02f})}},
                   mdlColour(0.9f, 0.1f, 0.1f), mdlColour(1.0f, 0.45f, 0.4f)),
        lampSwitch(model, "rlight", {{at({-0.38f, -0.15f, -2.26f}), at({0.08f, 0.05f, 0.02f})}, {at({0.38f, -0.15f, -2.26f}), at({0.08f, 0.05f, 0.02f})}},
                   mdlColour(0.35f, 0.35f, 0.35f), mdlColour(1.0f, 1.0f, 1.0f))};
    if (police) {
        switched.push_back(lampSwitch(model, "rcoplight", {{at({-0.3f, 0.82f, -0.15f}), at({0.25f, 0.07f, 0.12f})}},
                                      mdlColour(0.35f, 0.05f, 0.05f), mdlColour(1.0f, 0.1f, 0.1f)));
        switched.push_back(lampSwitch(model, "bcoplight", {{at({0.3f, 0.82f, -0.15f}), at({0.25f, 0.07f, 0.12f})}},
                                      mdlColour(0.05f, 0.05f, 0.35f), mdlColour(0.1f, 0.2f, 1.0f)));
    }

    // "LOD": case 1 in full, case 2 the shell and glass only, case 3 the shell as the shadow caster
    // (it takes the shadow material when read).
    Desc::Node lod;
    lod.type = EN_NODE_SWITCH;
    lod.name = "LOD";
    lod.switchDefault = 1;
    auto lodCase = [](int32_t value, std::vector<Desc::Node> children) {
        Desc::Node c;
        c.type = EN_NODE_SWITCH_CASE;
        c.caseValue = value;
        c.children = std::move(children);
        return c;
    };
    // The drawn shell sits under the batch node "carpaint", the block through which the paint sets change;
    // the shadow caster's copy takes the shadow material and stays out of it.
    Desc::Node paintBlock;
    paintBlock.type = EN_NODE_BATCH;
    paintBlock.name = "carpaint";
    paintBlock.children = {paintNode};
    std::vector<Desc::Node> full = {paintBlock, glassNode, trimNode, lampNode};
    full.insert(full.end(), switched.begin(), switched.end());
    lod.children = {lodCase(1, full), lodCase(2, {paintBlock, glassNode}), lodCase(3, {paintNode})};
    model.root = mdlGroup({lod});
    snapNormals(model);

    // Collision: the first hull follows the body in 12 corners (floor, belt line, roof); the second
    // is a box a little around it.
    std::vector<mdlVec> p;
    for (float y : {-0.75f, 0.15f})
        for (float z : {-2.25f, 2.25f})
            for (float x : {-1.0f, 1.0f}) p.push_back(at({x, y, z}));
    for (float z : {-1.2f, 0.9f})
        for (float x : {-0.86f, 0.86f}) p.push_back(at({x, 0.75f, z}));
    // Corner indices: floor 0-3 and belt 4-7 as (x-, z-), (x+, z-), (x-, z+), (x+, z+); roof 8-11 likewise.
    const Desc::Hull first = mdlHull(p, {{0, 1, 3, 2}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3},
                                         {4, 8, 9, 5}, {6, 7, 11, 10}, {4, 6, 10, 8}, {5, 9, 11, 7}, {8, 10, 11, 9}});
    const Desc::Hull second = mdlBoxHull({0, 0, 0}, at({1.05f, 0.8f, 2.3f}));
    model.hasEntityCollision = true;
    model.entityCollision = mdlEntityCollision(first, second);
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenWheel() { return mdlGenWheel(0.5f, 0.175f); }

enModelDescription mdlGenWheel(float radius, float halfWidth) {
    Desc model;
    mdlBeginGeometry(model);
    constexpr int kSegments = 24;
    const float rim = radius * 0.6f;
    mdlMeshBuilder tyre(model, "rubber", {"tyre"});
    const uint32_t black = mdlColour(0.2f, 0.2f, 0.2f);
    for (int s = 0; s <= kSegments; ++s) {
        const double a = 6.283185307179586 * double(s) / double(kSegments);
        const float c = float(std::cos(a)), sn = float(std::sin(a));
        const mdlVec n{0, c, sn};
        tyre.vertex({-halfWidth, c * radius, sn * radius}, n, black, 0.0f, float(s) / float(kSegments) * 4.0f);
        tyre.vertex({halfWidth, c * radius, sn * radius}, n, black, 1.0f, float(s) / float(kSegments) * 4.0f);
    }
    for (int s = 0; s < kSegments; ++s) {
        const int32_t a = 2 * s, b = a + 1, c = a + 3, d = a + 2;
        tyre.quad(a, d, c, b);
    }
    // Sidewalls: rings from the rim to the tread, facing out along the axle.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -halfWidth : halfWidth;
        const mdlVec n{side == 0 ? -1.0f : 1.0f, 0, 0};
        const int32_t first = tyre.vertexCount();
        for (int s = 0; s <= kSegments; ++s) {
            const double a = 6.283185307179586 * double(s) / double(kSegments);
            const float c = float(std::cos(a)), sn = float(std::sin(a));
            tyre.vertex({x, c * rim, sn * rim}, n, black, 0.5f + 0.3f * c, 0.5f + 0.3f * sn);
            tyre.vertex({x, c * radius, sn * radius}, n, black, 0.5f + 0.5f * c, 0.5f + 0.5f * sn);
        }
        for (int s = 0; s < kSegments; ++s) {
            const int32_t a = first + 2 * s, b = a + 1, c = a + 3, d = a + 2;
            if (side == 0) tyre.quad(a, d, c, b);
            else tyre.quad(a, b, c, d);
        }
    }
    const Desc::Node tyreNode = tyre.finish();

    mdlMeshBuilder hub(model, "carflat", {"paint"});
    const uint32_t silver = mdlColour(0.8f, 0.8f, 0.82f);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -halfWidth + 0.02f : halfWidth - 0.02f;
        const mdlVec n{side == 0 ? -1.0f : 1.0f, 0, 0};
        const int32_t centre = hub.vertex({x, 0, 0}, n, silver, 0.5f, 0.5f);
        for (int s = 0; s <= kSegments; ++s) {
            const double a = 6.283185307179586 * double(s) / double(kSegments);
            const float c = float(std::cos(a)), sn = float(std::sin(a));
            hub.vertex({x, c * rim, sn * rim}, n, silver, 0.5f + 0.5f * c, 0.5f + 0.5f * sn);
        }
        for (int s = 0; s < kSegments; ++s) {
            if (side == 0) hub.triangle(centre, centre + 2 + s, centre + 1 + s);
            else hub.triangle(centre, centre + 1 + s, centre + 2 + s);
        }
    }
    model.root = mdlGroup({tyreNode, hub.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenAxle() {
    // A drive shaft from the wheel's hub inwards: the physics turns its x axis out towards the wheel.
    Desc model;
    mdlBeginGeometry(model);
    mdlMeshBuilder shaft(model, "rubber", {"tyre"});
    shaft.box({-0.45f, 0, 0}, {0.3f, 0.04f, 0.04f}, mdlColour(0.25f, 0.25f, 0.27f));
    shaft.box({-0.12f, 0, 0}, {0.05f, 0.08f, 0.08f}, mdlColour(0.35f, 0.35f, 0.37f));  // the joint at the hub
    model.root = mdlGroup({shaft.finish()});
    mdlSetBounds(model);
    return model;
}

enModelDescription mdlGenSpring() {
    // A coil over the wheel's centre, 0.5 m tall at rest: the physics scales its y axis with the travel.
    Desc model;
    mdlBeginGeometry(model);
    mdlMeshBuilder coil(model, "carflat", {"paint"});
    const uint32_t yellow = mdlColour(0.9f, 0.75f, 0.1f);
    for (int turn = 0; turn < 6; ++turn) coil.box({0, 0.05f + 0.08f * float(turn), 0}, {0.07f, 0.015f, 0.07f}, yellow);
    coil.box({0, 0.25f, 0}, {0.025f, 0.25f, 0.025f}, mdlColour(0.6f, 0.6f, 0.62f));  // the damper inside
    model.root = mdlGroup({coil.finish()});
    mdlSetBounds(model);
    return model;
}
