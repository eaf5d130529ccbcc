// A transport listener that keeps what its threads hand it, for tests that wait for deliveries.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/wsNetTransport.h"

// Each callback stores what it was given under `mutex` and wakes the waiters, so a test can start
// something and then sleep in waitFor until the expected entries have arrived. Entries only pile
// up; nothing here clears them between waits. A test reading the fields outside waitFor while
// threads are still delivering has to take `mutex` itself.
struct netRecordingListener : wsNetListener {
    struct Data {
        std::vector<unsigned char> bytes;
        uint32_t from;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Data> data;
    std::vector<intptr_t> connects, closes, accepts;
    std::vector<uint32_t> resolved;
    int32_t noNames = 0;
    int32_t keep = 1;  // the answer to accept

    void dataReceived(const void* d, int32_t length, uint32_t address) override {
        std::lock_guard<std::mutex> lock(mutex);
        const auto* b = static_cast<const unsigned char*>(d);
        // The bytes are copied, so the entry does not depend on the caller's buffer after the
        // return.
        data.push_back({std::vector<unsigned char>(b, b + length), address});
        changed.notify_all();
    }
    void connected(intptr_t s) override { push(connects, s); }
    void closed(intptr_t s) override { push(closes, s); }
    int32_t accept(uint32_t, intptr_t s) override {
        push(accepts, s);
        return keep;
    }
    void hostResolved(uint32_t a) override {
        std::lock_guard<std::mutex> lock(mutex);
        resolved.push_back(a);
        changed.notify_all();
    }
    void noHostName() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++noNames;
        changed.notify_all();
    }
    /// Waits up to two seconds for the condition, checked under the mutex.
    bool waitFor(const std::function<bool()>& done, int ms = 2000) {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is called with `mutex` held and must not lock it again. At the timeout it
        // is checked once more, and that result is the answer.
        return changed.wait_for(lock, std::chrono::milliseconds(ms), done);
    }

private:
    void push(std::vector<intptr_t>& v, intptr_t s) {
        std::lock_guard<std::mutex> lock(mutex);
        v.push_back(s);
        changed.notify_all();
    }
};
