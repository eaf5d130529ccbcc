// The collision fixtures: box hulls, placed bodies, the synthetic ground and its trees.
#include "tests/support/collisionFixtures.h"

#include <cmath>

#include "engine/core/enByteCursor.h"
#include "engine/core/enQuat.h"

namespace sfTest {

// Makes shapes, bodies and ground of known geometry for collision code. A Heightfield is cut into
// two triangles a cell, row by row, and cell (ix, iz) owns triangle 2 * (iz * nx + ix) and the
// next one. Both tree forms rely on that numbering, so it must not change in one place alone. The
// load functions send a description through the chunk writers and the engine's loaders. A box hull
// gets its edges by walking round each face and sharing those already met.
enHullDescription boxHull(const enVector3& c, const enVector3& h) {
    enHullDescription d;
    d.points = std::make_shared<enPointSet>(8, 0);
    // Corner i has x high when bit 0 is set, y high for bit 1, z high for bit 2.
    for (int32_t i = 0; i < 8; ++i)
        d.points->setPoint(i, c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z));
    d.inner = std::make_shared<enPointSet>(1, 0);
    d.inner->setPoint(0, c.x, c.y, c.z);
    for (int32_t i = 0; i < 8; ++i) d.vertices.push_back(i);
    // Faces around their outward normal: -x, +x, -y, +y, -z, +z.
    d.faceVertices = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    d.faceArrays = d.faceVertices;
    for (size_t f = 0; f < d.faceVertices.size(); ++f) {
        std::vector<int32_t> list;
        const auto& fv = d.faceVertices[f];
        for (size_t k = 0; k < fv.size(); ++k) {
            // The remainder closes the loop: after a face's last corner comes its first.
            const int32_t a = fv[k], b = fv[(k + 1) % fv.size()];
            int32_t index = -1;
            // Looked for in both directions, because two neighbouring faces run along their shared
            // edge in opposite ways.
            for (size_t e = 0; e < d.edges.size(); ++e)
                if ((d.edges[e][0] == a && d.edges[e][1] == b) || (d.edges[e][0] == b && d.edges[e][1] == a)) index = int32_t(e);
            if (index < 0) {
                d.edges.push_back({a, b});
                // The first face to meet an edge takes slot 0, and slot 1 stays -1 until the
                // second one comes. Edge 0-4 is made by face 0 and completed by face 2, giving {0,
                // 2}. The 24 steps round the six faces leave 12 edges, all with two faces.
                d.edgeFaces.push_back({int32_t(f), -1});
                index = int32_t(d.edges.size() - 1);
            } else {
                d.edgeFaces[size_t(index)][1] = int32_t(f);
            }
            list.push_back(index);
        }
        d.faceEdges.push_back(list);
        d.faceValues.push_back(1.0f);
    }
    return d;
}

// Pairs the box with a copy grown by the margin on each side, both centred on the origin. The
// sphere is measured from the grown box and made slightly larger, so rounding cannot leave a
// corner outside: half sizes (1, 2, 2) without margin give 3 x 1.001 = 3.003.
std::unique_ptr<enEntityCollision> boxCollision(const enVector3& half, float margin) {
    const enVector3 zero{0, 0, 0};
    const enVector3 grown{half.x + margin, half.y + margin, half.z + margin};
    const float centre[3] = {0, 0, 0};
    return enEntityCollision::make(boxHull(zero, half), boxHull(zero, grown), centre, grown.length() * 1.001f);
}

// The order matters. The momentum needs the mass that initialise sets up, and the spin is given
// only after updateDerived has brought the body in line with its new pose. A null q keeps the
// orientation from initialise.
std::unique_ptr<enRigidBody> placedBody(const enVector3& position, const float* q, const enVector3& velocity, const enVector3& spin) {
    auto body = std::make_unique<enRigidBody>();
    body->initialise();
    body->restitution = 0.2f;
    body->friction = 0.5f;
    body->position = position;
    if (q) body->orientation = {q[0], q[1], q[2], q[3]};
    body->linearMomentum = velocity * body->mass;
    body->updateDerived();
    body->setAngularVelocity(spin);
    return body;
}

std::unique_ptr<enRigidBody> worldBody() {
    auto body = placedBody({0, 0, 0});
    // Comes last, since placedBody still works out a momentum from the body's mass.
    body->makeImmovable();
    return body;
}

