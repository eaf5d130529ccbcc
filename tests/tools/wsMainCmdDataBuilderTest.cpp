// The data builder's walk, its counters for the three menu modes, and the never offered delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "tests/support/tempFolder.h"
#include "tools/wsMainCmdDataBuilder.h"

namespace {
using sfTest::CurrentFolderScope;
using sfTest::TempFolder;

// copy_file neither creates parent folders nor overwrites, so the folders are made first, and a
// second copy to the same relative path within one test would throw.
void copyFrom(const TempFolder& folder, const char* repoPath, const char* relative) {
    std::filesystem::create_directories(std::filesystem::path(folder.at(relative)).parent_path());
    std::filesystem::copy_file(std::string(SF_SOURCE_DIR) + "/" + repoPath, folder.at(relative));
}

/// A small data tree: two textures with a stream, one without, the two excluded picture kinds, a
/// text file under graphics, good and broken XML under config and scenes, and a file elsewhere.
struct SmallTree {
    TempFolder folder;
    SmallTree() {
        // The copy is written in lower case while the .gxi below keeps its capitals. On a
        // case-sensitive disk the pair therefore differ in case, though the walk hands out both
        // file names lower-cased.
        copyFrom(folder, "data/all/graphics/ads/ads_TV_1.dxt", "data/all/graphics/ads/ads_tv_1.dxt");
        folder.write("data/all/graphics/ads/ads_TV_1.gxi", "");
        folder.write("data/all/graphics/ads/[gxi]/ads_tv_1.tga", "");
        // No lost.dxt is written beside it, so this one has to end up as a texture failure.
        folder.write("data/all/graphics/ads/lost.gxi", "");
        folder.write("data/all/graphics/ads/p[gxp].tga", "");
        folder.write("data/all/graphics/ads/b[gxb].tga", "");
        folder.write("data/all/graphics/ads/notes.txt", "");
        folder.write("data/pc/config/game.xml", "<Game><Value name=\"A\" value=\"1\"/></Game>");
        folder.write("data/pc/config/junk.xml", "not xml at all <<<");
        folder.write("data/pc/config/readme.txt", "text");
        folder.write("data/pc/scenes/one.xml", "<Scene/>");
        folder.write("data/pc/audio/a.wav", "");
    }
};

// Folders: data, all, graphics, ads, [gxi], pc, audio, config, scenes.
constexpr int32_t kGraphicsFiles = 7, kAllFiles = 12, kAllFolders = 9;
}  // namespace

TEST(wsMainCmdDataBuilder, WalkVisitsFoldersByNameWithJoinedPathsAndLowerCasedFiles) {
    TempFolder folder;
    folder.write("Top/b/Two.TXT", "");
    folder.write("Top/a/One.txt", "");
    folder.write("Top/.hidden/x.txt", "");
    folder.write("Top/Z.txt", "");
    // The link points at a folder the walk visits anyway. Following it would add "D Top\\link" and
    // a second one.txt to the expected list.
    std::filesystem::create_directory_symlink(folder.at("Top/a"), folder.at("Top/link"));
    // The walk is given the relative name "Top", so the temporary folder must be the current one
    // before it starts.
    CurrentFolderScope scope(folder.path());
    std::vector<std::string> seen;
    // The first callback receives folders and the second files. Both append to one list, so the
    // test checks the order between folders and files as well as the names.
    wsMainCmdDataBuilder::walk("Top", [&](const std::string& f) { seen.push_back("D " + f); },
                               [&](const std::string& f) { seen.push_back("F " + f); });
    // A folder comes before its own files, and those come before its subfolders: Z.txt precedes a,
    // and a precedes b although b was created first. Folder paths keep their case, while a file's
    // whole path is lower-cased, so "Top" turns into "top" there. The dot folder is absent.
    const std::vector<std::string> expected{"D Top", "F top\\z.txt", "D Top\\a", "F top\\a\\one.txt",
                                            "D Top\\b", "F top\\b\\two.txt"};
    EXPECT_EQ(seen, expected);
}

TEST(wsMainCmdDataBuilder, CountsOfTheThreeMenuModes) {
    SmallTree tree;
    CurrentFolderScope scope(tree.folder.path());
    enPathManager paths(tree.folder.path().c_str());  // the process's own was decided in another folder
    // The instance now points at a local object, so it has to be cleared again before this
    // function returns.
    enPathManager::setInstance(&paths);
    enFile::disableArchive();
    struct Case {
        const char* what;
        bool xml, models;
        wsDataBuilderCounts expected;
    };
    // The texture walk puts each of the 7 files under graphics into one counter: 4 not applicable,
    // 1 texture and 2 failures. The other 5 files raise only the file count, which gives 12.
    wsDataBuilderCounts noModels;
    noModels.folders = kAllFolders;
    noModels.files = kAllFiles;
    noModels.notApplicable = 4;  // the stream itself, the two excluded pictures and the text file
    noModels.textures = 1;       // only ads_tv_1 has a stream; lost and the [gxi] picture fail
    noModels.textureFailures = 2;
    // Starting from a copy keeps textures at 1 and failures at 2. The second walk brings folders
    // to 18, files to 24 and notApplicable from 4 to 11.
    wsDataBuilderCounts withModels = noModels;
    withModels.folders *= 2;
    withModels.files *= 2;
    withModels.notApplicable += kGraphicsFiles;  // the model step converts nothing
    wsDataBuilderCounts xml;
    xml.folders = kAllFolders;
    xml.files = kAllFiles;
    // The four files under config and scenes give five counts: game.xml and one.xml pass,
    // readme.txt is not applicable, and junk.xml is both failed and not applicable. a.wav lies in
    // neither folder and raises only the file count.
    xml.notApplicable = 2;  // the broken XML and the text file under config
    xml.xmlPassed = 2;
    xml.xmlFailed = 1;
    const Case cases[] = {
        {"no models: one texture walk", false, false, noModels},
        {"with models: two walks, counts doubled", false, true, withModels},
        {"XML check: only .xml under config and scenes", true, false, xml},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new builder, so the counts of one run can't add to the next.
        wsMainCmdDataBuilder builder(c.xml, c.models);
        builder.execute();
        const wsDataBuilderCounts& got = builder.counts;
        EXPECT_EQ(got.folders, c.expected.folders);
        EXPECT_EQ(got.files, c.expected.files);
        EXPECT_EQ(got.notApplicable, c.expected.notApplicable);
        EXPECT_EQ(got.textures, c.expected.textures);
        EXPECT_EQ(got.textureFailures, c.expected.textureFailures);
        EXPECT_EQ(got.xmlPassed, c.expected.xmlPassed);
        EXPECT_EQ(got.xmlFailed, c.expected.xmlFailed);
        EXPECT_EQ(got.models + got.modelFailures + got.imageBanks + got.imageBankFailures, 0);
    }
    // The checks above are EXPECT and not ASSERT, so this cleanup is reached even when a count is
    // wrong.
    enFile::resetArchive();
    enPathManager::setInstance(nullptr);
}

