// enCollisionVolume: building and copying hulls, the world update with its refresh, and the queries.
#include "engine/physics/enCollisionVolume.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/physics/enHullDescription.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSegmentQuery.h"

namespace {
// Half the thickness given to every plane: a point counts as in front only from 1e-4 upwards, and
// values inside the band count as on the plane.
constexpr float kEpsilon = 1e-4f;

float value(const enCollisionPlane& p, const float* v) { return p.a * v[0] + p.b * v[1] + p.c * v[2] + p.d; }

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
}  // namespace

// Keeps the part of the segment behind the plane, changing s or e in place. It returns false only
// when both ends are in front. An end on the plane leaves both ends as they are, so a cut happens
// only between one end clearly in front and one clearly behind.
bool clipSegmentToPlane(float* s, float* e, const enCollisionPlane& plane, bool& startMoved) {
    startMoved = false;
    const float vs = value(plane, s), ve = value(plane, e);
    const bool sFront = vs >= kEpsilon, eFront = ve >= kEpsilon;
    if (sFront && eFront) return false;
    const bool sOn = !sFront && vs > -kEpsilon, eOn = !eFront && ve > -kEpsilon;
    if (sOn || eOn || (!sFront && !eFront)) return true;
    const float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    float u[3];
    for (int i = 0; i < 3; ++i) u[i] = len < 1e-6f ? 0.0f : d[i] / len;
    const float denominator = plane.a * u[0] + plane.b * u[1] + plane.c * u[2];
    if (denominator == 0.0f) return true;  // a zero-length segment is never moved
    // For the plane x = 0 with s at (2, 0, 0) and e at (-3, 0, 0), vs is 2 and the denominator -1,
    // so t is 2 and the cut is the origin.
    const float t = -vs / denominator;
    const float cut[3] = {s[0] + t * u[0], s[1] + t * u[1], s[2] + t * u[2]};
    if (sFront) {
        std::memcpy(s, cut, sizeof cut);
        startMoved = true;
    } else {
        std::memcpy(e, cut, sizeof cut);
    }
    return true;
}

// The hull owns its records by value, and the public lists point into them. The addresses are
// taken only after all three blocks have their final size; resizing a block later would leave its
// list, and every link between records, dangling.
void enCollisionVolume::adopt(size_t vertexCount, size_t edgeCount, size_t faceCount) {
    m_ownVertices.assign(vertexCount, enHullVertex());
    m_ownEdges.assign(edgeCount, enHullEdge());
    m_ownFaces.assign(faceCount, enHullFace());
    vertices.clear();
    edges.clear();
    faces.clear();
    for (auto& v : m_ownVertices) vertices.push_back(&v);
    for (auto& e : m_ownEdges) edges.push_back(&e);
    for (auto& f : m_ownFaces) faces.push_back(&f);
}

// The hull takes the description's point sets into its parts without copying them, then turns the
// description's indices into pointers between its own records. The indices are used unchecked,
// apart from the faces of an edge, so they must already be valid.
std::unique_ptr<enCollisionVolume> enCollisionVolume::build(const enHullDescription& d) {
    auto volume = std::make_unique<enCollisionVolume>();
    volume->part1 = std::make_shared<enShapePart>();
    volume->part1->add(d.points);
    volume->part2 = std::make_shared<enShapePart>();
    volume->part2->add(d.inner);
    // The world list needs its full size before any vertex takes an address in it. Copying the
    // local points also makes the hull valid at the unmoved pose.
    d.points->world = d.points->local;
    d.inner->world = d.inner->local;
    volume->adopt(d.vertices.size(), d.edges.size(), d.faceVertices.size());
    for (size_t i = 0; i < d.vertices.size(); ++i) {
        enHullVertex& v = *volume->vertices[i];
        v.position = d.points->worldPoint(d.vertices[i]);
        v.fromFile = 1;
        v.index = int32_t(i);
    }
    for (size_t i = 0; i < d.edges.size(); ++i) {
        enHullEdge& e = *volume->edges[i];
        e.set(volume->vertices[size_t(d.edges[i][0])], volume->vertices[size_t(d.edges[i][1])]);
        e.flags = 1;
    }
    for (size_t i = 0; i < d.faceVertices.size(); ++i) {
        enHullFace& f = *volume->faces[i];
        for (int32_t k : d.faceVertices[i]) f.vertices.push_back(volume->vertices[size_t(k)]);
        for (int32_t k : d.faceArrays[i]) f.vertexArray.push_back(volume->vertices[size_t(k)]);
        for (int32_t k : d.faceEdges[i]) f.edges.push_back(volume->edges[size_t(k)]);
        f.fromFile = 1;
        f.plane.id = int32_t(i);
        f.value = d.faceValues[i];
    }
    for (size_t i = 0; i < d.edges.size(); ++i) {
        enHullEdge& e = *volume->edges[i];
        // A negative index marks a side of the edge without a face.
        e.face1 = d.edgeFaces[i][0] >= 0 ? volume->faces[size_t(d.edgeFaces[i][0])] : nullptr;
        e.face2 = d.edgeFaces[i][1] >= 0 ? volume->faces[size_t(d.edgeFaces[i][1])] : nullptr;
    }
    // Saving waits until edges and faces are fully linked, because refresh() calls restore() on
    // each of them before it writes new values.
    for (enHullEdge* e : volume->edges) e->save();
    for (enHullFace* f : volume->faces) f->save();
    // The local frame comes first, since refresh() rotates its directions and normals.
    volume->computeLocalFrame();
    volume->refresh();
    // The flag stays set although the hull was just refreshed, so that updateWorld() still applies
    // the owner's pose once there is one.
    volume->changed = 1;
    return volume;
}

