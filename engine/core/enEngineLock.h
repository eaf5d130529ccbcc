// The one lock that serialises the network receive thread's handlers with the main thread's ticks.
#pragma once
#include <mutex>

/// The main loop holds it around each tick; a packet handler holds it around each packet.
std::recursive_mutex& enEngineMutex();

class enEngineLock {
public:
    enEngineLock() : m_lock(enEngineMutex()) {}

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};
