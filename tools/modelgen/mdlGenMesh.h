// Small builders the generators share: a mesh under construction appended to a model description,
// vectors, colours and a hashed value noise with a fixed seed.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/enModelDescription.h"

struct mdlVec {
    float x = 0, y = 0, z = 0;
};
inline mdlVec operator+(mdlVec a, mdlVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline mdlVec operator-(mdlVec a, mdlVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline mdlVec operator*(mdlVec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(mdlVec a, mdlVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline mdlVec cross(mdlVec a, mdlVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline mdlVec normalised(mdlVec v) {
    const float len = std::sqrt(dot(v, v));
    return len > 0.0f ? v * (1.0f / len) : mdlVec{0, 1, 0};
}

/// ARGB from 0..1 components.
uint32_t mdlColour(float r, float g, float b, float a = 1.0f);
/// Each colour channel scaled by s (alpha kept).
uint32_t mdlShade(uint32_t argb, float s);

/// Value noise in 0..1 on a lattice of the given spacing, smooth between lattice points.
float mdlNoise(float x, float z, float spacing, uint32_t seed);
/// A reproducible stream of values in 0..1.
struct mdlRandom {
    uint32_t state;
    explicit mdlRandom(uint32_t seed) : state(seed) {}
    float next();
};

/// Appends vertices and triangles to the description's geometry as one mesh node. The vertex range
/// starts where the geometry ends; indices are relative to the mesh's first vertex.
class mdlMeshBuilder {
public:
    mdlMeshBuilder(enModelDescription& model, const std::string& material, const std::vector<std::string>& textures);

    int32_t vertex(mdlVec p, mdlVec n, uint32_t colour, float u, float v);
    /// A triangle whose front side is the one (b - a) x (c - a) points to.
    void triangle(int32_t a, int32_t b, int32_t c);
    void quad(int32_t a, int32_t b, int32_t c, int32_t d);  // a b c, a c d
    int32_t vertexCount() const;

    /// A box with its own vertices per face, outward normals, the uv square on each face.
    void box(mdlVec centre, mdlVec half, uint32_t colour, float uvScale = 1.0f);

    /// The mesh node over what was added, with its bounding sphere; flags as given.
    enModelDescription::Node finish(uint32_t meshFlags = EN_MESH_TEXTURE0, int32_t drawFlags = 0);

private:
    enModelDescription& m_model;
    enModelDescription::Mesh m_mesh;
    int32_t m_firstVertex;
    int32_t m_firstIndex;
};

/// A plain node holding the given children.
enModelDescription::Node mdlGroup(std::vector<enModelDescription::Node> children);
/// The model's bounds from its positions.
void mdlSetBounds(enModelDescription& model);
/// An empty geometry with one texture-coordinate set, ready for mesh builders.
void mdlBeginGeometry(enModelDescription& model);
