// splitHullByPlane: the passes of a topological cut, from the ring of cut edges to the relinked halves.
#include "engine/physics/enHullSplit.h"

#include <vector>

#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enHullPools.h"

namespace {
// The working lists of one cut, kept between cuts so that a cut allocates nothing once they have grown.
struct CutLists {
    // Cut edges not yet placed in the ring; it empties as they move over.
    std::vector<enHullEdge*> cut;
    std::vector<enHullEdge*> ring;
    std::vector<enHullFace*> straddling;  // face i lies between ring edge i - 1 and ring edge i
};

CutLists& lists() {
    static CutLists l;
    return l;
}
}  // namespace

// Everything that can refuse the cut runs first, on the working lists alone. After that the passes
// depend on their order: uncut records are dealt out, edges are cut, face parts are made and
// filled, the caps are added, and last the kept edges are pointed at the new parts.
bool splitHullByPlane(const enCollisionPlane& plane, enCollisionVolume& source, enCollisionVolume& back, enCollisionVolume& front) {
    for (const enHullVertex* v : source.vertices)
        if (v->side == 0) return false;
    CutLists& w = lists();
    w.cut.clear();
    w.ring.clear();
    w.straddling.clear();
    // No side is 0 here, so differing sides mean the edge crosses the plane.
    for (enHullEdge* e : source.edges)
        if (e->a->side != e->b->side) w.cut.push_back(e);
    if (w.cut.empty()) return false;

    // Ring order: each next cut edge shares a face with the last one taken. On an open hull no such
    // edge may remain; the cut is refused before anything of the source has been touched.
    w.ring.push_back(w.cut.front());
    w.cut.erase(w.cut.begin());
    while (!w.cut.empty()) {
        size_t next = 0;
        while (next < w.cut.size() && !w.cut[next]->sharedFace(*w.ring.back())) ++next;
        if (next == w.cut.size()) return false;
        w.ring.push_back(w.cut[next]);
        w.cut.erase(w.cut.begin() + std::ptrdiff_t(next));
    }
    const size_t n = w.ring.size();
    for (size_t i = 0; i < n; ++i) {
        // For i = 0 this pairs the first edge with the last, which is the test that the ring
        // closes.
        enHullFace* face = w.ring[i]->sharedFace(*w.ring[(i + n - 1) % n]);
        if (!face) return false;
        w.straddling.push_back(face);
    }

    // The halves receive the source's own records, not copies, so they share them with the source.
    for (enHullVertex* v : source.vertices) (v->side < 0 ? back : front).vertices.push_back(v);
    for (enHullEdge* e : source.edges)
        if (e->a->side == e->b->side) (e->side() < 0 ? back : front).edges.push_back(e);
    // Has to run before cut vertices enter the face lists. Straddling faces go to neither half;
    // their parts take their place.
    for (enHullFace* f : source.faces)
        if (!f->straddles()) (f->side() < 0 ? back : front).faces.push_back(f);

    for (enHullEdge* e : w.ring) {
        enHullVertex* vertex = takeHullVertex();
        // Both halves list the same cut vertex record.
        back.vertices.push_back(vertex);
        front.vertices.push_back(vertex);
        enHullEdge* backHalf = takeHullEdge();
        enHullEdge* frontHalf = takeHullEdge();
        back.edges.push_back(backHalf);
        front.edges.push_back(frontHalf);
        e->cut(plane, backHalf, frontHalf, vertex);
    }
    // A non-null backPart marks a face as split for the passes below, so the parts must exist
    // before any half is linked.
    for (enHullFace* f : w.straddling) {
        f->backPart = takeHullFace();
        f->frontPart = takeHullFace();
        back.faces.push_back(f->backPart);
        front.faces.push_back(f->frontPart);
    }
    for (enHullEdge* e : w.ring) {
        for (enHullFace* f : {e->face1, e->face2}) {
            if (!f || !f->backPart) continue;
            e->backHalf->setFace(f->backPart);
            e->frontHalf->setFace(f->frontPart);
        }
    }
    // The source face's own lists are edited first, so that one walk in order can then be dealt
    // out to both parts.
    for (enHullEdge* e : w.ring) {
        for (enHullFace* f : {e->face1, e->face2}) {
            if (!f) continue;
            f->replaceEdge(e->backHalf, e->frontHalf, e);
            f->insertVertex(e->a, e->b, e->cutVertex);
        }
    }
    for (enHullFace* f : w.straddling) {
        enHullFace* b = f->backPart;
        enHullFace* fr = f->frontPart;
        b->fromFile = fr->fromFile = f->fromFile;
        b->setPlane(f->plane);
        fr->setPlane(f->plane);
        // Cut vertices have side 0 and go to both parts. A quad A, B, C, D with A and D behind has
        // become A, P, B, C, Q, D; the back part gets A, P, Q, D and the front part P, B, C, Q,
        // each still in order.
        for (enHullVertex* v : f->vertices) {
            if (v->side <= 0) b->vertices.push_back(v);
            if (v->side >= 0) fr->vertices.push_back(v);
        }
        // A half ends on a vertex of side 0, so its side is that of its other end.
        for (enHullEdge* e : f->edges) (e->side() < 0 ? b : fr)->edges.push_back(e);
    }

    enHullFace* backCap = takeHullFace();
    enHullFace* frontCap = takeHullFace();
    backCap->setPlane(plane);
    // The plane is reversed for the front cap so that each cap faces out of its own hull.
    frontCap->setPlane({-plane.a, -plane.b, -plane.c, -plane.d, plane.id});
    back.faces.push_back(backCap);
    front.faces.push_back(frontCap);
    // Cap edge i crosses straddling face i, from the cut vertex of ring edge i - 1 to that of edge
    // i. Each hull gets its own edge record, while the vertices are shared.
    for (size_t i = 0; i < n; ++i) {
        enHullVertex* from = w.ring[(i + n - 1) % n]->cutVertex;
        enHullVertex* to = w.ring[i]->cutVertex;
        enHullFace* between = w.straddling[i];
        enHullEdge* backEdge = takeHullEdge();
        enHullEdge* frontEdge = takeHullEdge();
        backEdge->set(from, to);
        frontEdge->set(from, to);
        backCap->edges.push_back(backEdge);
        back.edges.push_back(backEdge);
        frontCap->edges.push_back(frontEdge);
        front.edges.push_back(frontEdge);
        backCap->vertices.push_back(to);
        frontCap->vertices.push_back(to);
        backEdge->setFace(backCap);
        backEdge->setFace(between->backPart);
        frontEdge->setFace(frontCap);
        frontEdge->setFace(between->frontPart);
        between->backPart->insertEdgeByVertices(backEdge);
        between->frontPart->insertEdgeByVertices(frontEdge);
    }

    // Uncut edges of a split face still point at the source face and are moved to the part in
    // their hull. New parts have no backPart, so links already made stay as they are.
    for (enHullEdge* e : back.edges) {
        if (e->face1 && e->face1->backPart) e->face1 = e->face1->backPart;
        if (e->face2 && e->face2->backPart) e->face2 = e->face2->backPart;
    }
    for (enHullEdge* e : front.edges) {
        if (e->face1 && e->face1->frontPart) e->face1 = e->face1->frontPart;
        if (e->face2 && e->face2->frontPart) e->face2 = e->face2->frontPart;
    }
    return true;
}
