// enFile: disk access through fsFile; read-only opens that miss on disk try the data archive.
#include "engine/data/enFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/enString.h"
#include "engine/data/enArchive.h"
#include "engine/data/enArchiveIndex.h"
#include "platform/fs/fsFileSystem.h"

namespace {

// Process-wide archive state: the archive has one current member, so at most one file object may
// have a member open at a time (every caller opens, reads whole and closes within one call).
struct ArchiveState {
    bool enabled = true;
    enArchive* archive = nullptr;
    enArchiveIndex* index = nullptr;
    // The archive file last found unusable, by size and time: told once, not by every file object.
    bool damageTold = false;
    int64_t damagedSize = 0;
    int64_t damagedTime = 0;
};

ArchiveState& state() {
    static ArchiveState* s = new ArchiveState();
    return *s;
}

void closeArchive() {
    ArchiveState& s = state();
    delete s.index;
    s.index = nullptr;
    delete s.archive;
    s.archive = nullptr;
}

// The member name: from the last "data/", else "pc/", else "all/" of the lower-cased path.
bool memberName(const char* name, std::string& member) {
    std::string copy(name ? name : "");
    for (char& c : copy) c = c == '\\' ? '/' : enToLowerAscii(c);
    for (const char* folder : {"data/", "pc/", "all/"}) {
        const size_t at = copy.rfind(folder);
        if (at != std::string::npos) {
            member = copy.substr(at);
            return true;
        }
    }
    return false;
}

}  // namespace

enFile::enFile() {
    ArchiveState& s = state();
    if (s.enabled && !s.archive) {
        // Every file object tries again (the archive may be put right while the game runs), but an
        // unusable one is reported once until the file changes.
        int64_t size = 0, time = 0;
        const bool present = fsFileStamp("data.sma", size, time);
        const bool told = present && s.damageTold && size == s.damagedSize && time == s.damagedTime;
        s.archive = enArchive::open("data.sma", false, told);
        if (s.archive) {
            s.index = new enArchiveIndex(s.archive, 0);
            s.damageTold = false;
        } else if (present) {
            s.damageTold = true;
            s.damagedSize = size;
            s.damagedTime = time;
        }
    }
}

enFile::~enFile() { close(); }

bool enFile::close() {
    if (m_member) {
        if (enArchive* a = state().archive) a->closeMember();
        m_member = false;
        return true;
    }
    if (m_file.isOpen()) {
        m_file.close();
        return true;
    }
    return false;
}

bool enFile::exists(const char* name) {
    enFile probe;
    const bool ok = probe.open(name, false, true);
    probe.close();
    return ok;
}

bool enFile::flush() { return !m_member && m_file.isOpen() && m_file.flush(); }

uint32_t enFile::tell() {
    if (m_member) {
        const int64_t p = state().archive ? state().archive->memberPosition() : -1;
        return p < 0 ? 0 : uint32_t(p);
    }
    const int64_t p = m_file.tell();
    return p < 0 ? 0 : uint32_t(p);
}

uint32_t enFile::size() {
    if (m_member) return state().archive ? state().archive->currentEntry().uncompressedSize : 0;
    const int64_t s = m_file.size();
    return s < 0 || s > int64_t(UINT32_MAX) ? 0 : uint32_t(s);
}

bool enFile::isOpen() { return m_member || m_file.isOpen(); }

bool enFile::open(const char* name, bool create, bool readOnly) {
    close();
    if (!name || !*name) return false;
    if (m_file.open(name, create, readOnly)) {
        indent = 0;
        return true;
    }
    ArchiveState& s = state();
    if (!readOnly || !s.archive || !s.index) return false;
    std::string member;
    if (!memberName(name, member)) return false;
    if (!s.index->locate(member.c_str()) || s.archive->openMember() != enArchive::OK) return false;
    m_member = true;
    indent = 0;
    return true;
}