// Makes an independent hull by translating each pointer of the source into its list index and then
// into the copy's record at that index. Owner data is not taken over, and no refresh runs, so the
// face planes stay those of the source until updateWorld() runs with an owner.
std::unique_ptr<enCollisionVolume> enCollisionVolume::copyOf(const enCollisionVolume& source) {
    auto volume = std::make_unique<enCollisionVolume>();
    volume->part1 = source.part1 ? source.part1->copy() : std::make_shared<enShapePart>();
    volume->part2 = source.part2 ? source.part2->copy() : std::make_shared<enShapePart>();
    volume->adopt(source.vertices.size(), source.edges.size(), source.faces.size());
    enPointSet* points = volume->part1->first();
    const enPointSet* sourcePoints = source.part1 ? source.part1->first() : nullptr;
    // A linear search that gives -1 for null or for a record outside the list. Such an edge end or
    // edge face becomes null in the copy, while such an entry in a face's lists is dropped.
    const auto indexOf = [](const auto& list, const auto* record) -> int32_t {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == record) return int32_t(i);
        return -1;
    };
    // Each vertex keeps the point it has in the template (the file may map vertex i to any point).
    for (size_t i = 0; i < source.vertices.size(); ++i) {
        const enHullVertex& s = *source.vertices[i];
        enHullVertex& v = *volume->vertices[i];
        v.index = int32_t(i);
        v.fromFile = s.fromFile;
        if (points && sourcePoints && s.position) {
            // The offset counts floats, not points: a vertex on the third point has offset 6 and
            // needs a world list of at least 9 floats. A position outside the source's first point
            // set is not carried over.
            const ptrdiff_t offset = s.position - sourcePoints->world.data();
            if (offset >= 0 && size_t(offset) + 3 <= sourcePoints->world.size()) v.position = points->world.data() + offset;
        }
    }
    for (size_t i = 0; i < source.edges.size(); ++i) {
        const enHullEdge& s = *source.edges[i];
        enHullEdge& e = *volume->edges[i];
        const int32_t a = indexOf(source.vertices, s.a), b = indexOf(source.vertices, s.b);
        e.set(a >= 0 ? volume->vertices[size_t(a)] : nullptr, b >= 0 ? volume->vertices[size_t(b)] : nullptr);
        e.flags = s.flags;
    }
    for (size_t i = 0; i < source.faces.size(); ++i) {
        const enHullFace& s = *source.faces[i];
        enHullFace& f = *volume->faces[i];
        f.plane = s.plane;
        // Ids are renumbered to the face's place in the list, which is what segmentTest() reports
        // as the face id.
        f.plane.id = int32_t(i);
        f.value = s.value;
        f.fromFile = s.fromFile;
        for (const enHullVertex* v : s.vertices)
            if (const int32_t k = indexOf(source.vertices, v); k >= 0) f.vertices.push_back(volume->vertices[size_t(k)]);
        for (const enHullVertex* v : s.vertexArray)
            if (const int32_t k = indexOf(source.vertices, v); k >= 0) f.vertexArray.push_back(volume->vertices[size_t(k)]);
    }
    for (size_t i = 0; i < source.edges.size(); ++i) {
        const enHullEdge& s = *source.edges[i];
        const int32_t f1 = indexOf(source.faces, s.face1), f2 = indexOf(source.faces, s.face2);
        volume->edges[i]->face1 = f1 >= 0 ? volume->faces[size_t(f1)] : nullptr;
        volume->edges[i]->face2 = f2 >= 0 ? volume->faces[size_t(f2)] : nullptr;
    }
    // Faces get their edges in the source's order, whatever order the edge list has.
    for (size_t i = 0; i < source.faces.size(); ++i)
        for (const enHullEdge* e : source.faces[i]->edges)
            if (const int32_t k = indexOf(source.edges, e); k >= 0) volume->faces[i]->edges.push_back(volume->edges[size_t(k)]);
    for (enHullEdge* e : volume->edges) e->save();
    for (enHullFace* f : volume->faces) f->save();
    volume->computeLocalFrame();
    volume->ownerId = -1;
    volume->changed = 1;
    return volume;
}

