// The advert device-reset flag: set by the device framework, cleared at the end of each engine update.
#include "engine/core/enAdvertDeviceReset.h"

namespace {
bool g_adDeviceReset = false;
}

void setAdDeviceReset(bool flag) { g_adDeviceReset = flag; }
bool adDeviceReset() { return g_adDeviceReset; }
