// Files and folders over std::filesystem, named by Windows-style data paths ("\" or "/").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Data names use "\" and lower case; data copied from elsewhere may not be lower case, so every
// lookup that misses falls back to a match that ignores ASCII case, one path component at a time.
// The folder listings behind that fallback are cached per folder and re-read when a folder changes.

/// The path with every "\" turned into "/".
std::string fsNativePath(const char* path);
/// The file or folder the path names: the exact name when it exists, else the first entry of each
/// folder whose name matches the component without regard to ASCII case. False when a part is missing.
bool fsFindPath(const char* path, std::string& found);
/// A path to create or replace: existing parts matched as in fsFindPath, a missing last part kept as
/// given. False when a parent folder is missing.
bool fsPathForWrite(const char* path, std::string& out);

bool fsExists(const char* path);
bool fsIsFile(const char* path);
bool fsIsFolder(const char* path);
/// True when the file exists and nobody may write it (no write permission bit).
bool fsIsReadOnly(const char* path);
/// Gives the owner write permission again (the counterpart of a plain "normal" attribute).
bool fsSetWritable(const char* path);
/// Copies a file over another, replacing it.
bool fsCopyFile(const char* from, const char* to);
/// Renames over an existing name in one step (the old file stays whole until the rename).
bool fsRename(const char* from, const char* to);
/// A second name for the file's contents (a hard link; no bytes are copied). False where the file system
/// has no links or `to` exists.
bool fsLinkFile(const char* from, const char* to);
bool fsRemove(const char* path);
/// Creates the folder and every missing parent.
bool fsCreateFolders(const char* path);
/// The size of a file, or -1.
int64_t fsFileSize(const char* path);
/// The size and modification time (nanoseconds) of a file, which change when it is replaced or
/// written; false when there is no such file.
bool fsFileStamp(const char* path, int64_t& size, int64_t& modifiedNs);
/// The process's current folder ("/" separators, no trailing separator).
std::string fsCurrentFolder();
/// The names in a folder (no "." or ".."), unsorted.
bool fsListFolder(const char* path, std::vector<std::string>& names);
/// Drops every cached folder listing (tests that rename folders behind the cache's back).
void fsForgetFolderCache();
