// The hull-record and crease-line pools, made at program start like the core's pools.
#include "engine/physics/enHullPools.h"

#include <new>

#include "engine/core/enBlockPools.h"
#include "engine/physics/enCreaseLine.h"
#include "engine/physics/enHullEdge.h"
#include "engine/physics/enHullFace.h"
#include "engine/physics/enHullVertex.h"
#include "engine/physics/enPolygonLoop.h"

namespace {
// Records are reset when taken, so a release only moves the position back.
template <typename T> enRecordPool* makePool() {
    return new enRecordPool(sizeof(T), [](void* block) { new (block) T(); });
}
}  // namespace

enRecordPool& enHullVertexPool() {
    static enRecordPool* pool = makePool<enHullVertex>();
    return *pool;
}

enRecordPool& enHullEdgePool() {
    static enRecordPool* pool = makePool<enHullEdge>();
    return *pool;
}

enRecordPool& enHullFacePool() {
    static enRecordPool* pool = makePool<enHullFace>();
    return *pool;
}

enRecordPool& enCreaseLinePool() {
    static enRecordPool* pool = makePool<enCreaseLine>();
    return *pool;
}

namespace {
[[maybe_unused]] const bool g_poolsMade = (enHullVertexPool(), enHullEdgePool(), enHullFacePool(), enCreaseLinePool(), true);
}  // namespace

enHullVertex* takeHullVertex() {
    enHullVertex* v = enHullVertexPool().takeAs<enHullVertex>();
    v->reset();
    return v;
}

enHullEdge* takeHullEdge() {
    enHullEdge* e = enHullEdgePool().takeAs<enHullEdge>();
    e->reset();
    return e;
}

enHullFace* takeHullFace() {
    enHullFace* f = enHullFacePool().takeAs<enHullFace>();
    f->reset();
    return f;
}

enCreaseLine* takeCreaseLine() {
    enCreaseLine* c = enCreaseLinePool().takeAs<enCreaseLine>();
    *c = enCreaseLine();
    return c;
}

void releaseCollisionPools() {
    // No block taken or given back anywhere since the last release here: every pool is still all free.
    static uint64_t released = ~uint64_t(0);
    if (enRecordPool::changes() == released) return;
    enPointPool().releaseAll();
    enLineTestPool().releaseAll();
    enPolygonLoopPool().releaseAll();
    enCreaseLinePool().releaseAll();
    enPlanePool().releaseAll();
    enHullVertexPool().releaseAll();
    enHullEdgePool().releaseAll();
    enHullFacePool().releaseAll();
    released = enRecordPool::changes();
}
