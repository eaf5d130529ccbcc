// anmGenFigure: the skinned walker (six bones with a child and siblings, blend weights, offset
// matrices), its walk and wave, and the crowd stand with its batch key and crowd node.
#include "tools/animgen/anmGenParts.h"

#include "tools/modelgen/mdlGenMesh.h"

#include <cmath>
#include <cstring>

namespace {

using Desc = enModelDescription;

// Bones in depth-first order: each bone's place under its parent at rest.
struct BoneSpec {
    const char* name;
    float local[3];
    int16_t hasChildren, nextSibling;
    int parent;
};
const BoneSpec kBones[6] = {
    {"hips", {0.0f, 1.0f, 0.0f}, 1, -1, -1},      {"spine", {0.0f, 0.1f, 0.0f}, 1, 4, 0},  {"armL", {-0.25f, 0.4f, 0.0f}, 0, 3, 1},
    {"armR", {0.25f, 0.4f, 0.0f}, 0, -1, 1},      {"legL", {-0.12f, 0.0f, 0.0f}, 0, 5, 0}, {"legR", {0.12f, 0.0f, 0.0f}, 0, -1, 0},
};

void restWorld(int b, float out[3]) {
    out[0] = out[1] = out[2] = 0.0f;
    for (int i = b; i >= 0; i = kBones[i].parent)
        for (int k = 0; k < 3; ++k) out[k] += kBones[i].local[k];
}

void translation(float m[16], const float t[3]) {
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, id, sizeof id);
    m[12] = t[0], m[13] = t[1], m[14] = t[2];
}

/// Units of the packed angles for an angle in radians.
int32_t units(double radians) { return int32_t(std::lround(radians / 0.0003834952)); }

/// The walker's body with its torso in that colour.
enModelDescription figure(uint32_t torso) {
    Desc model;
    mdlBeginGeometry(model);
    mdlMeshBuilder mesh(model, "base_skin", {"paint"});  // white, tinted by the vertex colours
    struct Piece {
        int bone;
        mdlVec centre, half;
        uint32_t colour;
    };
    const Piece pieces[] = {
        {0, {0, 1.0f, 0}, {0.18f, 0.08f, 0.1f}, mdlColour(0.3f, 0.3f, 0.6f)},     // pelvis
        {1, {0, 1.3f, 0}, {0.2f, 0.22f, 0.1f}, torso},
        {1, {0, 1.66f, 0}, {0.1f, 0.1f, 0.1f}, mdlColour(0.9f, 0.75f, 0.6f)},     // head
        {2, {-0.28f, 1.27f, 0}, {0.05f, 0.23f, 0.05f}, mdlColour(0.9f, 0.75f, 0.6f)},
        {3, {0.28f, 1.27f, 0}, {0.05f, 0.23f, 0.05f}, mdlColour(0.9f, 0.75f, 0.6f)},
        {4, {-0.12f, 0.5f, 0}, {0.07f, 0.46f, 0.07f}, mdlColour(0.2f, 0.2f, 0.4f)},
        {5, {0.12f, 0.5f, 0}, {0.07f, 0.46f, 0.07f}, mdlColour(0.2f, 0.2f, 0.4f)},
    };
    for (const Piece& p : pieces) {
        const int32_t first = mesh.vertexCount();
        mesh.box(p.centre, p.half, p.colour);
        for (int32_t v = first; v < mesh.vertexCount(); ++v) {
            Desc::SkinRecord s;
            const float y = model.positions[size_t(3 * v + 1)];
            if (p.bone == 0 && y > 1.0f) {
                // The pelvis's upper face bends with the spine.
                s.count = 2;
                s.weights[0] = 0.6f, s.bones[0] = 0;
                s.weights[1] = 0.4f, s.bones[1] = 1;
            } else {
                s.count = 1;
                s.weights[0] = 1.0f, s.bones[0] = uint16_t(p.bone);
            }
            model.skin.push_back(s);
        }
    }
    Desc::Node node = mesh.finish();  // its texture in slot 0
    node.mesh.bonePalette = {0, 1, 2, 3, 4, 5};
    model.root = mdlGroup({node});
    model.hasSkeleton = true;
    for (int b = 0; b < 6; ++b) {
        Desc::Bone bind;
        translation(bind.matrix, kBones[b].local);
        bind.hasChildren = kBones[b].hasChildren;
        bind.nextSibling = kBones[b].nextSibling;
        model.bindPose.push_back(bind);
        float rest[3];
        restWorld(b, rest);
        for (float& r : rest) r = -r;
        Desc::Bone offset;
        translation(offset.matrix, rest);  // undoes the bone's place at rest
        model.offsets.push_back(offset);
        model.boneNames.push_back(kBones[b].name);
    }
    mdlSetBounds(model);
    return model;
}

}  // namespace

