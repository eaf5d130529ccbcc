// The shared pools of the records that hull cuts and contact queries make: hull vertices, edges and
// faces, and crease lines. Records are handed out in order and all taken back at once by the owner of
// a whole query, beside the core's point, line-test and plane pools and the polygon-loop pool.
#pragma once

class enRecordPool;
struct enCreaseLine;
struct enHullEdge;
struct enHullFace;
struct enHullVertex;

enRecordPool& enHullVertexPool();
enRecordPool& enHullEdgePool();
enRecordPool& enHullFacePool();
enRecordPool& enCreaseLinePool();

// Records in their default state (a face with empty lists).
enHullVertex* takeHullVertex();
enHullEdge* takeHullEdge();
enHullFace* takeHullFace();
enCreaseLine* takeCreaseLine();

/// Takes every shared collision pool back: points, line tests, polygon loops, crease lines, planes,
/// hull vertices, hull edges and hull faces. Whatever a query left in them is invalid afterwards.
void releaseCollisionPools();
