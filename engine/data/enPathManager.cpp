// enPathManager: the two marker files decide the data folder; "pc\" is preferred over "all\".
#include "engine/data/enPathManager.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/data/enFile.h"
#include "platform/fs/fsFileSystem.h"

namespace {
// Builds full file names from short ones, starting at one root folder. Construction looks for two
// marker files and settles from them the base for scenes and configs and the base for graphics,
// which can differ. A lookup cleans the name, adds folder and suffix, and picks the platform or
// the shared branch by a file test; the save operations clean the name too but skip that test and
// answer with forward slashes. Callers reach the manager through instance(), which hands out the
// replacement held here first.
enPathManager* g_installed = nullptr;
}

enPathManager& enPathManager::instance() {
    // Tested before the static below, so while a manager is installed the default one is neither
    // built nor asked to probe the current folder.
    if (g_installed) return *g_installed;
    static enPathManager* manager = new enPathManager();
    return *manager;
}

void enPathManager::setInstance(enPathManager* manager) { g_installed = manager; }

enPathManager::enPathManager(const char* root) {
    m_root.assign(root ? root : fsCurrentFolder().c_str());
    const int n = m_root.length();
    // Later code appends folder names straight to m_root, so it must end in a separator: "C:\game"
    // becomes "C:\game\", while "C:\game/" stays as it is.
    if (n == 0 || (m_root.c_str()[n - 1] != '\\' && m_root.c_str()[n - 1] != '/')) m_root.append("\\");
    m_platform.assign(platformFolder());
    enFile probe;
    enString marker(m_root);
    marker.append("data\\source.data.marker");
    m_sourceData = probe.exists(marker.c_str());
    marker.assign(m_root.c_str());
    marker.append("cd\\pc\\target.data.marker");
    if (probe.exists(marker.c_str())) {
        // With both markers, scenes come from "data\" and graphics from "cd\pc\dxcache\"; with the
        // target marker alone, both come from "cd\pc\dxcache\".
        m_dataFolder.assign("cd\\pc\\dxcache\\");
    } else {
        m_sourceData = false;  // the source marker counts only beside the target marker
        m_dataFolder.assign("data\\");
    }
    // sceneDataPath() reads m_sourceData and m_dataFolder, so both must be settled before this
    // point. For root "C:\g\" without markers the video path is "C:\g\data\pc\video\".
    m_videoPath.assign(sceneDataPath());
    m_videoPath.append(platformFolder());
    m_videoPath.append(videoFolder());
    m_audioPath.assign(sceneDataPath());
    m_audioPath.append(platformFolder());
    m_audioPath.append(audioFolder());
    m_graphicsPath.assign(m_root.c_str());
    m_graphicsPath.append(graphicsFolder());
    m_secondGraphicsPath.assign(m_graphicsPath.c_str());
}

const char* enPathManager::sceneDataPath() {
    if (!m_sourceData) return dataPath();
    m_sceneDataResult.assign(m_root.c_str());
    m_sceneDataResult.append("data\\");
    return m_sceneDataResult.c_str();
}

const char* enPathManager::dataPath() {
    m_dataResult.assign(m_root.c_str());
    m_dataResult.append(m_dataFolder.c_str());
    return m_dataResult.c_str();
}

bool enPathManager::makeSafeName(const char* name, enString& out) {
    const char* text = name ? name : "";
    std::string safe;
    bool dropped = false;
    const char* p = text;
    bool first = true;
    // Takes one component per pass. "/a/../c:x//b" loses the leading empty part, ".." and "c:x"
    // and skips the doubled separator, giving "a\b" and true; "a//b" also gives "a\b", but false.
    while (*p) {
        const char* end = p;
        while (*end && *end != '\\' && *end != '/') ++end;
        const std::string part(p, end);
        const bool unsafe = part == "." || part == ".." || part.find(':') != std::string::npos;
        // An empty part at the start is a leading separator; elsewhere only a doubled one.
        if (unsafe || (part.empty() && first)) {
            dropped = true;
        } else if (!part.empty()) {
            if (!safe.empty()) safe += '\\';
            safe += part;
        }
        first = false;
        p = *end ? end + 1 : end;
    }
    out.assign(safe.c_str());
    if (dropped) std::printf("enPathManager: dropped unsafe parts of the name <%s>, using <%s>\n", text, safe.c_str());
    return dropped;
}

enString enPathManager::resolve(const char* folder, const char* name, const char* suffix, bool graphics) {
    enString safeName;
    makeSafeName(name, safeName);
    enString relative(folder);
    relative.append(safeName.c_str());
    // Lower case applies to folder and name; an appended suffix and the base keep their case. The
    // scene "Level1" becomes "scenes\level1.xml".
    relative.toLower();
    if (relative.indexOf(suffix) < 0) relative.append(suffix);  // anywhere, not only at the end
    relative.replaceChar('/', '\\');
    enString base(graphics ? dataPath() : sceneDataPath());
    enString platformCandidate(base);
    platformCandidate.append(platformFolder());
    platformCandidate.append(relative.c_str());
    enString sharedCandidate(base);
    sharedCandidate.append(allFolder());
    sharedCandidate.append(relative.c_str());
    enFile probe;
    if (probe.exists(platformCandidate.c_str())) {
        std::printf("warning: preferred <%s> over <%s>\n", platformCandidate.c_str(), sharedCandidate.c_str());
        return platformCandidate;
    }
    return sharedCandidate;
}

enString enPathManager::resolveScene(const char* name) { return resolve(scenesFolder(), name, ".xml", false); }

enString enPathManager::resolveConfig(const char* name, const char* extension) {
    enString suffix(".");
    suffix.append(extension);
    return resolve(configFolder(), name, suffix.c_str(), false);
}

enString enPathManager::resolveGraphics(const char* name, const char* extension) {
    enString suffix(".");
    suffix.append(extension);
    return resolve(graphicsFolder(), name, suffix.c_str(), true);
}

enString enPathManager::emptyPath(const char*, const char*) { return enString(""); }

// Unlike resolve(), keeps the name's case and adds ".xml" without looking for one, so pass the
// name without its extension.
enString enPathManager::savePath(const char* folder, const char* name) {
    enString safeName;
    makeSafeName(name, safeName);
    enString path(sceneDataPath());
    path.append(platformFolder());
    path.append(folder);
    path.append(safeName.c_str());
    path.append(".xml");
    path.replaceChar('\\', '/');
    return path;
}

enString enPathManager::configSavePath(const char* name) { return savePath(configFolder(), name); }
enString enPathManager::sceneSavePath(const char* name) { return savePath(scenesFolder(), name); }

enString enPathManager::userConfigPath(const char* name, bool makeFolder) {
    const std::string& folder = m_userFolder;
    if (folder.empty()) return enString("");
    const std::string config = folder + "config";
    // Makes the "config" folder but no subfolder that the name itself contains. A failure gives an
    // empty path, so test for that before saving.
    if (makeFolder && !fsIsFolder(config.c_str()) && !fsCreateFolders(config.c_str())) {
        std::printf("enPathManager: could not make the folder %s\n", config.c_str());
        return enString("");
    }
    enString safeName;
    makeSafeName(name, safeName);
    enString path((config + "/").c_str());
    path.append(safeName.c_str());
    path.append(".xml");
    path.replaceChar('\\', '/');
    return path;
}
