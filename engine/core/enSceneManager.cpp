// enSceneManager: the per-tick steps and the scene reset; loads are recorded until scene files are read.
#include "engine/core/enSceneManager.h"

#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"

enSceneManager& enSceneManager::instance() {
    static enSceneManager* manager = new enSceneManager();
    return *manager;
}

void enSceneManager::loadScene(enName name, bool reset, bool hatch, int32_t n) {
    static const enName frontend("frontend"), beenInRace("BeenInRace");
    if (name == frontend) {  // names compare without regard to case
        enBroker& broker = enBroker::instance();
        // The front end loads once per return from a race.
        if (broker.exists(beenInRace) && !broker.getBool(beenInRace)) return;
        broker.setBool(beenInRace, false);
    }
    requestedScene = name;
    framesNotDrawn = n;
    loadRequests.push_back({name, reset, hatch, n});
}

void enSceneManager::saveScene(enName name, bool reloadAfter) {
    reloadAfterSave = reloadAfter ? 1 : 0;
    requestedScene = name;
}

void enSceneManager::reset() {
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    draw->resetEnvironment();
    enCollisionQuery::instance().segmentTester->begin();
    enCollisionQuery::instance().sceneQuery->reset();
    enViewSet::instance().resetAll();
    enEggManager::instance().clear();
    enSoundManager::instance().reset();
    enMusicRequest::instance().reset();
    enFrameCounters::instance().sceneCounter().restart();
    draw->resetEnvironment();
    enBroker::instance().clearScope(1);
    preloadScenes.clear();
    framesNotDrawn = 3;  // at least three ticks after a reset are not drawn
}

void enSceneManager::stepBegin() {
    enFrameCounters::instance().advanceAll();
    enViewSet::instance().storePreviousAll();
    enRandom::instance().nextUnit();  // one draw per tick, dropped: sequences depend on the tick count
}

void enSceneManager::worldUpdate() { enEggManager::instance().update(); }

void enSceneManager::stepEnd() {
    enViewSet::instance().updateAll();
    enMusicRequest::instance().step();
    enSoundManager::instance().update();
}
