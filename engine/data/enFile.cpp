// enFile: the archive switch; file reading arrives with the data files.
#include "engine/data/enFile.h"

namespace {
bool g_archiveDisabled = false;
}

void enFile::disableArchive() { g_archiveDisabled = true; }
bool enFile::archiveDisabled() { return g_archiveDisabled; }
