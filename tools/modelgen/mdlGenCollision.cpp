// mdlGenCollision: hull bookkeeping (edges, their faces, each face's edges), the convex plane chain
// and the balanced plane tree of the ground.
#include "tools/modelgen/mdlGenCollision.h"

#include <algorithm>
#include <cmath>

using Desc = enModelDescription;

// Builds the hull in one pass over the faces: each face is turned outward first, then its sides
// are matched against the edges found so far, so edge numbers follow face order. A face needs at
// least three corners, and the solid must be convex, because outward is judged from the average of
// the points.
Desc::Hull mdlHull(const std::vector<mdlVec>& points, std::vector<std::vector<int32_t>> faces) {
    Desc::Hull h;
    mdlVec centre;
    for (const mdlVec& p : points) {
        h.points.points.insert(h.points.points.end(), {p.x, p.y, p.z});
        centre = centre + p * (1.0f / float(points.size()));
    }
    h.inner.points = {centre.x, centre.y, centre.z};
    for (size_t i = 0; i < points.size(); ++i) h.vertices.push_back(int32_t(i));
    for (size_t f = 0; f < faces.size(); ++f) {
        std::vector<int32_t>& face = faces[f];
        mdlVec middle;
        for (int32_t v : face) middle = middle + points[size_t(v)] * (1.0f / float(face.size()));
        const mdlVec n = cross(points[size_t(face[1])] - points[size_t(face[0])], points[size_t(face[2])] - points[size_t(face[0])]);
        // A normal that points back towards the centre means the corners wind the wrong way.
        // Reversing all but the first keeps the starting corner: 0, 1, 2, 3 becomes 0, 3, 2, 1.
        if (dot(n, middle - centre) < 0.0f) std::reverse(face.begin() + 1, face.end());
        std::vector<int32_t> edgeList;
        for (size_t k = 0; k < face.size(); ++k) {
            const int32_t a = face[k], b = face[(k + 1) % face.size()];
            int32_t index = -1;
            // An edge matches in either direction, since two neighbouring faces with outward
            // winding run along their shared side in opposite directions. A box's 24 face sides
            // therefore give 12 edges.
            for (size_t e = 0; e < h.edges.size(); ++e)
                if ((h.edges[e][0] == a && h.edges[e][1] == b) || (h.edges[e][0] == b && h.edges[e][1] == a)) index = int32_t(e);
            if (index < 0) {
                h.edges.push_back({a, b});
                // The second slot stays -1 until another face brings the same edge, so in a closed
                // hull no -1 is left.
                h.edgeFaces.push_back({int32_t(f), -1});
                index = int32_t(h.edges.size() - 1);
            } else {
                h.edgeFaces[size_t(index)][1] = int32_t(f);
            }
            edgeList.push_back(index);
        }
        h.faceVertices.push_back(face);
        h.faceArrays.push_back(face);
        h.faceEdges.push_back(edgeList);
        h.faceValues.push_back(1.0f);
    }
    return h;
}

Desc::Hull mdlBoxHull(mdlVec c, mdlVec h) {
    std::vector<mdlVec> p;
    // Corner i has x high for bit 0, y high for bit 1, z high for bit 2.
    for (int i = 0; i < 8; ++i) p.push_back({c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z)});
    // With positive half sizes these lists already wind outward, so mdlHull leaves them as they
    // are. Corner 5, binary 101, is high in x, low in y and high in z.
    return mdlHull(p, {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}});
}

// The sphere is centred on the average of the second hull's points, read as flat x, y, z triples,
// and reaches its furthest point.
Desc::EntityCollision mdlEntityCollision(const Desc::Hull& first, const Desc::Hull& second) {
    Desc::EntityCollision c;
    c.first = first;
    c.second = second;
    mdlVec centre;
    const size_t n = second.points.points.size() / 3;
    for (size_t i = 0; i < n; ++i)
        centre = centre + mdlVec{second.points.points[3 * i], second.points.points[3 * i + 1], second.points.points[3 * i + 2]} * (1.0f / float(n));
    float r2 = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const mdlVec d = mdlVec{second.points.points[3 * i], second.points.points[3 * i + 1], second.points.points[3 * i + 2]} - centre;
        r2 = std::max(r2, dot(d, d));
    }
    c.sphere.points = {centre.x, centre.y, centre.z};
    // The extra thousandth keeps the furthest point inside despite rounding: a distance of 13
    // gives a radius of 13.013.
    c.radius = std::sqrt(r2) * 1.001f;
    return c;
}

Desc::IndexTree mdlConvexIndexTree(const std::vector<std::array<float, 4>>& planes) {
    Desc::IndexTree t;
    for (size_t i = 0; i < planes.size(); ++i) {
        Desc::IndexTreeNode n;
        n.kind = 1;  // a face of the model
        n.plane = int32_t(i);
        // Node i tests plane i, so three planes chain as 0, 1, 2 and then -1. The meaning of -1
        // depends on the side it stands on.
        n.front = i + 1 < planes.size() ? int32_t(i + 1) : -1;  // in front of the last plane: solid
        n.back = -1;                                             // behind any plane: empty
        t.nodes.push_back(n);
        t.planes.insert(t.planes.end(), planes[i].begin(), planes[i].end());
    }
    return t;
}

