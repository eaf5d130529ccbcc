// The base of deferred file jobs: a name, a data block and the callbacks the queue runs.
#pragma once
#include <memory>

#include "engine/core/enName.h"
#include "engine/data/enFileData.h"

class enFileRequestQueue;

class enFileRequest {
public:
    /// No data, no name, in the queue's finished list: made with new, deleted by the queue at the
    /// end of the engine step (enFileRequestQueue::deleteFinished), submitted or not.
    enFileRequest();
    virtual ~enFileRequest();
    enFileRequest(const enFileRequest&) = delete;
    enFileRequest& operator=(const enFileRequest&) = delete;

    /// Releases the data and waits for a load of the file (the full path): urgent loads go first,
    /// others in submission order. processNow runs the queue at once, inside the call.
    void submit(enName fileName, bool urgent, bool processNow);
    /// Copies the bytes and waits behind every save already waiting.
    void queueSave(enName fileName, const void* bytes, size_t length);

    enName fileName() const { return m_fileName; }
    /// The loaded bytes (or those of a save), or null.
    const std::shared_ptr<enFileData>& data() const { return m_data; }
    void setData(std::shared_ptr<enFileData> data) { m_data = std::move(data); }

    /// Taken up, before any file access.
    virtual void started() {}
    /// The open of a load failed.
    virtual void openFailed() {}
    /// The read of a load failed, or the write, flush, backup or rename of a save.
    virtual void failed() {}
    /// A load delivered the file's bytes into data().
    virtual void dataArrived() {}
    /// Nothing calls it.
    virtual void notice(int value) { (void)value; }
    /// A save has written all its bytes under the file name.
    virtual void saved() {}

private:
    friend class enFileRequestQueue;
    // Ring links of the list the request is in; a request is always in exactly one list.
    enFileRequest* m_prev = nullptr;
    enFileRequest* m_next = nullptr;
    int m_list = -1;
    std::shared_ptr<enFileData> m_data;
    enName m_fileName;
};
