// enDataFiles: enGameFiles over the path manager and the deferred file queue.
#include "engine/data/enDataFiles.h"

#include <cstring>

#include "engine/core/enString.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enPathManager.h"
#include "platform/fs/fsFileSystem.h"

// Turns profile and particle loads and saves into heap-allocated requests on the deferred file
// queue, and answers path questions through the path manager. A submit call only queues a load;
// the file is read when processQueue runs. The queue owns each request from its construction, so
// nothing here deletes one, and deleteFinished frees those that are done.
enDataFiles& enDataFiles::instance() {
    static enDataFiles* files = new enDataFiles();
    return *files;
}

bool enDataFiles::configSavePath(const char* name, enString& out) {
    out = enPathManager::instance().configSavePath(name);
    return true;
}

bool enDataFiles::userConfigSavePath(const char* name, enString& out) {
    out = enPathManager::instance().userConfigPath(name);
    // A false answer still leaves out overwritten with the null or empty path.
    return out.c_str() && *out.c_str();
}

bool enDataFiles::resolveConfig(const char* name, const char* extension, enString& out) {
    // What the player saved is read before the data folder's default.
    if (extension && std::strcmp(extension, "xml") == 0) {
        const enString user = enPathManager::instance().userConfigPath(name, false);
        // Without the file check, a player who has saved nothing would get a path to a missing
        // file instead of the default.
        if (user.c_str() && *user.c_str() && fsIsFile(user.c_str())) {
            out = user;
            return true;
        }
    }
    out = enPathManager::instance().resolveConfig(name, extension);
    return true;
}

void enDataFiles::submitProfileLoad(enName profile, enName path, bool replace, bool binary) {
    submitTrackedProfileLoad(profile, path, replace, binary, nullptr);
}

void enDataFiles::submitTrackedProfileLoad(enName profile, enName path, bool replace, bool binary, enFileOutcomePtr outcome) {
    auto* request = new enGameXmlRequest(profile, replace, binary);
    request->outcome = std::move(outcome);
    // Urgent, so it overtakes waiting ordinary loads, but is not processed inside this call.
    request->submit(path, true, false);
}

void enDataFiles::submitProfileSave(enName profile, enName path, int32_t mode, bool binary) {
    submitTrackedProfileSave(profile, path, mode, binary, nullptr);
}

void enDataFiles::submitTrackedProfileSave(enName profile, enName path, int32_t mode, bool binary, enFileOutcomePtr outcome) {
    auto* request = new enGameXmlRequest(profile, false, binary);
    // Copied, not moved as in the load, because the next line still needs the pointer if the save
    // is refused.
    request->outcome = outcome;
    if (!enGameXmlRequest::saveProfile(request, path, profile, mode, binary) && outcome) outcome->state = enFileOutcome::kFailed;
}

void enDataFiles::submitParticleRecordsSave(enName path) {
    enGameXmlRequest::saveParticleRecords(new enGameXmlRequest(enName("Game"), false, false), path);
}

void enDataFiles::processQueue() { enFileRequestQueue::instance().process(); }

// Run after processQueue; request pointers kept past this call may dangle.
void enDataFiles::deleteFinished() { enFileRequestQueue::instance().deleteFinished(); }
