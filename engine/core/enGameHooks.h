// The game interface: the only door from the engine into the game layer.
#pragma once

// Gives each hook a default, so a game overrides only those it needs; the yes/no hooks answer
// true, so with the base object alone init and start report success and the title is "NoTitle".
class enGameHooks {
public:
    virtual ~enGameHooks() = default;
    virtual void shutdown() {}
    virtual int reserved2() { return 0; }
    virtual const char* title() { return "NoTitle"; }
    virtual bool init() { return true; }
    virtual void registerBehaviours() {}
    virtual void registerDataRecords() {}
    virtual void beforeReset() {}
    virtual bool makeLoadingEntity() { return true; }
    virtual void loadSettings() {}
    virtual bool start() { return true; }
    virtual void update() {}
    virtual bool reserved12() { return true; }
    virtual bool wantsMenuBar() { return true; }
    virtual bool reserved14() { return true; }
};
