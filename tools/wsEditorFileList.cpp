// wsEditorFileList over the recursive directory scan.
#include "tools/wsEditorFileList.h"

#include <cctype>

#include "app/ui/wsDirScan.h"

namespace {
std::string lower(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
// Paths are compared character by character below, so both sides must use the same separator.
std::string slashes(std::string s) {
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}
}  // namespace

// Replaces any earlier result. Folder, sub-path and scanned paths all go through the same lowering
// and slash change, which makes the prefix test and the cut by length work.
void wsEditorFileList::build(const char* folder, const char* subPath, const char* extension, const char* marker) {
    m_folder = slashes(lower(folder));
    m_subPath = slashes(lower(subPath));
    m_extension = lower(extension);
    m_marker = lower(marker);
    m_names.clear();
    const std::string root = m_folder + m_subPath;
    std::string scanRoot = root;
    // Only the scan root loses its trailing backslash; m_folder keeps its own, so the names don't
    // begin with one.
    if (!scanRoot.empty() && scanRoot.back() == '\\') scanRoot.pop_back();
    for (const wsDirScanEntry& e : wsDirScan::scan(scanRoot.c_str(), m_extension.c_str())) {
        std::string path = slashes(lower(e.path.text()));
        // The backslashes on both sides make the marker match a whole folder name: "[gxp]" accepts
        // "\[gxp]\" but not "\[gxp]old\".
        if (!m_marker.empty() && path.find("\\" + m_marker + "\\") == std::string::npos) continue;
        // The name is the path less the folder in front and the extension behind.
        if (path.size() < m_folder.size() + m_extension.size()) continue;
        if (path.compare(0, m_folder.size(), m_folder) != 0) continue;
        // With folder "data\" and extension ".x", "data\sub\a.x" has 12 characters, less 5 and 2,
        // which leaves the 5 of "sub\a". The length test above keeps this subtraction from
        // wrapping below zero.
        std::string name = path.substr(m_folder.size(), path.size() - m_folder.size() - m_extension.size());
        m_names.emplace_back(name.c_str());
    }
}

// With duplicates the first index is returned.
int32_t wsEditorFileList::indexOf(enName name) const {
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name) return int32_t(i);
    return -1;
}

bool wsEditorFileList::nameAt(int32_t index, enName& out) const {
    // The negative test comes first because the cast would turn -1 into a huge index. On failure
    // out keeps its value.
    if (index < 0 || size_t(index) >= m_names.size()) return false;
    out = m_names[size_t(index)];
    return true;
}

// Appends without clearing, so positions agree with indexOf and nameAt only if entries was empty
// beforehand.
void wsEditorFileList::addTo(std::vector<std::string>& entries) const {
    for (enName n : m_names) entries.push_back(lower(n.text()));
}