// Stores edge directions, edge lengths and face normals in the hull's own space, so refresh() only
// has to rotate them instead of deriving them from world points at every pose. The arrays are
// sized before anything can return, and an edge or face whose points cannot be found keeps its
// zero entry.
void enCollisionVolume::computeLocalFrame() {
    m_localDirections.assign(edges.size() * 3, 0.0f);
    m_localLengths.assign(edges.size(), 0.0f);
    m_localPlanes.assign(faces.size(), enCollisionPlane());
    const enPointSet* points = part1 ? part1->first() : nullptr;
    if (!points) return;
    // A vertex's local point sits where its world point sits, in the local list.
    const auto local = [&](const enHullVertex* v) -> const float* {
        const ptrdiff_t offset = v && v->position ? v->position - points->world.data() : -1;
        return offset >= 0 && size_t(offset) + 3 <= points->local.size() ? points->local.data() + offset : nullptr;
    };
    for (size_t i = 0; i < edges.size(); ++i) {
        const float* a = local(edges[i]->a);
        const float* b = local(edges[i]->b);
        if (!a || !b) continue;
        const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // An edge shorter than 1e-6 gets a zero direction, which avoids dividing by almost
        // nothing.
        for (int k = 0; k < 3; ++k) m_localDirections[3 * i + size_t(k)] = len < 1e-6f ? 0.0f : d[k] / len;
        m_localLengths[i] = len;
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        const enHullFace& f = *faces[i];
        if (f.vertexArray.size() < 3) continue;
        const float* a = local(f.vertexArray[0]);
        const float* b = local(f.vertexArray[1]);
        const float* c = local(f.vertexArray[2]);
        if (!a || !b || !c) continue;
        const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
        const float v[3] = {a[0] - c[0], a[1] - c[1], a[2] - c[2]};
        // With a at the origin, b at (1, 0, 0) and c at (0, 1, 0), u is (-1, 0, 0), v is (0, -1,
        // 0) and the normal is (0, 0, 1). The winding may give either sign, because refresh()
        // turns the plane by the inner point.
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& x : n) x = len < 1e-6f ? 0.0f : x / len;
        // The distance stays 0 here, since it depends on the position and is computed from a world
        // point in refresh().
        m_localPlanes[i] = {n[0], n[1], n[2], 0.0f, f.plane.id};
    }
}

// Brings edges and planes in line with the current world points and m_rotation. Both must be up to
// date before the call, and so must the inner point, which decides which way each face looks.
void enCollisionVolume::refresh() {
    // The sizes differ when the lists were changed after computeLocalFrame(). The stored entries
    // then no longer match by index, and everything is derived from the points instead.
    const bool rotated = m_localDirections.size() == edges.size() * 3 && m_localPlanes.size() == faces.size();
    const float* r = m_rotation;
    for (enHullVertex* v : vertices) v->fromFile = 1;
    for (size_t i = 0; i < edges.size(); ++i) {
        enHullEdge* e = edges[i];
        e->flags = 1;
        // Restoring comes before the writes below, so the values for the new pose are the ones
        // that remain.
        e->restore();
        if (!rotated) {
            e->recompute();
            continue;
        }
        const float* d = &m_localDirections[3 * i];
        e->direction[0] = r[0] * d[0] + r[1] * d[1] + r[2] * d[2];
        e->direction[1] = r[3] * d[0] + r[4] * d[1] + r[5] * d[2];
        e->direction[2] = r[6] * d[0] + r[7] * d[1] + r[8] * d[2];
        // A rotation keeps lengths, so the local one is used unchanged.
        e->length = m_localLengths[i];
    }
    const float* inner = innerPoint();
    for (size_t i = 0; i < faces.size(); ++i) {
        enHullFace* f = faces[i];
        f->fromFile = 1;
        f->restore();
        if (!rotated || f->vertexArray.size() < 3) {
            if (inner) f->orientAway(inner);
            continue;
        }
        // The plane through the vertex array's second point, as the face's own plane is computed.
        const enCollisionPlane& l = m_localPlanes[i];
        const float n[3] = {r[0] * l.a + r[1] * l.b + r[2] * l.c, r[3] * l.a + r[4] * l.b + r[5] * l.c,
                            r[6] * l.a + r[7] * l.b + r[8] * l.c};
        const float* s = f->vertexArray[1]->position;
        f->plane.a = n[0];
        f->plane.b = n[1];
        f->plane.c = n[2];
        // The plane must give 0 at s: for the normal (0, 0, 1) and s at (3, 4, 5), d is -5.
        f->plane.d = -(n[0] * s[0] + n[1] * s[1] + n[2] * s[2]);
        // Keeps the inner point behind every face, the side the containment and segment tests take
        // as inside. With the plane (0, 0, -1, 5) and the inner point at the origin the value is
        // 5, so the plane becomes (0, 0, 1, -5). Without an inner point the winding decides.
        if (inner && f->valueAt(inner) >= kEpsilon) {
            f->plane.a = -f->plane.a;
            f->plane.b = -f->plane.b;
            f->plane.c = -f->plane.c;
            f->plane.d = -f->plane.d;
        }
    }
}