float Heightfield::heightAt(float x, float z) const {
    const float fx = (x - x0) / cellSize, fz = (z - z0) / cellSize;
    // Points outside use the nearest edge cell, but u and v are not limited, so the slope of that
    // cell's triangle is carried on outwards. The far edge itself falls in the last cell with u =
    // 1.
    const int32_t ix = std::min(std::max(int32_t(std::floor(fx)), 0), nx - 1);
    const int32_t iz = std::min(std::max(int32_t(std::floor(fz)), 0), nz - 1);
    const float u = fx - float(ix), v = fz - float(iz);
    // With corner heights h00 = 0, h10 = 1, h01 = 2 and h11 = 4, the point u = 0.75, v = 0.25 is
    // below the diagonal and gets 0 + 1 x 0.75 + 3 x 0.25 = 1.5. On the diagonal both formulas
    // agree, so the surface has no step there.
    const float h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
    // Above the diagonal (v > u) the triangle (00, 01, 11), else (00, 11, 10).
    return v > u ? h00 + (h11 - h01) * u + (h01 - h00) * v : h00 + (h10 - h00) * u + (h11 - h10) * v;
}

// The waves add up to at most 3 either way around 3.5, so heights stay between 0.5 and 6.5. The
// result depends on the arguments alone, and the first corner is 3.5 + 0 + 1 + 0 = 4.5.
Heightfield rollingGround(int32_t nx, int32_t nz, float cellSize) {
    Heightfield g;
    g.cellSize = cellSize;
    g.nx = nx;
    g.nz = nz;
    // Both loops include their end, because a row of n cells has n + 1 corners.
    for (int32_t iz = 0; iz <= nz; ++iz)
        for (int32_t ix = 0; ix <= nx; ++ix) {
            const float x = float(ix) * cellSize, z = float(iz) * cellSize;
            g.heights.push_back(3.5f + 1.5f * std::sin(x * 0.031f) + 1.0f * std::cos(z * 0.047f) +
                                0.5f * std::sin((x + z) * 0.11f));
        }
    return g;
}

Heightfield flatGround(int32_t nx, int32_t nz, float cellSize, float height) {
    Heightfield g;
    g.cellSize = cellSize;
    g.nx = nx;
    g.nz = nz;
    // A ground of 4 x 3 cells has 5 x 4 = 20 corners.
    g.heights.assign(size_t(nx + 1) * size_t(nz + 1), height);
    return g;
}

namespace {
// Neighbouring cells get a shared corner from the same sum, so their triangles meet without a gap.
void corner(const Heightfield& g, int32_t ix, int32_t iz, float* out) {
    out[0] = g.x0 + float(ix) * g.cellSize;
    out[1] = g.at(ix, iz);
    out[2] = g.z0 + float(iz) * g.cellSize;
}

enCollisionPlane trianglePlane(const enLandTriangle& t, int32_t id) { return {t.normal[0], t.normal[1], t.normal[2], t.d, id}; }
}  // namespace

// Uses the diagonal from corner 00 to corner 11, the same as heightAt, so heights and triangles
// describe one surface.
std::vector<enLandTriangle> groundTriangles(const Heightfield& g, const std::vector<enName>& materials) {
    std::vector<enLandTriangle> out;
    for (int32_t iz = 0; iz < g.nz; ++iz)
        for (int32_t ix = 0; ix < g.nx; ++ix) {
            float p00[3], p10[3], p01[3], p11[3];
            corner(g, ix, iz, p00);
            corner(g, ix + 1, iz, p10);
            corner(g, ix, iz + 1, p01);
            corner(g, ix + 1, iz + 1, p11);
            // Chosen once for the cell, before either triangle is added, so both share it. Without
            // materials they get a default name.
            const enName m = materials.empty() ? enName() : materials[out.size() % materials.size()];
            // The high-z half must come first: the trees take it as the back child and the next
            // one as the front child.
            out.push_back(enLandTriangleGrid::makeTriangle(p00, p01, p11, m));
            out.push_back(enLandTriangleGrid::makeTriangle(p00, p11, p10, m));
        }
    return out;
}

std::unique_ptr<enLandTriangleGrid> groundGrid(const Heightfield& g, float gridCell, const std::vector<enName>& materials) {
    const float origin[3] = {g.x0, 0.0f, g.z0};
    // Rounded up so the grid covers the whole ground: 10 cells of 4 over grid cells of 16 need
    // 2.5, so 3. The y count runs along z.
    const int32_t nx = int32_t(std::ceil(float(g.nx) * g.cellSize / gridCell));
    const int32_t ny = int32_t(std::ceil(float(g.nz) * g.cellSize / gridCell));
    return enLandTriangleGrid::build(gridCell, nx, ny, origin, groundTriangles(g, materials));
}

