// enCollisionManager: registrations by entity handle, the pair test's dispatch by geometry kind, the
// indexed tree's vertex contacts, and the segment and point queries.
#include "engine/physics/enCollisionManager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enBspTree.h"
#include "engine/physics/enCollisionModelCache.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enCollisionShapeHolder.h"
#include "engine/physics/enContactGeometry.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enCylinderContactGenerator.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSurfaceProbe.h"
#include "engine/physics/enTreeContactGenerator.h"
#include "engine/physics/enVolumeContactGenerator.h"

namespace {
// Ties entities to the collision geometry of their models and answers pair, point, segment and
// triangle queries about them. Entity queries begin with geometryOf, which asks the installed
// cache for the model's set. Trees are used straight from that set, while hulls and cylinders need
// the entity's own copy, made by bindEntity and owned by the entity's extension. The manager's
// lists and m_worldTree are bare pointers to such objects, so holderLeaving and treeLeaving must
// clear them from every live manager when an object dies.
enCollisionModelCache* g_modelCache = nullptr;

// Every live manager, in the order made, so that dying holders and trees leave all of them.
std::vector<enCollisionManager*>& liveManagers() {
    // Built on first use, inside the first manager's constructor, so it is ready for a static
    // manager and is destroyed after it.
    static std::vector<enCollisionManager*> managers;
    return managers;
}

// Relies on x, y and z lying one after another as three floats.
const float* asFloats(const enVector3& v) { return &v.x; }

// Writes only the result fields; the record's segment ends stay as they were.
void copyHit(enSegmentQuery& r, const float* point, const float* normal, int32_t faceId) {
    r.hit = 1;
    for (int i = 0; i < 3; ++i) {
        r.hitPoint[i] = point[i];
        r.hitNormal[i] = normal[i];
    }
    r.faceId = faceId;
}

// Removes, keeping the order of the rest, every entry the predicate picks.
template <typename T, typename F> void removeIf(std::vector<T>& list, F&& pick) {
    list.erase(std::remove_if(list.begin(), list.end(), pick), list.end());
}
}  // namespace

enCollisionModelCache* enCollisionModelCache::installed() { return g_modelCache; }
// The cache is not owned. While none is installed geometryOf answers null, so entity queries find
// nothing.
void enCollisionModelCache::install(enCollisionModelCache* cache) { g_modelCache = cache; }

enCollisionManager::enCollisionManager() {
    ensureGenerators();
    liveManagers().push_back(this);
}

// Without this, a later holderLeaving or treeLeaving would walk into a dead manager.
enCollisionManager::~enCollisionManager() {
    removeIf(liveManagers(), [this](const enCollisionManager* m) { return m == this; });
}

// Either argument may be null. Records are compared by address only and never read, so this may be
// called while they are being destroyed.
void enCollisionManager::holderLeaving(const enEntityCollision* collision, const enEntityVolume* cylinder) {
    for (enCollisionManager* m : liveManagers()) {
        if (collision) removeIf(m->m_collisions, [collision](const auto& r) { return r.record == collision; });
        if (cylinder) removeIf(m->m_cylinders, [cylinder](const auto& r) { return r.record == cylinder; });
    }
}

void enCollisionManager::treeLeaving(const enBspTree* tree) {
    if (!tree) return;
    for (enCollisionManager* m : liveManagers())
        if (m->m_worldTree == tree) m->m_worldTree = nullptr;
}

// The answer depends on the entity's present model, not on whether the entity was bound. Null
// covers a missing entity, 3D part, cache or model.
enCollisionSet* enCollisionManager::geometryOf(const enEgg* entity) {
    if (!entity || !entity->part3d() || !g_modelCache) return nullptr;
    const enResourceRef& model = entity->part3d()->model();
    if (model.isEmpty()) return nullptr;
    return g_modelCache->collisionOf(model);
}

enCollisionShapeHolder* enCollisionManager::holderOf(const enEgg* entity) {
    // The holder has no subclasses, so comparing the exact type answers as a cast would, and cheaper:
    // the pair test asks this of both entities of every pair.
    enEggObject* extension = entity ? entity->extension() : nullptr;
    // The null test has to come first, because typeid on a dereferenced null pointer throws. An
    // extension of another type counts as no holder.
    if (!extension || typeid(*extension) != typeid(enCollisionShapeHolder)) return nullptr;
    return static_cast<enCollisionShapeHolder*>(extension);
}

