// The deferred file jobs: loads, then saves with backup copies, run once per tick.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/enName.h"

class enFileRequest;

class enFileRequestQueue {
public:
    enum List { ACTIVE = 0, FINISHED = 1, LOADS = 2, SAVES = 3, LIST_COUNT = 4 };

    static enFileRequestQueue& instance();

    /// The load pass, then the save pass. A load whose open or read fails ends the load pass (the
    /// rest wait for the next run); a failed save ends the save pass. Prints nothing.
    virtual void process();
    /// Deletes every finished request.
    void deleteFinished();
    size_t count(List list) const;
    /// The file names of a list's requests in queue order (tools and tests look at what waits).
    std::vector<enName> fileNames(List list) const;

    /// A save never leaves a broken file under the real name: the bytes go to name + ".tmp",
    /// which is flushed; then an existing file is copied to name + ".bak"; then the temporary file
    /// is renamed over the name.
    static bool safeSave(const char* name, const void* bytes, size_t length);

private:
    friend class enFileRequest;
    enFileRequestQueue() = default;
    virtual ~enFileRequestQueue() = default;
    void unlink(enFileRequest* r);
    void pushFront(List list, enFileRequest* r);
    void pushBack(List list, enFileRequest* r);
    enFileRequest* front(List list) const { return m_heads[list]; }
    void loadPass();
    void savePass();

    enFileRequest* m_heads[LIST_COUNT] = {};
    size_t m_counts[LIST_COUNT] = {};
};
