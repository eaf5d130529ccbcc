// The archive packer: the layout file's lines, the packed members, a rebuild from the archive
// alone, a failing write that keeps the old archive, and the shipped layout matching data/.
#include <gtest/gtest.h>

#include <minizip/unzip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/enFile.h"
#include "tests/support/tempFolder.h"
#include "tools/wsMainCmdZipBuilder.h"

namespace {
using sfTest::CurrentFolderScope;
using sfTest::TempFolder;

// Binary mode keeps line ends as they are on disk. A file that can't be opened gives an empty
// string, so callers that compare two results must first make sure that one isn't empty.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every member of the archive by name, with its bytes; the global comment too.
std::map<std::string, std::string> members(const std::string& path, std::string* comment = nullptr) {
    // The map sorts by name, so a comparison with it says nothing about the order of members in
    // the archive, and a name stored twice would show up once, with the later bytes. An archive
    // that can't be opened gives an empty map.
    std::map<std::string, std::string> out;
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return out;
    if (comment) {
        // The zeroed buffer and the length of one less than its size leave a terminator in place
        // even when the comment fills all 255 characters.
        char text[256] = {};
        unzGetGlobalComment(zip, text, sizeof text - 1);
        *comment = text;
    }
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        // Layout names stop at 255 characters, so minizip has room here to add the terminator.
        char name[512];
        unz_file_info info;
        unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // The string gets its full size from the entry's header first, because the read below
        // writes straight into its storage.
        std::string bytes(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, bytes.data(), unsigned(bytes.size()));
        unzCloseCurrentFile(zip);
        out[name] = bytes;
    }
    unzClose(zip);
    return out;
}

// Repeats the alphabet, so the letter depends on the position. 256 is 9 * 26 + 22, so 256-byte
// chunks start with a, w, s and o, and a chunk that is lost or swapped changes the text.
std::string longText(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(char('a' + i % 26));
    return s;
}
}  // namespace

TEST(wsMainCmdZipBuilder, LayoutLines) {
    // The two lengths sit on either side of the limit: 255 is kept and 256 is dropped.
    const std::string tooLong(256, 'x'), longest(255, 'y');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"CR LF with blank lines, last line without an end", "data/a.xml\r\n\r\ndata/b c.txt\r\n\r\n\r\ndata/c",
         {"data/a.xml", "data/b c.txt", "data/c"}},
        {"LF and lone CR, nothing trimmed", "data/a\n data/b \rdata/c\n", {"data/a", " data/b ", "data/c"}},
        {"only line ends", "\r\n\n\r", {}},
        {"a name over 255 characters is left out, the rest kept", "data/a\n" + tooLong + "\n" + longest,
         {"data/a", longest}},
    };
    // CR and LF each end a line and empty lines are dropped, which is why CR LF needs no case of
    // its own in the expected names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wsMainCmdZipBuilder::readLayout(c.text.data(), c.text.size(), "layout.txt"), c.names);
    }
}

TEST(wsMainCmdZipBuilder, PacksTheListedFilesAndSkipsMissingOnes) {
    TempFolder folder;
    // 1000 bytes make three full chunks and one of 232.
    const std::string big = longText(1000);  // several 256-byte chunks, the last shorter
    folder.write("data/pc/config/game.xml", "<Game/>");
    folder.write("data/all/graphics/Big.txt", big);
    folder.write("data.sma layout.txt", "data/pc/config/game.xml\r\n\r\ndata/missing.txt\r\ndata/all/graphics/Big.txt");
    CurrentFolderScope scope(folder.path());
    enFile::resetArchive();
    wsMainCmdZipBuilder builder;
    testing::internal::CaptureStdout();
    builder.execute();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("BuildZip: Couldn't open file data/missing.txt to add to ZIP. Continuing anyway\n"),
              std::string::npos);
    std::string comment;
    const auto got = members(folder.at("data.sma"), &comment);
    const std::map<std::string, std::string> expected{{"data/pc/config/game.xml", "<Game/>"},
                                                      {"data/all/graphics/Big.txt", big}};
    // Equality of the whole map also shows that the missing file left no empty member behind.
    EXPECT_EQ(got, expected);
    EXPECT_EQ(comment, "Game data compressed with layout file");
    // The new archive is built under this name, so a finished run must leave none of it.
    EXPECT_FALSE(std::filesystem::exists(folder.at("data.sma.tmp")));
    enFile::resetArchive();
}

