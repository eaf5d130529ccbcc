// A list of resource names from a folder scan: lower-cased, the folder cut from the front and the
// extension from the end, optionally only files below a folder of a given name.
#pragma once
#include <string>
#include <vector>

#include "engine/core/enName.h"

class wsEditorFileList {
public:
    /// Scans folder + subPath for files with the extension; with a marker, only files found under a
    /// folder named so ("[gxp]").
    void build(const char* folder, const char* subPath, const char* extension, const char* marker);
    /// -1 when absent.
    int32_t indexOf(enName name) const;
    /// False when out of range.
    bool nameAt(int32_t index, enName& out) const;
    int32_t count() const { return int32_t(m_names.size()); }
    /// Every name, lower case, as a combo's entries get them.
    void addTo(std::vector<std::string>& entries) const;
    void clear() { m_names.clear(); }

private:
    std::string m_folder, m_subPath, m_extension, m_marker;
    std::vector<enName> m_names;
};
