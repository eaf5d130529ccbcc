// enCollisionShapeHolder: takes its records out of the collision managers as it dies.
#include "engine/physics/enCollisionShapeHolder.h"

#include "engine/physics/enCollisionManager.h"

enCollisionShapeHolder::~enCollisionShapeHolder() { enCollisionManager::holderLeaving(m_collision.get(), m_cylinder.get()); }
