// enVolumeContactGenerator: sphere rejection, vertex contacts through remembered entry faces, and
// edge-edge contacts at the closest points of crossing edges.
#include "engine/physics/enVolumeContactGenerator.h"

#include <cmath>
#include <cstring>

#include "engine/physics/enCollisionSphere.h"
#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enContactGeometry.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enEdgePair.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
// Tests two convex hulls against each other and, given a list, records their contacts. Bounding
// spheres reject distant pairs first, then each hull's vertices are tested against the other, and
// then the edges. The vertex passes leave a side mark on every vertex that the edge passes read,
// so they must run first. Face links on the vertices outlast a call and keep a penetrating vertex
// tied to the face it entered by. The vertex and edge lists are scratch members refilled by each
// run that needs them.
constexpr char kWho[] = "enVolumeContactGenerator";
constexpr float kEpsilon = 1e-4f;

// An edge passes through a volume when one of its ends penetrates, or when the hull clip never finds
// it wholly in front of one face.
bool passesThrough(const enHullEdge& e, enCollisionVolume& volume) {
    // The marks come from verticesIn for this same pair; marks left by another pair would give a
    // wrong answer here.
    if (e.a->side == -1 || e.b->side == -1) return true;
    volume.updateWorld();
    // The clip shortens the segment face by face, so it works on copies and leaves the hull's
    // vertices where they are.
    float s[3], t[3];
    std::memcpy(s, e.a->position, sizeof s);
    std::memcpy(t, e.b->position, sizeof t);
    for (const enHullFace* f : volume.faces) {
        bool moved;
        if (!clipSegmentToPlane(s, t, f->plane, moved)) return false;
    }
    return true;
}

// The lower value wins and a missing body counts as 0, so 0.5 against no body gives 0.
float restitutionOf(const enRigidBody* a, const enRigidBody* b) {
    return std::fmin(a ? a->restitution : 0.0f, b ? b->restitution : 0.0f);
}

// The higher value wins, so 0.8 against no body stays 0.8.
float frictionOf(const enRigidBody* a, const enRigidBody* b) {
    return std::fmax(a ? a->friction : 0.0f, b ? b->friction : 0.0f);
}
}  // namespace

bool enVolumeContactGenerator::generate(enEntityCollision& a, enEntityCollision& b, enContactList* list) {
    enCollisionSphere* sa = a.sphere();
    enCollisionSphere* sb = b.sphere();
    if (!sa || !sb || !a.first() || !a.second() || !b.first() || !b.second()) return false;
    if (!sa->overlaps(*sb)) return false;
    // World data must be current and finite before any vertex or plane is read; one bad volume
    // ends the test with no contact.
    for (enCollisionVolume* v : {a.second(), a.first(), b.second(), b.first()}) {
        v->updateWorld();
        if (!v->worldIsFinite(kWho)) return false;
    }
    bool found = verticesIn(a, b, list);
    if (found && !list) return true;
    found |= verticesIn(b, a, list);
    if (found && !list) return true;
    // edgesThrough only appends and answers by whether its list is empty, so leftovers would count
    // as hits.
    m_edgesA.clear();
    m_edgesB.clear();
    found |= edgesThrough(a, b, m_edgesA, !list);
    if (found && !list) return true;
    found |= edgesThrough(b, a, m_edgesB, !list);
    if (!list) return found;
    edgeContacts(a, b, *list);
    // True can come with nothing added: a vertex may have no usable entry face, and edges that
    // pass through may not cross one another.
    return found;
}

