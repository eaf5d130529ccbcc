// Win32 thread priorities mapped onto per-thread nice values, and a signal-proof sleep.
#include "platform/window/wsThreadControl.h"

#include "platform/window/wsPlatform.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

// Maps Win32-style priorities to nice values, applies them to the calling thread, and sleeps
// through signals. The tests run from weakest to strongest, so -7 gives nice 10 and 7 gives -10.
// The setter and the restore trial share this mapping, so the trial tries the same values that a
// real lowering and return would use.
int wsNiceForPriority(int priority) {
    if (priority <= WS_PRIORITY_IDLE) return 19;
    if (priority <= WS_PRIORITY_LOWEST) return 10;
    if (priority == WS_PRIORITY_BELOW_NORMAL) return 5;
    if (priority == WS_PRIORITY_NORMAL) return 0;
    if (priority == WS_PRIORITY_ABOVE_NORMAL) return -5;
    if (priority < WS_PRIORITY_TIME_CRITICAL) return -10;
    return -20;
}

bool wsSetThreadNice(int priority, const char* who) {
    static bool s_refusalTold = false;
    const int nice = wsNiceForPriority(priority);
    // On Linux PRIO_PROCESS with a thread id sets that one thread's nice value.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice) == 0) return true;
    // Later refusals print nothing, whatever the priority or caller, but still return false.
    if (!s_refusalTold) {
        s_refusalTold = true;
        std::printf("%s: thread priority %d (nice %d) refused: %s\n", who, priority, nice, std::strerror(errno));
    }
    return false;
}

bool wsThreadPriorityRestorable() {
    // The static initialiser runs once; later calls reuse its answer and start no thread.
    static const bool restorable = [] {
        bool ok = false;
        std::thread trial([&ok] {
            const id_t self = static_cast<id_t>(gettid());
            // The order matters: the thread is first lowered to nice 5, then brought back to 0,
            // which is the step that may need privileges.
            ok = setpriority(PRIO_PROCESS, self, wsNiceForPriority(WS_PRIORITY_BELOW_NORMAL)) == 0 &&
                 setpriority(PRIO_PROCESS, self, wsNiceForPriority(WS_PRIORITY_NORMAL)) == 0;
        });
        // The trial thread writes ok by reference, so it must finish before ok is read.
        trial.join();
        return ok;
    }();
    return restorable;
}

void wsSleepMilliseconds(unsigned ms) {
    // nanosleep requires the nanoseconds to stay below one second: 1500 ms becomes 1 s and
    // 500000000 ns.
    timespec want{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    timespec left{};
    while (nanosleep(&want, &left) != 0 && errno == EINTR) want = left;
}
