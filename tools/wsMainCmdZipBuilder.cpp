// The archive packer: reads the layout file, deflates each listed file into a temporary archive
// beside "data.sma" and renames it over the old one only when every step went well.
#include "tools/wsMainCmdZipBuilder.h"

#include <algorithm>
#include <cstdio>
#include <minizip/zip.h>

#include "engine/data/enFile.h"
#include "platform/fs/fsFileSystem.h"

namespace {
// Stays in force from one run to the next until setWriteLimit changes it, while g_written starts
// at zero with each archive.
int64_t g_writeLimit = -1;
int64_t g_written = 0;
// Must be set before the archive is opened, since limitedWrite passes its blocks on through it.
write_file_func g_realWrite = nullptr;

// Stands in for minizip's own write function. A block that would cross the limit is refused whole:
// with a limit of 1,000 and 900 written, a block of 200 returns 0 and the count stays at 900.
// minizip takes a result shorter than the request as a write error.
uLong ZCALLBACK limitedWrite(voidpf opaque, voidpf stream, const void* buffer, uLong size) {
    if (g_writeLimit >= 0 && g_written + int64_t(size) > g_writeLimit) return 0;
    g_written += int64_t(size);
    return g_realWrite(opaque, stream, buffer, size);
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}
}  // namespace

void wsMainCmdZipBuilder::setWriteLimit(int64_t bytes) { g_writeLimit = bytes; }

std::vector<std::string> wsMainCmdZipBuilder::readLayout(const char* bytes, size_t length, const char* fileName) {
    std::vector<std::string> out;
    std::string line;
    const auto finish = [&] {
        if (line.size() > kMaxName)
            std::printf("wsMainCmdZipBuilder: %s: a name of %zu characters is longer than %zu, left out\n", fileName,
                        line.size(), kMaxName);
        else if (!line.empty())
            out.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < length; ++i) {
        // CR and LF each end a line, so a CR LF pair ends the name at the CR and an empty line at
        // the LF, which finish drops.
        if (bytes[i] == '\r' || bytes[i] == '\n') finish();
        else line.push_back(bytes[i]);
    }
    // Takes in a last line that has no line end; after a closing line end it finds nothing and
    // adds nothing.
    finish();
    return out;
}

// A non-null archive is the sign to go on: if the layout or the temporary archive cannot be
// opened, it stays null and both the packing loop and the closing block are skipped.
void wsMainCmdZipBuilder::execute() {
    enFile layout;
    zipFile archive = nullptr;
    std::string target, temporary;
    bool failed = false;
    if (!layout.open(layoutName.c_str(), false, true)) {
        std::printf("BuildZip failed: Couldn't open Zip layout file %s\n", layoutName.c_str());
    } else {
        std::string bytes;
        uint8_t byte = 0;
        while (layout.tell() < layout.size() && layout.readByte(&byte)) bytes.push_back(char(byte));
        layout.close();
        // Replaces the names of an earlier run; if the layout did not open, the earlier names
        // stay.
        names = readLayout(bytes.data(), bytes.size(), layoutName.c_str());

        std::string name = lowerCase(archiveName);
        std::replace(name.begin(), name.end(), '/', '\\');
        target = fsNativePath(name.c_str());
        // The old archive stays whole (and readable for the names that live only in it) until the
        // new one is complete.
        temporary = target + ".tmp";
        zlib_filefunc_def functions;
        fill_fopen_filefunc(&functions);
        // The original function is saved before its slot is overwritten. fill_fopen_filefunc
        // refills the slot on each run, so limitedWrite never ends up calling itself.
        g_realWrite = functions.zwrite_file;
        functions.zwrite_file = limitedWrite;
        g_written = 0;
        // Create mode starts from nothing, so a temporary archive left by a failed run is
        // overwritten, not extended.
        archive = zipOpen2(temporary.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
        if (!archive) std::printf("BuildZip failed: Can't create Zip file %s\n", name.c_str());
    }
    for (size_t i = 0; archive && !failed && i < names.size(); ++i) {
        const char* member = names[i].c_str();
        enFile source;
        // A listed file that cannot be opened is no failure: it is left out, and the new archive
        // still replaces the old one.
        if (!source.open(member, false, true)) {
            std::printf("BuildZip: Couldn't open file %s to add to ZIP. Continuing anyway\n", member);
            continue;
        }
        // The member is stored under the name exactly as the layout line spells it, at deflate's
        // strongest level, 9.
        if (zipOpenNewFileInZip(archive, member, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9) != ZIP_OK) {
            std::printf("BuildZip failed: Failed to open file %s in ZIP\n", member);
            failed = true;
            break;
        }
        uint8_t chunk[kChunk];
        // A file of 600 bytes goes through as 256, 256 and 88; an empty one skips the loop and
        // becomes an empty member.
        for (uint32_t left = source.size(); left > 0 && !failed;) {
            const uint32_t n = std::min(left, kChunk);
            if (!source.read(chunk, n)) {
                std::printf("BuildZip failed: Failed to read file %s in ZIP\n", member);
                failed = true;
            } else if (zipWriteInFileInZip(archive, chunk, n) != ZIP_OK) {
                std::printf("BuildZip failed: Failed to write file %s in ZIP\n", member);
                failed = true;
            }
            left -= n;
        }
        source.close();
        // The member is closed even after a failed read or write; the test of failed comes second
        // and only keeps a second message from following the first.
        if (zipCloseFileInZip(archive) != ZIP_OK && !failed) {
            std::printf("BuildZip failed: Failed to close file %s in ZIP\n", member);
            failed = true;
        }
    }
    if (archive) {
        // Closed on failure too, which releases the file. The close also writes the archive's
        // directory, so its result counts as much as the writes before it.
        const bool closed = zipClose(archive, "Game data compressed with layout file") == ZIP_OK;
        if (failed || !closed) {
            std::printf("BuildZip: the archive so far is kept as %s; %s is unchanged\n", temporary.c_str(),
                        target.c_str());
        } else if (!fsRename(temporary.c_str(), target.c_str())) {
            // Here the finished archive remains under its temporary name.
            std::printf("BuildZip failed: Can't replace %s with %s\n", target.c_str(), temporary.c_str());
        }
    }
    std::fflush(stdout);
}
