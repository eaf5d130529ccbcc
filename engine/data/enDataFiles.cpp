// enDataFiles: enGameFiles over the path manager and the deferred file queue.
#include "engine/data/enDataFiles.h"

#include "engine/core/enString.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"

enDataFiles& enDataFiles::instance() {
    static enDataFiles* files = new enDataFiles();
    return *files;
}

const char* enDataFiles::sceneDataPath() { return enPathManager::instance().sceneDataPath(); }

const char* enDataFiles::platformFolder() { return enPathManager::instance().platform(); }

bool enDataFiles::resolveConfig(const char* name, const char* extension, enString& out) {
    out = enPathManager::instance().resolveConfig(name, extension);
    return true;
}

void enDataFiles::processQueue() { enFileRequestQueue::instance().process(); }

void enDataFiles::deleteFinished() { enFileRequestQueue::instance().deleteFinished(); }
