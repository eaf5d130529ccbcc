// Turns short names (scenes, profiles, resources) into full paths inside the data folders.
#pragma once
#include <string>

#include "engine/core/enString.h"

class enPathManager {
public:
    /// The process-wide manager, built at the first call from the current folder.
    static enPathManager& instance();
    /// Points instance() at another manager (not owned), or back at the process's own with null;
    /// tests use it to resolve inside a tree of their own.
    static void setInstance(enPathManager* manager);
    /// Decides the data folder from the marker files under root (the current folder when null).
    explicit enPathManager(const char* root = nullptr);
    virtual ~enPathManager() = default;
    enPathManager(const enPathManager&) = delete;
    enPathManager& operator=(const enPathManager&) = delete;

    /// Full paths: the platform branch "pc\" when that file exists (with a warning line), else the
    /// shared branch "all\" without a test. Never fails; unsafe name parts are dropped.
    virtual enString resolveScene(const char* name);
    virtual enString resolveConfig(const char* name, const char* extension);
    virtual enString resolveGraphics(const char* name, const char* extension);
    virtual enString emptyPath(const char* name, const char* extension);
    virtual const enString& graphicsPath() const { return m_graphicsPath; }
    virtual const enString& secondGraphicsPath() const { return m_secondGraphicsPath; }
    virtual const enString& rootPath() const { return m_root; }
    /// Valid until the next call of the same operation: callers copy it at once.
    virtual const char* sceneDataPath();
    virtual const char* dataPath();
    virtual const char* platform() const { return m_platform.c_str(); }
    virtual const char* audioPath() const { return m_audioPath.c_str(); }
    virtual const char* videoPath() const { return m_videoPath.c_str(); }

    /// Paths for saving: sceneDataPath + "pc\" + "config\" (or "scenes\") + name + ".xml", with every
    /// "\" turned into "/". Unsafe name parts are dropped as in resolution.
    enString configSavePath(const char* name);
    enString sceneSavePath(const char* name);
    /// The player's own folder (with a trailing "/"), where the player's profiles are saved; empty (the
    /// default) keeps them in the data folder. The program sets it at start from the platform's folder.
    void setUserFolder(const std::string& folder) { m_userFolder = folder; }
    const std::string& userFolder() const { return m_userFolder; }
    /// The player's folder + "config/" + name + ".xml" (name made safe); with `makeFolder` the
    /// "config" folder is made. Empty when the player has no folder.
    enString userConfigPath(const char* name, bool makeFolder = true);

    bool sourceData() const { return m_sourceData; }
    const char* dataFolder() const { return m_dataFolder.c_str(); }

    static const char* graphicsFolder() { return "graphics\\"; }
    static const char* scenesFolder() { return "scenes\\"; }
    static const char* configFolder() { return "config\\"; }
    static const char* audioFolder() { return "audio\\"; }
    static const char* videoFolder() { return "video\\"; }
    static const char* platformFolder() { return "pc\\"; }
    static const char* allFolder() { return "all\\"; }

    /// Rebuilds a name from data or a peer so that it stays inside the data folders: drops empty,
    /// ".", ".." and drive ("x:") components and leading separators, joining the rest with "\".
    /// Prints one line and answers true when something was dropped.
    static bool makeSafeName(const char* name, enString& out);

private:
    enString resolve(const char* folder, const char* name, const char* suffix, bool graphics);
    enString savePath(const char* folder, const char* name);

    enString m_root;
    enString m_platform;
    enString m_audioPath;
    enString m_videoPath;
    enString m_sceneDataResult;
    enString m_dataResult;
    enString m_graphicsPath;
    enString m_secondGraphicsPath;
    bool m_sourceData = false;
    enString m_dataFolder;
    std::string m_userFolder;
};