// Local points are not relative to the centre of mass, so its rotated offset is taken off the
// position. For a position of (10, 0, 0), an offset of (2, 0, 0) and a quarter turn about z, the
// rotated offset is (0, 2, 0) and t is (10, -2, 0). The owner must be set; the callers check it.
void enCollisionVolume::placeParts(bool corners, bool inner) {
    const float* r = owner->rotation.m;
    const enVector3& c = owner->centreOfMassOffset;
    const float t[3] = {owner->position.x - (r[0] * c.x + r[1] * c.y + r[2] * c.z),
                        owner->position.y - (r[3] * c.x + r[4] * c.y + r[5] * c.z),
                        owner->position.z - (r[6] * c.x + r[7] * c.y + r[8] * c.z)};
    if (corners && part1) part1->transform(r, t);
    if (inner && part2) part2->transform(r, t);
}

// Moves the corners only and leaves the changed flag set. Edges, planes and the inner point still
// belong to the earlier pose until updateWorldAfterPoints() or updateWorld() finishes the job.
void enCollisionVolume::updateWorldPoints() {
    if (!changed || !owner) return;
    placeParts(true, false);
}

void enCollisionVolume::updateWorld() {
    if (!changed || !owner) return;
    placeParts(true, true);
    // refresh() reads this copy and not the owner, so it has to be taken first.
    std::memcpy(m_rotation, owner->rotation.m, sizeof m_rotation);
    refresh();
    changed = 0;
}

// Second half of the split update. It relies on updateWorldPoints() having run for the same pose:
// otherwise the planes would be built from the new rotation and old corners, and the cleared flag
// would keep that from being put right.
void enCollisionVolume::updateWorldAfterPoints() {
    if (!changed || !owner) return;
    // The inner point is placed only now: nothing reads it before the refresh.
    placeParts(false, true);
    std::memcpy(m_rotation, owner->rotation.m, sizeof m_rotation);
    refresh();
    changed = 0;
}

// True when both ends of every edge are in the vertex list, and so also for a hull without edges.
bool enCollisionVolume::edgesEndAtVertices() const {
    // A hull whose list is its own records in order holds exactly the vertices in their block: an address
    // test answers as the search does. Any other list is searched.
    bool own = vertices.size() == m_ownVertices.size();
    for (size_t i = 0; own && i < vertices.size(); ++i) own = vertices[i] == &m_ownVertices[i];
    if (own) {
        // The addresses are compared as integers because ordering pointers that may belong to
        // different arrays is not defined by the language. A null end falls outside the block and
        // fails.
        const auto first = reinterpret_cast<uintptr_t>(m_ownVertices.data());
        const auto end = reinterpret_cast<uintptr_t>(m_ownVertices.data() + m_ownVertices.size());
        const auto listed = [first, end](const enHullVertex* v) {
            const auto at = reinterpret_cast<uintptr_t>(v);
            return at >= first && at < end;
        };
        for (const enHullEdge* e : edges)
            if (!listed(e->a) || !listed(e->b)) return false;
        return true;
    }
    const auto listed = [this](const enHullVertex* v) {
        for (const enHullVertex* c : vertices)
            if (c == v) return true;
        return false;
    };
    for (const enHullEdge* e : edges)
        if (!listed(e->a) || !listed(e->b)) return false;
    return true;
}

// A point up to 1e-4 in front of a face still counts as inside. The negated comparison also
// rejects a plane value that is NaN. With no faces, every finite point is inside.
bool enCollisionVolume::containsPoint(const float* point) {
    updateWorld();
    if (!finite3(point)) return false;
    for (const enHullFace* f : faces)
        if (!(f->valueAt(point) < kEpsilon)) return false;
    return true;
}

