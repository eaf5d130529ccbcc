// An edge of a convex hull between two of its vertices, with its two faces, what a cut made of it,
// and the state saved so that a refresh undoes every cut.
#pragma once
#include <cstdint>

#include "engine/core/enCollisionPlane.h"

struct enHullVertex;
struct enHullFace;

struct enHullEdge {
    enHullVertex* a = nullptr;
    enHullVertex* b = nullptr;
    float direction[3] = {0, 0, 0};  // unit, a to b; zero when shorter than 1e-6
    float length = 0.0f;
    enHullFace* face1 = nullptr;
    enHullFace* face2 = nullptr;
    enHullEdge* backHalf = nullptr;
    enHullEdge* frontHalf = nullptr;
    enHullVertex* cutVertex = nullptr;
    struct Saved {
        enHullVertex* a = nullptr;
        enHullVertex* b = nullptr;
        enHullFace* face1 = nullptr;
        enHullFace* face2 = nullptr;
        float direction[3] = {0, 0, 0};
        float length = 0.0f;
    } saved;
    uint32_t flags = 0;  // 1 for edges read from a file; the halves of a cut edge copy it

    /// New ends; faces and split results are cleared, direction and length recomputed.
    void set(enHullVertex* from, enHullVertex* to);
    void recompute();
    /// Fills face 1 when empty, else face 2.
    void setFace(enHullFace* face);
    enHullFace* sharedFace(const enHullEdge& other) const;
    /// Both ends off the plane and on different sides.
    bool straddles() const;
    /// Vertex a's side when not 0, else vertex b's.
    int32_t side() const;
    void save();
    /// Puts the saved ends, faces, direction and length back and clears the split results.
    void restore();
    /// Cuts at the plane: the new vertex takes the cut point (side 0); the back half runs from the
    /// vertex behind to it, the front half from the other vertex.
    void cut(const enCollisionPlane& plane, enHullEdge* back, enHullEdge* front, enHullVertex* vertex);
    void reset() { *this = enHullEdge(); }
};