enModelDescription anmGenWalker() { return figure(mdlColour(0.8f, 0.2f, 0.2f)); }

enModelDescription anmGenSpectator() { return figure(mdlColour(0.2f, 0.6f, 0.3f)); }

anmSetDesc anmGenWalkerAnimations() {
    anmSetDesc d;
    for (const BoneSpec& b : kBones) d.translations.push_back({b.local[0], b.local[1], b.local[2]});
    const double pi = 3.14159265358979;

    anmTrackSetDesc walk;
    walk.name = "walk";
    walk.frameCount = 32;
    walk.looping = 1;
    walk.tracks.resize(6);
    for (int f = 0; f < 32; f += 4) {
        const double s = std::sin(2.0 * pi * f / 32.0);
        const int32_t legs = units(0.5 * s), arms = units(0.4 * s), twist = units(0.1 * s);
        const uint16_t frame = uint16_t(f);
        walk.tracks[0].push_back(enPackedKey::pack(0, 0, 0, 3, 0, frame));
        walk.tracks[1].push_back(enPackedKey::pack(twist, 0, 0, 3, 1, frame));
        walk.tracks[2].push_back(enPackedKey::pack(0, arms, 0, 3, 2, frame));
        walk.tracks[3].push_back(enPackedKey::pack(0, -arms, 0, 3, 3, frame));
        walk.tracks[4].push_back(enPackedKey::pack(0, -legs, 0, 3, 4, frame));
        walk.tracks[5].push_back(enPackedKey::pack(0, legs, 0, 3, 5, frame));
    }
    for (const BoneSpec& b : kBones) walk.masks.push_back({b.name, 0});

    anmTrackSetDesc wave;
    wave.name = "wave";
    wave.frameCount = 16;
    wave.tracks.resize(6);
    const double raised[4] = {2.4, 2.0, 2.4, 2.8};  // the right arm up and waving about z
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 6; ++b)
            wave.tracks[size_t(b)].push_back(enPackedKey::pack(0, 0, b == 3 ? units(raised[k]) : 0, 3, uint16_t(b), uint16_t(4 * k)));
    for (const BoneSpec& b : kBones) wave.masks.push_back({b.name, std::strcmp(b.name, "armR") == 0 ? 1 : 0});
    d.trackSets = {walk, wave};

    anmEntryDesc walkEntry;
    walkEntry.name = "walk";
    walkEntry.motion[2] = 0.04f;
    walkEntry.frameCount = 32;
    walkEntry.framesPerSecond = 30;
    walkEntry.events = {{"stepL", 0.25f}, {"stepR", 0.75f}};
    anmEntryDesc waveEntry;
    waveEntry.name = "wave";
    waveEntry.frameCount = 16;
    waveEntry.framesPerSecond = 30;
    d.entries = {walkEntry, waveEntry};
    return d;
}

enModelDescription anmGenStand() {
    Desc model;
    mdlBeginGeometry(model);
    mdlMeshBuilder seats(model, "default", {});
    for (int tier = 0; tier < 3; ++tier)
        seats.box({0, 0.25f + 0.5f * float(tier), -0.8f * float(tier)}, {5.0f, 0.25f + 0.5f * float(tier), 0.4f}, mdlColour(0.55f, 0.55f, 0.6f));
    Desc::Node batch;
    batch.type = EN_NODE_BATCH;
    batch.name = "StandSeats";
    batch.children = {seats.finish(0)};
    Desc::Node crowd;
    crowd.type = EN_NODE_CROWD;
    crowd.name = "Stand";
    // Eight figures on each tier, standing on its top: the feet's place, then the quad's extents
    // from it (left, right, bottom, top) framing what an impostor's camera sees (4 m away at 1 m
    // high, 30 degrees high and half as wide: 1 +- 1.07 up, 0.54 each side), a further word and
    // the variant.
    const float half = 4.0f * std::tan(15.0f * 3.14159265f / 180.0f);
    for (int i = 0; i < kAnmStandFigures; ++i) {
        const int tier = i / 8;
        const float record[8] = {-4.4f + 1.25f * float(i % 8), 0.5f + 1.0f * float(tier), -0.8f * float(tier), -0.5f * half, 0.5f * half, 1.0f - half, 1.0f + half, 0.0f};
        const int32_t variant = 0;
        uint8_t bytes[36];
        std::memcpy(bytes, record, 32);
        std::memcpy(bytes + 32, &variant, 4);
        crowd.crowdFigures.insert(crowd.crowdFigures.end(), bytes, bytes + 36);
    }
    model.root = mdlGroup({batch, crowd});
    mdlSetBounds(model);
    return model;
}