// Looks for the nearest face against the direction u, not along it, because the met point is p - t
// * u with t not negative. For the plane x = 1 and p at (3, 0, 0), u = (1, 0, 0) gives t = 2 and
// the point (1, 0, 0), while u = (-1, 0, 0) gives -2 and the face is passed over. On equal
// distances the earlier face stays; null means no face was met.
enHullFace* enCollisionVolume::faceAlongLine(const float* p, const float* u) {
    updateWorld();
    if (!finite3(p) || !finite3(u)) return nullptr;
    enHullFace* best = nullptr;
    float bestT = 0.0f;
    for (enHullFace* f : faces) {
        const float denominator = f->plane.a * u[0] + f->plane.b * u[1] + f->plane.c * u[2];
        // Parallel to the face: the line never meets its plane.
        if (denominator == 0.0f) continue;
        const float t = f->valueAt(p) / denominator;
        if (!(t >= 0.0f) || !std::isfinite(t)) continue;
        const float q[3] = {p[0] - t * u[0], p[1] - t * u[1], p[2] - t * u[2]};
        if (!f->containsPoint(q)) continue;
        if (!best || std::fabs(t) < bestT) {
            best = f;
            bestT = std::fabs(t);
        }
    }
    return best;
}

// Clips a copy of the segment by each face in turn; what is left lies in the hull, and its start
// is the hit point. The record's own ends are not changed.
void enCollisionVolume::segmentTest(enSegmentQuery& record) {
    updateWorld();
    if (!finite3(record.first) || !finite3(record.last)) {
        record.clearHit();
        return;
    }
    float s[3], e[3];
    std::memcpy(s, record.first, sizeof s);
    std::memcpy(e, record.last, sizeof e);
    const enHullFace* mover = nullptr;
    for (const enHullFace* f : faces) {
        bool startMoved = false;
        if (!clipSegmentToPlane(s, e, f->plane, startMoved)) {
            // A miss clears only the flag; hit point, normal and face id keep their earlier
            // values.
            record.hit = 0;
            return;
        }
        // The start only moves forward along the segment, so the last face to move it is the one
        // through which the segment enters. From (-3, 0, 0) to the origin, a cube reaching from -1
        // to 1 is entered at (-1, 0, 0) with the normal (-1, 0, 0).
        if (startMoved) mover = f;
    }
    record.hit = 1;
    std::memcpy(record.hitPoint, s, sizeof s);
    // When no face moved the start, as for a segment beginning inside, the hit point is the start
    // itself, the normal is zero and the face id is -1.
    record.hitNormal[0] = mover ? mover->plane.a : 0.0f;
    record.hitNormal[1] = mover ? mover->plane.b : 0.0f;
    record.hitNormal[2] = mover ? mover->plane.c : 0.0f;
    record.faceId = mover ? mover->plane.id : -1;
}

bool enCollisionVolume::splitsByPlane(const enCollisionPlane& plane) {
    updateWorld();
    bool front = false, back = false;
    for (enHullVertex* v : vertices) {
        const float x = value(plane, v->position);
        v->side = x >= kEpsilon ? 1 : x <= -kEpsilon ? -1 : 0;
        front |= v->side > 0;
        back |= v->side < 0;
    }
    return front && back;
}

bool enCollisionVolume::hasFace(const enHullFace* face) const {
    for (const enHullFace* f : faces)
        if (f == face) return true;
    return false;
}

// Null when the second part has no point; refresh() then leaves the planes unturned.
const float* enCollisionVolume::innerPoint() {
    enPointSet* set = part2 ? part2->first() : nullptr;
    return set && set->pointCount() > 0 ? set->worldPoint(0) : nullptr;
}

// Checks the points as they stand, without updating them first. The message is printed once per
// hull, so a body that stays broken does not repeat it at each call.
bool enCollisionVolume::worldIsFinite(const char* who) {
    bool finite = true;
    for (const enHullVertex* v : vertices)
        if (!v->position || !finite3(v->position)) finite = false;
    if (!finite && !m_reportedNonFinite) {
        const char* name = owner ? owner->entityName.text() : nullptr;
        std::printf("%s: the hull of %s has points that are not finite; it makes no contact\n", who,
                    name ? name : "a body without an entity");
        m_reportedNonFinite = true;
    }
    return finite;
}

// Empties only the pointer lists. The hull's own records and its point parts stay.
void enCollisionVolume::clearLists() {
    vertices.clear();
    edges.clear();
    faces.clear();
}
