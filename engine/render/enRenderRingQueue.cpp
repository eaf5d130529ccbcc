// enRenderRingQueue: indices wrap at the capacity; storage that does not match the counts is never read.
#include "engine/render/enRenderRingQueue.h"

enRenderRingQueue& enRenderRingQueue::instance() {
    static enRenderRingQueue* queue = new enRenderRingQueue();
    return *queue;
}

void enRenderRingQueue::setStorage(void** storage, int32_t slots) {
    items = slots > 0 ? storage : nullptr;
    capacity = items ? slots : 0;
    readIndex = pendingCount = 0;
}

bool enRenderRingQueue::push(void* item) {
    if (!items || pendingCount >= capacity) return false;
    items[(readIndex + pendingCount) % capacity] = item;
    ++pendingCount;
    return true;
}

bool enRenderRingQueue::consumeOne(void (*handle)(void* item, void* context), void* context) {
    if (pendingCount <= 0 || !items || capacity <= 0) return false;
    int32_t at = readIndex >= capacity ? readIndex - capacity : readIndex;
    if (at < 0 || at >= capacity) at = 0;  // a read index set from outside the range starts over
    if (handle) handle(items[at], context);
    readIndex = at + 1;
    if (readIndex >= capacity) readIndex = 0;
    if (--pendingCount == 0) readIndex = 0;
    return true;
}