// The set must have a hull as well as the holder: an entity whose model now has none gets null,
// even if its holder still keeps a copy. Before bindEntity the answer is null too.
enEntityCollision* enCollisionManager::ownCollision(enEgg* entity, const enCollisionSet& set) const {
    if (!set.entityCollision) return nullptr;
    enCollisionShapeHolder* holder = holderOf(entity);
    return holder ? holder->collision() : nullptr;
}

enEntityVolume* enCollisionManager::ownCylinder(enEgg* entity, const enCollisionSet& set) const {
    if (!set.entityVolume) return nullptr;
    enCollisionShapeHolder* holder = holderOf(entity);
    return holder ? holder->cylinder() : nullptr;
}

// The handle is asked only when the cached pointer is empty, and bindEntity stores it filled.
// clearEntityCaches therefore has to run first for a vanished entity to be noticed here.
void enCollisionManager::dropVanished() {
    // The handle reads empty once the entity is destroyed, whether or not a new entity took its name,
    // so a vanished entry is dropped without touching the record that died with the entity.
    auto vanished = [](auto& r) {
        if (!r.cached) r.cached = r.entity.get();
        return r.cached == nullptr;
    };
    removeIf(m_collisions, vanished);
    removeIf(m_cylinders, vanished);
}

// Takes the first kind the set offers: hull, then trees, then cylinder. Hulls and cylinders are
// copied per entity, so owner and pose belong to that entity alone. Trees are not copied; the
// owner is written into the set's own tree. An entity without geometry is left unchanged.
void enCollisionManager::bindEntity(enEgg* entity, enRigidBody* body, int32_t surfaceIndex) {
    enCollisionSet* set = geometryOf(entity);
    if (!set) return;
    enCollisionShapeHolder* holder = holderOf(entity);
    if (set->entityCollision) {
        if (holder && holder->collision()) return;  // the first collision, owner and surface index stay
        std::unique_ptr<enEntityCollision> copy = set->entityCollision->copy();
        copy->setOwner(body);
        copy->setOwnerId(surfaceIndex);
        copy->entityName = entity->name();
        copy->entity = entity->handle();
        // The plain pointer is taken before the move, which leaves copy empty.
        enEntityCollision* record = copy.get();
        // A previous extension dies here; a holder's records leave the lists as it goes.
        entity->setExtension(new enCollisionShapeHolder(std::move(copy), nullptr));
        m_collisions.push_back({record, entity->handle(), entity});
    } else if (set->nodeTree || set->indexTree) {
        if (set->nodeTree) {
            // A manager keeps one world tree, so binding another node tree replaces it. pairTest
            // uses this pointer for its node-tree contacts.
            m_worldTree = set->nodeTree.get();
            m_worldTree->owner = body;
            m_worldTree->entityName = entity->name();
        }
        if (set->indexTree) set->indexTree->owner = body;
    } else if (set->entityVolume && !(holder && holder->cylinder())) {
        // Reached only when the entity holds no cylinder yet, so binding it again adds no second
        // list entry.
        auto copy = std::make_unique<enEntityVolume>();
        copy->copyFrom(*set->entityVolume);
        copy->owner = body;
        copy->ownerId = surfaceIndex;
        copy->entityName = entity->name();
        copy->entity = entity->handle();
        copy->changed = 1;
        enEntityVolume* record = copy.get();
        entity->setExtension(new enCollisionShapeHolder(nullptr, std::move(copy)));
        m_cylinders.push_back({record, entity->handle(), entity});
    }
}

// Only marks the records. They are dereferenced here, so the lists must hold living records alone.
void enCollisionManager::setStale() {
    for (const auto& r : m_collisions) r.record->setChanged();
    for (const auto& r : m_cylinders) r.record->changed = 1;
}

