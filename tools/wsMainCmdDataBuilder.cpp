// The data walk of the Builder menu: texture conversion through the texture manager, the XML check
// and the (never offered) delete of built model files.
#include "tools/wsMainCmdDataBuilder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enFile.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enResourceManager.h"
#include "engine/model/enTextureManager.h"
#include "platform/fs/fsFile.h"
#include "platform/fs/fsFileSystem.h"

namespace {
/// One log line: formatted into 1,024 bytes and written once to the standard output (the debugger
/// output has no counterpart here).
void buildLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void buildLog(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Text past 1,023 characters is cut off, the closing newline with it; the terminator still
    // fits.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fputs(buffer, stdout);
    // Flushed line by line, so the log shows how far a run got even if a later file brings the
    // program down.
    std::fflush(stdout);
}

bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    // The length test comes first: for a text shorter than the tail, the unsigned subtraction
    // would wrap around.
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Changes ASCII letters only and ignores the locale, so bytes of accented or multi-byte characters
// pass through as they are.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Reads the broker afresh on each call, which lets callers compare a value before and after a
// step.
int32_t brokerInt(const char* key) { return enBroker::instance().getInt(enName(key)); }
}  // namespace

void wsMainCmdDataBuilder::walk(const std::string& folder, const std::function<void(const std::string&)>& onFolder,
                                const std::function<void(const std::string&)>& onFile) {
    buildLog("BuildData : DIR : %s\n", folder.c_str());
    onFolder(folder);
    std::vector<std::string> names;
    std::string found;
    // The folder has already been reported to onFolder here, so one that cannot be listed still
    // counts as a folder; it just yields no files.
    if (!fsListFolder(folder.c_str(), names) || !fsFindPath(folder.c_str(), found)) return;
    std::sort(names.begin(), names.end());  // the file system's order differs between runs
    for (const std::string& name : names) {
        // One look at the entry as listed: a link to a folder is neither entered nor a file.
        std::error_code error;
        // The native path serves only to ask the file system. The callbacks get the backslash path
        // built below, which is the form the searches for "graphics\\" and "config\\" expect.
        const std::filesystem::path native = found + "/" + name;
        const std::filesystem::file_status status = std::filesystem::symlink_status(native, error);
        const bool link = std::filesystem::is_symlink(status);
        // For a link the second query follows it to its target, which tells a link to a folder
        // (skipped) from a link to a file (reported like any other file).
        const bool isFolder = link ? std::filesystem::is_directory(native, error) : std::filesystem::is_directory(status);
        const std::string path = folder + "\\" + name;
        if (isFolder) {
            // Folders whose name starts with a dot are passed over; files with such a name still
            // reach onFile.
            if (!link && name[0] != '.') walk(path, onFolder, onFile);
        } else {
            // Lower-cased here once, so the callbacks can compare folder names and extensions
            // without regard to case.
            onFile(lowerCase(path));
        }
    }
}

void wsMainCmdDataBuilder::execute() {
    std::string start = startFolder.empty() ? std::string("data\\") : startFolder;
    std::replace(start.begin(), start.end(), '/', '\\');
    // One trailing backslash goes, because walk adds its own between folder and name: "data/"
    // turns into "data\\" and then "data". A lone "/" ends up empty and is refused below.
    if (!start.empty() && start.back() == '\\') start.pop_back();
    if (start.empty()) {
        buildLog("BuildData : Could not get a start dir\n");
        return;
    }
    // Reset only after the start folder is accepted, so a refused run leaves the counters of the
    // run before.
    counts = wsDataBuilderCounts{};
    const auto countFolder = [this](const std::string&) { ++counts.folders; };

    // The passes exclude each other in this order: delete wins over the XML check, and either one
    // keeps the model and texture walks from running. The delete walk counts nothing.
    if (deletePass) {
        walk(start, [](const std::string&) {}, [this](const std::string& path) { deleteFile(path); });
        return;
    }
    if (xmlCheck) {
        walk(start, countFolder, [this](const std::string& path) { xmlFile(path); });
        buildLog("BuildData : XML check completed.\n");
        buildLog("%d dirs, %d files (%d not applicable)\n", counts.folders, counts.files, counts.notApplicable);
        buildLog("%d XMLs (%d failed)\n", counts.xmlPassed, counts.xmlFailed);
        return;
    }
    // Each pass is a full walk of its own, so with both on a tree of 10 folders and 100 files is
    // logged as 20 dirs and 200 files.
    if (modelPass) walk(start, countFolder, [this](const std::string& path) { buildFile(path, true); });
    if (texturePass) walk(start, countFolder, [this](const std::string& path) { buildFile(path, false); });
    buildLog("\n\nBuildData : Completed.\n");
    buildLog("%d dirs, %d files (%d not applicable)\n", counts.folders, counts.files, counts.notApplicable);
    // The write errors come from the broker and not from counts; they are not reset with the other
    // counters at the start of a run.
    buildLog("%d models (%d failed, %d write errors)\n", counts.models, counts.modelFailures,
             brokerInt("DxDataBuilder/ModelWriteErrors"));
    buildLog("%d textures (%d failed, %d write errors)\n", counts.textures, counts.textureFailures,
             brokerInt("DxDataBuilder/TextureWriteErrors"));
    buildLog("%d imagebanks (%d failed, %d write errors)\n", counts.imageBanks, counts.imageBankFailures,
             brokerInt("DxDataBuilder/ImagebankWriteErrors"));
}