namespace {
// The splits shared by both tree forms over the cells [ix0, ix1) x [iz0, iz1).
struct Splitter {
    const Heightfield& g;
    std::vector<enLandTriangle> triangles;
    // Picks the output form: with a plan set the node-object tree is built, otherwise nodes and
    // planes must both be set.
    TreeSpec* plan = nullptr;
    std::vector<enBspIndexNode>* nodes = nullptr;
    std::vector<float>* planes = nullptr;

    int32_t indexPlane(const float* p) {
        for (int i = 0; i < 4; ++i) planes->push_back(p[i]);
        // The answer counts planes, not floats, so the first plane is 0 and the second 1.
        return int32_t(planes->size() / 4 - 1);
    }

    // Answers the node made; for the node-object tree the root is node 0 and made first.
    int32_t build(int32_t ix0, int32_t ix1, int32_t iz0, int32_t iz1) {
        enCollisionPlane split;
        // The recursion ends at one cell, so the range passed in must hold at least one.
        bool single = ix1 - ix0 == 1 && iz1 - iz0 == 1;
        // Cuts the longer side, x on a tie. That side has at least two cells here, so neither half
        // is empty: 5 x 3 cells become x ranges [0, 2) and [2, 5).
        const int32_t splitX = ix1 - ix0 >= iz1 - iz0;
        int32_t mid = 0;
        if (!single) {
            if (splitX) {
                mid = (ix0 + ix1) / 2;
                // The plane is positive on the high side, so the low half is the back child. The
                // id -1 sets a split apart from the triangle planes, whose ids start at 0.
                split = {1, 0, 0, -(g.x0 + float(mid) * g.cellSize), -1};
            } else {
                mid = (iz0 + iz1) / 2;
                split = {0, 0, 1, -(g.z0 + float(mid) * g.cellSize), -1};
            }
        } else {
            // (x - x0) - (z - z0) > 0: the triangle on the high-x side of the diagonal.
            const float k = 1.0f / std::sqrt(2.0f);
            const float cx = g.x0 + float(ix0) * g.cellSize, cz = g.z0 + float(iz0) * g.cellSize;
            // The factor k makes the normal unit length, and the last term makes the plane pass
            // through the cell's 00 corner.
            split = {k, 0, -k, -(cx - cz) * k, -1};
        }
        if (plan) {
            // Made before its children, so the first call's node gets index 0, where the chunk
            // writer expects the root.
            const int32_t node = plan->planeNode(split);
            int32_t back, front;
            if (!single) {
                back = splitX ? build(ix0, mid, iz0, iz1) : build(ix0, ix1, iz0, mid);
                front = splitX ? build(mid, ix1, iz0, iz1) : build(ix0, ix1, mid, iz1);
            } else {
                // In a ground 4 cells wide, cell (2, 1) gives 2 * (1 * 4 + 2) = 12, so its leaves
                // use planes 12 and 13. groundTreeSpec adds the planes in that same order.
                const uint32_t t = uint32_t(2 * (iz0 * g.nx + ix0));
                back = plan->convex(t, 1);
                front = plan->convex(t + 1, 1);
            }
            // Linked by index once both subtrees exist, as the node list may have moved in memory
            // while they were built.
            plan->nodes[size_t(node)].back = back;
            plan->nodes[size_t(node)].front = front;
            return node;
        }
        const float sp[4] = {split.a, split.b, split.c, split.d};
        const int32_t node = int32_t(nodes->size());
        // Kind 0 is a split. The children are -1 for now and filled in after the recursion.
        nodes->push_back({0, indexPlane(sp), -1, -1});
        int32_t back, front;
        if (!single) {
            back = splitX ? build(ix0, mid, iz0, iz1) : build(ix0, ix1, iz0, mid);
            front = splitX ? build(mid, ix1, iz0, iz1) : build(ix0, ix1, mid, iz1);
        } else {
            const size_t t = size_t(2 * (iz0 * g.nx + ix0));
            int32_t faces[2];
            for (int k = 0; k < 2; ++k) {
                const enLandTriangle& tri = triangles[t + size_t(k)];
                // Negating all four numbers keeps the plane but swaps its sides, so the front lies
                // opposite the triangle's normal. indexBox likewise has its inside in front.
                const float down[4] = {-tri.normal[0], -tri.normal[1], -tri.normal[2], -tri.d};
                faces[k] = int32_t(nodes->size());
                nodes->push_back({1, indexPlane(down), -1, -1});
            }
            back = faces[0];
            front = faces[1];
        }
        (*nodes)[size_t(node)].back = back;
        (*nodes)[size_t(node)].front = front;
        return node;
    }
};
}  // namespace

