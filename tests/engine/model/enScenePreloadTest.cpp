// Scene preload: hint paths from scene names, hint lines by type (suffixes, case, bad lines, the
// type error that still asks the model cache), long lines, the entities' models and banks (not a
// dead entity's), and the scene renderer's listener doing it all in its order.
#include "tests/support/modelFixture.h"

#include "engine/core/en2d.h"
#include "engine/core/enString.h"
#include "engine/data/enSceneListener.h"
#include "engine/model/enAnimSetCache.h"
#include "engine/model/enImageBankCache.h"
#include "engine/model/enScenePreload.h"
#include "engine/model/enTextureManager.h"
#include "tests/support/tempFolder.h"

#include <string>

namespace {

using sfTest::appendBox;
using sfTest::meshRecord;

TEST(enScenePreload, HintPathsFromSceneNames) {
    struct Case {
        const char* scene;
        bool has;
        const char* path;
    };
    const Case cases[] = {
        {"scenes/track1.xml", true, "scenes\\track1.hnt"},
        {"scenes/a.xml.xml", true, "scenes\\a.xml.hnt"},
        {"scenes/a.xml.bak", true, "scenes\\a.hnt"},  // everything from the last ".xml" on
        {"scenes/TRACK.XML", false, ""},              // the test is case-sensitive
        {"scenes/noext", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        enString out;
        // The result says whether there is a hint path. The output string is compared only when
        // there is one.
        EXPECT_EQ(enScenePreload::hintPathForScene(enName(c.scene), out), c.has) << c.scene;
        if (c.has) {
            EXPECT_STREQ(out.c_str(), c.path) << c.scene;
        }
    }
}

class enScenePreloadTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        enModelDescription d;
        d.hasGeometry = true;
        const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
        appendBox(d, c, h, 0xFFFFFFFF);
        d.root.children.push_back(meshRecord(0, 24, 0, 36, "default", {"paint"}));
        // The last argument is the folder for the model's textures: "paint" is later found as
        // "vehicles\samplecar\paint".
        addModel("cars\\truck", d, "vehicles\\samplecar\\");
    }
    /// The line's parse messages (what else loading prints is left out).
    std::string parse(int number, const char* line) {
        // The preloader is new for each line, but the caches are the fixture's, so the load counts
        // add up over the calls of one test.
        enScenePreload preload(resources());
        testing::internal::CaptureStdout();
        preload.parseHintLine(number, line);
        return parseMessages(testing::internal::GetCapturedStdout());
    }
    static std::string parseMessages(const std::string& out) {
        // The output is cut at each newline, and a line is kept only if it starts with one of the
        // two message prefixes. Text after the last newline is dropped, so a message must end its
        // line to be seen.
        std::string kept, line;
        for (char c : out) {
            line += c;
            if (c != '\n') continue;
            if (line.rfind("Parse error", 0) == 0 || line.rfind("Line ", 0) == 0) kept += line;
            line.clear();
        }
        return kept;
    }
    int32_t modelLoads(const char* name) {
        // Looking up the entry loads nothing, so counting does not disturb the count. A name never
        // asked for gives 0, while a failed load still counts as 1.
        const auto* e = resources().models().entry(enResourceRef::fromPath(name).id());
        return e ? e->loadCount : 0;
    }
    int32_t bankLoads(const char* name) {
        const auto* e = resources().imageBanks().entry(enResourceRef::fromPath(name).id());
        return e ? e->loadCount : 0;
    }
    int32_t setLoads(const char* name) {
        const auto* e = resources().animationSets().entry(enResourceRef::fromPath(name).id());
        return e ? e->loadCount : 0;
    }
};

TEST_F(enScenePreloadTest, HintLinesAskTheCacheOfTheirType) {
    const std::string typeError = "resource type not recognised\n";
    const std::string noBrackets = "no [] around resource name?\n";
    EXPECT_EQ(parse(1, "Model [cars\\truck]"), "");
    EXPECT_EQ(modelLoads("cars\\truck"), 1);
    EXPECT_NE(resources().models().get(enResourceRef::fromPath("cars\\truck")), nullptr);

    EXPECT_EQ(parse(2, "texture [water][f_2]"), "");
    EXPECT_EQ(resources().textures().loadCount(enResourceRef::fromPath("water[f_2]")), 1) << "the suffix joins the name";
    // A tab separates the type from the name as well as a blank does, and the type word is matched
    // in any case.
    EXPECT_EQ(parse(3, "FSTexture\t[course\\sampletrack\\tarmac]"), "");
    EXPECT_EQ(resources().textures().loadCount(enResourceRef::fromPath("course\\sampletrack\\tarmac")), 1);
    EXPECT_EQ(parse(4, "image [fonts\\sample]"), "");
    EXPECT_EQ(parse(5, "IMAGEBANK [hud\\gauge]"), "");
    // "image" and "imagebank" are two words for the same type: both ask the image bank cache.
    EXPECT_EQ(bankLoads("fonts\\sample"), 1);
    EXPECT_EQ(bankLoads("hud\\gauge"), 1);
    EXPECT_EQ(parse(6, "animationset [figures\\walker]"), "");
    EXPECT_NE(resources().animationSets().get(enResourceRef::fromPath("figures\\walker")), nullptr);

    // An empty line is reported like a line without brackets, so blank lines in a hint file are
    // not ignored.
    EXPECT_EQ(parse(7, ""), "Parse error at line number 7 in .hnt file - " + noBrackets);
    EXPECT_EQ(parse(8, "model cars\\truck"), "Parse error at line number 8 in .hnt file - " + noBrackets);
    EXPECT_EQ(parse(9, "model [a][b][c]"), "Parse error at line number 9 in .hnt file - " + noBrackets);
    EXPECT_EQ(parse(10, "sound [engine]"), "Parse error at line number 10 in .hnt file - " + typeError);
    // The message does not end the work on the line: the name in the brackets is still passed on,
    // here to the model cache.
    EXPECT_EQ(modelLoads("engine"), 1) << "an unknown type still asks the model cache";
    EXPECT_EQ(parse(11, "  [x]"), "Parse error at line number 11 in .hnt file - " + typeError);
    EXPECT_EQ(modelLoads("x"), 1) << "blanks only: an empty type word";
}

