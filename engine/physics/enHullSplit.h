// Cutting a convex hull by a plane into the closed hull behind the plane and the one in front, each
// closed by a cap face in the plane.
#pragma once

struct enCollisionPlane;
class enCollisionVolume;

/// Needs the source's vertex sides set against the plane (splitsByPlane). Fills the two empty result
/// hulls with the source's records and new ones from the shared hull pools; the source's cut edges and
/// straddling faces are edited until its next refresh. False, with nothing changed, when a vertex lies
/// on the plane, when no edge is cut, or when the cut edges do not close a ring through shared faces
/// (a hull that is not closed).
bool splitHullByPlane(const enCollisionPlane& plane, enCollisionVolume& source, enCollisionVolume& back, enCollisionVolume& front);
