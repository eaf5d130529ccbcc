// The collision service: registers an entity's collision when a rigid body is bound to it, keeps the
// registrations valid while entities come and go, makes a sub-step's contacts through the pair test,
// and answers point, segment, cross-section and triangle queries against entities' geometry.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEggHandle.h"
#include "engine/physics/enSegmentQuery.h"

class enBspIndexTree;
class enCollisionSet;
class enCollisionShapeHolder;
class enCylinderContactGenerator;
class enTreeContactGenerator;
class enVolumeContactGenerator;

class enCollisionManager : public enSceneQuery {
public:
    /// A registered record with the handle of the entity it belongs to. The record lives in that
    /// entity's holder; the handle tells whether the entity still exists without reading the record.
    template <typename T> struct Registration {
        T* record = nullptr;
        enEggHandle entity;
        enEgg* cached = nullptr;  // found again through the handle once per frame
    };

    enCollisionManager();
    ~enCollisionManager() override;
    enCollisionManager(const enCollisionManager&) = delete;
    enCollisionManager& operator=(const enCollisionManager&) = delete;

    void clear() override { destroyAll(); }
    /// Drops every registration whose entity is gone; the record itself is never read for that.
    void dropVanished() override;
    /// Copies the model's template for the entity (once: a second bind keeps the first copy, owner and
    /// surface index), or makes the model's node-object tree the world tree with the body as its owner.
    void bindEntity(enEgg* entity, enRigidBody* body, int32_t surfaceIndex) override;
    void setStale() override;
    /// Against static geometry the registered world tree is used, never the model's own; that path
    /// needs a list (false without one). Two static models, two cylinders, and a cylinder against
    /// static geometry never meet.
    bool pairTest(enEgg* a, enEgg* b, enContactList* list) override;
    bool isInside(const enVector3& point, enEgg* entity) override;
    void allHits(const enVector3& first, const enVector3& last, enEgg* entity, std::vector<enSegmentQuery>& out) override;
    void firstHit(enSegmentQuery& record, enEgg* entity) override;
    void firstHits(std::vector<enSegmentQuery>& records, enEgg* entity) override;
    const std::vector<enBspHit>& indexedHits(const enVector3& first, const enVector3& last, enEgg* entity,
                                             int32_t limit) override;
    void indexedFirstHits(std::vector<enSegmentQuery>& batch, enEgg* entity) override;
    bool crossSection(enEgg* entity, const enVector3& normal, float d, std::vector<enVector3>& out) override;
    enEntityCollision* entityCollision(enEgg* entity) override;
    enEntityVolume* cylinderVolume(enEgg* entity) override;
    enBspTree* nodeTree(enEgg* entity) override;
    bool triangleInSolid(const enVector3& a, const enVector3& b, const enVector3& c, float& area, float& depth,
                         enEgg* entity) override;
    void clearEntityCaches() override;
    /// Empties both lists, forgets the world tree and destroys the three generators.
    void destroyAll() override;
    void ensureGenerators() override;

    /// The collision record of the model the entity shows; null without an entity, a model name, an
    /// installed model cache, the model or its collision chunks.
    static enCollisionSet* geometryOf(const enEgg* entity);
    /// The entity's holder, or null when its extension is something else.
    static enCollisionShapeHolder* holderOf(const enEgg* entity);

    const std::vector<Registration<enEntityCollision>>& collisions() const { return m_collisions; }
    const std::vector<Registration<enEntityVolume>>& cylinders() const { return m_cylinders; }
    enBspTree* worldTree() const { return m_worldTree; }

    /// Called by a holder that dies: its records leave every manager's lists.
    static void holderLeaving(const enEntityCollision* collision, const enEntityVolume* cylinder);
    /// Called by a collision set that dies or replaces its tree: the tree leaves every world slot.
    static void treeLeaving(const enBspTree* tree);

private:
    bool indexedContacts(enEntityCollision& hull, enBspIndexTree& tree, enEgg* treeEntity, enContactList* list);
    enEntityCollision* ownCollision(enEgg* entity, const enCollisionSet& set) const;
    enEntityVolume* ownCylinder(enEgg* entity, const enCollisionSet& set) const;

    std::unique_ptr<enVolumeContactGenerator> m_volumeGenerator;
    std::unique_ptr<enTreeContactGenerator> m_treeGenerator;
    std::unique_ptr<enCylinderContactGenerator> m_cylinderGenerator;
    std::vector<Registration<enEntityCollision>> m_collisions;  // in bind order
    std::vector<Registration<enEntityVolume>> m_cylinders;      // in bind order
    enBspTree* m_worldTree = nullptr;                           // the last bound; its model owns it
    std::vector<enBspHit> m_emptyHits;
    std::vector<enSegmentQuery> m_batch;
};
