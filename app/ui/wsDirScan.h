// Every file with a given four-character extension in a folder and all its subfolders, skipping
// names that begin with "."; the editors list data files with it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/enName.h"

struct wsDirScanEntry {
    enName path;  // the folder, "\" and the file name
    enName name;  // the file name without its last four characters
};

class wsDirScan {
public:
    /// Files whose last four characters equal the extension's first four (exact case).
    static std::vector<wsDirScanEntry> scan(const char* folder, const char* extension);
    /// The same, keeping files whose name also contains the part (exact case).
    static std::vector<wsDirScanEntry> scanNamed(const char* folder, const char* extension, const char* part);
};
