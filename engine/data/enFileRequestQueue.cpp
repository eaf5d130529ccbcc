// enFileRequestQueue: four ring lists of requests; loads from the cache, disk or archive; safe saves.
#include "engine/data/enFileRequestQueue.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/data/enFile.h"
#include "engine/data/enFileRequest.h"
#include "engine/data/enSceneFileCache.h"
#include "platform/fs/fsFileSystem.h"

// Runs file loads and saves that wait in ring lists until process() is called. A request starts in
// FINISHED, moves to LOADS or SAVES when it is submitted, sits in ACTIVE while its job runs, and
// is back in FINISHED before its closing callback runs. Requests carry the links and the queue
// keeps the heads and counts, so a request is in at most one list at a time. deleteFinished()
// deletes whatever sits in FINISHED, so requests must be created with new.
std::shared_ptr<enFileData> enFileData::copyOf(const void* bytes, size_t length) {
    auto block = std::make_unique<char[]>(length ? length : 1);
    if (length) std::memcpy(block.get(), bytes, length);
    return std::make_shared<enFileData>(std::move(block), length);
}

enFileRequest::enFileRequest() { enFileRequestQueue::instance().pushFront(enFileRequestQueue::FINISHED, this); }

enFileRequest::~enFileRequest() { enFileRequestQueue::instance().unlink(this); }

// An urgent request goes to the front, so of two urgent submits the later one loads first.
// processNow runs a whole process(), which also works through other waiting loads and saves.
void enFileRequest::submit(enName fileName, bool urgent, bool processNow) {
    enFileRequestQueue& q = enFileRequestQueue::instance();
    m_data.reset();
    m_fileName = fileName;
    q.unlink(this);
    if (urgent)
        q.pushFront(enFileRequestQueue::LOADS, this);
    else
        q.pushBack(enFileRequestQueue::LOADS, this);
    if (processNow) q.process();
}

// The bytes are copied, so the caller may free its buffer on return. Saves keep their order: of
// two for the same name, the later one is written last.
void enFileRequest::queueSave(enName fileName, const void* bytes, size_t length) {
    enFileRequestQueue& q = enFileRequestQueue::instance();
    m_data = enFileData::copyOf(bytes, length);
    m_fileName = fileName;
    q.unlink(this);
    q.pushBack(enFileRequestQueue::SAVES, this);
}

enFileRequestQueue& enFileRequestQueue::instance() {
    // Never deleted, so a request destroyed during program exit can still unlink itself.
    static enFileRequestQueue* queue = new enFileRequestQueue();
    return *queue;
}

void enFileRequestQueue::unlink(enFileRequest* r) {
    // A negative m_list marks a request that is in no list.
    if (r->m_list < 0) return;
    enFileRequest*& head = m_heads[r->m_list];
    // A node linked to itself is the only one, so the list becomes empty.
    if (r->m_next == r) {
        head = nullptr;
    } else {
        r->m_prev->m_next = r->m_next;
        r->m_next->m_prev = r->m_prev;
        if (head == r) head = r->m_next;
    }
    --m_counts[r->m_list];
    r->m_prev = r->m_next = nullptr;
    r->m_list = -1;
}

void enFileRequestQueue::pushBack(List list, enFileRequest* r) {
    unlink(r);
    enFileRequest*& head = m_heads[list];
    if (!head) {
        r->m_prev = r->m_next = r;
        head = r;
    } else {
        r->m_prev = head->m_prev;
        r->m_next = head;
        head->m_prev->m_next = r;
        head->m_prev = r;
    }
    r->m_list = list;
    ++m_counts[list];
}

void enFileRequestQueue::pushFront(List list, enFileRequest* r) {
    pushBack(list, r);
    // With the ring A, B, pushBack gives A, B, C; moving the head to C makes the order C, A, B
    // without touching a link.
    m_heads[list] = r;  // the ring's tail becomes its head
}

size_t enFileRequestQueue::count(List list) const { return m_counts[list]; }

std::vector<enName> enFileRequestQueue::fileNames(List list) const {
    std::vector<enName> names;
    const enFileRequest* r = m_heads[list];
    // A ring has no null end, so the count stops the walk.
    for (size_t i = 0; r && i < m_counts[list]; ++i, r = r->m_next) names.push_back(r->m_fileName);
    return names;
}

