// enPhysicsHooks: enters the physics' steps into the core's registration list and scene reset.
#include "engine/physics/enPhysicsHooks.h"

#include "engine/core/enEngineRegistration.h"
#include "engine/core/enSceneManager.h"
#include "engine/physics/enSurfaceProbe.h"
#include "engine/physics/enSurfaceTypeParser.h"

namespace {
void clearProbeCache() { enSurfaceProbe::instance().clearCache(); }
}  // namespace

void enPhysicsHooks::install() {
    // Sixth of the engine's data records, after the five controller records.
    installEngineXmlDataRow({6, "enSurfaceTypeParser", makeSurfaceTypeParser});
    enSceneManager::instance().addResetHook(clearProbeCache);
}
