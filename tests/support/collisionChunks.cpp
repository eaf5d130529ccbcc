// The chunk writers: the pre-order flag stream of a node-object tree, hulls, indexed trees and grids.
#include "tests/support/collisionChunks.h"

#include <cstring>

namespace sfTest {

// Turns shapes described in code into the byte bodies of collision chunks. Every number ends up
// here as four bytes, low byte first, so 0x01020304 is written as 04 03 02 01. Nothing is padded
// or tagged, which makes the order of the calls the format itself: moving one line shifts all that
// follows for a reader. Trees go out as a header of counts, a recursive node stream and a plane
// list, while hulls and grids are mostly counted lists.
void ChunkBytes::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
}
void ChunkBytes::i32(int32_t v) { u32(uint32_t(v)); }
// Copies the bit pattern without converting the value: 1.0f is 0x3F800000 and is written as 00 00
// 80 3F.
void ChunkBytes::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}
void ChunkBytes::vec3(const float* v) {
    for (int i = 0; i < 3; ++i) f32(v[i]);
}
void ChunkBytes::plane(const enCollisionPlane& p) {
    f32(p.a);
    f32(p.b);
    f32(p.c);
    f32(p.d);
    i32(p.id);
}
// The length comes first and no terminator follows, so "abc" takes seven bytes.
void ChunkBytes::text(const std::string& s) {
    i32(int32_t(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
}

// Answers an index, since a pointer into the list would not survive the next push_back. The
// children are linked by the caller afterwards.
int32_t TreeSpec::planeNode(const enCollisionPlane& p) {
    Node n;
    n.kind = PLANE;
    n.hasPlane = true;
    n.plane = p;
    nodes.push_back(n);
    return int32_t(nodes.size() - 1);
}

// Has neither plane nor set nor children, so it is written as a single zero word. Its kind shows
// only in its parent's flags.
int32_t TreeSpec::leaf(Kind kind) {
    Node n;
    n.kind = kind;
    nodes.push_back(n);
    return int32_t(nodes.size() - 1);
}

// The count must fit in 8 bits and the first plane in 24. convex(6, 1) packs to 0x01000006.
int32_t TreeSpec::convex(uint32_t first, uint32_t count) {
    Node n;
    n.kind = CONVEX;
    n.hasSet = true;
    n.set = count << 24 | first;
    nodes.push_back(n);
    return int32_t(nodes.size() - 1);
}

namespace {
// Writes flags, own data, then the whole back subtree and the whole front one. Bits 24 to 27 say
// what follows, bits 28-29 give the back child's kind and 30-31 the front child's. A plane node
// with a solid back and an empty front gets 0x5D000000.
void writeNode(ChunkBytes& out, const TreeSpec& plan, int32_t index) {
    const TreeSpec::Node& n = plan.nodes[size_t(index)];
    uint32_t flags = 0;
    if (n.hasPlane) flags |= 1u << 24;
    if (n.hasSet) flags |= 1u << 25;
    if (n.back >= 0) {
        flags |= 1u << 26;
        // A plane child leaves both kind bits at zero. An empty leaf would look the same here,
        // which is why it may only be a front child.
        const TreeSpec::Kind k = plan.nodes[size_t(n.back)].kind;
        if (k == TreeSpec::SOLID) flags |= 1u << 28;
        if (k == TreeSpec::CONVEX) flags |= 3u << 28;
    }
    if (n.front >= 0) {
        flags |= 1u << 27;
        const TreeSpec::Kind k = plan.nodes[size_t(n.front)].kind;
        if (k == TreeSpec::EMPTY) flags |= 1u << 30;
        if (k == TreeSpec::CONVEX) flags |= 3u << 30;
    }
    out.u32(flags);
    if (n.hasPlane) out.plane(n.plane);
    if (n.hasSet) out.u32(n.set);
    if (n.back >= 0) writeNode(out, plan, n.back);
    if (n.front >= 0) writeNode(out, plan, n.front);
}

void writePointSet(ChunkBytes& out, const enPointSet& set) {
    out.i32(set.pointCount());
    out.i32(set.triangleCount());
    for (float v : set.local) out.f32(v);
    for (int32_t t : set.triangles) out.i32(t);
}

// An empty list still writes its zero count, so the fields after it stay in place.
void writeList(ChunkBytes& out, const std::vector<int32_t>& list) {
    out.i32(int32_t(list.size()));
    for (int32_t v : list) out.i32(v);
}
}  // namespace

// The plan needs at least a root. Counting starts at node 1, so a root with one solid and one
// empty leaf declares 0 convex, 1 solid, 1 empty and 0 plane nodes.
std::vector<uint8_t> treeChunk(const TreeSpec& plan) {
    int32_t counts[4] = {0, 0, 0, 0};  // convex, solid, empty, plane nodes
    for (size_t i = 1; i < plan.nodes.size(); ++i) {
        switch (plan.nodes[i].kind) {
            case TreeSpec::CONVEX: ++counts[0]; break;
            case TreeSpec::SOLID: ++counts[1]; break;
            case TreeSpec::EMPTY: ++counts[2]; break;
            default: ++counts[3]; break;
        }
    }
    ChunkBytes out;
    for (int i = 0; i < 4; ++i) out.i32(counts[i] + plan.spare[i]);
    out.i32(0);
    out.i32(int32_t(plan.planes.size()));
    writeNode(out, plan, 0);
    // Convex sets refer to these planes by position, so their order must be kept.
    for (const enCollisionPlane& p : plan.planes) out.plane(p);
    return out.bytes;
}

void writeHull(ChunkBytes& out, const enHullDescription& h) {
    writePointSet(out, *h.points);
    writePointSet(out, *h.inner);
    writeList(out, h.vertices);
    out.i32(int32_t(h.edges.size()));
    for (const auto& e : h.edges) {
        out.i32(e[0]);
        out.i32(e[1]);
    }
    out.i32(int32_t(h.faceVertices.size()));
    // The two lists alternate face by face, so faceArrays must be as long as faceVertices.
    for (size_t f = 0; f < h.faceVertices.size(); ++f) {
        writeList(out, h.faceVertices[f]);
        writeList(out, h.faceArrays[f]);
    }
    // From here no counts are written. There must be one pair for each edge, and below one edge
    // list and one value for each face, to agree with the counts already given.
    for (const auto& e : h.edgeFaces) {
        out.i32(e[0]);
        out.i32(e[1]);
    }
    for (const auto& list : h.faceEdges) writeList(out, list);
    for (float v : h.faceValues) out.f32(v);
}

std::vector<uint8_t> entityCollisionChunk(const float* centre, float radius, const enHullDescription& second,
                                          const enHullDescription& first) {
    ChunkBytes out;
    // The sphere's centre travels as a point set of one point and no triangles, followed by the
    // radius.
    enPointSet sphere(1, 0);
    sphere.setPoint(0, centre[0], centre[1], centre[2]);
    writePointSet(out, sphere);
    out.f32(radius);
    writeHull(out, second);
    writeHull(out, first);
    return out.bytes;
}

std::vector<uint8_t> indexTreeChunk(const std::vector<enBspIndexNode>& nodes, const std::vector<float>& planes) {
    ChunkBytes out;
    out.i32(int32_t(nodes.size()));
    for (const enBspIndexNode& n : nodes) {
        out.i32(n.kind);
        out.i32(n.plane);
        out.i32(n.front);
        out.i32(n.back);
    }
    // The planes come as a flat list of four floats each, so its length must be a multiple of
    // four.
    out.i32(int32_t(planes.size() / 4));
    for (float v : planes) out.f32(v);
    return out.bytes;
}

std::vector<uint8_t> gridChunk(const GridSpec& g) {
    ChunkBytes out;
    out.f32(g.cellSize);
    out.i32(g.nx);
    out.i32(g.ny);
    out.vec3(g.origin);
    out.vec3(g.corner);
    for (int32_t c = 0; c < g.nx * g.ny; ++c) {
        const std::vector<int32_t> none;
        // Cells beyond the given lists are written as empty, so there are always nx x ny lists.
        const std::vector<int32_t>& list = size_t(c) < g.cells.size() ? g.cells[size_t(c)] : none;
        writeList(out, list);
    }
    out.i32(int32_t(g.materials.size()));
    for (const std::string& m : g.materials) out.text(m);
    out.i32(int32_t(g.triangles.size()));
    for (size_t i = 0; i < g.triangles.size(); ++i) {
        const enLandTriangle& t = g.triangles[i];
        out.vec3(t.c0);
        out.vec3(t.c1);
        out.vec3(t.c2);
        out.u32(i < g.materialWords.size() ? g.materialWords[i] : 0x7FFFu);
        out.vec3(t.normal);
        out.f32(t.d);
    }
    return out.bytes;
}

}  // namespace sfTest
