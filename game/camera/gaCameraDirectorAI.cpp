// gaCameraDirectorAI: the "Camera ID" property, the view check and the choice of manager at start.
#include "game/camera/gaCameraDirectorAI.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "game/camera/gaAttractCameraManager.h"
#include "game/camera/gaRaceCameraManager.h"
#include "game/camera/gaReplayCameraManager.h"

namespace {
const enName kAttractMode("Race/AttractMode");
const enName kPlaybackReplay("Race/PlaybackReplay");
const enName kCameraCheat("Progress/Cheats/CameraCheat");
// Bounds the accepted ids; how many of these views are in use is a separate check in start().
constexpr int32_t kViews = 4;
}  // namespace

gaCameraDirectorAI::gaCameraDirectorAI() : enAI("gaCameraDirectorAI"), m_editorsOpen("Editing/EditorsOpen") {}

gaCameraDirectorAI::~gaCameraDirectorAI() = default;

enXmlNode* gaCameraDirectorAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList(e).writeInt("Camera ID", cameraId);
    return e;
}

void gaCameraDirectorAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList(element).readInt("Camera ID", cameraId);
}

void gaCameraDirectorAI::start(enEgg* egg) {
    if (!egg) return;
    egg->tickPriority = 0;
    // An id no set-up could use is reported, since it points to bad data. The return leaves the
    // manager empty.
    if (cameraId < 0 || cameraId >= kViews) {
        // The name's text can be null, which printf's %s must not be given.
        const char* name = egg->name().text();
        std::printf("gaCameraDirectorAI: %s has Camera ID %d, outside 0..3; removed\n", name ? name : "(unnamed)", cameraId);
        egg->kill();
        return;
    }
    // A valid id without an active view is normal and goes without a message: with two active
    // views, directors 0 and 1 stay while 2 and 3 are removed.
    if (cameraId >= enViewSet::instance().activeViews) {
        egg->kill();
        return;
    }
    enBroker& broker = enBroker::instance();
    // The flags are read only here, so changing them later does not swap the manager.
    const bool attract = broker.getBool(kAttractMode);
    const bool replay = broker.getBool(kPlaybackReplay) || broker.getBool(kCameraCheat);
    // Attract mode wins when several flags are set; the camera cheat selects the replay cameras
    // even without a replay.
    if (attract) m_manager = std::make_unique<gaAttractCameraManager>();
    else if (replay) m_manager = std::make_unique<gaReplayCameraManager>();
    else m_manager = std::make_unique<gaRaceCameraManager>();
    // The id must be set before init(), which builds the cameras for that view.
    m_manager->setCameraId(cameraId);
    m_manager->init(egg);
}

void gaCameraDirectorAI::update(enEgg* egg) {
    // The manager is null when start() has not run or has removed the entity.
    if (!m_manager || enBroker::instance().getInt(m_editorsOpen) > 0) return;
    m_manager->update(egg);
}
