// wsNetStartup: POSIX sockets need no start-up; the transport arrives with network play.
#include "game/network/wsNetStartup.h"

bool wsNetStartup() { return true; }
void wsNetShutdown() {}