bool enVolumeContactGenerator::verticesIn(enEntityCollision& x, enEntityCollision& y, enContactList* list) {
    m_vertices.clear();
    enCollisionVolume& own = *x.first();
    enCollisionVolume& other = *y.first();
    for (enHullVertex* v : own.vertices) {
        // Cheapest test first: the sphere, then the second volume, then the first, whose faces
        // supply the contact.
        const bool inside = y.sphere()->containsPoint(v->position) && y.second()->containsPoint(v->position) &&
                            other.containsPoint(v->position);
        if (!inside) {
            v->side = 1;
            // Leaving the hull forgets the entry face, so the next entry looks for a new one.
            v->faceLink = nullptr;
            continue;
        }
        v->side = -1;
        if (!list) return true;
        m_vertices.push_back(v);
    }
    enRigidBody* bodyX = own.owner;
    enRigidBody* bodyY = other.owner;
    const float* inner = own.innerPoint();
    for (enHullVertex* v : m_vertices) {
        const enVector3 p = toVector(v->position);
        const enVector3 u = relativeVelocity(bodyX, bodyY, p);
        // A link from an earlier call is kept while it names a face of this hull, which holds the
        // normal steady as the vertex sinks deeper.
        if (!other.hasFace(v->faceLink)) {
            const float uu[3] = {u.x, u.y, u.z};
            enHullFace* face = other.faceAlongLine(v->position, uu);
            // A face the inner point lies behind was passed long ago: the hulls went through each other.
            if (face && inner && face->valueAt(inner) <= -kEpsilon) face = nullptr;
            v->faceLink = face;
        }
        const enHullFace* face = v->faceLink;
        if (!face) continue;
        const float f = face->valueAt(v->position);
        const enVector3 n{face->plane.a, face->plane.b, face->plane.c};
        const enVector3 zero{0, 0, 0};
        // Hull x's body goes first and the normal is that of y's face, so the second pass hands
        // over b's body first. The 0 and the zero vectors mark a vertex contact, which has no edge
        // directions.
        list->add(bodyX, bodyY, p, n, timeValue(f, enDot(n, u)), std::fabs(f), restitutionOf(bodyX, bodyY),
                  frictionOf(bodyX, bodyY), 0, zero, zero, own.ownerId, other.ownerId);
    }
    return !m_vertices.empty();
}

bool enVolumeContactGenerator::edgesThrough(enEntityCollision& x, enEntityCollision& y, std::vector<const enHullEdge*>& out,
                                            bool stopAtFirst) {
    for (const enHullEdge* e : x.first()->edges) {
        // Even an edge with a penetrating end must first meet the other hull's sphere.
        if (!y.sphere()->rayTest(e->a->position, e->direction, e->length)) continue;
        if (!passesThrough(*e, *y.second()) || !passesThrough(*e, *y.first())) continue;
        if (stopAtFirst) return true;
        out.push_back(e);
    }
    return !out.empty();
}

void enVolumeContactGenerator::edgeContacts(enEntityCollision& a, enEntityCollision& b, enContactList& list) {
    enRigidBody* bodyA = a.first()->owner;
    enRigidBody* bodyB = b.first()->owner;
    for (const enHullEdge* p : m_edgesA) {
        for (const enHullEdge* q : m_edgesB) {
            const enEdgePair pair(p->a->position, p->direction, p->length, q->a->position, q->direction, q->length);
            if (!pair.crosses()) continue;
            float m[3];
            pair.midpoint(m);
            // The midpoint between the closest points has to lie in both hulls, or the crossing is
            // dropped.
            if (!a.first()->containsPoint(m) || !b.first()->containsPoint(m)) continue;
            const enVector3 point = toVector(m);
            const enVector3 u = relativeVelocity(bodyA, bodyB, point);
            const enVector3 n = toVector(pair.direction);
            const float s = std::fabs(enDot(u, n));
            const float g = pair.distance();
            const enVector3 pd = toVector(p->direction), qd = toVector(q->direction);
            enVector3 normal = unitOrZero(enCross(pd, qd));
            // The cross product's sign depends on how the edges happen to run, so it is turned to
            // agree with the pair's own direction.
            if (enDot(normal, n) < 0.0f) normal = -normal;
            // Depth is capped by the distance closed in one step: a gap of 0.1 at speed 2 with a
            // step of 0.02 gives 0.04.
            list.add(bodyA, bodyB, point, normal, timeValue(g, s), std::fmin(g, s * list.stepValue()),
                     restitutionOf(bodyA, bodyB), frictionOf(bodyA, bodyB), 1, pd, qd, a.first()->ownerId,
                     b.first()->ownerId);
        }
    }
}
