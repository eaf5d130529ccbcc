// enGame: the lifecycle calls in the order the main loop makes them, and the settings-profile requests.
#include "engine/core/enGame.h"

#include <cstdio>
#include <vector>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enAdvertDeviceReset.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enGameHooks.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/render/enParticleRecords.h"
#include "engine/sound/enMusicRequest.h"

namespace {
// Drives the engine's lifecycle by passing each call to the installed hooks, the scene manager and
// the core singletons in a fixed order. Settings profiles are turned into paths and queued through
// the installed file services, with a shared outcome telling the caller how each request ended. A
// loaded profile may name further files, which parameterFileLoaded queues in turn through
// reloadProfileFiles.
enGameHooks g_defaultHooks;
enGameHooks* g_hooks = &g_defaultHooks;
enGameFiles g_defaultFiles;
enGameFiles* g_files = &g_defaultFiles;
}  // namespace

enGame::enGame() : currentProfile("Default") {}

enGame& enGame::instance() {
    static enGame* game = new enGame();
    return *game;
}

// Null brings back the default object, so g_hooks is never null. The pointer is not owned: the
// caller must keep the hooks alive while they are installed.
void enGame::setHooks(enGameHooks* hooks) { g_hooks = hooks ? hooks : &g_defaultHooks; }
enGameHooks& enGame::hooks() { return *g_hooks; }
void enGame::setFiles(enGameFiles* files) { g_files = files ? files : &g_defaultFiles; }

void enGame::loadSettings() { g_hooks->loadSettings(); }

bool enGame::init() {
    // The defaults go in first, so the game's init hook finds them in the broker.
    enBroker::instance().setDefaults();
    return g_hooks->init();
}

bool enGame::start() { return g_hooks->start(); }

void enGame::shutdown() { g_hooks->shutdown(); }

void enGame::reset() {
    g_hooks->beforeReset();
    // Each registry is emptied before its prototypes are registered again, engine rows ahead of
    // the game's; clearing later would throw away the new entries.
    enAIRegistry::instance().clear();
    enBroker::instance().clear();
    enBroker::instance().setDefaults();
    enMusicRequest::instance().reset();
    enFrameCounters::instance().resetBuiltIn();
    enSceneManager::instance().reset();
    enParticleRecords::instance().reset();
    registerEngineBehaviours();
    g_hooks->registerBehaviours();
    enXmlDataRegistry::instance().clear();
    registerEngineXmlData();
    g_hooks->registerDataRecords();
}

void enGame::stepBegin() { enSceneManager::instance().stepBegin(); }

void enGame::stepUpdate() {
    g_hooks->update();
    enSceneManager::instance().worldUpdate();
    // Dropped only after the hook and the world update, so both can still see a device reset
    // raised before this step.
    setAdDeviceReset(false);
}

void enGame::stepEnd() {
    enSceneManager::instance().stepEnd();
    g_files->deleteFinished();
}

enName enGame::makeConfigPath(enName profile) {
    lastFileName = profile;
    // The group name comes from data ("XF" values name further profiles): the path is built safely.
    enString path;
    // On failure, anything already written to the path is discarded.
    if (!g_files->configSavePath(profile.text() ? profile.text() : "", path)) path.assign("");
    return enName::fromString(path);
}

enName enGame::findParameterFile(enName profile) {
    lastFileName = profile;
    enString path;
    if (!g_files->resolveConfig(profile.text() ? profile.text() : "", "xml", path)) path.assign("");
    return enName::fromString(path);
}

enFileOutcomePtr enGame::loadParameterFile(enName profile, bool replace, bool runNow, bool binary) {
    auto outcome = std::make_shared<enFileOutcome>();
    // A load asked for from outside starts a new chain, while loads made by reloadProfileFiles
    // extend the current one. If A names B and B names A, the chain is A, then A and B, and the
    // second request for A fails here instead of looping for ever. A file named by two profiles of
    // one chain is likewise loaded once.
    if (!m_loadingFurther) m_loadChain.clear();
    for (enName loaded : m_loadChain) {
        if (loaded != profile) continue;
        std::printf("enGame: settings profile %s is already being loaded; not loaded again\n",
                    profile.text() ? profile.text() : "");
        outcome->state = enFileOutcome::kFailed;
        return outcome;
    }
    m_loadChain.push_back(profile);
    replaceFlag = replace ? 1 : 0;
    // Also sets lastFileName, which parameterFileLoaded makes the current profile when replaceFlag
    // is set.
    enName path = findParameterFile(profile);
    enBroker::instance().addGroup(profile);
    g_files->submitTrackedProfileLoad(profile, path, replace, binary, outcome);
    // Without runNow the request is only queued, and the caller watches the returned outcome.
    if (runNow) g_files->processQueue();
    return outcome;
}

enFileOutcomePtr enGame::saveParameterFile(enName profile, int32_t mode, bool binary) {
    auto outcome = std::make_shared<enFileOutcome>();
    enName path = makeConfigPath(profile);
    // These modes prefer the user path; if none can be built, the path from makeConfigPath stays
    // in use.
    if (mode == 2 || mode == 3 || mode == 5) {
        enString user;
        if (g_files->userConfigSavePath(profile.text() ? profile.text() : "", user)) path = enName::fromString(user);
    }
    g_files->submitTrackedProfileSave(profile, path, mode, binary, outcome);
    return outcome;
}

void enGame::saveParticleRecords(enName path) { g_files->submitParticleRecordsSave(path); }

void enGame::parameterFileLoaded(bool success) {
    // A failed load falls back to the default profile and follows no further files.
    if (!success) {
        currentProfile = enName("Default");
        return;
    }
    if (replaceFlag) currentProfile = lastFileName;
    reloadProfileFiles(loadedFileName);
}

void enGame::reloadProfileFiles(enName group) {
    // Collected first: each load may change the broker.
    std::vector<enName> files;
    const enBroker& broker = enBroker::instance();
    for (size_t i = 0; i < broker.length(); ++i) {
        const enBrokerValue* v = broker.slot(i);
        // Only file-name values belonging to the group just loaded are followed; those of other
        // groups are left alone.
        if (v->type() != EN_BT_FILENAME || v->group() != group) continue;
        if (const enName* file = v->getFileName()) files.push_back(*file);
    }
    m_loadingFurther = true;
    // Passing replace as false clears replaceFlag, so a further file does not become the current
    // profile when it loads.
    for (enName file : files) loadParameterFile(file, false, false, false);
    m_loadingFurther = false;
}
