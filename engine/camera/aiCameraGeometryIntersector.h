// A modifier that keeps its view's eye out of one obstacle entity's geometry and the view from looking
// through it: segments and twelve push-out probes against the obstacle, eased eye and tilt. Runs after the
// camera that places the view.
#pragma once
#include <vector>

#include "engine/camera/enCameraBehaviour.h"
#include "engine/physics/enSegmentQuery.h"

class aiCameraGeometryIntersector : public enCameraBehaviour {
public:
    aiCameraGeometryIntersector();

    enAI* create() const override { return new aiCameraGeometryIntersector(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Takes the view's placement as the eased one and stops any easing.
    void start(enEgg* egg) override;

    /// Moves x out of the obstacle: twelve probes of radius r round direction d, tested in one query.
    void pushOut(enVector3& x, const enVector3& d, float r, enEgg* obstacle);

    enName obstacleName;
    int32_t cameraId = 0;

    float counter = 0.0f;  // ticks of the eye's easing, 0..60
    uint8_t easeDirection = 0;
    uint8_t easePosition = 0;
    enVector3 easedEye{0, 0, 0};
    enVector3 easedDirection{0, 0, 0};

private:
    /// The hit of one segment against the obstacle through the entity segment tester.
    bool segment(const enVector3& a, const enVector3& b, enEgg* obstacle, enVector3& point, enVector3& normal);
    std::vector<enSegmentQuery> m_probes;
};
