// enGame: the lifecycle calls; the entity world and scenes hang off stepBegin/stepUpdate/stepEnd.
#include "engine/core/enGame.h"

#include "engine/core/enBroker.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enGameHooks.h"

namespace {
enGameHooks g_defaultHooks;
enGameHooks* g_hooks = &g_defaultHooks;
}  // namespace

enGame::enGame() : currentProfile("Default") {}

enGame& enGame::instance() {
    static enGame* game = new enGame();
    return *game;
}

void enGame::setHooks(enGameHooks* hooks) { g_hooks = hooks ? hooks : &g_defaultHooks; }
enGameHooks& enGame::hooks() { return *g_hooks; }

void enGame::loadSettings() { g_hooks->loadSettings(); }

bool enGame::init() {
    enBroker::instance().setDefaults();
    return g_hooks->init();
}

bool enGame::start() { return g_hooks->start(); }

void enGame::shutdown() { g_hooks->shutdown(); }

void enGame::reset() {
    g_hooks->beforeReset();
    enBroker::instance().clear();
    enBroker::instance().setDefaults();
    enFrameCounters::instance().resetBuiltIn();
    g_hooks->registerBehaviours();
    g_hooks->registerDataRecords();
}

void enGame::stepBegin() { enFrameCounters::instance().advanceAll(); }

void enGame::stepUpdate() { g_hooks->update(); }

void enGame::stepEnd() {}
