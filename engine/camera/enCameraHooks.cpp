// enCameraHooks: enters the engine camera behaviours into the core's registration list.
#include "engine/camera/enCameraHooks.h"

#include "engine/camera/aiCameraAccelerator.h"
#include "engine/camera/aiCameraGeometryIntersector.h"
#include "engine/camera/aiCameraZoom.h"
#include "engine/camera/aiFixedCamera.h"
#include "engine/camera/aiFollowCamera.h"
#include "engine/camera/aiRotateCamera.h"
#include "engine/camera/aiStaticCamera.h"
#include "engine/core/enEngineRegistration.h"

namespace {
// Supplies the factories through which the engine core can create cameras by row without knowing
// their classes. Each instantiation is a plain function returning a new object as enAI, so T needs
// a default constructor and enAI as a base. install pairs these functions with a number and a
// name.
template <typename T> enAI* make() { return new T(); }
}  // namespace

// The name in a row is separate from the class in make, and nothing ties them together at compile
// time; a new row must state the matching pair itself.
void enCameraHooks::install() {
    // The smoother is not in the list: the camera manager behaviour owns one.
    installEngineBehaviourRow({1, "aiCameraZoom", make<aiCameraZoom>});
    installEngineBehaviourRow({2, "aiCameraGeometryIntersector", make<aiCameraGeometryIntersector>});
    installEngineBehaviourRow({3, "aiCameraAccelerator", make<aiCameraAccelerator>});
    installEngineBehaviourRow({5, "aiStaticCamera", make<aiStaticCamera>});
    installEngineBehaviourRow({6, "aiFixedCamera", make<aiFixedCamera>});
    installEngineBehaviourRow({7, "aiFollowCamera", make<aiFollowCamera>});
    installEngineBehaviourRow({8, "aiRotateCamera", make<aiRotateCamera>});
    installEngineBehaviourRow({9, "aiOrbitCamera", make<aiOrbitCamera>});
    installEngineBehaviourRow({10, "aiTrackLineCamera", make<aiTrackLineCamera>});
    installEngineBehaviourRow({11, "aiMarkerListCamera", make<aiMarkerListCamera>});
}