void enFileRequestQueue::process() {
    // Loads go first, so a load that runs in the same call as a save of that file reads the bytes
    // from before the save.
    loadPass();
    savePass();
}

void enFileRequestQueue::loadPass() {
    while (enFileRequest* r = front(LOADS)) {
        pushBack(ACTIVE, r);
        r->started();
        const char* path = r->m_fileName.text();
        if (!path) path = "";
        size_t cachedLength = 0;
        const int cached = enSceneFileCache::instance().find(path, cachedLength);
        // A cache entry of length zero counts as a miss and goes on to enFile.
        if (cached >= 0 && cachedLength > 0) {
            auto block = std::make_unique<char[]>(cachedLength);
            enSceneFileCache::instance().copyOut(cached, block.get());
            r->m_data = std::make_shared<enFileData>(std::move(block), cachedLength);
            // Moved before the callback, so a callback that submits the same request again keeps
            // its new place in LOADS.
            pushBack(FINISHED, r);
            r->dataArrived();
            continue;
        }
        enFile file;
        if (!file.open(path, false, true)) {
            pushBack(FINISHED, r);
            r->openFailed();
            // The failed request is already out of LOADS, so the next run starts with the one
            // behind it.
            return;
        }
        uint32_t size = 0;
        auto block = file.readWhole(size);
        if (!block) {
            file.close();
            pushBack(FINISHED, r);
            r->failed();
            return;
        }
        file.close();
        r->m_data = std::make_shared<enFileData>(std::move(block), size);
        pushBack(FINISHED, r);
        r->dataArrived();
    }
}

bool enFileRequestQueue::safeSave(const char* name, const void* bytes, size_t length) {
    // enFile::write is given a 32-bit length, so a longer block is refused before the cast could
    // cut it.
    if (!name || !*name || length > UINT32_MAX || (length && !bytes)) return false;
    // Writing in place would fail on a file nobody may write; the rename would replace it regardless.
    if (fsIsFile(name) && fsIsReadOnly(name)) {
        std::printf("enFileRequestQueue: %s is read-only; it is not replaced\n", name);
        return false;
    }
    const std::string temporary = std::string(name) + ".tmp";
    {
        enFile file;
        const bool written = file.open(temporary.c_str(), true, false) && file.write(bytes, uint32_t(length)) &&
                             file.flush();
        // Closed on success and failure alike, before the temporary file is renamed or removed.
        file.close();
        if (!written) {
            fsRemove(temporary.c_str());
            return false;
        }
    }
    enFile probe;
    if (probe.exists(name)) {
        // A file that exists only in the archive has no disk copy to back up: the save fails.
        const std::string backup = std::string(name) + ".bak";
        // The old file keeps its bytes under the backup name: a second link where the file system has
        // links (the rename then only moves the name), else a copy.
        if (fsExists(backup.c_str())) {
            if (fsIsReadOnly(backup.c_str())) fsSetWritable(backup.c_str());
            fsRemove(backup.c_str());
        }
        if (!fsLinkFile(name, backup.c_str()) && !fsCopyFile(name, backup.c_str())) {
            // Without a backup the save stops here, and the file under the real name has not been
            // touched.
            fsRemove(temporary.c_str());
            return false;
        }
    }
    if (!fsRename(temporary.c_str(), name)) {
        fsRemove(temporary.c_str());
        return false;
    }
    return true;
}

void enFileRequestQueue::savePass() {
    while (enFileRequest* r = front(SAVES)) {
        pushBack(ACTIVE, r);
        r->started();
        const std::shared_ptr<enFileData>& data = r->m_data;
        // A request without data passes null and 0, which safeSave's argument check accepts as an
        // empty file.
        const bool ok = safeSave(r->m_fileName.text(), data ? data->bytes() : nullptr, data ? data->length() : 0);
        pushBack(FINISHED, r);
        if (!ok) {
            r->failed();
            return;
        }
        r->saved();
    }
}

void enFileRequestQueue::deleteFinished() {
    while (enFileRequest* r = front(FINISHED)) delete r;  // the destructor unlinks it
}
