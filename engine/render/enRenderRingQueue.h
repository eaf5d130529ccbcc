// The renderer's program-wide ring queue of items waiting for its consumer, one item a call.
#pragma once
#include <cstdint>

class enRenderRingQueue {
public:
    /// Made on first use with no storage, read index and pending count 0.
    static enRenderRingQueue& instance();

    /// Hands over the item storage (not owned) of `capacity` slots; the queue starts empty.
    void setStorage(void** storage, int32_t slots);
    /// Puts an item behind the pending ones; false when there is no room.
    bool push(void* item);
    /// The consumer: when items are pending, hands the one at the read index to `handle`, advances the read
    /// index (back to 0 at the capacity) and lowers the pending count; an emptied queue reads from 0 again.
    /// False when nothing was pending.
    bool consumeOne(void (*handle)(void* item, void* context), void* context);

    int32_t unusedWord = 0;
    void** items = nullptr;
    int32_t capacity = 0;
    int32_t readIndex = 0;
    int32_t pendingCount = 0;
};
