// mdlGenMesh: vertex and triangle appends, boxes, bounds, colours and the lattice noise.
#include "tools/modelgen/mdlGenMesh.h"

#include <algorithm>

namespace {
// Multiplication carries bits only upwards, so the shifts fold the high bits back down between the
// steps. Unsigned wraparound is intended and makes negative coordinates valid input.
uint32_t hash3(int32_t x, int32_t z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
float unit(uint32_t h) { return float(h >> 8) * (1.0f / 16777216.0f); }

// The slope is zero at 0 and 1, so the noise shows no crease where two lattice cells meet.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Clamping comes before the cast, as a float outside the byte's range has no defined conversion.
// Adding a half rounds to nearest: 0.5 becomes 128.
uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Packs alpha in the top byte, then red, green and blue: (1, 0.5, 0) with alpha 1 is 0xFFFF8000.
uint32_t mdlColour(float r, float g, float b, float a) {
    return uint32_t(channel(a)) << 24 | uint32_t(channel(r)) << 16 | uint32_t(channel(g)) << 8 | channel(b);
}

// Alpha passes through unchanged. Factors above 1 brighten until a channel stops at 255, so 200
// shaded by 2 gives 255.
uint32_t mdlShade(uint32_t argb, float s) {
    auto c = [&](int shift) { return channel(float((argb >> shift) & 0xFF) / 255.0f * s); };
    return (argb & 0xFF000000u) | uint32_t(c(16)) << 16 | uint32_t(c(8)) << 8 | c(0);
}

// Blends the hashed values of the four lattice points around the position. Neighbouring cells hash
// the same shared corners, which makes the noise continuous. The spacing must not be zero.
float mdlNoise(float x, float z, float spacing, uint32_t seed) {
    const float fx = x / spacing, fz = z / spacing;
    // Rounding down instead of truncating keeps the fraction in 0 to 1 for negative positions:
    // -0.5 lies in cell -1 at fraction 0.5.
    const float ix = std::floor(fx), iz = std::floor(fz);
    const float tx = smooth(fx - ix), tz = smooth(fz - iz);
    const int32_t x0 = int32_t(ix), z0 = int32_t(iz);
    const float a = unit(hash3(x0, z0, seed)), b = unit(hash3(x0 + 1, z0, seed));
    const float c = unit(hash3(x0, z0 + 1, seed)), d = unit(hash3(x0 + 1, z0 + 1, seed));
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * tz;
}

float mdlRandom::next() {
    // The state wraps modulo 2^32, and hashing it hides the regular pattern of its low bits. The
    // same starting state repeats the same sequence.
    state = state * 1664525u + 1013904223u;
    return unit(hash3(int32_t(state), 0, 7u));
}

void mdlBeginGeometry(enModelDescription& model) {
    model.hasGeometry = true;
    // The builder's vertex() writes to set 0 without checking, so one set must exist.
    if (model.uvSets.empty()) model.uvSets.resize(1);
}

// The current ends of the model's arrays become the mesh's start. Everything appended until
// finish() counts as this mesh's, so builders on one model must be used one after another.
mdlMeshBuilder::mdlMeshBuilder(enModelDescription& model, const std::string& material, const std::vector<std::string>& textures)
    : m_model(model), m_firstVertex(model.vertexCount()), m_firstIndex(int32_t(model.indices.size())) {
    mdlBeginGeometry(model);
    m_mesh.material = material;
    m_mesh.textures = textures;
}

int32_t mdlMeshBuilder::vertex(mdlVec p, mdlVec n, uint32_t colour, float u, float v) {
    m_model.positions.insert(m_model.positions.end(), {p.x, p.y, p.z});
    m_model.normals.insert(m_model.normals.end(), {n.x, n.y, n.z});
    m_model.colours.push_back(colour);
    m_model.uvSets[0].insert(m_model.uvSets[0].end(), {u, v});
    // Further texture sets get the same coordinates, which keeps every set as long as the vertex
    // list.
    for (size_t s = 1; s < m_model.uvSets.size(); ++s) m_model.uvSets[s].insert(m_model.uvSets[s].end(), {u, v});
    // The index counts from the mesh's first vertex: a mesh starting at model vertex 100 still
    // returns 0 first.
    return m_model.vertexCount() - 1 - m_firstVertex;
}

int32_t mdlMeshBuilder::vertexCount() const { return m_model.vertexCount() - m_firstVertex; }

// Corners are mesh-relative and stored in 16 bits, so a mesh can address at most 65536 vertices.
void mdlMeshBuilder::triangle(int32_t a, int32_t b, int32_t c) {
    // Callers give corners so that (b - a) x (c - a) points out of the front side; the renderer takes
    // the other turn as the front, so they are stored a, c, b.
    m_model.indices.insert(m_model.indices.end(), {uint16_t(a), uint16_t(c), uint16_t(b)});
}

void mdlMeshBuilder::quad(int32_t a, int32_t b, int32_t c, int32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// Faces share no vertices, because each needs its own normal and texture corners: a box adds 24
// vertices and 36 indices.
void mdlMeshBuilder::box(mdlVec c, mdlVec h, uint32_t colour, float uvScale) {
    // Each face: its normal and two in-face axes whose cross product is the normal's opposite, so the
    // corners turn about the outward normal.
    const mdlVec faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const mdlVec n = f[0], u = f[1], v = f[2];
        const mdlVec centre = c + mdlVec{n.x * h.x, n.y * h.y, n.z * h.z};
        const mdlVec du = mdlVec{u.x * h.x, u.y * h.y, u.z * h.z}, dv = mdlVec{v.x * h.x, v.y * h.y, v.z * h.z};
        const int32_t a = vertex(centre - du - dv, n, colour, 0.0f, uvScale);
        const int32_t b = vertex(centre - du + dv, n, colour, 0.0f, 0.0f);
        const int32_t cc = vertex(centre + du + dv, n, colour, uvScale, 0.0f);
        const int32_t d = vertex(centre + du - dv, n, colour, uvScale, uvScale);
        quad(a, b, cc, d);
    }
}

// Call this after the last vertex and triangle. It attaches nothing to the model; the caller
// places the returned node in the tree.
enModelDescription::Node mdlMeshBuilder::finish(uint32_t meshFlags, int32_t drawFlags) {
    enModelDescription::Mesh& m = m_mesh;
    m.firstVertex = m_firstVertex;
    // Four vertices from 100 on give 3 here, so the loops below include their upper bound and
    // visit 100 to 103. An empty mesh gives -1 and skips them.
    m.lastVertex = m_model.vertexCount() - m_firstVertex - 1;  // the mesh's vertex count less one
    m.firstIndex = m_firstIndex;
    m.indexCount = int32_t(m_model.indices.size()) - m_firstIndex;
    m.meshFlags = meshFlags;
    m.drawFlags = drawFlags;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int32_t v = m.firstVertex; v <= m.firstVertex + m.lastVertex; ++v)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], m_model.positions[size_t(v) * 3 + size_t(k)]);
            hi[k] = std::max(hi[k], m_model.positions[size_t(v) * 3 + size_t(k)]);
        }
    float r2 = 0.0f;
    for (int k = 0; k < 3; ++k) m.sphere[k] = (lo[k] + hi[k]) * 0.5f;
    // A second pass is needed because the centre is known only after the first. Measuring real
    // vertices can give a smaller radius than half the box's diagonal.
    for (int32_t v = m.firstVertex; v <= m.firstVertex + m.lastVertex; ++v) {
        float d2 = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float d = m_model.positions[size_t(v) * 3 + size_t(k)] - m.sphere[k];
            d2 += d * d;
        }
        r2 = std::max(r2, d2);
    }
    m.sphere[3] = std::sqrt(r2);
    enModelDescription::Node node;
    node.type = EN_NODE_MESH;
    node.mesh = m;
    return node;
}

enModelDescription::Node mdlGroup(std::vector<enModelDescription::Node> children) {
    enModelDescription::Node n;
    n.type = EN_NODE_PLAIN;
    n.children = std::move(children);
    return n;
}

// Takes every position in the model as stored, without looking at the node tree, so call it once
// all meshes are built.
void mdlSetBounds(enModelDescription& model) {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i + 2 < model.positions.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], model.positions[i + k]);
            hi[k] = std::max(hi[k], model.positions[i + k]);
        }
    model.hasBounds = true;
    float r2 = 0.0f;
    for (int k = 0; k < 3; ++k) {
        model.bounds.centre[k] = (lo[k] + hi[k]) * 0.5f;
        model.bounds.corner0[k] = lo[k];
        model.bounds.corner1[k] = hi[k];
        const float h = (hi[k] - lo[k]) * 0.5f;
        // The radius is half the box's diagonal: sides of 6, 8 and 24 give halves 3, 4 and 12 and
        // a radius of 13.
        r2 += h * h;
    }
    model.bounds.radius = std::sqrt(r2);
}
