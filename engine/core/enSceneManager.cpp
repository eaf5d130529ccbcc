// enSceneManager: scene jobs on the file queue, the hatching after a load, the scene reset and the tick steps.
#include "engine/core/enSceneManager.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneListener.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"

namespace {
// Carries scenes between files and the running engine, and brackets each world update with fixed
// steps. A load records the requested name and submits a job; when the data arrives, the job
// clears the old state, parses, applies and hatches, then lets loadFinished settle currentScene. A
// save turns the scene into text at once and queues that text, and its completion may start a
// reload. The tick order is stepBegin, worldUpdate, stepEnd.
const char* textOf(enName name) { return name.text() ? name.text() : ""; }
}  // namespace

void enSceneJob::dataArrived() {
    enSceneManager& manager = enSceneManager::instance();
    // The old state goes before the file is parsed, so a file that cannot be read leaves no
    // earlier EGG lists behind; loadFinished then names the scene "Default".
    if (reset) manager.reset();
    else enEggListRegistry::instance().clear();

    std::unique_ptr<enXmlNode> tree;
    if (data()) tree.reset(enXmlTextReader().parse(data()->bytes(), data()->length()));
    setData(nullptr);
    bool applied = false;
    if (tree) {
        applied = enSceneXml::apply(tree.get(), textOf(fileName()));
        tree.reset();
        if (hatch) enEggListRegistry::instance().hatchAll();  // also after a fault: what was read hatches
    }
    if (!applied) std::printf("enSceneManager: %s is not a scene file that can be read\n", textOf(fileName()));
    // Comes before the listeners are told, so they already see the new currentScene. They are told
    // after a failed apply too.
    manager.loadFinished(applied);
    enSceneListeners::instance().notifyLoaded(fileName());
}

void enSceneJob::openFailed() {
    std::printf("enSceneManager: could not open the scene file %s\n", textOf(fileName()));
}

void enSceneJob::failed() { std::printf("enSceneManager: could not read or write the scene file %s\n", textOf(fileName())); }

void enSceneJob::saved() {
    enSceneManager& manager = enSceneManager::instance();
    if (manager.reloadAfterSave) manager.loadScene(manager.currentScene, true, true, 1);
    enSceneListeners::instance().notifySaved(fileName());
}

enSceneManager& enSceneManager::instance() {
    // Made on first use and not deleted, so it stays usable while other statics are destroyed at
    // exit.
    static enSceneManager* manager = new enSceneManager();
    return *manager;
}

enName enSceneManager::findSceneFile(enName name) {
    requestedScene = name;
    return enName::fromString(enPathManager::instance().resolveScene(textOf(name)));
}

enName enSceneManager::makeScenePath(enName name) {
    requestedScene = name;
    return enName::fromString(enPathManager::instance().sceneSavePath(textOf(name)));
}

void enSceneManager::loadScene(enName name, bool reset, bool hatch, int32_t n) {
    static const enName frontend("frontend"), beenInRace("BeenInRace");
    if (name == frontend) {  // names compare without regard to case
        enBroker& broker = enBroker::instance();
        // The front end loads once per return from a race.
        if (broker.exists(beenInRace) && !broker.getBool(beenInRace)) return;
        // A missing flag counts as a first visit and loads. Storing false here makes the next
        // "frontend" request return early until something sets the flag to true.
        broker.setBool(beenInRace, false);
    }
    // Also records requestedScene, which loadFinished turns into currentScene once the file is
    // applied.
    const enName path = findSceneFile(name);
    framesNotDrawn = n;
    enSceneJob* job = new enSceneJob();
    job->reset = reset ? 1 : 0;
    job->hatch = hatch ? 1 : 0;
    job->submit(path, false, false);
}

void enSceneManager::saveScene(enName name, bool reloadAfter) {
    reloadAfterSave = reloadAfter ? 1 : 0;
    const enName path = makeScenePath(name);
    enSceneJob* job = new enSceneJob();  // finished at once; the queue deletes it
    std::unique_ptr<enXmlNode> tree(enSceneXml::makeTree());
    std::unique_ptr<char[]> text;
    size_t length = 0;
    // The text is made during this call, so changes to the scene after it do not reach the file.
    // On failure nothing is queued.
    if (!enXmlTextWriter::write(tree.get(), text, length)) {
        std::printf("enSceneManager: the scene %s could not be written; %s is kept\n", textOf(name), textOf(path));
        return;
    }
    job->queueSave(path, text.get(), length);
}

void enSceneManager::reset() {
    // The draw interface, the segment tester and the scene query are used without a null test, so
    // they must be installed before the first reset.
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    draw->resetEnvironment();
    enCollisionQuery::instance().segmentTester->begin();
    enCollisionQuery::instance().sceneQuery->clear();
    enMarkerListRegistry::instance().clear();
    enViewSet::instance().resetAll();
    enEggListRegistry::instance().clear();
    enEggManager::instance().clear();
    enSoundManager::instance().reset();
    enMusicRequest::instance().reset();
    for (void (*hook)() : m_resetHooks[RESET_WITH_SOUND]) hook();
    enFrameCounters::instance().sceneCounter().restart();
    for (void (*hook)() : m_resetHooks[RESET_AFTER_COUNTER]) hook();
    // Repeated after the hooks, so that this call has the last word over anything they did to the
    // environment.
    draw->resetEnvironment();
    enBroker::instance().clearScope(1);
    preloadScenes.clear();
    framesNotDrawn = 3;  // at least three ticks after a reset are not drawn
}

void enSceneManager::addResetHook(void (*hook)(), ResetStep step) {
    // The range test guards the array index; RESET_STEP_COUNT is a count, not a step. Duplicates
    // are looked for within one step, so a hook may sit in both.
    if (!hook || step < 0 || step >= RESET_STEP_COUNT) return;
    std::vector<void (*)()>& hooks = m_resetHooks[step];
    for (void (*h)() : hooks)
        if (h == hook) return;
    hooks.push_back(hook);
}

void enSceneManager::stepBegin() {
    enDebugDraw::instance().clear();
    // Counters advance before the pending jobs run, so those jobs already see the new tick; the
    // views are stored after the jobs.
    enFrameCounters::instance().advanceAll();
    enPendingJobs::instance().runAll();
    enViewSet::instance().storePreviousAll();
    enRandom::instance().nextUnit();  // one draw per tick, dropped: sequences depend on the tick count
}

void enSceneManager::worldUpdate() { enEggManager::instance().update(); }

void enSceneManager::stepEnd() {
    // Follows the world update, so the views work from this tick's state; the sound listeners come
    // after the views.
    enViewSet::instance().updateAll();
    enMusicRequest::instance().step();
    enSoundManager::instance().updateListeners();
}

enPendingJobs& enPendingJobs::instance() {
    static enPendingJobs* jobs = new enPendingJobs();
    return *jobs;
}

void enPendingJobs::runAll() {
    while (!m_jobs.empty()) {
        // Taken out of the list before it runs, because run() may add jobs and make the vector
        // reallocate. With A and B waiting and A adding C, the order is A, B, C in the same call;
        // a job that adds another on every run would keep this loop from ending.
        std::unique_ptr<enPendingJob> job = std::move(m_jobs.front());
        m_jobs.erase(m_jobs.begin());
        job->run();
    }
}
