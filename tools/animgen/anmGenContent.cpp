// anmGenContent: the list of generated files.
#include "tools/animgen/anmGenContent.h"

std::vector<anmGenFile> anmGenMakeContent() { return {}; }
