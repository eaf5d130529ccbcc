// Data-path mapping with a case-insensitive fallback whose folder listings are cached per folder.
#include "platform/fs/fsFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string_view>
#include <unordered_map>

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
    // Lower-cased name to the first name found with it.
    std::unordered_map<std::string, std::string> byLowerName;
};

// The cache is keyed by the folder's native path as found ("" is the current folder).
class FolderCache {
public:
    /// The actual name in the folder that matches the component ignoring case, or null.
    const std::string* match(const std::string& folder, std::string_view component) {
        const std::string key = folder.empty() ? std::string(".") : folder;
        struct stat st{};
        if (::stat(key.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
        auto it = m_folders.find(key);
        // A changed folder (created, removed or renamed entries) is listed again.
        if (it == m_folders.end() || it->second.modified.tv_sec != st.st_mtim.tv_sec ||
            it->second.modified.tv_nsec != st.st_mtim.tv_nsec) {
            FolderListing listing;
            listing.modified = st.st_mtim;
            std::error_code ec;
            for (fs::directory_iterator d(key, ec), end; !ec && d != end; d.increment(ec)) {
                std::string name = d->path().filename().string();
                listing.byLowerName.emplace(lowerAscii(name), std::move(name));
            }
            it = m_folders.insert_or_assign(key, std::move(listing)).first;
        }
        auto hit = it->second.byLowerName.find(lowerAscii(component));
        return hit == it->second.byLowerName.end() ? nullptr : &hit->second;
    }
    void clear() { m_folders.clear(); }

private:
    std::unordered_map<std::string, FolderListing> m_folders;
};

std::mutex g_cacheMutex;
FolderCache& cache() {
    static FolderCache* c = new FolderCache();
    return *c;
}

bool statPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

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
    std::string base = native[0] == '/' ? "/" : "";
    size_t i = 0;
    const size_t n = native.size();
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    while (i < n) {
        while (i < n && native[i] == '/') ++i;
        if (i >= n) break;
        size_t j = native.find('/', i);
        if (j == std::string::npos) j = n;
        const std::string_view component(native.data() + i, j - i);
        const bool last = native.find_first_not_of('/', j) == std::string::npos;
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
    return !out.empty();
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
