// The data-folder and file-queue services the game object reaches through enGameFiles.
#pragma once
#include "engine/core/enGame.h"

/// Paths come from the path manager; profiles travel as enGameXmlRequest jobs on the deferred file queue.
class enDataFiles : public enGameFiles {
public:
    static enDataFiles& instance();

    /// The path manager's save path (enPathManager::configSavePath).
    bool configSavePath(const char* name, enString& out) override;
    /// The path manager's path in the player's folder; false when the player has none.
    bool userConfigSavePath(const char* name, enString& out) override;
    /// The player's own copy when there is one, else the path manager's configuration path; resolution
    /// never fails, the open reports a missing file.
    bool resolveConfig(const char* name, const char* extension, enString& out) override;
    void submitProfileLoad(enName profile, enName path, bool replace, bool binary) override;
    void submitProfileSave(enName profile, enName path, int32_t mode, bool binary) override;
    void submitTrackedProfileLoad(enName profile, enName path, bool replace, bool binary, enFileOutcomePtr outcome) override;
    void submitTrackedProfileSave(enName profile, enName path, int32_t mode, bool binary, enFileOutcomePtr outcome) override;
    void submitParticleRecordsSave(enName path) override;
    void processQueue() override;
    void deleteFinished() override;
};
