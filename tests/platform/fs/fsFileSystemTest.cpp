// Tests of the data-path mapping and its case-insensitive fallback.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/fsFile.h"
#include "platform/fs/fsFileSystem.h"
#include "tests/support/tempFolder.h"

using sfTest::TempFolder;

TEST(fsFileSystem, BackslashesBecomeSlashes) { EXPECT_EQ(fsNativePath("a\\b/c\\d.xml"), "a/b/c/d.xml"); }

TEST(fsFileSystem, LookupFallsBackToCaseInsensitiveMatchPerComponent) {
    TempFolder t;
    ASSERT_TRUE(t.write("Data/PC/Scenes/FrontEnd.XML", "x"));
    ASSERT_TRUE(t.write("Data/all/exact.xml", "y"));
    struct Case {
        const char* relative;
        bool found;
        const char* expectedTail;
    } cases[] = {
        {"data\\pc\\scenes\\frontend.xml", true, "/Data/PC/Scenes/FrontEnd.XML"},  // every part differs in case
        {"DATA/pc/SCENES/FRONTEND.xml", true, "/Data/PC/Scenes/FrontEnd.XML"},
        {"Data\\all\\exact.xml", true, "/Data/all/exact.xml"},
        {"data\\pc\\scenes\\missing.xml", false, ""},
        {"data\\nowhere\\frontend.xml", false, ""},
    };
    for (const Case& c : cases) {
        std::string found;
        const std::string path = t.path() + "\\" + c.relative;
        EXPECT_EQ(fsFindPath(path.c_str(), found), c.found) << c.relative;
        if (c.found) {
            EXPECT_EQ(found, t.path() + c.expectedTail) << c.relative;
        }
    }
}

TEST(fsFileSystem, CachedFolderIsReadAgainWhenItChanges) {
    TempFolder t;
    ASSERT_TRUE(t.write("f/One.txt", "1"));
    std::string found;
    EXPECT_FALSE(fsFindPath(t.at("f/two.txt").c_str(), found));  // caches the listing of f
    ASSERT_TRUE(t.write("f/TWO.txt", "2"));
    // The folder's change time moves, so the new entry is seen despite the cached listing.
    std::filesystem::last_write_time(t.at("f"), std::filesystem::file_time_type::clock::now() +
                                                    std::chrono::seconds(5));
    EXPECT_TRUE(fsFindPath(t.at("f/two.txt").c_str(), found));
    EXPECT_EQ(found, t.at("f/TWO.txt"));
}

TEST(fsFileSystem, PathForWriteKeepsAMissingLastPartButMatchesFolders) {
    TempFolder t;
    ASSERT_TRUE(t.write("Config/old.xml", "1"));
    std::string out;
    ASSERT_TRUE(fsPathForWrite(t.at("config/new.xml").c_str(), out));
    EXPECT_EQ(out, t.at("Config/new.xml"));
    ASSERT_TRUE(fsPathForWrite(t.at("config/OLD.xml").c_str(), out));
    EXPECT_EQ(out, t.at("Config/old.xml"));  // an existing file is replaced, not doubled
    EXPECT_FALSE(fsPathForWrite(t.at("nofolder/new.xml").c_str(), out));
}

TEST(fsFile, FolderDoesNotOpenAsAFile) {
    TempFolder t;
    fsFile f;
    EXPECT_FALSE(f.open(t.path().c_str(), false, true));
}

TEST(fsFile, CreateEmptiesAndReadOnlyRefusesWrites) {
    TempFolder t;
    ASSERT_TRUE(t.write("a.bin", "hello"));
    fsFile f;
    ASSERT_TRUE(f.open(t.at("A.BIN").c_str(), false, true));
    EXPECT_EQ(f.size(), 5);
    EXPECT_FALSE(f.write("x", 1));
    ASSERT_TRUE(f.open(t.at("a.bin").c_str(), true, false));
    EXPECT_EQ(f.size(), 0);
    EXPECT_TRUE(f.write("abc", 3));
    EXPECT_TRUE(f.flush());
    EXPECT_EQ(f.size(), 3);
}
