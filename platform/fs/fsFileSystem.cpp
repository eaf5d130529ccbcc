// Data-path mapping with a case-insensitive fallback whose folder listings are cached per folder.
#include "platform/fs/fsFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
}

struct FolderListing {
    timespec modified{};
    // Lower-cased name to the names found with it, in listing order (two only where a folder holds
    // names that differ in case alone).
    std::unordered_map<std::string, std::vector<std::string>> byLowerName;
};

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The cache is keyed by the folder's native path as found ("" is the current folder).
class FolderCache {
public:
    /// The actual name in the folder that matches the component: the component itself when the
    /// folder holds it, else the first entry equal to it ignoring case; null when there is none or the
    /// folder cannot be listed. `exists` tells whether the folder was there at all.
    const std::string* match(const std::string& folder, std::string_view component, bool* exists = nullptr) {
        const FolderListing* listing = current(folder);
        if (exists) *exists = listing != nullptr;
        if (!listing) return nullptr;
        auto hit = listing->byLowerName.find(lowerAscii(component));
        if (hit == listing->byLowerName.end()) return nullptr;
        for (const std::string& name : hit->second)
            if (name == component) return &name;
        return &hit->second.front();
    }

    /// Where a folder asked for (as given) was found before; null when it was not.
    const std::string* resolvedFolder(const std::string& asked) const {
        auto it = m_resolved.find(asked);
        return it == m_resolved.end() ? nullptr : &it->second;
    }
    void rememberFolder(const std::string& asked, const std::string& found) {
        if (m_resolved.size() >= kMaxResolved) m_resolved.clear();  // data trees are far smaller; a bound all the same
        m_resolved.insert_or_assign(asked, found);
    }
    void forgetFolder(const std::string& asked) { m_resolved.erase(asked); }

    void clear() {
        m_folders.clear();
        m_resolved.clear();
    }

private:
    static constexpr size_t kMaxResolved = 65536;

