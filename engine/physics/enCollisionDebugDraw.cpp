// drawCollisionVolume: the hull's records as debug primitives.
#include "engine/physics/enCollisionDebugDraw.h"

#include "engine/core/enDebugDraw.h"
#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enRigidBody.h"

namespace {
// Refreshes one hull's world-space records and queues them, shifted by the offset, as points,
// lines and triangles in the shared debug-draw list. updateWorld must run before the lists are
// read, since the primitives are built from the positions it leaves. A hull without an inner point
// gets no axes.
enVector3 moved(const float* p, const float* offset) { return {p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]}; }
}  // namespace

void drawCollisionVolume(enCollisionVolume& volume, const float* offset) {
    static const float red[4] = {1, 0, 0, 1};
    static const float blue[4] = {0, 0, 1, 1};
    static const float white[4] = {1, 1, 1, 0.5f};
    volume.changed = 1;
    volume.updateWorld();
    enDebugDraw& list = enDebugDraw::instance();
    for (const enHullVertex* v : volume.vertices) list.addPoint(moved(v->position, offset), red, nullptr);
    for (const enHullEdge* e : volume.edges) list.addLine(moved(e->a->position, offset), moved(e->b->position, offset), blue, nullptr);
    // A face of 5 corners gives the triangles 0-1-2, 0-2-3 and 0-3-4. One with fewer than 3 gives
    // none; testing i + 1 avoids the wrap that an unsigned size minus one would have on an empty
    // face.
    for (const enHullFace* f : volume.faces)
        for (size_t i = 1; i + 1 < f->vertices.size(); ++i)
            list.addTriangle(moved(f->vertices[0]->position, offset), moved(f->vertices[i]->position, offset),
                             moved(f->vertices[i + 1]->position, offset), white, nullptr);
    const float* inner = volume.innerPoint();
    if (!inner) return;
    const enVector3 c = moved(inner, offset);
    // The owner's world axes are the columns of its rotation (body x, y and z turned into the world).
    const float* r = volume.owner ? volume.owner->rotation.m : nullptr;
    for (int axis = 0; axis < 3; ++axis) {
        // Axis 1 reads r[1], r[4] and r[7]; without an owner the world's own axes are used.
        const enVector3 a = r ? enVector3{r[axis], r[3 + axis], r[6 + axis]} : enVector3{axis == 0 ? 1.0f : 0.0f,
                                                                                       axis == 1 ? 1.0f : 0.0f,
                                                                                       axis == 2 ? 1.0f : 0.0f};
        const float colour[4] = {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f, 1.0f};
        list.addLine(c - a * 5.0f, c + a * 5.0f, colour, nullptr);
    }
}