TEST(wsMainCmdDataBuilder, EveryKindOfStreamIsObtained) {
    // A plain texture, the sky's cube and the water's animation with its frames, each with its .gxi.
    const char* const streams[] = {"course/sampletrack/tarmac", "course/sampletrack/sky", "misc/water/watersurface3",
                                   "misc/water/watersurface3[f_0]", "misc/water/watersurface3[f_1]",
                                   "misc/water/watersurface3[f_2]", "misc/water/watersurface3[f_3]"};
    TempFolder folder;
    for (const char* s : streams) {
        const std::string path = std::string("data/all/graphics/") + s;
        // Source and target share one relative path. The temporary strings live until the call
        // returns, so their c_str() pointers hold for the whole copy.
        copyFrom(folder, (path + ".dxt").c_str(), (path + ".dxt").c_str());
        folder.write(path + ".gxi", "");
    }
    CurrentFolderScope scope(folder.path());
    enPathManager paths(folder.path().c_str());  // the process's own was decided in another folder
    enPathManager::setInstance(&paths);
    enFile::disableArchive();
    wsMainCmdDataBuilder builder(false, false);
    // Only the run itself is captured. The text is then attached to each check below, so a failure
    // shows what the builder printed.
    testing::internal::CaptureStdout();
    builder.execute();
    const std::string out = testing::internal::GetCapturedStdout();
    // The expected count follows the list of streams, but the summary text checked below spells
    // out 7, so a new stream needs a change there too.
    EXPECT_EQ(builder.counts.textures, int32_t(std::size(streams))) << out;
    EXPECT_EQ(builder.counts.textureFailures, 0) << out;
    EXPECT_NE(out.find("7 textures (0 failed, 0 write errors)\n"), std::string::npos) << out;
    enFile::resetArchive();
    enPathManager::setInstance(nullptr);
}

TEST(wsMainCmdDataBuilder, StartFolderSlashesAndEmptyStart) {
    SmallTree tree;
    CurrentFolderScope scope(tree.folder.path());
    wsMainCmdDataBuilder trailing(true, false);
    // Replaces the default start, from which the other tests reach the whole tree. The trailing
    // slash must not add an extra folder to the count.
    trailing.startFolder = "data/pc/";
    trailing.execute();
    EXPECT_EQ(trailing.counts.folders, 4);  // pc, audio, config, scenes
    wsMainCmdDataBuilder empty(true, false);
    // With its slash removed nothing is left of this start, so it is handled as an empty one.
    empty.startFolder = "/";
    testing::internal::CaptureStdout();
    empty.execute();
    // The comparison is exact, so an empty start may print this line and no summary after it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BuildData : Could not get a start dir\n");
    EXPECT_EQ(empty.counts.files, 0);
}

TEST(wsMainCmdDataBuilder, DeletePassRemovesOnlyBuiltFilesUnderGraphics) {
    TempFolder folder;
    folder.write("data/all/graphics/cars/car.dx", "m");
    folder.write("data/all/graphics/cars/locked.dxt", "t");
    folder.write("data/all/graphics/cars/car.gxm", "s");
    folder.write("data/pc/config/x.dx", "c");
    // permissions() replaces the whole mode, which leaves the file readable by its owner and not
    // writable. The delete pass has to remove it all the same.
    std::filesystem::permissions(folder.at("data/all/graphics/cars/locked.dxt"), std::filesystem::perms::owner_read);
    CurrentFolderScope scope(folder.path());
    wsMainCmdDataBuilder builder(false, false);
    // The constructor arguments don't reach this mode, so it is set by hand before execute().
    builder.deletePass = true;
    testing::internal::CaptureStdout();
    builder.execute();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(folder.at("data/all/graphics/cars/car.dx")));
    EXPECT_FALSE(std::filesystem::exists(folder.at("data/all/graphics/cars/locked.dxt")));
    EXPECT_TRUE(std::filesystem::exists(folder.at("data/all/graphics/cars/car.gxm")));
    // It has the same extension as the deleted car.dx. Only its place outside graphics keeps it.
    EXPECT_TRUE(std::filesystem::exists(folder.at("data/pc/config/x.dx")));
    EXPECT_NE(out.find("Deleting data\\all\\graphics\\cars\\car.dx\n"), std::string::npos);
    EXPECT_EQ(out.find("Completed"), std::string::npos);  // no summary after a delete pass
}
