// gaAdClient: no advertising library is loaded, so the engine never exists and every call is a no-op.
#include "game/gaAdClient.h"

bool createAdEngine() { return false; }
void updateAdEngine(float tickSeconds) { (void)tickSeconds; }
void shutdownAdEngine() {}