// Chooses the generator from the two geometry kinds. Handled are hull with node tree, indexed
// tree, hull or cylinder; two trees, two cylinders, or a cylinder with a tree give false. A hull
// or cylinder that was never bound gives false as well.
bool enCollisionManager::pairTest(enEgg* a, enEgg* b, enContactList* list) {
    // destroyAll drops the generators, so they are made again here if needed.
    ensureGenerators();
    enCollisionSet* setA = geometryOf(a);
    enCollisionSet* setB = geometryOf(b);
    if (!setA || !setB) return false;
    const bool staticA = setA->nodeTree || setA->indexTree;
    const bool staticB = setB->nodeTree || setB->indexTree;
    if (!staticA) {
        if (setA->entityCollision) {
            enEntityCollision* hullA = ownCollision(a, *setA);
            if (!hullA) return false;
            // Node-tree contacts need both a bound world tree and a list. The other kinds accept a
            // null list or hand it on.
            if (setB->nodeTree)
                return m_worldTree && list && m_treeGenerator->generate(*hullA, *m_worldTree, *list);
            if (setB->indexTree) return indexedContacts(*hullA, *setB->indexTree, b, list);
            if (setB->entityCollision) {
                enEntityCollision* hullB = ownCollision(b, *setB);
                return hullB && m_volumeGenerator->generate(*hullA, *hullB, list);
            }
            if (setB->entityVolume) {
                enEntityVolume* cylinder = ownCylinder(b, *setB);
                return cylinder && m_cylinderGenerator->generate(*hullA, *cylinder, list);
            }
            return false;
        }
        if (setA->entityVolume && setB->entityCollision) {
            // The generator takes the hull first, so a cylinder-hull pair is handed over in
            // swapped order.
            enEntityCollision* hullB = ownCollision(b, *setB);
            enEntityVolume* cylinder = ownCylinder(a, *setA);
            return hullB && cylinder && m_cylinderGenerator->generate(*hullB, *cylinder, list);
        }
        return false;
    }
    // From here a is a tree, so b must be a hull.
    if (staticB || !setB->entityCollision) return false;
    enEntityCollision* hullB = ownCollision(b, *setB);
    if (!hullB) return false;
    if (setA->nodeTree) return m_worldTree && list && m_treeGenerator->generate(*hullB, *m_worldTree, *list);
    return indexedContacts(*hullB, *setA->indexTree, a, list);
}

// Turns the hull vertices that lie inside the tree's solid into contacts, with the hull's body
// first and the tree's second. The result is true as soon as one vertex penetrates, even if no
// contact could be added for it.
bool enCollisionManager::indexedContacts(enEntityCollision& hull, enBspIndexTree& tree, enEgg* treeEntity,
                                         enContactList* list) {
    const std::vector<enBspPenetration>& found = tree.penetratingVertices(hull);
    if (found.empty()) return false;
    if (!list) return true;  // only the overlap was asked
    enRigidBody* p = hull.owner;
    enRigidBody* q = tree.owner;
    const enVector3 zero{0, 0, 0};
    for (const enBspPenetration& pen : found) {
        const enVector3 x = toVector(pen.position);
        const enVector3 n{pen.plane[0], pen.plane[1], pen.plane[2]};
        const enVector3 u = relativeVelocity(p, q, x);
        const int32_t g = enSurfaceProbe::instance().surfaceIndexBelow(treeEntity, x);
        // The less bouncy and the rougher side win: restitutions 0.3 and 0.5 give 0.3, frictions
        // 0.4 and 0.7 give 0.7. A hull without a body counts as 0 for both.
        const float restitution = std::fmin(surfaceRestitution(g), p ? p->restitution : 0.0f);
        const float friction = std::fmax(surfaceFriction(g), p ? p->friction : 0.0f);
        // The plane normal need not have unit length, so f carries its scale and is divided by it
        // for the depth. With normal (0, 2, 0), plane[3] = -2 and x.y = 0.9, f is -0.2 and the
        // depth 0.1.
        const float f = enVector3::dot(n, x) + pen.plane[3];
        const float length = n.length();
        // A zero normal has no direction and would make the depth a division by zero.
        if (length == 0.0f) continue;
        list->add(p, q, x, n, timeValue(f, enVector3::dot(n, u)), std::fabs(f) / length, restitution, friction,
                  0, zero, zero, hull.ownerId, g);
    }
    return true;
}

bool enCollisionManager::isInside(const enVector3& point, enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    const float* p = asFloats(point);
    if (!set || isNonFinitePoint(p)) return false;
    if (set->nodeTree) return set->nodeTree->isInsideFrom(nullptr, p);
    // Only side 1 counts as inside.
    if (set->indexTree) return set->indexTree->pointSide(p) == 1;
    if (enEntityCollision* c = ownCollision(entity, *set)) return c->containsPoint(p);
    if (enEntityVolume* v = ownCylinder(entity, *set)) {
        // setStale only sets a flag, so the cylinder is brought up to date before it is asked.
        v->update();
        return v->containsPoint(p);
    }
    return false;
}

