// TempFolder and CurrentFolderScope over std::filesystem.
#include "tests/support/tempFolder.h"

#include <stdlib.h>

#include <filesystem>

#include "tests/support/archiveWriter.h"

namespace fs = std::filesystem;

namespace sfTest {

// mkdtemp fills in the X's in place, hence the writable buffer. On failure m_path stays empty,
// which the destructor takes as nothing to remove.
TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sftest-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_path = pattern;
}

TempFolder::~TempFolder() {
    if (m_path.empty()) return;
    // With an error_code the filesystem calls report failure instead of throwing out of the
    // destructor.
    std::error_code ec;
    // Tests make files read-only; make them writable so the removal never stops half-way.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string TempFolder::at(const std::string& relative) const {
    std::string r = relative;
    for (char& c : r)
        if (c == '\\') c = '/';
    return m_path + "/" + r;
}

// A failure to create the folders is not reported by itself; the answer is that of the write which
// follows.
bool TempFolder::write(const std::string& relative, const std::string& text) const {
    const fs::path p = at(relative);
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return writeText(p.string(), text);
}

// The current folder belongs to the whole process, so nested scopes must end in reverse order to
// restore it properly.
CurrentFolderScope::CurrentFolderScope(const std::string& path) {
    std::error_code ec;
    m_previous = fs::current_path(ec).string();
    fs::current_path(path, ec);
}

CurrentFolderScope::~CurrentFolderScope() {
    std::error_code ec;
    fs::current_path(m_previous, ec);
}

}  // namespace sfTest