TreeSpec groundTreeSpec(const Heightfield& g) {
    TreeSpec plan;
    Splitter s{g, groundTriangles(g, {})};
    s.plan = &plan;
    s.build(0, g.nx, 0, g.nz);
    // Plane i belongs to triangle i and carries i as its id, which is what the leaves' set words
    // count on.
    for (size_t i = 0; i < s.triangles.size(); ++i) plan.planes.push_back(trianglePlane(s.triangles[i], int32_t(i)));
    return plan;
}

void groundIndexTree(const Heightfield& g, std::vector<enBspIndexNode>& nodes, std::vector<float>& planes) {
    // Emptied first so the root is node 0 and plane numbers start at 0.
    nodes.clear();
    planes.clear();
    Splitter s{g, groundTriangles(g, {})};
    s.nodes = &nodes;
    s.planes = &planes;
    s.build(0, g.nx, 0, g.nz);
}

TreeSpec flatTreeSpec(float height) {
    TreeSpec plan;
    const int32_t root = plan.planeNode({0, 1, 0, -height, 0});
    // leaf() may move the node list. C++17 evaluates the right side of an assignment first, so the
    // element is looked up after that.
    plan.nodes[size_t(root)].back = plan.leaf(TreeSpec::SOLID);
    plan.nodes[size_t(root)].front = plan.leaf(TreeSpec::EMPTY);
    return plan;
}

// A point is solid only when it is behind both faces, so the surface is the lower of the two
// slopes. Height 2 and slope 0.5 give 2 at x = 0 and 1 at x = -2 or x = 2.
TreeSpec ridgeTreeSpec(float height, float slope) {
    // Face 0 rises towards x = 0 from the low-x side, face 1 falls from it: y = height + slope x and
    // y = height - slope x.
    const float k = 1.0f / std::sqrt(1.0f + slope * slope);
    const enCollisionPlane left{-slope * k, k, 0, -height * k, 0};
    const enCollisionPlane right{slope * k, k, 0, -height * k, 1};
    TreeSpec plan;
    const int32_t root = plan.planeNode(left);
    const int32_t inner = plan.planeNode(right);
    // Being in front of the left face already settles it as empty. Only points behind it go on to
    // the right face.
    plan.nodes[size_t(root)].back = inner;
    plan.nodes[size_t(root)].front = plan.leaf(TreeSpec::EMPTY);
    plan.nodes[size_t(inner)].back = plan.leaf(TreeSpec::SOLID);
    plan.nodes[size_t(inner)].front = plan.leaf(TreeSpec::EMPTY);
    return plan;
}

void indexBox(const enVector3& lo, const enVector3& hi, std::vector<enBspIndexNode>& nodes, std::vector<float>& planes) {
    // Inward normals: inside the box is in front of all six.
    planes = {1, 0, 0, -lo.x, -1, 0, 0, hi.x, 0, 1, 0, -lo.y, 0, -1, 0, hi.y, 0, 0, 1, -lo.z, 0, 0, -1, hi.z};
    nodes.clear();
    // Node i tests plane i and passes on through its front to the next, so a point must be in
    // front of all six to reach the end. The back links and the last front are -1.
    for (int32_t i = 0; i < 6; ++i) nodes.push_back({1, i, i < 5 ? i + 1 : -1, -1});
}

// Goes through real chunk bytes, so the tree comes from the same loader a file would use. The byte
// list must live until load returns, because the cursor reads from it.
std::unique_ptr<enBspFileTree> loadTree(const TreeSpec& plan) {
    const std::vector<uint8_t> bytes = treeChunk(plan);
    enByteCursor in(bytes.data(), bytes.size(), "fixture.dx");
    in.beginChunk(100);
    return enBspFileTree::load(in);
}

std::unique_ptr<enBspIndexTree> loadIndexTree(const std::vector<enBspIndexNode>& nodes, const std::vector<float>& planes) {
    const std::vector<uint8_t> bytes = indexTreeChunk(nodes, planes);
    enByteCursor in(bytes.data(), bytes.size(), "fixture.dx");
    // The number has to fit the body: 103 is the indexed tree, 100 the node-object one.
    in.beginChunk(103);
    return enBspIndexTree::load(in);
}

}  // namespace sfTest
