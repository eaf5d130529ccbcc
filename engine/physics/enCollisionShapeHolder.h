// The entity extension through which an entity owns its collision data: its entity collision or its
// cylinder volume, made when the collision manager registers the entity. Both die with the entity.
#pragma once
#include <memory>

#include "engine/core/enPartObjects.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enEntityVolume.h"

class enCollisionShapeHolder final : public enEggObject {
public:
    enCollisionShapeHolder(std::unique_ptr<enEntityCollision> collision, std::unique_ptr<enEntityVolume> cylinder)
        : m_collision(std::move(collision)), m_cylinder(std::move(cylinder)) {}
    /// Its records leave every collision manager's lists before they die, so no registration outlives them.
    ~enCollisionShapeHolder() override;
    enCollisionShapeHolder(const enCollisionShapeHolder&) = delete;
    enCollisionShapeHolder& operator=(const enCollisionShapeHolder&) = delete;
    // The per-step update and the reset do nothing.

    enEntityCollision* collision() const { return m_collision.get(); }
    enEntityVolume* cylinder() const { return m_cylinder.get(); }

private:
    std::unique_ptr<enEntityCollision> m_collision;
    std::unique_ptr<enEntityVolume> m_cylinder;
};
