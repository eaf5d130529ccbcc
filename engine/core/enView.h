// Views: one camera as the engine sees it (transform, field of view, viewport, frustum sides), four in a set.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enMatrix44.h"
#include "engine/core/enVector3.h"

class enView {
public:
    enView() { reset(); }

    void reset();
    /// The current state becomes the state at the start of the tick.
    void storePrevious();
    /// Rebuilds the frustum; a reset, a cut or a turn of more than 30 degrees drops the interpolation.
    void update();
    void setViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    /// Moves the position forward (along minus row 2) by the distance.
    void dolly(float distance);
    float getFov() const { return fov; }
    float getPreviousFov() const { return previousFov; }
    enVector3 position() const { return transform.row(3); }
    /// Pixel coordinates of a world point; false (out untouched) for a point in the eye's plane.
    bool projectToScreen(const enVector3& point, float out[2]) const;
    /// True when a sphere may be seen; always false while no renderer gives the view distances.
    bool isSphereVisible(const enVector3& centre, float radius, bool checkSize, float minSize) const;

    int32_t viewport[4];
    uint8_t resetFlag;
    float fov;
    enVector3 sidePlanes[4];  // upper, lower, right, left; outward normals in world space
    float previousFov;
    enVector3 previousSidePlanes[4];
    enMatrix44 previousTransform;
    int32_t showroomFlag;  // 1 while a showroom camera places the view
    int32_t screenWidth, screenHeight;
    int32_t ownAspect;  // non-zero: the projection takes aspectRatio instead of the viewport's
    float aspectRatio;
    float tanHalfFovY, tanHalfFovX, cornerTangent;
    enMatrix44 transform;  // rows: x axis, y axis, z axis (the view looks along minus z), position
    uint8_t cut;

private:
    void buildFrustum();
};

class enViewSet {
public:
    static enViewSet& instance();
    enView& view(int32_t i) { return *m_views[i & 3]; }
    void resetAll();
    void storePreviousAll();
    void updateAll();

    int32_t activeViews = 1;

private:
    enViewSet();
    std::unique_ptr<enView> m_views[4];
};
