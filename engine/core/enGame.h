// The engine's game object: starts, steps and stops the engine through the game interface, and loads and
// saves settings profiles.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enFileOutcome.h"
#include "engine/core/enName.h"

class enGameHooks;
class enString;

/// What the game object needs of the data folders and the deferred file queue for settings profiles.
/// The do-nothing default finds no file, so no profile loads.
class enGameFiles {
public:
    virtual ~enGameFiles() = default;
    /// The path a settings profile of that name is saved to, made safe: a name with folder parts
    /// ("..", drives, leading separators) still lands in the configuration folder. False when none.
    virtual bool configSavePath(const char* name, enString& out) { return (void)name, (void)out, false; }
    /// Where the player's own profiles (options, player state, saved games) are saved; the configuration
    /// folder unless the services keep a folder of the player's.
    virtual bool userConfigSavePath(const char* name, enString& out) { return configSavePath(name, out); }
    /// The path of an existing configuration file of that name and extension; false when none.
    virtual bool resolveConfig(const char* name, const char* extension, enString& out) {
        return (void)name, (void)extension, (void)out, false;
    }
    /// Queues an urgent load of a settings profile; its completion calls enGame::parameterFileLoaded.
    virtual void submitProfileLoad(enName profile, enName path, bool replace, bool binary) {
        (void)profile, (void)path, (void)replace, (void)binary;
    }
    virtual void submitProfileSave(enName profile, enName path, int32_t mode, bool binary) {
        (void)profile, (void)path, (void)mode, (void)binary;
    }
    /// As the two above, with the outcome the job reports when it ends. Services that track nothing
    /// (the default) submit the plain job and report it done at once.
    virtual void submitTrackedProfileLoad(enName profile, enName path, bool replace, bool binary, enFileOutcomePtr outcome) {
        submitProfileLoad(profile, path, replace, binary);
        if (outcome) outcome->state = enFileOutcome::kDone;
    }
    virtual void submitTrackedProfileSave(enName profile, enName path, int32_t mode, bool binary, enFileOutcomePtr outcome) {
        submitProfileSave(profile, path, mode, binary);
        if (outcome) outcome->state = enFileOutcome::kDone;
    }
    virtual void submitParticleRecordsSave(enName path) { (void)path; }
    /// Runs the queued file jobs now.
    virtual void processQueue() {}
    /// Deletes the file jobs that have finished.
    virtual void deleteFinished() {}
};

class enGame {
public:
    static enGame& instance();

    /// Installs the game interface (not owned); null puts the do-nothing one back.
    static void setHooks(enGameHooks* hooks);
    static enGameHooks& hooks();
    /// Installs the settings-file services (not owned); null puts the do-nothing ones back.
    static void setFiles(enGameFiles* files);

    void loadSettings();
    /// Sets the broker's defaults, then answers the game interface's init.
    bool init();
    bool start();
    void shutdown();
    /// The full engine reset: registries, broker, counters and scene start again.
    void reset();
    void stepBegin();
    void stepUpdate();
    void stepEnd();

    /// "<scene data>pc/config/<profile>.xml", the path profiles are saved to.
    enName makeConfigPath(enName profile);
    /// The existing configuration file of the profile (an empty path when there is none).
    enName findParameterFile(enName profile);
    /// Queues an urgent load; with runNow it has finished when the call returns. The outcome follows the
    /// load (with runNow it is settled: a missing or unreadable file fails); a profile already being
    /// loaded answers failed.
    enFileOutcomePtr loadParameterFile(enName profile, bool replace, bool runNow, bool binary);
    /// Modes 2, 3 and 5 (options, player state, saved game) are the player's: they go to the player's folder.
    /// The outcome is settled when the file queue has run the save.
    enFileOutcomePtr saveParameterFile(enName profile, int32_t mode, bool binary);
    void saveParticleRecords(enName path);
    /// Told by the settings-profile request once its load ended and loadedFileName is stored.
    void parameterFileLoaded(bool success);
    /// Loads, merged and at the next queue run, every further settings file named in the group.
    void reloadProfileFiles(enName group);

    enName currentProfile;
    enName lastFileName;
    enName loadedFileName;
    uint8_t replaceFlag = 0;

private:
    enGame();
    // The profiles of the load under way and of the further files it named, so that profiles naming
    // each other load once each.
    std::vector<enName> m_loadChain;
    bool m_loadingFurther = false;
};
