// A face of a convex hull: its vertices and edges in order around it, its plane (id: the face id),
// its vertex array (the file's order, from which the plane is computed), its drag weight, the parts a
// cut made of it, and the lists saved so that a refresh undoes every cut.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/enCollisionPlane.h"

struct enHullVertex;
struct enHullEdge;

struct enHullFace {
    std::vector<enHullVertex*> vertices;
    std::vector<enHullEdge*> edges;
    enCollisionPlane plane;
    std::vector<enHullVertex*> vertexArray;
    float value = 0.0f;  // the face's drag weight
    uint8_t fromFile = 0;
    uint8_t changed = 1;  // set by every edit and by saving, cleared by restoring
    enHullFace* backPart = nullptr;
    enHullFace* frontPart = nullptr;
    std::vector<enHullVertex*> savedVertices;
    std::vector<enHullEdge*> savedEdges;

    /// Where the edge stands, the back half and then the front half; nothing when it is not listed.
    void replaceEdge(enHullEdge* back, enHullEdge* front, enHullEdge* edge);
    /// Puts the new vertex between the neighbours that are a and b (either order), if any.
    void insertVertex(const enHullVertex* a, const enHullVertex* b, enHullVertex* vertex);
    /// Puts the edge between two neighbouring edges that each share a vertex with it, if any.
    void insertEdgeByVertices(enHullEdge* edge);
    void setPlane(const enCollisionPlane& p) {
        plane = p;
        changed = 1;
    }
    /// Whether its vertices lie on both sides of the cutting plane.
    bool straddles() const;
    /// The first non-zero side among its vertices, else 0.
    int32_t side() const;
    void save();
    void restore();
    /// The plane through the first three entries of the vertex array; the id is kept.
    void computePlane();
    /// computePlane, turned around when the point lies in front of it.
    void orientAway(const float* point);
    /// Whether the point's projection lies within the face (edges within 1e-4 count for neither side).
    bool containsPoint(const float* point) const;
    float valueAt(const float* p) const { return plane.a * p[0] + plane.b * p[1] + plane.c * p[2] + plane.d; }
    /// Empty lists and the defaults, with the lists' room kept.
    void reset();
};
