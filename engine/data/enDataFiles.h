// The data-folder and file-queue services the game object reaches through enGameFiles.
#pragma once
#include "engine/core/enGame.h"

/// Paths come from the path manager and the jobs run on the deferred file queue. The profile
/// requests themselves belong to the settings-profile code, which extends this class.
class enDataFiles : public enGameFiles {
public:
    static enDataFiles& instance();

    const char* sceneDataPath() override;
    const char* platformFolder() override;
    /// The path manager's configuration path; resolution never fails, the open reports a missing file.
    bool resolveConfig(const char* name, const char* extension, enString& out) override;
    void processQueue() override;
    void deleteFinished() override;
};