void wsMainCmdDataBuilder::buildFile(const std::string& path, bool modelStep) {
    ++counts.files;
    const size_t at = path.find("graphics\\");
    if (at == std::string::npos) return;
    const std::string graphicsPath = path.substr(at);
    // The model step is a hook that converts nothing: models are read as built.
    const bool converted = modelStep ? false : textureStep(graphicsPath);
    if (!converted) ++counts.notApplicable;
}

// Returns whether the file is a texture source at all, not whether it loaded: a failed texture
// still returns true, so it lands in textureFailures and not in notApplicable.
bool wsMainCmdDataBuilder::textureStep(const std::string& path) {
    // Names ending in "[gxp].tga" or "[gxb].tga" are turned away although they are .tga files.
    const bool tga = endsWith(path, ".tga") && !endsWith(path, "[gxp].tga") && !endsWith(path, "[gxb].tga");
    if (!tga && !endsWith(path, ".gxi")) return false;
    const std::string name = path.substr(0, path.size() - 4);
    buildLog("BuildData : TEXTURE : %s\n", name.c_str());
    const enResourceRef ref = enResourceRef::fromPath(name.c_str());
    enResourceManager* running = enModelServices::instance().manager();
    // Declared before the manager that is given its pointer, so it is destroyed after that
    // manager.
    std::unique_ptr<enFile> log;
    std::unique_ptr<enTextureManager> own;
    if (!running) {  // no engine up (a bare test): a manager of the run's own
        log = std::make_unique<enFile>();
        own = std::make_unique<enTextureManager>(log.get());
    }
    enTextureManager& textures = running ? running->textures() : *own;
    // The broker's counter is remembered before the lookup; any difference afterwards is put down
    // to this texture.
    const int32_t writeErrors = brokerInt("DxDataBuilder/TextureWriteErrors");
    // Obtained means loaded from the name's own file, not the checkerboard handed out on a miss; a
    // cube or an animated stream is obtained as well as a plain one.
    const enTextureObject* object = textures.find(ref);
    if (object && object != textures.fallbackTexture()) {
        ++counts.textures;
        // Taken out again at once, so a walk over the whole tree does not leave every texture it
        // touched in the manager.
        textures.removeTexture(ref);
    } else {
        ++counts.textureFailures;
    }
    if (brokerInt("DxDataBuilder/TextureWriteErrors") != writeErrors)
        buildLog("Error: Failed to write %s to disk\n", name.c_str());
    return true;
}

void wsMainCmdDataBuilder::xmlFile(const std::string& path) {
    // Only files under a config or scenes folder are tested; the rest just add to the file count.
    if (path.find("config\\") != std::string::npos || path.find("scenes\\") != std::string::npos) {
        if (!xmlTest(path)) ++counts.notApplicable;
    }
    ++counts.files;
}

// True only for a file that was read whole and parsed. A name without ".xml" is turned away before
// anything is logged or opened.
bool wsMainCmdDataBuilder::xmlTest(const std::string& path) {
    if (!endsWith(path, ".xml")) return false;
    buildLog("BuildData : XML TEST : %s\n", path.c_str());
    fsFile file;
    if (!file.open(path.c_str(), false, true)) {
        ++counts.xmlFailed;
        return false;
    }
    const int64_t size = file.size();
    // A negative size is clamped to zero, and the extra byte keeps the buffer non-empty for an
    // empty file. The vector starts zeroed, so the text is also followed by a zero.
    std::vector<char> bytes(size_t(std::max<int64_t>(size, 0)) + 1);
    // A short read is treated like a parse failure, so a truncated text never reaches the parser.
    const bool whole = size >= 0 && file.read(bytes.data(), size) == size;
    enXmlTextReader reader;
    // The tree is built only to see whether it can be; it is freed when the function returns.
    std::unique_ptr<enXmlNode> tree(whole ? reader.parse(bytes.data(), size_t(size)) : nullptr);
    if (!tree) {
        buildLog("BuildData : XML failed to load/parse\n");
        ++counts.xmlFailed;
        return false;
    }
    ++counts.xmlPassed;
    return true;
}

void wsMainCmdDataBuilder::deleteFile(const std::string& path) {
    // Both parts must occur, and ".dx" may stand anywhere in the path, so longer extensions that
    // begin with it match too.
    if (path.find("graphics\\") == std::string::npos || path.find(".dx") == std::string::npos) return;
    buildLog("Deleting %s\n", path.c_str());
    if (fsRemove(path.c_str())) return;
    buildLog("\tFailed (read-only?) - trying chmod\n");
    // The second attempt follows whatever the first one failed on; if it fails as well, that is
    // logged and the walk goes on.
    fsSetWritable(path.c_str());
    buildLog(fsRemove(path.c_str()) ? "\tSuccess\n" : "\tFailed\n");
}
