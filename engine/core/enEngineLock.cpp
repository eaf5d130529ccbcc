// enEngineMutex: created on first use and kept until exit.
#include "engine/core/enEngineLock.h"

std::recursive_mutex& enEngineMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex();
    return *mutex;
}
