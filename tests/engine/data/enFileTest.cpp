// Tests of the file object: disk over archive, the member name rule, reads, strings and lines.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "engine/data/enFile.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/tempFolder.h"

using sfTest::ArchiveWriter;
using sfTest::CurrentFolderScope;
using sfTest::TempFolder;

namespace {

// A folder holding "data.sma" made current, with the archive state opened afresh.
class ArchiveFolder : public testing::Test {
protected:
    // The members differ on purpose: two deflated, one added without deflate, one with a wrong
    // checksum, and both.xml also stands on disk under the same relative name with other text. The
    // archive must be complete and the folder current before resetArchive(), because that state is
    // static and the next open has to find this folder's data.sma.
    void SetUp() override {
        ArchiveWriter w;
        w.add("data/pc/config/options.xml", "archived options", true);
        w.add("pc/graphics/car.dds", "archived car", false, true);
        w.add("data/all/scenes/both.xml", "archived both", true);
        // Built by hand because the checksum has to be wrong. ADamagedMemberFailsItsRead is the
        // test that reads it.
        sfTest::ArchiveMember bad;
        bad.name = "data/pc/config/damaged.xml";
        bad.data = {'d', 'a', 'm', 'a', 'g', 'e', 'd'};
        bad.deflate = true;
        bad.badCrc = true;
        w.add(bad);
        ASSERT_TRUE(sfTest::writeBytes(folder.at("data.sma"), w.finish()));
        folder.write("data/all/scenes/both.xml", "disk both");
        scope = std::make_unique<CurrentFolderScope>(folder.path());
        enFile::resetArchive();
    }
    // The archive state outlives each test, so it is reset while the folder is still current. One
    // test leaves the archive disabled and relies on this.
    void TearDown() override {
        enFile::resetArchive();
        scope.reset();
    }
    // Reads a whole file through a read-only open. The result is the content, "<absent>" when the
    // open fails or "<read failed>" when the read does; both failures set ok to false, so ok alone
    // doesn't tell them apart.
    std::string readAll(const std::string& name, bool* ok = nullptr) {
        enFile f;
        std::string out;
        const bool opened = f.open(name.c_str(), false, true);
        if (opened) {
            out.resize(f.size());
            const bool read = f.read(out.data(), uint32_t(out.size()));
            if (ok) *ok = read;
            if (!read) out = "<read failed>";
        } else if (ok) {
            *ok = false;
        }
        return opened ? out : "<absent>";
    }
    TempFolder folder;
    // Held by pointer so that SetUp can fill the folder first and TearDown can leave it before the
    // folder is removed.
    std::unique_ptr<CurrentFolderScope> scope;
};

}  // namespace

TEST_F(ArchiveFolder, ReadOnlyOpensFallBackToTheArchiveMemberNamedFromTheLastDataFolder) {
    // The name is a std::string because one case is built from the temporary folder's path. In the
    // first case the part from "data\" onwards, with its separators turned, gives the member
    // data/pc/config/options.xml; the drive and "game" in front play no part.
    struct Case {
        std::string name;
        const char* expected;
    } cases[] = {
        {"D:\\game\\data\\pc\\config\\options.xml", "archived options"},
        {"D:\\Game\\DATA\\PC\\Config\\Options.XML", "archived options"},  // lower-cased first
        {"D:\\cd\\pc\\dxcache\\pc\\graphics\\car.dds", "archived car"},     // the last "pc/" when no "data/"
        {folder.path() + "\\data\\all\\scenes\\both.xml", "disk both"},     // the disk file takes precedence
        {"D:\\game\\elsewhere\\options.xml", "<absent>"},                   // no data/, pc/ or all/
        {"D:\\game\\data\\pc\\config\\missing.xml", "<absent>"},
    };
    for (const Case& c : cases) EXPECT_EQ(readAll(c.name), c.expected) << c.name;
}

TEST_F(ArchiveFolder, MemberReportsItsSizeAndPositionAndRefusesWrites) {
    enFile f;
    ASSERT_TRUE(f.open("x/data/pc/config/options.xml", false, true));
    EXPECT_TRUE(f.isArchiveMember());
    // "archived options" is 8 letters, a space and 7 letters, so 16 bytes. Reading 8 of them
    // leaves 8, which is why the 9-byte read at the end has to fail.
    EXPECT_EQ(f.size(), 16u);
    char buffer[8];
    ASSERT_TRUE(f.read(buffer, 8));
    EXPECT_EQ(f.tell(), 8u);
    // A member is read forward only: even a seek back to its start is refused.
    EXPECT_FALSE(f.seek(0));
    EXPECT_FALSE(f.truncate(0));
    EXPECT_FALSE(f.write("x", 1));
    EXPECT_FALSE(f.flush());
    char rest[16];
    EXPECT_FALSE(f.read(rest, 9));  // only 8 bytes remain
}