    /// The folder's listing, read again when the folder changed (created, removed or renamed entries
    /// change its modification time); null when it is no folder.
    const FolderListing* current(const std::string& folder) {
        const std::string key = folder.empty() ? std::string(".") : folder;
        struct stat st{};
        if (::stat(key.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
        auto it = m_folders.find(key);
        if (it == m_folders.end() || !sameTime(it->second.modified, st.st_mtim)) {
            FolderListing listing;
            listing.modified = st.st_mtim;
            std::error_code ec;
            for (fs::directory_iterator d(key, ec), end; !ec && d != end; d.increment(ec)) {
                std::string name = d->path().filename().string();
                listing.byLowerName[lowerAscii(name)].push_back(std::move(name));
            }
            it = m_folders.insert_or_assign(key, std::move(listing)).first;
        }
        return &it->second;
    }

    std::unordered_map<std::string, FolderListing> m_folders;
    // Folder paths as asked (the part before the last component) to where the walk found them, so a
    // name in a folder seen before costs one look at that folder. A folder that is gone is walked again;
    // the folders above it are trusted as they were found.
    std::unordered_map<std::string, std::string> m_resolved;
};

std::mutex g_cacheMutex;
FolderCache& cache() {
    static FolderCache* c = new FolderCache();
    return *c;
}

bool statPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// The last component in a folder found before: true with `out` set when that settles it.
bool resolveInKnownFolder(const std::string& native, std::string& out, bool allowMissingLast, bool& settled) {
    settled = false;
    const size_t slash = native.rfind('/');
    if (slash == std::string::npos || slash + 1 == native.size()) return false;
    const std::string_view last(native.data() + slash + 1, native.size() - slash - 1);
    if (last == "." || last == "..") return false;
    const std::string asked = native.substr(0, slash);
    const std::string* folder = cache().resolvedFolder(asked);
    if (!folder) return false;
    const std::string found = *folder;  // the match below may read the folder again
    bool exists = false;
    const std::string* actual = cache().match(found, last, &exists);
    if (!exists) {
        cache().forgetFolder(asked);
        return false;
    }
    settled = true;
    if (!actual && !allowMissingLast) return false;
    out = found;
    out += '/';
    out.append(actual ? std::string_view(*actual) : last);
    return true;
}

// Walks the components; a missing last component is kept as given when allowMissingLast.
bool resolve(const char* path, std::string& out, bool allowMissingLast) {
    out.clear();
    if (!path || !*path) return false;
    const std::string native = fsNativePath(path);
    struct stat st{};
    if (statPath(native, st)) {
        out = native;
        return true;
    }
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    bool settled = false;
    const bool known = resolveInKnownFolder(native, out, allowMissingLast, settled);
    if (settled) return known;
    std::string base = native[0] == '/' ? "/" : "";
    std::string foundFolder;  // where the folder part was found, once the walk reaches the last component
    bool reachedLast = false;
    size_t i = 0;
    const size_t n = native.size();
    while (i < n) {
        while (i < n && native[i] == '/') ++i;
        if (i >= n) break;
        size_t j = native.find('/', i);
        if (j == std::string::npos) j = n;
        const std::string_view component(native.data() + i, j - i);
        const bool last = native.find_first_not_of('/', j) == std::string::npos;
        if (last) {
            foundFolder = base;
            reachedLast = true;
        }
        std::string candidate = base;
        candidate.append(component);
        if (component == "." || component == ".." || statPath(candidate, st)) {
            base = std::move(candidate);
        } else {
            std::string folder = base;
            if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
            const std::string* actual = cache().match(folder, component);
            if (actual) {
                base += *actual;
            } else if (last && allowMissingLast) {
                base = std::move(candidate);
            } else {
                return false;
            }
        }
        if (!last) base += '/';
        i = j;
    }
    out = std::move(base);
    if (out.empty()) return false;
    // Remember the folder part for the next name in it ("/" and the current folder need no walk).
    const size_t slash = native.rfind('/');
    if (reachedLast && slash != std::string::npos && slash > 0 && slash + 1 < native.size() && foundFolder.size() > 1) {
        foundFolder.pop_back();  // the walk's trailing "/"
        cache().rememberFolder(native.substr(0, slash), foundFolder);
    }
    return true;
}

// The attributes of what fsFindPath finds.
bool statFound(const char* path, struct stat& st) {
    std::string found;
    return resolve(path, found, false) && statPath(found, st);
}

}  // namespace

std::string fsNativePath(const char* path) {
    std::string out(path ? path : "");
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

bool fsFindPath(const char* path, std::string& found) { return resolve(path, found, false); }

bool fsPathForWrite(const char* path, std::string& out) { return resolve(path, out, true); }

bool fsExists(const char* path) {
    std::string found;
    return fsFindPath(path, found);
}

bool fsIsFile(const char* path) {
    struct stat st{};
    return statFound(path, st) && S_ISREG(st.st_mode);
}

bool fsIsFolder(const char* path) {
    struct stat st{};
    return statFound(path, st) && S_ISDIR(st.st_mode);
}

bool fsIsReadOnly(const char* path) {
    struct stat st{};
    return statFound(path, st) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool fsSetWritable(const char* path) {
    std::string found;
    if (!fsFindPath(path, found)) return false;
    std::error_code ec;
    fs::permissions(found, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

bool fsCopyFile(const char* from, const char* to) {
    std::string source, target;
    if (!fsFindPath(from, source) || !fsPathForWrite(to, target)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return false;
    return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool fsRename(const char* from, const char* to) {
    std::string source, target;
    if (!fsFindPath(from, source) || !fsPathForWrite(to, target)) return false;
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool fsLinkFile(const char* from, const char* to) {
    std::string source, target;
    if (!fsFindPath(from, source) || !fsPathForWrite(to, target)) return false;
    return ::link(source.c_str(), target.c_str()) == 0;
}

bool fsRemove(const char* path) {
    std::string found;
    if (!fsFindPath(path, found)) return false;
    std::error_code ec;
    return fs::remove(found, ec) && !ec;
}

bool fsCreateFolders(const char* path) {
    if (!path || !*path) return false;
    std::error_code ec;
    fs::create_directories(fsNativePath(path), ec);
    return !ec && fsIsFolder(path);
}

int64_t fsFileSize(const char* path) {
    struct stat st{};
    if (!statFound(path, st) || !S_ISREG(st.st_mode)) return -1;
    return int64_t(st.st_size);
}

bool fsFileStamp(const char* path, int64_t& size, int64_t& modifiedNs) {
    struct stat st{};
    if (!statFound(path, st) || !S_ISREG(st.st_mode)) return false;
    size = int64_t(st.st_size);
    modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

std::string fsCurrentFolder() {
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    if (ec) return ".";
    return cwd;
}

bool fsListFolder(const char* path, std::vector<std::string>& names) {
    std::string found;
    if (!fsFindPath(path, found)) return false;
    std::error_code ec;
    fs::directory_iterator d(found, ec);
    if (ec) return false;
    for (fs::directory_iterator end; !ec && d != end; d.increment(ec)) names.push_back(d->path().filename().string());
    return !ec;
}

void fsForgetFolderCache() {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    cache().clear();
}