// Only trees answer here; for an entity with a hull or cylinder the list comes back empty.
void enCollisionManager::allHits(const enVector3& first, const enVector3& last, enEgg* entity,
                                 std::vector<enSegmentQuery>& out) {
    out.clear();
    enCollisionSet* set = geometryOf(entity);
    const float* a = asFloats(first);
    const float* b = asFloats(last);
    if (!set || isNonFinitePoint(a) || isNonFinitePoint(b)) return;
    if (set->nodeTree) {
        // The pools can be taken back at once, since the records hold copies of the points.
        set->nodeTree->allHits(nullptr, true, a, b, out);
    } else if (set->indexTree) {
        for (const enBspHit& h : set->indexTree->segmentQuery(a, b, 0)) {
            enSegmentQuery r;
            r.set(a, b);
            // Hits of the indexed tree are recorded with face id 0, while the node tree gives its
            // plane's id.
            copyHit(r, h.point, h.normal, 0);
            out.push_back(r);
        }
    }
}

// An entity without geometry, or with an unbound hull or cylinder, leaves the record as it was. A
// tree miss or a non-finite end clears the hit, so an old result cannot pass for a new one.
void enCollisionManager::firstHit(enSegmentQuery& record, enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    if (!set) return;
    if (isNonFinitePoint(record.first) || isNonFinitePoint(record.last)) {
        record.clearHit();
        return;
    }
    if (set->nodeTree) {
        // The ends are read from a copy, so nothing written into record can alter the segment
        // being tested.
        const enSegmentQuery segment = record;
        if (!set->nodeTree->firstHit(nullptr, true, segment.first, segment.last, record)) record.clearHit();
    } else if (set->indexTree) {
        const std::vector<enBspHit>& hits = set->indexTree->segmentQuery(record.first, record.last, 1);
        if (hits.empty()) record.clearHit();
        else copyHit(record, hits[0].point, hits[0].normal, 0);
    } else if (enEntityCollision* c = ownCollision(entity, *set)) {
        c->segmentTest(record);
    } else if (enEntityVolume* v = ownCylinder(entity, *set)) {
        v->segmentTest(record);
    }
}

// Answers tree entities only; for others the records keep whatever they held.
void enCollisionManager::firstHits(std::vector<enSegmentQuery>& records, enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    if (!set || records.empty()) return;
    auto finite = [](const enSegmentQuery& r) { return !isNonFinitePoint(r.first) && !isNonFinitePoint(r.last); };
    if (set->nodeTree) {
        // One walk to the subtree that covers every segment, then each segment from there. A record that
        // is not finite gets no hit and no say in the subtree.
        float centre[3] = {0, 0, 0};
        size_t counted = 0;
        // Each record's finiteness once; a longer batch than the room here is asked again record by record.
        constexpr size_t kKnown = 16;
        bool known[kKnown];
        // The first loop visits every index, so known is filled for all records below kKnown
        // before this is called.
        const auto isFinite = [&](size_t i) { return i < kKnown ? known[i] : finite(records[i]); };
        for (size_t i = 0; i < records.size(); ++i) {
            const enSegmentQuery& r = records[i];
            const bool ok = finite(r);
            if (i < kKnown) known[i] = ok;
            if (!ok) continue;
            for (int k = 0; k < 3; ++k) centre[k] += r.first[k] + r.last[k];
            ++counted;
        }
        // Must come before the division by the number of ends, which would be zero here.
        if (counted == 0) {
            for (enSegmentQuery& r : records) r.clearHit();
            return;
        }
        // The mean of all finite ends. Segments (0,0,0)-(10,0,0) and (0,4,0)-(10,4,0) give the
        // centre (5,2,0) and a largest squared distance of 29, so a radius of about 5.39. A ball
        // that holds both ends of a segment holds the whole segment.
        for (float& c : centre) c /= float(2 * counted);
        float largest = 0.0f;
        for (size_t i = 0; i < records.size(); ++i) {
            if (!isFinite(i)) continue;
            const enSegmentQuery& r = records[i];
            for (const float* p : {r.first, r.last}) {
                const float dx = p[0] - centre[0], dy = p[1] - centre[1], dz = p[2] - centre[2];
                largest = std::fmax(largest, dx * dx + dy * dy + dz * dz);
            }
        }
        enBspTree& tree = *set->nodeTree;
        // Null is a valid answer: firstHit then starts at the root. The node belongs to the tree,
        // so the pool release after a record does not affect it.
        const enBspNode* near = tree.findNodeNear(centre, std::sqrt(largest));
        for (size_t i = 0; i < records.size(); ++i) {
            // The hit is written beside the segment's ends, which the walk only reads.
            enSegmentQuery& r = records[i];
            if (!isFinite(i) || !tree.firstHit(near, true, r.first, r.last, r)) r.clearHit();
        }
    } else if (set->indexTree) {
        // The indexed tree passes over records that are not finite, which then copy back as misses.
        m_batch.resize(records.size());
        // m_batch is kept between calls, so its entries may still hold old ends and hits; both are
        // overwritten.
        for (size_t i = 0; i < records.size(); ++i) {
            m_batch[i].set(records[i].first, records[i].last);
            m_batch[i].clearHit();
        }
        set->indexTree->firstHits(m_batch);
        for (size_t i = 0; i < records.size(); ++i) {
            if (m_batch[i].hit) copyHit(records[i], m_batch[i].hitPoint, m_batch[i].hitNormal, 0);
            else records[i].clearHit();
        }
    }
}

