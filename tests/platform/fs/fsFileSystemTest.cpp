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
        // The join uses a backslash as well, so the lookup itself has to turn them into slashes
        // before it matches any part.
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
    // The miss has to come before this write, or the listing would already hold the new name. A
    // write right after a read may leave a folder time that looks unchanged where times are
    // coarse, hence the step of five seconds forward.
    ASSERT_TRUE(t.write("f/TWO.txt", "2"));
    // The folder's change time moves, so the new entry is seen despite the cached listing.
    std::filesystem::last_write_time(t.at("f"), std::filesystem::file_time_type::clock::now() +
                                                    std::chrono::seconds(5));
    EXPECT_TRUE(fsFindPath(t.at("f/two.txt").c_str(), found));
    EXPECT_EQ(found, t.at("f/TWO.txt"));
}

TEST(fsFileSystem, PathForWriteKeepsAMissingLastPartButMatchesFolders) {
    TempFolder t;
    // Folders must exist and are matched ignoring case, but the last part may be missing and then
    // keeps the spelling it was asked for. A missing folder fails the call.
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
    // The second argument asks for a new, empty file and the third for read-only use. Reading
    // finds a.bin under another case.
    ASSERT_TRUE(f.open(t.at("A.BIN").c_str(), false, true));
    EXPECT_EQ(f.size(), 5);
    EXPECT_FALSE(f.write("x", 1));
    // The same object is opened again without a close between; the earlier read-only state must
    // not stay.
    ASSERT_TRUE(f.open(t.at("a.bin").c_str(), true, false));
    EXPECT_EQ(f.size(), 0);
    EXPECT_TRUE(f.write("abc", 3));
    EXPECT_TRUE(f.flush());
    EXPECT_EQ(f.size(), 3);
}

TEST(fsFileSystem, AFolderFoundBeforeIsTrustedOnlyWhileItIsThere) {
    // Once a folder was found ignoring case, the next names in it are looked up in its listing alone.
    TempFolder t;
    // The twins prop2.dds and PROP2.DDS need a file system that tells case apart. The misspelt
    // folder names in each lookup send it through the remembered folder rather than an exact path.
    ASSERT_TRUE(t.write("Data/PC/Props/Prop1.DDS", "1"));
    ASSERT_TRUE(t.write("Data/PC/Props/prop2.dds", "2"));
    ASSERT_TRUE(t.write("Data/PC/Props/PROP2.DDS", "two"));
    auto find = [&](const char* relative) {
        std::string found;
        return fsFindPath((t.path() + "\\" + relative).c_str(), found) ? found.substr(t.path().size()) : "<none>";
    };
    EXPECT_EQ(find("data\\pc\\props\\prop1.dds"), "/Data/PC/Props/Prop1.DDS");
    EXPECT_EQ(find("data\\pc\\props\\PROP2.DDS"), "/Data/PC/Props/PROP2.DDS") << "the exact name before its case twin";
    EXPECT_EQ(find("data\\pc\\props\\prop2.dds"), "/Data/PC/Props/prop2.dds");
    EXPECT_EQ(find("data\\pc\\props\\prop9.dds"), "<none>");
    ASSERT_TRUE(t.write("Data/PC/Props/Prop9.dds", "9"));
    std::filesystem::last_write_time(t.at("Data/PC/Props"),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(find("data\\pc\\props\\prop9.dds"), "/Data/PC/Props/Prop9.dds") << "a new entry of a changed folder";
    // The remembered Props no longer exists after the rename, and the new folder differs from it
    // in case alone. A lookup that still relied on the old name would miss Prop1.DDS, so the walk
    // has to start again from a folder that is there.
    std::filesystem::rename(t.at("Data/PC/Props"), t.at("Data/PC/Gone"));
    ASSERT_TRUE(t.write("Data/PC/PROPS/Prop1.DDS", "again"));
    EXPECT_EQ(find("data\\pc\\props\\prop1.dds"), "/Data/PC/PROPS/Prop1.DDS") << "a folder that went is walked again";
    std::string out;
    ASSERT_TRUE(fsPathForWrite(t.at("data/pc/props/new.dds").c_str(), out));
    EXPECT_EQ(out, t.at("Data/PC/PROPS/new.dds"));
}