bool enFile::read(void* buffer, uint32_t count) {
    if (count == 0) return isOpen();
    if (!buffer) return false;
    if (m_member) {
        enArchive* a = state().archive;
        if (!a) return false;
        uint32_t done = 0;
        while (done < count) {
            const int n = a->readMember(static_cast<char*>(buffer) + done, count - done);
            if (n <= 0) return false;  // the end, a read error or a CRC mismatch on the last bytes
            done += uint32_t(n);
        }
        return true;
    }
    return m_file.read(buffer, count) == int64_t(count);
}

bool enFile::remove(const char* name) { return fsRemove(name); }

bool enFile::seek(uint32_t position) { return !m_member && m_file.seek(position); }

bool enFile::truncate(uint32_t position) { return !m_member && m_file.seek(position) && m_file.truncateHere(); }

bool enFile::write(const void* bytes, uint32_t count) { return !m_member && m_file.write(bytes, count); }

bool enFile::writeFloat(float value) { return write(&value, 4); }
bool enFile::readFloat(float* value) { return value && read(value, 4); }
bool enFile::writeInt(int32_t value) { return write(&value, 4); }
bool enFile::readInt(int32_t* value) { return value && read(value, 4); }

bool enFile::printf(const char* format, ...) {
    static char buffer[4096];
    int at = 0;
    for (int i = 0; i < indent && at + 2 < int(sizeof buffer); ++i) {
        buffer[at++] = ' ';
        buffer[at++] = ' ';
    }
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer + at, sizeof buffer - size_t(at), format, args);
    va_end(args);
    if (n < 0) return false;
    const int length = std::min<int>(at + n, int(sizeof buffer) - 1);  // cut at the buffer's end
    return write(buffer, uint32_t(length));
}

bool enFile::readString(char* buffer, int bufferSize) {
    int16_t length = 0;
    if (!buffer || !read(&length, 2)) return false;
    if (length < 0 || length >= bufferSize) return false;
    if (length > 0 && !read(buffer, uint32_t(length))) return false;
    buffer[length] = '\0';
    return true;
}

int enFile::writeString(const char* text) {
    const size_t n = text ? std::strlen(text) : 0;
    if (n > 0x7fff) return 0;  // the reader's length is signed 16-bit
    const int16_t length = int16_t(n);
    return write(&length, 2) && (n == 0 || write(text, uint32_t(n))) ? 1 : 0;
}

bool enFile::readLine(char* buffer, int count) {
    if (!buffer || count <= 0) return false;
    int stored = 0;
    for (;;) {
        char c;
        if (!read(&c, 1)) {
            buffer[stored] = '\0';
            return false;
        }
        if (c == '\r') continue;
        if (c == '\n') {
            buffer[stored] = '\0';
            return true;
        }
        if (stored >= count - 1) {  // the line does not fit
            buffer[stored] = '\0';
            return false;
        }
        buffer[stored++] = c;
    }
}

std::unique_ptr<char[]> enFile::readWhole(uint32_t& length) {
    length = size();
    // Not zeroed first: the read fills every byte or the buffer is dropped.
    auto bytes = std::make_unique_for_overwrite<char[]>(length ? length : 1);
    if (!read(bytes.get(), length)) return nullptr;
    return bytes;
}

bool enFile::canWrite(const char* name) {
    enFile probe;
    if (!probe.exists(name)) return true;
    if (!fsIsFile(name)) return false;  // only an archive member: no disk attributes
    return !fsIsReadOnly(name);
}

void enFile::disableArchive() {
    closeArchive();
    state().enabled = false;
}

bool enFile::archiveDisabled() { return !state().enabled; }

void enFile::resetArchive() {
    closeArchive();
    state().enabled = true;
    state().damageTold = false;
}

enArchive* enFile::archive() { return state().archive; }

std::unique_ptr<char[]> readTextFile(const char* path) {
    fsFile file;
    if (!file.open(path, false, true)) return nullptr;
    std::vector<char> bytes;
    char chunk[16384];
    for (;;) {
        const int64_t n = file.read(chunk, sizeof chunk);
        if (n < 0) return nullptr;
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    auto text = std::make_unique<char[]>(bytes.size() + 1);
    size_t out = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text[out++] = bytes[i];
    }
    text[out] = '\0';
    return text;
}
