// The one lock that serialises the network receive thread's handlers with the main thread's passes.
#pragma once
#include <mutex>

/// The main loop holds it for each whole pass; a packet handler holds it around each packet.
std::recursive_mutex& enEngineMutex();

class enEngineLock {
public:
    enEngineLock();
    ~enEngineLock();
    enEngineLock(const enEngineLock&) = delete;
    enEngineLock& operator=(const enEngineLock&) = delete;
};

/// Lets the engine lock go while the holder waits (a sleep, the wait for the present) and takes it
/// back when it ends, as many times as this thread held it. Does nothing on a thread that holds none.
class enEngineUnlock {
public:
    enEngineUnlock();
    ~enEngineUnlock();
    enEngineUnlock(const enEngineUnlock&) = delete;
    enEngineUnlock& operator=(const enEngineUnlock&) = delete;

private:
    int m_released = 0;
};
