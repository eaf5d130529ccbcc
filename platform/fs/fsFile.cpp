// fsFile: a POSIX descriptor with the Win32 file calls' observable results.
#include "platform/fs/fsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/fs/fsFileSystem.h"

namespace {
// Wraps one POSIX descriptor, where -1 means closed and makes the other calls fail before they
// reach the system. The position is the descriptor's own offset, so read, write, seek, tell and
// truncateHere all share it.
fsOpenObserver g_openObserver = nullptr;

bool told(const char* path, bool opened) {
    if (g_openObserver) g_openObserver(path, opened);
    return opened;
}
}  // namespace

void fsSetOpenObserver(fsOpenObserver observer) { g_openObserver = observer; }

bool fsFile::open(const char* path, bool create, bool readOnly) {
    // Runs before the lookup, so a failed open leaves the object closed, not on its previous file.
    close();
    std::string native;
    if (!(create ? fsPathForWrite(path, native) : fsFindPath(path, native))) return told(path, false);
    int flags = O_CLOEXEC;
    // Creating always needs write access to empty the file, whatever readOnly says.
    flags |= (readOnly && !create) ? O_RDONLY : O_RDWR;
    if (create) flags |= O_CREAT | O_TRUNC;
    // The mode matters only when a file is made, less the umask: 022 turns 0666 into 0644.
    int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0) return told(path, false);
    struct stat st{};
    // A folder opens on Linux but not as a Win32 file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return told(path, false);
    }
    m_fd = fd;
    return told(path, true);
}

void fsFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

int64_t fsFile::read(void* buffer, int64_t count) {
    if (m_fd < 0 || count < 0 || (count > 0 && !buffer)) return -1;
    int64_t done = 0;
    char* out = static_cast<char*>(buffer);
    while (done < count) {
        // One call may give fewer bytes than asked, so only 0 means the end. Asking 10 with 6 left
        // gets 6, then 0, and answers 6.
        ssize_t n = ::read(m_fd, out + done, size_t(count - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            // Bytes read before the error are not reported, though the position has moved past
            // them.
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

bool fsFile::write(const void* bytes, int64_t count) {
    if (m_fd < 0 || count < 0 || (count > 0 && !bytes)) return false;
    int64_t done = 0;
    const char* in = static_cast<const char*>(bytes);
    while (done < count) {
        ssize_t n = ::write(m_fd, in + done, size_t(count - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Without this, a write that makes no progress would loop forever.
        if (n == 0) return false;
        done += n;
    }
    return true;
}

bool fsFile::seek(int64_t position) {
    if (m_fd < 0 || position < 0) return false;
    // A position past the end is accepted; the file grows only on a later write or truncateHere.
    return ::lseek(m_fd, off_t(position), SEEK_SET) == off_t(position);
}

int64_t fsFile::tell() const {
    if (m_fd < 0) return -1;
    return int64_t(::lseek(m_fd, 0, SEEK_CUR));
}

int64_t fsFile::size() const {
    struct stat st{};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return -1;
    return int64_t(st.st_size);
}

bool fsFile::truncateHere() {
    const int64_t at = tell();
    // At position 100, a 250-byte file is cut to 100 and a 40-byte one grows with zero bytes.
    return at >= 0 && ::ftruncate(m_fd, off_t(at)) == 0;
}

bool fsFile::flush() { return m_fd >= 0 && ::fsync(m_fd) == 0; }
