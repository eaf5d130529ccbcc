// wsDirScan over the platform's folder listing, depth first, in name order.
#include "app/ui/wsDirScan.h"

#include <algorithm>
#include <cstring>

#include "platform/fs/fsFileSystem.h"

namespace {
void walk(const std::string& folder, const std::string& extension, const char* part, std::vector<wsDirScanEntry>& out) {
    std::vector<std::string> names;
    if (!fsListFolder(folder.c_str(), names)) return;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name.empty() || name[0] == '.') continue;
        const std::string path = folder + "\\" + name;
        if (fsIsFolder(path.c_str())) {
            walk(path, extension, part, out);
            continue;
        }
        // Names shorter than four characters never match: nothing is read before the name.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, extension) != 0) continue;
        if (part && !std::strstr(name.c_str(), part)) continue;
        out.push_back({enName(path.c_str()), enName(name.substr(0, name.size() - 4).c_str())});
    }
}

std::vector<wsDirScanEntry> run(const char* folder, const char* extension, const char* part) {
    std::vector<wsDirScanEntry> out;
    if (!folder || !extension) return out;
    const std::string ext(extension, strnlen(extension, 4));
    if (ext.size() < 4) return out;  // an extension of fewer than four characters matches nothing
    walk(folder, ext, part, out);
    return out;
}
}  // namespace

std::vector<wsDirScanEntry> wsDirScan::scan(const char* folder, const char* extension) { return run(folder, extension, nullptr); }

std::vector<wsDirScanEntry> wsDirScan::scanNamed(const char* folder, const char* extension, const char* part) {
    return run(folder, extension, part ? part : "");
}
