// Tests of data-folder choice, name resolution, the "pc" over "all" preference and unsafe names.
#include <gtest/gtest.h>

#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "tests/support/tempFolder.h"

using sfTest::TempFolder;

namespace {
// Runs f while gtest holds back standard output and hands back what was printed. gtest allows one
// capture of a stream at a time, so f must not start a capture of its own.
std::string captured(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}
}  // namespace

// No graphics or scene file is written here, so the resolved paths below name files that do not
// exist and end in the "all" branch.
TEST(enPathManager, MarkerFilesChooseTheDataFolders) {
    struct Case {
        bool sourceMarker, targetMarker;
        const char* sceneBase;
        const char* graphicsBase;
    } cases[] = {
        {true, true, "data\\", "cd\\pc\\dxcache\\"},  // both: scenes from data, graphics from the cache
        {false, true, "cd\\pc\\dxcache\\", "cd\\pc\\dxcache\\"},
        {true, false, "data\\", "data\\"},  // the source marker alone counts for nothing
        {false, false, "data\\", "data\\"},
    };
    // Each row gets its own folder, so a marker from one row cannot decide the next. The markers
    // are in place before the manager is built, so the rows hold whether it looks for them at once
    // or on the first query.
    for (const Case& c : cases) {
        TempFolder t;
        if (c.sourceMarker) t.write("data/source.data.marker", "");
        if (c.targetMarker) t.write("cd/pc/target.data.marker", "");
        enPathManager pm(t.path().c_str());
        const std::string root = t.path() + "\\";
        EXPECT_EQ(pm.rootPath().c_str(), root);
        EXPECT_EQ(std::string(pm.sceneDataPath()), root + c.sceneBase);
        EXPECT_EQ(std::string(pm.dataPath()), root + c.graphicsBase);
        EXPECT_EQ(pm.resolveScene("frontend").c_str(), root + c.sceneBase + "all\\scenes\\frontend.xml");
        EXPECT_EQ(pm.resolveGraphics("car", "dds").c_str(), root + c.graphicsBase + "all\\graphics\\car.dds");
        // Audio and video follow the scene base, not the graphics base. In the first row they come
        // from data\pc although graphics come from cd\pc\dxcache.
        EXPECT_EQ(std::string(pm.audioPath()), root + c.sceneBase + "pc\\audio\\");
        EXPECT_EQ(std::string(pm.videoPath()), root + c.sceneBase + "pc\\video\\");
    }
}

// The folder stays empty, so each name goes to the "all" branch and the rows show the spelling
// alone.
TEST(enPathManager, ResolutionLowerCasesConvertsSlashesAndAddsTheSuffixOnce) {
    TempFolder t;
    enPathManager pm(t.path().c_str());
    const std::string base = t.path() + "\\data\\all\\";
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Frontend", "scenes\\frontend.xml"},
        {"frontend", "scenes\\frontend.xml"},
        {"tracks/Desert", "scenes\\tracks\\desert.xml"},
        {"a.xml.old", "scenes\\a.xml.old"},  // the suffix anywhere counts
        {"a.XML", "scenes\\a.xml"},          // lower-cased before the search
    };
    // "tracks/Desert" becomes "tracks/desert", then "tracks\desert", and gains ".xml" because that
    // suffix is not in it yet.
    for (const Case& c : cases) EXPECT_EQ(pm.resolveScene(c.name).c_str(), base + c.expected) << c.name;
    EXPECT_EQ(pm.resolveConfig("Options", "xml").c_str(), base + "config\\options.xml");
    // The suffix is appended after lower-casing, in the caller's letters.
    EXPECT_EQ(pm.resolveGraphics("Car", "DDS").c_str(), base + "graphics\\car.DDS");
    // The answer is an empty string and not null: EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(pm.emptyPath("car", "dds").c_str(), "");
}

TEST(enPathManager, PlatformCopyIsPreferredWithAWarning) {
    struct Case {
        bool platformCopy, sharedCopy;
        const char* branch;
        bool warns;
    } cases[] = {
        {true, true, "pc", true},
        {true, false, "pc", true},  // warned whether or not a shared copy exists
        {false, true, "all", false},
        {false, false, "all", false},
    };
    // No marker is written, so graphics resolve below data, which is where the copies are placed.
    for (const Case& c : cases) {
        TempFolder t;
        if (c.platformCopy) t.write("data/pc/graphics/car.dds", "p");
        if (c.sharedCopy) t.write("data/all/graphics/car.dds", "s");
        enPathManager pm(t.path().c_str());
        enString result;
        // The capture covers the resolve call alone, so output from building the manager would not
        // count.
        const std::string out = captured([&] { result = pm.resolveGraphics("car", "dds"); });
        const std::string pc = t.path() + "\\data\\pc\\graphics\\car.dds";
        const std::string all = t.path() + "\\data\\all\\graphics\\car.dds";
        EXPECT_EQ(result.c_str(), c.platformCopy ? pc : all);
        // The whole output is compared, so a warning must be exactly one line. It names the shared
        // path even in the row where that file is missing.
        EXPECT_EQ(out, c.warns ? "warning: preferred <" + pc + "> over <" + all + ">\n" : "");
    }
}

// A ".." is dropped and not applied to the folder before it: "tracks/./../desert" keeps "tracks"
// and gives tracks\desert.xml.
TEST(enPathManager, UnsafeNamePartsAreDroppedWithOneLine) {
    TempFolder t;
    enPathManager pm(t.path().c_str());
    const std::string base = t.path() + "\\data\\all\\scenes\\";
    struct Case {
        const char* name;
        const char* expected;
        bool warns;
    } cases[] = {
        {"..\\..\\etc\\passwd", "etc\\passwd.xml", true},
        {"c:\\windows\\x", "windows\\x.xml", true},
        {"\\absolute\\name", "absolute\\name.xml", true},
        {"/absolute/name", "absolute\\name.xml", true},
        {"tracks/./../desert", "tracks\\desert.xml", true},
        {"tracks//desert", "tracks\\desert.xml", false},  // a doubled separator is harmless
        {"tracks\\desert", "tracks\\desert.xml", false},
    };
    for (const Case& c : cases) {
        enString result;
        const std::string out = captured([&] { result = pm.resolveScene(c.name); });
        EXPECT_EQ(result.c_str(), base + c.expected) << c.name;
        // Counting line ends shows that a name with several bad parts, such as "..\..\etc\passwd",
        // still prints one line.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.warns ? 1 : 0) << c.name;
    }
}

// Save paths name the pc branch although no file or folder exists there yet. They use forward
// slashes, unlike the resolved paths above, and "../x" loses its ".." here too.
TEST(enPathManager, SavePathsNameThePlatformBranchWithSlashes) {
    TempFolder t;
    enPathManager pm(t.path().c_str());
    EXPECT_EQ(pm.configSavePath("options").c_str(), t.path() + "/data/pc/config/options.xml");
    EXPECT_EQ(pm.sceneSavePath("../x").c_str(), t.path() + "/data/pc/scenes/x.xml");
}