TEST_F(enScenePreloadTest, HintFilesLineByLineAndTheLongLine) {
    sfTest::TempFolder folder;
    const std::string scene = folder.at("scenes/t.xml");
    // Only the hint file is written. The scene file itself never exists, since its name serves
    // only to derive the path of the hint file.
    const auto run = [&](const std::string& text) {
        EXPECT_TRUE(folder.write("scenes/t.hnt", text));
        enScenePreload preload(resources());
        testing::internal::CaptureStdout();
        preload.loadHintList(enName(scene.c_str()));
        return parseMessages(testing::internal::GetCapturedStdout());
    };
    // CR is dropped wherever it stands, and a last line without LF counts.
    EXPECT_EQ(run("model [cars\\\rtruck]\r\n\nimage [hud\\gauge]"), "Parse error at line number 2 in .hnt file - no [] around resource name?\n");
    // The CR inside the name was dropped, so the line asked for the model under its normal name.
    // The empty second line gave the one error and did not stop the third.
    EXPECT_EQ(modelLoads("cars\\truck"), 1);
    EXPECT_EQ(bankLoads("hud\\gauge"), 1);
    // A first line of 300 characters: the message names line 0, its first 255 are line 1 (a name
    // cut short of its "]"), the rest of the file is not read.
    std::string longLine = "model [" + std::string(300 - 8, 'q') + "]";
    // The long line is 7 + 292 + 1 = 300 characters.
    const std::string out = run(longLine + "\nimage [fonts\\sample]\n");
    EXPECT_EQ(out, "Line 0 too long in hint file - aborting HINT loading\n");
    // Of the 255 characters kept, 7 are the type, blank and bracket, which leaves a name of 248.
    // The missing closing bracket is not reported as an error.
    EXPECT_EQ(modelLoads(std::string(255 - 7, 'q').c_str()), 1);
    // The count of 0 shows that the line after the long one was never parsed.
    EXPECT_EQ(bankLoads("fonts\\sample"), 0);
    // 254 characters is the longest line read whole.
    const std::string longest = "model [" + std::string(254 - 8, 'k') + "]";
    EXPECT_EQ(run(longest + "\n"), "");
    // The name is complete this time: 254 characters less the 7 before it and the closing bracket
    // leave 246.
    EXPECT_EQ(modelLoads(std::string(254 - 8, 'k').c_str()), 1);
    // No file: nothing happens, nothing is printed.
    enScenePreload preload(resources());
    // The output is compared unfiltered here, so any print at all would fail the test.
    testing::internal::CaptureStdout();
    preload.loadHintList(enName(folder.at("scenes/other.xml").c_str()));
    // Without ".xml" in the scene name there is no hint path, so the call ends without a file to
    // open.
    preload.loadHintList(enName("scenes/noxml"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(enScenePreloadTest, LiveEntitiesModelsAndBanksButNotTheDead) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default", {"paint"}));
    addModel("cars\\ghost", d, "vehicles\\samplecar\\");
    egg("cars\\truck");
    // The entity is killed before the preload runs, so its model must be passed over even though
    // it could be loaded.
    egg("cars\\ghost")->kill();
    // This entity has an empty model name and brings its resources in through its 2D part only.
    enEgg* sign = egg("");
    sign->set2d(new en2d());
    sign->part2d()->setModel(enResourceRef::fromPath("fonts\\sample"));
    sign->part2d()->appendIndex('A');
    sign->part2d()->setPosition(1, 1, 0);  // a second record
    // Setting the position began a second record, so this bank joins the first one and does not
    // replace it. The preload has to walk through all the records to find both.
    sign->part2d()->setModel(enResourceRef::fromPath("hud\\gauge"));
    enScenePreload(resources()).preloadSceneEntities();
    EXPECT_EQ(modelLoads("cars\\truck"), 1);
    EXPECT_EQ(modelLoads("cars\\ghost"), 0) << "a dead entity's model is not preloaded";
    EXPECT_EQ(bankLoads("fonts\\sample"), 1);
    EXPECT_EQ(bankLoads("hud\\gauge"), 1);
    // Preloading a model also brings in the textures its meshes name, under the model's texture
    // folder.
    EXPECT_TRUE(resources().textures().contains(enResourceRef::fromPath("vehicles\\samplecar\\paint"))) << "the model's textures";
}

TEST_F(enScenePreloadTest, TheSceneRenderersListenerPrintsThenPreloads) {
    sfTest::TempFolder folder;
    ASSERT_TRUE(folder.write("scenes/s.hnt", "imagebank [hud\\gauge]\n"));
    egg("cars\\truck");
    const std::string scene = folder.at("scenes/s.xml");
    testing::internal::CaptureStdout();
    // The test registers no listener itself; the notification reaches the one that is already in
    // place.
    enSceneListeners::instance().notifyLoaded(enName(scene.c_str()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Hardware was informed that scene [" + scene + "] has been loaded\n"), std::string::npos) << out;
    // One notification covers both sources: the truck comes from the entity, the gauge bank from
    // the hint file.
    EXPECT_EQ(modelLoads("cars\\truck"), 1);
    EXPECT_EQ(bankLoads("hud\\gauge"), 1);
}

}  // namespace