TEST(wsMainCmdZipBuilder, MissingLayoutSaysSoAndWritesNothing) {
    TempFolder folder;
    CurrentFolderScope scope(folder.path());
    wsMainCmdZipBuilder builder;
    testing::internal::CaptureStdout();
    builder.execute();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "BuildZip failed: Couldn't open Zip layout file data.sma layout.txt\n");
    EXPECT_FALSE(std::filesystem::exists(folder.at("data.sma")));
}

TEST(wsMainCmdZipBuilder, RebuildsFromTheArchiveAloneAndAFailedWriteKeepsTheOldOne) {
    TempFolder folder;
    folder.write("data/pc/config/game.xml", "<Game><Value name=\"A\" value=\"1\"/></Game>");
    std::string noise;  // does not deflate, so the second member's bytes pass the write limit
    // The unsigned arithmetic wraps at 32 bits by definition and the seed is fixed, so each run
    // gets the same 3000 bytes. The top byte is taken because the low bits of such a generator
    // repeat quickly.
    for (uint32_t i = 0, x = 12345; i < 3000; ++i) noise.push_back(char((x = x * 1103515245u + 12345u) >> 24));
    folder.write("data/all/graphics/notes.txt", noise);
    folder.write("data.sma layout.txt", "data/pc/config/game.xml\ndata/all/graphics/notes.txt\n");
    CurrentFolderScope scope(folder.path());
    enFile::resetArchive();
    // One capture covers all three runs. The texts searched for at the end are ones that only the
    // failing run should print.
    testing::internal::CaptureStdout();
    wsMainCmdZipBuilder first;
    first.execute();
    const std::string built = readAll(folder.at("data.sma"));
    // Without this stop, two missing archives would compare as equal further down.
    ASSERT_FALSE(built.empty());

    // Only the archive and the layout are left: each name reads from the archive being replaced.
    std::filesystem::remove_all(folder.at("data"));
    enFile::resetArchive();
    wsMainCmdZipBuilder again;
    again.execute();
    // The files are compared byte for byte, so the order of members and their headers must match
    // too, not just the contents.
    EXPECT_EQ(readAll(folder.at("data.sma")), built);

    enFile::resetArchive();
    // The limit is static and applies to every builder from here on. It is lifted again right
    // after the run, before any check.
    wsMainCmdZipBuilder::setWriteLimit(200);
    wsMainCmdZipBuilder failing;
    failing.execute();
    wsMainCmdZipBuilder::setWriteLimit(-1);
    const std::string out = testing::internal::GetCapturedStdout();
    // The limited run wrote to the .tmp file, so data.sma must still hold the bytes of the first
    // build.
    EXPECT_EQ(readAll(folder.at("data.sma")), built);
    EXPECT_TRUE(std::filesystem::exists(folder.at("data.sma.tmp")));
    // minizip buffers deflated bytes, so the failure shows when the entry is written out or closed.
    EXPECT_NE(out.find("file data/all/graphics/notes.txt in ZIP\n"), std::string::npos) << out;
    EXPECT_NE(out.find("BuildZip: the archive so far is kept as data.sma.tmp"), std::string::npos) << out;
    enFile::resetArchive();
}

TEST(wsMainCmdZipBuilder, ShippedLayoutListsEveryFileUnderData) {
    const std::string root = SF_SOURCE_DIR;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/data"))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    // Directory iteration has no fixed order. The sort compares characters by value, so capitals
    // come before small letters, and the layout has to follow the same order.
    std::sort(files.begin(), files.end());
    const std::string layout = readAll(root + "/data.sma layout.txt");
    // A file added, removed or renamed under data/ fails here until the layout changes with it,
    // and so does a line listed twice.
    EXPECT_EQ(wsMainCmdZipBuilder::readLayout(layout.data(), layout.size(), "data.sma layout.txt"), files)
        << "data.sma layout.txt must list every file under data/, sorted";
}
