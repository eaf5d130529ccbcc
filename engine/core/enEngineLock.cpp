// enEngineMutex: created on first use and kept until exit; each thread counts how often it holds it.
#include "engine/core/enEngineLock.h"

namespace {
thread_local int t_holds = 0;
}

std::recursive_mutex& enEngineMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex();
    return *mutex;
}

enEngineLock::enEngineLock() {
    enEngineMutex().lock();
    ++t_holds;
}

enEngineLock::~enEngineLock() {
    --t_holds;
    enEngineMutex().unlock();
}

enEngineUnlock::enEngineUnlock() : m_released(t_holds) {
    for (int i = 0; i < m_released; ++i) enEngineMutex().unlock();
    t_holds = 0;
}

enEngineUnlock::~enEngineUnlock() {
    for (int i = 0; i < m_released; ++i) enEngineMutex().lock();
    t_holds = m_released;
}
