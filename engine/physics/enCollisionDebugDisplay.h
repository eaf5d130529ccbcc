// The debug drawing of a collision manager's registrations: the second or first hulls of every
// registered entity collision, or every registered cylinder, queued in the debug-draw list.
#pragma once
#include "engine/core/enCollisionQuery.h"

class enCollisionManager;

class enCollisionDebugDisplay : public enThirdQuery {
public:
    /// The manager is not owned and must outlive the display.
    explicit enCollisionDebugDisplay(const enCollisionManager* manager) : m_manager(manager) {}
    void drawSecondVolumes(const enVector3& offset) override;
    void drawFirstVolumes(const enVector3& offset) override;
    void drawCylinderVolumes(const enVector3& offset) override;

private:
    const enCollisionManager* m_manager;
};
