// The graphics device that draws nothing.
#include "platform/gfx/null/gfxNullDevice.h"

bool gfxNullDevice::isLost() const { return false; }
bool gfxNullDevice::present() { return true; }
void gfxNullDevice::clear(uint32_t colour) { (void)colour; }