// Returns a reference, so m_emptyHits supplies an empty list when the entity has no indexed tree.
const std::vector<enBspHit>& enCollisionManager::indexedHits(const enVector3& first, const enVector3& last,
                                                             enEgg* entity, int32_t limit) {
    enCollisionSet* set = geometryOf(entity);
    if (!set || !set->indexTree) return m_emptyHits;
    return set->indexTree->segmentQuery(asFloats(first), asFloats(last), limit);
}

void enCollisionManager::indexedFirstHits(std::vector<enSegmentQuery>& batch, enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    if (set && set->indexTree) set->indexTree->firstHits(batch);
}

// Works for bound hulls only; otherwise the answer is false and out is not touched.
bool enCollisionManager::crossSection(enEgg* entity, const enVector3& normal, float d, std::vector<enVector3>& out) {
    enCollisionSet* set = geometryOf(entity);
    enEntityCollision* c = set ? ownCollision(entity, *set) : nullptr;
    return c && hullCrossSection(*c, normal, d, out);
}

enEntityCollision* enCollisionManager::entityCollision(enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    return set ? ownCollision(entity, *set) : nullptr;
}

enEntityVolume* enCollisionManager::cylinderVolume(enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    return set ? ownCylinder(entity, *set) : nullptr;
}

// This is the set's own tree, not a copy, and it stays owned by the set.
enBspTree* enCollisionManager::nodeTree(enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    return set ? set->nodeTree.get() : nullptr;
}

bool enCollisionManager::triangleInSolid(const enVector3& a, const enVector3& b, const enVector3& c, float& area,
                                         float& depth, enEgg* entity) {
    enCollisionSet* set = geometryOf(entity);
    // On this path area and depth are not written; the tree zeroes them itself when it is asked.
    if (!set || !set->nodeTree) return false;
    return set->nodeTree->triangleInSolid(asFloats(a), asFloats(b), asFloats(c), area, depth);
}

// Removes nothing; it makes the next dropVanished ask the handles again.
void enCollisionManager::clearEntityCaches() {
    for (auto& r : m_collisions) r.cached = nullptr;
    for (auto& r : m_cylinders) r.cached = nullptr;
}

// Forgets the registrations without destroying the records, which belong to their entities'
// holders. The manager stays in the live list and can be bound to again.
void enCollisionManager::destroyAll() {
    m_collisions.clear();
    m_cylinders.clear();
    m_worldTree = nullptr;
    m_volumeGenerator.reset();
    m_treeGenerator.reset();
    m_cylinderGenerator.reset();
}

// Makes only what is missing, so repeated calls cost three null tests.
void enCollisionManager::ensureGenerators() {
    if (!m_volumeGenerator) m_volumeGenerator = std::make_unique<enVolumeContactGenerator>();
    if (!m_treeGenerator) m_treeGenerator = std::make_unique<enTreeContactGenerator>();
    if (!m_cylinderGenerator) m_cylinderGenerator = std::make_unique<enCylinderContactGenerator>();
}
