// The SIGINT / SIGTERM handlers behind wsQuitSignal (async-signal-safe: one flag, no calls but sigaction/raise).
#include "platform/window/wsQuitSignal.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

volatile sig_atomic_t g_pending = 0;
int g_holders = 0;
struct sigaction g_oldInt;
struct sigaction g_oldTerm;

void onQuitSignal(int sig) {
    if (g_pending) {
        // The first one was never taken: nobody is pumping, so stop the way the user expects.
        struct sigaction dfl;
        std::memset(&dfl, 0, sizeof dfl);
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        sigaction(sig, &dfl, nullptr);
        raise(sig);
        return;
    }
    g_pending = 1;
}

}  // namespace

void wsQuitSignal::acquire() {
    if (g_holders++ > 0) return;
    g_pending = 0;
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = onQuitSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;  // a signal must not make file reads elsewhere fail with EINTR
    if (sigaction(SIGINT, &act, &g_oldInt) != 0 || sigaction(SIGTERM, &act, &g_oldTerm) != 0)
        std::printf("wsQuitSignal: could not install the SIGINT/SIGTERM handlers\n");
}

void wsQuitSignal::release() {
    if (g_holders == 0 || --g_holders > 0) return;
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
    g_pending = 0;
}

bool wsQuitSignal::takePending() {
    if (!g_pending) return false;
    g_pending = 0;
    return true;
}

bool wsQuitSignal::installed() { return g_holders > 0; }
