// gaNetworkPlay: the lone session and the slot for the installed one.
#include "gaPhysicsManager/gaNetworkPlay.h"

namespace {
gaNetworkPlay* g_installed = nullptr;
}

gaNetworkPlay& gaNetworkPlay::instance() {
    static gaNetworkPlay alone;
    return g_installed ? *g_installed : alone;
}

void gaNetworkPlay::install(gaNetworkPlay* session) { g_installed = session; }