TEST_F(ArchiveFolder, ADamagedMemberFailsItsRead) {
    // Starts as true so that the false checked below can only come from readAll.
    bool ok = true;
    readAll("data/pc/config/damaged.xml", &ok);
    EXPECT_FALSE(ok);
}

TEST(enFile, ADamagedArchiveIsToldOnceUntilTheFileChanges) {
    TempFolder folder;
    CurrentFolderScope scope(folder.path());
    // The archive is 64 bytes of filler. The reset after it makes the count start from a clean
    // state, whatever earlier tests reported.
    folder.write("data.sma", std::string(64, 'x'));  // no end record
    enFile::resetArchive();
    // Every file object tries the archive again; only the first try of this file is reported.
    auto lines = [] {
        // Six separate file objects probe the same archive and the function counts how often
        // "enArchive:" was printed, so 1 means that the report is remembered outside the single
        // object.
        testing::internal::CaptureStdout();
        for (int i = 0; i < 6; ++i) {
            enFile probe;
            probe.exists("data/pc/scenes/frontend.xml");
        }
        const std::string out = testing::internal::GetCapturedStdout();
        size_t n = 0;
        for (size_t at = out.find("enArchive:"); at != std::string::npos; at = out.find("enArchive:", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(lines(), 1u);
    EXPECT_EQ(lines(), 0u) << "the same damaged file again";
    // Both the length (80 against 64 bytes) and the content differ from the file already reported,
    // so it counts as a new one and is reported once more.
    folder.write("data.sma", std::string(80, 'y'));  // replaced, still damaged
    EXPECT_EQ(lines(), 1u);
    ArchiveWriter w;
    w.add("data/pc/scenes/frontend.xml", "put right", true);
    ASSERT_TRUE(sfTest::writeBytes(folder.at("data.sma"), w.finish()));
    testing::internal::CaptureStdout();
    // No resetArchive() comes between the replacement and this probe: a fresh file object has to
    // notice the good archive by itself, and without printing anything.
    EXPECT_TRUE(enFile().exists("data/pc/scenes/frontend.xml")) << "the retry finds a good archive";
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("enArchive"), std::string::npos);
    // Has to run before the scope and the folder are destroyed, or the static state would still
    // refer to an archive in a deleted folder.
    enFile::resetArchive();
}

TEST_F(ArchiveFolder, WritesNeverTouchTheArchive) {
    // Puts data/pc/config on disk, which the fixture doesn't do, so that the creating open below
    // has a folder for its file.
    folder.write("data/pc/config/keep.txt", "");
    enFile f;
    // The last argument asks for read-only. Without it the archive isn't consulted, so a name that
    // exists only there fails to open unless the second argument allows a new file.
    EXPECT_FALSE(f.open("data/pc/config/options.xml", false, false));  // exists only in the archive
    ASSERT_TRUE(f.open("data/pc/config/options.xml", true, false));    // makes a new disk file
    EXPECT_FALSE(f.isArchiveMember());
    EXPECT_EQ(f.size(), 0u);
    f.close();
    EXPECT_TRUE(std::filesystem::exists(folder.at("data/pc/config/options.xml")));
    // The new, empty disk file would win under its own name. The "elsewhere/" prefix matches
    // nothing on disk, so this read reaches the member and shows it unchanged.
    EXPECT_EQ(readAll("elsewhere/data/pc/config/options.xml"), "archived options");
}

TEST_F(ArchiveFolder, DisablingTheArchiveHidesItsMembers) {
    enFile f;
    EXPECT_TRUE(f.exists("data/pc/config/options.xml"));
    // A name that exists only in the archive isn't writable, whereas
    // CanWriteFollowsTheReadOnlyAttribute expects true for a name found nowhere.
    EXPECT_FALSE(enFile::canWrite("data/pc/config/options.xml"));  // archive only: no disk attributes
    // Disabling is static: it takes effect for f, which has already found the member, as well as
    // for objects made later.
    enFile::disableArchive();
    EXPECT_TRUE(enFile::archiveDisabled());
    EXPECT_FALSE(f.exists("data/pc/config/options.xml"));
    enFile later;  // a new file object does not open it again
    EXPECT_FALSE(later.exists("data/pc/config/options.xml"));
    EXPECT_EQ(enFile::archive(), nullptr);
}

TEST(enFile, StringsAndLinesNeverOverrunTheirBuffers) {
    TempFolder t;
    {
        // Layout of s.bin: length 5 and "hello" take bytes 0 to 6, length 8 and its digits take 7
        // to 16, and the length -1 stands at 17. The strings are stored without a terminator. The
        // inner block ends the writer's life before the file is opened again.
        enFile f;
        ASSERT_TRUE(f.open(t.at("s.bin").c_str(), true, false));
        EXPECT_EQ(f.writeString("hello"), 1);
        // Eight characters and a terminator need 9 bytes, one more than the 8-byte buffer used for
        // reading.
        const int16_t tooLong = 8;
        f.write(&tooLong, 2);
        f.write("12345678", 8);
        const int16_t negative = -1;
        f.write(&negative, 2);
    }
    enFile f;
    ASSERT_TRUE(f.open(t.at("s.bin").c_str(), false, true));
    char buffer[8];
    ASSERT_TRUE(f.readString(buffer, 8));
    EXPECT_STREQ(buffer, "hello");
    // Filling the buffer makes it visible that a refused string leaves it untouched.
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_FALSE(f.readString(buffer, 8));  // a length equal to the buffer size
    EXPECT_EQ(buffer[0], 'z');
    EXPECT_EQ(f.tell(), 9u);                // only the length was read
    // The refused read stopped at 9, after the length. Skipping the 8 characters by hand gives 17,
    // where the negative length starts.
    ASSERT_TRUE(f.seek(17));
    EXPECT_FALSE(f.readString(buffer, 8));

    ASSERT_TRUE(t.write("lines.txt", "ab\r\ncd"));
    ASSERT_TRUE(f.open(t.at("lines.txt").c_str(), false, true));
    char line[16];
    // True means that a line end was found; the "\r\n" is dropped. The last line has none, so the
    // call returns false although "cd" is delivered, and a caller must look at the buffer before
    // it stops.
    EXPECT_TRUE(f.readLine(line, sizeof line));
    EXPECT_STREQ(line, "ab");
    EXPECT_FALSE(f.readLine(line, sizeof line));
    EXPECT_STREQ(line, "cd");

    ASSERT_TRUE(t.write("long.txt", "abcdefgh\n"));
    ASSERT_TRUE(f.open(t.at("long.txt").c_str(), false, true));
    char small[4];
    // False also stands for a line that doesn't fit: 4 bytes hold "abc" and the terminator.
    EXPECT_FALSE(f.readLine(small, sizeof small));
    EXPECT_STREQ(small, "abc");
}

TEST(enFile, PrintfIndentsAndNumbersAreLittleEndian) {
    TempFolder t;
    {
        enFile f;
        ASSERT_TRUE(f.open(t.at("p.txt").c_str(), true, false));
        // Each indent level becomes two spaces, so level 2 gives four.
        f.indent = 2;
        f.printf("Model\t[%s]\n", "car");
        f.writeInt(0x01020304);
        f.writeFloat(1.0f);
    }
    const auto bytes = sfTest::readBytes(t.at("p.txt"));
    // The printed line is 4 + 5 + 1 + 5 + 1 = 16 bytes, so the 17th is the first byte of the
    // integer: 04, its lowest. With 4 bytes each for the integer and the float the file has 24.
    const std::string text(bytes.begin(), bytes.begin() + 17);
    EXPECT_EQ(text, "    Model\t[car]\n\x04");
    EXPECT_EQ(bytes.size(), 24u);
    enFile f;
    ASSERT_TRUE(f.open(t.at("p.txt").c_str(), false, true));
    ASSERT_TRUE(f.seek(16));
    int32_t i = 0;
    float x = 0;
    EXPECT_TRUE(f.readInt(&i));
    EXPECT_TRUE(f.readFloat(&x));
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(x, 1.0f);
    // The position is now 24, the end of the file, so a further integer can't be read.
    EXPECT_FALSE(f.readInt(&i));
}

TEST(enFile, CanWriteFollowsTheReadOnlyAttribute) {
    TempFolder t;
    t.write("rw.txt", "x");
    t.write("ro.txt", "x");
    // Mode 0444 takes the write permission from the owner too.
    chmod(t.at("ro.txt").c_str(), 0444);
    // A file that doesn't exist counts as writable.
    EXPECT_TRUE(enFile::canWrite(t.at("absent.txt").c_str()));
    EXPECT_TRUE(enFile::canWrite(t.at("rw.txt").c_str()));
    EXPECT_FALSE(enFile::canWrite(t.at("ro.txt").c_str()));
}

TEST(enFile, TextFilesReadWithLineFeedsOnly) {
    TempFolder t;
    t.write("help.txt", "one\r\ntwo\r\n");
    // The text comes back terminated and owned by the caller. A file that can't be found gives a
    // null pointer instead of an empty text.
    auto text = readTextFile(t.at("help.txt").c_str());
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "one\ntwo\n");
    EXPECT_FALSE(readTextFile(t.at("none.txt").c_str()));
}