namespace {
struct TreeBuilder {
    Desc::PlaneTree& tree;
    int32_t quadsX;
    const std::vector<mdlVec>& corners;
    const std::vector<int32_t>& triangles;

    // A row has one corner more than it has quads: with quadsX 3, corner (2, 1) is entry 1 * 4 + 2
    // = 6.
    const mdlVec& at(int32_t ix, int32_t iz) const { return corners[size_t(iz * (quadsX + 1) + ix)]; }

    int32_t node(Desc::TreeNode n) {
        tree.nodes.push_back(n);
        return int32_t(tree.nodes.size() - 1);
    }

    Desc::TreeNode split(float a, float b, float c, float d) {
        Desc::TreeNode n;
        n.kind = Desc::TreeNode::PLANE;
        n.hasPlane = true;
        n.plane.plane[0] = a;
        n.plane.plane[1] = b;
        n.plane.plane[2] = c;
        n.plane.plane[3] = d;
        // Only leaf planes carry a triangle's index; -1 marks a plane that merely divides space.
        n.plane.id = -1;
        return n;
    }

    // A leaf whose set is the triangle's own plane, added to the table with the triangle's index.
    int32_t leaf(mdlVec p0, mdlVec p1, mdlVec p2, int32_t triangle) {
        const mdlVec normal = normalised(cross(p1 - p0, p2 - p0));
        Desc::CollisionPlane plane;
        plane.plane[0] = normal.x;
        plane.plane[1] = normal.y;
        plane.plane[2] = normal.z;
        // This offset makes the plane equation zero at p0 and positive on the side the normal
        // points to.
        plane.plane[3] = -dot(normal, p0);
        plane.id = triangle;
        tree.planes.push_back(plane);
        Desc::TreeNode n;
        n.kind = Desc::TreeNode::CONVEX;
        n.hasSet = true;
        // The low 24 bits are the index of the plane just pushed, so the push must come first. The
        // fifth plane gives 0x01000004.
        n.planeSet = 1u << 24 | uint32_t(tree.planes.size() - 1);
        return node(n);
    }

    // The quads ix0..ix1 - 1 by iz0..iz1 - 1; the node's index.
    int32_t build(int32_t ix0, int32_t ix1, int32_t iz0, int32_t iz1) {
        if (ix1 - ix0 == 1 && iz1 - iz0 == 1) {
            const mdlVec a = at(ix0, iz0), b = at(ix0, iz0 + 1), c = at(ix0 + 1, iz0 + 1), d = at(ix0 + 1, iz0);
            // The vertical plane through the diagonal a to c, normal (1, 0, -1): (a, b, c) lies behind.
            const float s = 0.70710677f;
            // The fixed 45 degree normal goes through c as well as a only when the quad is as wide
            // in x as in z.
            const int32_t self = node(split(s, 0.0f, -s, -(s * a.x - s * a.z)));
            // Triangles are counted by quads, not corners: with quadsX 3, quad (1, 1) owns entries
            // 8 and 9.
            const size_t t = size_t(2 * (iz0 * quadsX + ix0));
            const int32_t back = leaf(a, b, c, triangles[t]);
            const int32_t front = leaf(a, c, d, triangles[t + 1]);
            tree.nodes[size_t(self)].back = back;
            tree.nodes[size_t(self)].front = front;
            return self;
        }
        int32_t self;
        int32_t back, front;
        // Halving the longer side keeps the tree shallow, and a side that is cut has at least two
        // quads, so neither half is empty. Five quads split into two and three.
        if (ix1 - ix0 >= iz1 - iz0) {
            const int32_t mid = (ix0 + ix1) / 2;
            self = node(split(1.0f, 0.0f, 0.0f, -at(mid, iz0).x));
            back = build(ix0, mid, iz0, iz1);
            front = build(mid, ix1, iz0, iz1);
        } else {
            const int32_t mid = (iz0 + iz1) / 2;
            self = node(split(0.0f, 0.0f, 1.0f, -at(ix0, mid).z));
            back = build(ix0, ix1, iz0, mid);
            front = build(ix0, ix1, mid, iz1);
        }
        // The links are written by index after both halves are built, because adding nodes can
        // move the vector's storage and a reference taken earlier would dangle.
        tree.nodes[size_t(self)].back = back;
        tree.nodes[size_t(self)].front = front;
        return self;
    }
};
}  // namespace

Desc::PlaneTree mdlGroundPlaneTree(int32_t quadsX, int32_t quadsZ, const std::vector<mdlVec>& corners,
                                   const std::vector<int32_t>& triangles) {
    Desc::PlaneTree tree;
    TreeBuilder b{tree, quadsX, corners, triangles};
    // Two quads side by side give seven nodes: one split, then a diagonal and two leaves for each
    // quad.
    b.build(0, quadsX, 0, quadsZ);
    return tree;
}
