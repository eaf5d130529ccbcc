// enCollisionDebugDisplay: every registered volume brought up to date and drawn, moved by the offset.
#include "engine/physics/enCollisionDebugDisplay.h"

#include "engine/physics/enCollisionDebugDraw.h"
#include "engine/physics/enCollisionManager.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enEntityVolume.h"

// Queues the hulls or cylinders a collision manager has registered for debug drawing, passing the
// offset on as three consecutive floats; without a manager nothing is drawn, and a missing first
// or second volume is skipped.
void enCollisionDebugDisplay::drawSecondVolumes(const enVector3& offset) {
    if (!m_manager) return;
    for (const auto& r : m_manager->collisions())
        if (enCollisionVolume* v = r.record->second()) drawCollisionVolume(*v, &offset.x);
}

void enCollisionDebugDisplay::drawFirstVolumes(const enVector3& offset) {
    if (!m_manager) return;
    for (const auto& r : m_manager->collisions())
        if (enCollisionVolume* v = r.record->first()) drawCollisionVolume(*v, &offset.x);
}

void enCollisionDebugDisplay::drawCylinderVolumes(const enVector3& offset) {
    if (!m_manager) return;
    // Cylinders draw themselves through their record, unlike the hulls, which go through
    // drawCollisionVolume.
    for (const auto& r : m_manager->cylinders()) r.record->draw(&offset.x);  // draw refreshes it first
}
