// The list browser, the selectable and the scene loader: scrolling window, lit row, swallowed codes,
// and which scene requests reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/aiTestCamera.h"
#include "engine/core/en2d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/ui/enUIBrowser.h"
#include "engine/ui/enUILoadScene.h"
#include "engine/ui/enUISelectable.h"
#include "engine/ui/enUIState.h"
#include "tests/support/eggSceneText.h"
#include "tests/support/propertyLayout.h"
#include "tests/support/tempFolder.h"
#include "tests/support/uiFontRig.h"

namespace {

// Tests three widgets that share the UI state's active number and control code. The browser takes
// a list and an index from the broker under the two keys below, moves the index by the code and
// draws a window of rows into the egg's 2D part, which the tests read back as text. The selectable
// swallows codes and hands the highlight on. The scene loader queues file requests, so its tests
// must drain the queue before they look for eggs. The broker, egg manager and UI state are shared,
// and the fixtures clear them around each test.
const enName kIndex("Test/Browser/Index");
const enName kList("Test/Browser/List");
constexpr int kFont = 2;
constexpr int kGlyphW = 10, kGlyphH = 20;  // every glyph; a row is 20 + 1 high

struct Row {
    std::string text;
    float x, y;
    bool lit;  // drawn white
};

// Sets up browser 3, made active, with ten entries E0 to E9 and a font whose glyphs are all the
// same size, so row positions can be worked out by hand. Height is left alone, so the five rows
// the tests expect are the browser's default.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        rig.banks.addFontId(kFont, kGlyphW, kGlyphH, kGlyphW);
        egg = new enEgg();
        egg->set2d(new en2d());
        browser.uiNo = 3;
        browser.fontNo = kFont;
        browser.indexKey = kIndex;
        browser.listKey = kList;
        setList(10);
        enUIState::instance().setActive(3);
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    void setList(int n, const char* prefix = "E") {
        auto* list = new enStringList();
        // The list is handed to the broker and not deleted here. Entries are the prefix and a
        // number, so a changed prefix shows which list was drawn.
        for (int i = 0; i < n; ++i) list->emplace_back((prefix + std::to_string(i)).c_str());
        enBroker::instance().setStringList(kList, list);
    }
    void press(int32_t code) {
        // The code is set again for each press because the browser consumes it: a second update
        // alone would find no input.
        enUIState::instance().setControl(code);
        browser.update(egg);
    }
    /// The drawn rows: every record that holds glyphs, shadows included.
    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (const en2dEntry& r : egg->part2d()->records()) {
            if (r.indices.empty()) continue;
            std::string s;
            // Glyph indices are turned straight back into characters, which works as long as the
            // rig's font gives each character its own code as its index.
            for (uint16_t i : r.indices) s += char(i);
            // White is judged by red and blue; green is not looked at.
            out.push_back({s, r.position[0], r.position[1], r.colour[0] == 1.0f && r.colour[2] == 1.0f});
        }
        return out;
    }

    sfTest::UiBanksInstalled rig;
    enUIBrowser browser;
    enEgg* egg = nullptr;
};

TEST_F(BrowserTest, WindowFollowsTheIndexWithTheSelectedRowLit) {
    struct Step {
        int32_t code;
        int times;
        int32_t index, first;
        const char* what;
    };
    // Steps run on from one another, so each row starts from the index and scroll the one before
    // left. At index 7 the first row is 7 - 5 + 1 = 3. Going up to 4 stays inside rows 3 to 7, but
    // 2 lies above row 3 and pulls the window up. Twelve presses down from 2 would reach 14 and
    // stop at 9, with rows 5 to 9 showing.
    const Step steps[] = {
        {EN_UI_NONE, 1, 0, 0, "at the start rows 0 to 4"},
        {EN_UI_DOWN, 7, 7, 3, "down to 7 scrolls to rows 3 to 7"},
        {EN_UI_UP, 3, 4, 3, "up within the window keeps it"},
        {EN_UI_UP, 2, 2, 2, "up past the top row scrolls with the index"},
        {EN_UI_DOWN, 12, 9, 5, "down past the end stays on the last entry"},
        {EN_UI_UP, 12, 0, 0, "up past the start stays on entry 0"},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) press(s.code);
        EXPECT_EQ(enBroker::instance().getInt(kIndex), s.index) << s.what;
        EXPECT_EQ(browser.firstRow(), s.first) << s.what;
        EXPECT_EQ(enUIState::instance().control(), EN_UI_NONE) << s.what;
        const std::vector<Row> r = rows();
        ASSERT_EQ(r.size(), 5u) << s.what;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(r[size_t(i)].text, "E" + std::to_string(s.first + i)) << s.what;
            // A row takes 21 units, so the first shown row is at 4 x 21 = 84 and the last at 0.
            EXPECT_EQ(r[size_t(i)].y, float((5 - i - 1) * (kGlyphH + 1))) << s.what << ": the last shown row at y 0, going up";
            EXPECT_EQ(r[size_t(i)].lit, s.first + i == s.index) << s.what << " row " << i;
        }
    }
}

TEST_F(BrowserTest, RowsFiveFromTheTopFourRowsCentredWithShadowsAndUnlitWithoutHighlight) {
    struct Case {
        bool topDown, shadow, highlight;
        int32_t justify, spacing;
        const char* what;
    };
    const Case cases[] = {
        {true, false, true, 0, 0, "top down: row i at -i x 21"},
        {true, false, true, 1, 4, "centred rows, 4 apart extra"},
        {false, true, true, 2, 0, "right-justified with a black copy at +2, -2 first"},
        {true, false, false, 0, 0, "without highlight no row is white"},
    };
    // Index 7 shows rows 3 to 7, so the selected row is the last one drawn, i = 4, in every case.
    enBroker::instance().setInt(kIndex, 7);
    for (const Case& c : cases) {
        browser.topDown = c.topDown;
        browser.dropShadow = c.shadow;
        browser.highlight = c.highlight;
        browser.hJustify = c.justify;
        browser.heightSpacing = c.spacing;
        browser.update(egg);
        const std::vector<Row> r = rows();
        // With a shadow each row yields two records, the black copy first, so the text of row i is
        // at 2i + 1. Without one it is simply at i.
        const size_t per = c.shadow ? 2 : 1;
        ASSERT_EQ(r.size(), 5 * per) << c.what;
        // Every label has two glyphs, so it is 20 wide: centring starts it at -10 and right
        // justification at -20. The row step is 21, or 25 with 4 of extra spacing.
        const float width = 2 * kGlyphW, step = float(kGlyphH + 1 + c.spacing);
        const float x = c.justify == 0 ? 0 : c.justify == 1 ? -width / 2 : -width;
        for (int i = 0; i < 5; ++i) {
            const Row& main = r[size_t(i) * per + per - 1];
            const float y = c.topDown ? -float(i) * step : float(4 - i) * step;
            EXPECT_EQ(main.text, "E" + std::to_string(3 + i)) << c.what;
            EXPECT_EQ(main.x, x) << c.what;
            EXPECT_EQ(main.y, y) << c.what;
            EXPECT_EQ(main.lit, c.highlight && i == 4) << c.what;
            if (c.shadow) {
                const Row& shade = r[size_t(i) * 2];
                EXPECT_EQ(shade.text, main.text) << c.what;
                EXPECT_EQ(shade.x, x + 2) << c.what;
                EXPECT_EQ(shade.y, y - 2) << c.what;
            }
        }
    }
}

TEST_F(BrowserTest, NewListResetsTheScrollAndShortListsDrawWhatTheyHave) {
    enBroker::instance().setInt(kIndex, 7);
    browser.update(egg);
    ASSERT_EQ(browser.firstRow(), 3);
    // Index 4 lies in rows 3 to 7 and also in rows 0 to 4, so the scroll does not have to move for
    // it. That lets the checks tell a kept scroll (3) from a reset one (0); at index 7 both would
    // show 3.
    enBroker::instance().setInt(kIndex, 4);
    browser.update(egg);
    EXPECT_EQ(browser.firstRow(), 3) << "the same list keeps its scroll";
    setList(10, "N");
    browser.update(egg);
    EXPECT_EQ(browser.firstRow(), 0) << "a new list starts at the top";
    EXPECT_EQ(rows().front().text, "N0");

    // The index is still 4 here, past the end of a list of two, so the update has to write 1 back
    // to the broker.
    setList(2);
    browser.update(egg);
    EXPECT_EQ(enBroker::instance().getInt(kIndex), 1) << "the index is clamped into a shorter list";
    EXPECT_EQ(rows().size(), 2u);
    setList(0);
    press(EN_UI_DOWN);
    EXPECT_EQ(enBroker::instance().getInt(kIndex), 0) << "an empty list holds index 0";
    EXPECT_TRUE(rows().empty());
}

TEST_F(BrowserTest, ScalesThePartWhereItStandsButWithoutAFontOnlyClearsIt) {
    en2d& part = *egg->part2d();
    const float at[4] = {120, 300, 0.5f, 1};
    for (int j = 0; j < 4; ++j) part.transform.m[3][j] = at[j];
    // An odd value off the diagonal shows whether the scale rewrites the matrix rows completely or
    // merely multiplies what is there.
    part.transform.m[0][1] = 0.25f;
    browser.scale = 1.5f;
    browser.fontNo = 0;
    browser.update(egg);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(part.transform.m[0][0], 1.0f) << "font 0 stops before the scale";
    EXPECT_EQ(part.transform.m[0][1], 0.25f);

    browser.fontNo = kFont;
    browser.update(egg);
    EXPECT_EQ(rows().size(), 5u);
    // The first three rows must be replaced in all four columns, so the 0.25 is gone. The fourth
    // row holds the position and must stay.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(part.transform.m[i][j], i == j ? 1.5f : 0.0f) << i << j;
    for (int j = 0; j < 4; ++j) EXPECT_EQ(part.transform.m[3][j], at[j]) << "the position stays";
}

TEST_F(BrowserTest, LeavesTheCodeWhenInactiveOrWithoutAListAndPassesTheHighlight) {
    enUIState& ui = enUIState::instance();
    // The browser is number 3, so with 9 active it must neither move the index nor consume the
    // code, which the active widget still needs.
    ui.setActive(9);
    press(EN_UI_DOWN);
    EXPECT_EQ(ui.control(), EN_UI_DOWN) << "another widget's code is left alone";
    EXPECT_EQ(enBroker::instance().getInt(kIndex), 0);

    ui.setActive(3);
    // A null list differs from an empty one: with an empty list the index is still held at 0, with
    // none the code is not even taken.
    enBroker::instance().setStringList(kList, nullptr);
    press(EN_UI_DOWN);
    EXPECT_EQ(ui.control(), EN_UI_DOWN) << "without a list the browser takes no input";
    EXPECT_TRUE(rows().empty());

    setList(10);
    browser.uiSelect = 6;
    browser.uiUnselect = 8;
    press(EN_UI_SELECT);
    EXPECT_EQ(ui.active(), 6);
    ui.setActive(3);
    press(EN_UI_BACK);
    EXPECT_EQ(ui.active(), 8);

    // The browser is active and has its list again, so the open editors are the one thing left
    // that can stop it.
    ui.setActive(3);
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 1);
    press(EN_UI_DOWN);
    EXPECT_EQ(ui.control(), EN_UI_DOWN) << "open editors freeze the widget";
}

TEST(enUISelectable, SwallowsEveryCodeWhileActiveAndMovesOnlyOnSelectOrBack) {
    enBroker::instance().clear();
    enUIState& ui = enUIState::instance();
    enUISelectable s;
    s.uiNo = 4;
    s.uiSelect = 10;
    s.uiUnselect = 11;
    // The range covers no input and the codes 1 to 11 that the controller sends. Active is set
    // again on each pass because select and back move it to 10 or 11, after which the widget would
    // ignore the next code.
    for (int32_t code = 0; code <= 11; ++code) {
        ui.setActive(4);
        ui.setControl(code);
        s.update(nullptr);
        EXPECT_EQ(ui.control(), 0) << code;
        EXPECT_EQ(ui.active(), code == EN_UI_SELECT ? 10 : code == EN_UI_BACK ? 11 : 4) << code;
    }
    ui.setActive(5);
    ui.setControl(EN_UI_UP);
    s.update(nullptr);
    EXPECT_EQ(ui.control(), EN_UI_UP) << "inactive: untouched";
    enBroker::instance().clear();
}

// Builds the text of a scene with one list, "Main", holding a single egg. The egg's name later
// tells which scene files were loaded.
std::string sceneWith(const char* egg, int group) {
    sfTest::EggText e;
    e.name = egg;
    e.group = group;
    return sfTest::sceneXml("<EggLists_Version4>\n" + sfTest::listXml("Main", sfTest::eggXml(e)) +
                            "</EggLists_Version4>\n<MarkerLists>\n</MarkerLists>\n");
}

// Gives the loader a temporary data folder with two small scenes, plus two eggs that stand for the
// scene already running: "Keep" in group 7 and "Drop" in group 8. Which names can still be found
// afterwards shows what was reset, killed or loaded.
class LoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enAIRegistry::instance().clear();
        enAIRegistry::instance().add(new aiTestCamera());
        enSceneManager::instance().reset();
        enBroker::instance().clear();
        folder.write("data/pc/scenes/first.xml", sceneWith("First", 1));
        folder.write("data/pc/scenes/second.xml", sceneWith("Second", 2));
        enEggManager& eggs = enEggManager::instance();
        for (auto [name, group] : {std::pair{"Keep", 7}, std::pair{"Drop", 8}}) {
            enEgg* e = new enEgg();
            e->setName(enName(name));
            e->group = group;
        }
        eggs.update();
    }
    void TearDown() override {
        // Requests still queued are finished first, while the folder and the path manager they may
        // need exist.
        run();
        enSceneManager::instance().reset();
        enEggManager::instance().update();
        enAIRegistry::instance().clear();
        enBroker::instance().clear();
        // The shared pointer is dropped before the fixture's members are destroyed, so nothing can
        // reach the path manager once it is gone.
        enPathManager::setInstance(nullptr);
    }
    void run() {
        // Looping on the counts also covers requests that are queued while others are being
        // processed. The egg manager is updated last, so the tests look at the eggs after loads
        // and kills have gone through.
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
        enEggManager::instance().update();
    }
    bool has(const char* name) { return enEggManager::instance().findByName(enName(name)) != nullptr; }

    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
};

TEST_F(LoadSceneTest, OnlyTheFirstSlotResetsAndLaterScenesLoadOnTop) {
    struct Case {
        const char* scene0;
        const char* scene1;
        bool keepsOld, first, second;
        const char* what;
    };
    // The three flags say whether the old egg "Keep" survives and whether each file's egg is
    // present. In the last row the path check strips the climbing parts, so "second" is left and
    // loads as usual.
    const Case cases[] = {
        {"", "second", true, false, true, "only Scene1: loaded without a reset"},
        {"first", "second", false, true, true, "Scene0 resets, Scene1 on top"},
        {"", "..\\..\\second", true, false, true, "unsafe name parts are dropped by the path check"},
    };
    for (const Case& c : cases) {
        // Each case needs fresh eggs and a drained queue, so the fixture is run by hand. The
        // framework's own SetUp has already run and its TearDown still follows, so both have to
        // bear being called twice in a row.
        SetUp();
        enUILoadScene l;
        l.uiNo = 2;
        l.uiNext = 5;
        // An empty string leaves the slot with its null name, which means no scene for that slot.
        if (*c.scene0) l.scenes[0] = enName(c.scene0);
        l.scenes[1] = enName(c.scene1);
        enUIState::instance().setActive(2);
        enUIState::instance().setControl(EN_UI_SELECT);
        // Output printed during the load is captured and appended to the failure messages.
        testing::internal::CaptureStdout();
        l.update(nullptr);
        EXPECT_EQ(enUIState::instance().control(), 0) << c.what;
        EXPECT_EQ(enUIState::instance().active(), 5) << c.what << ": before the load, whose reset clears the UI keys";
        EXPECT_EQ(enSceneManager::instance().framesNotDrawn, 1) << c.what;
        run();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(has("Keep"), c.keepsOld) << c.what << out;
        EXPECT_EQ(has("First"), c.first) << c.what << out;
        EXPECT_EQ(has("Second"), c.second) << c.what << out;
        TearDown();
    }
}

TEST_F(LoadSceneTest, KillsGroupsAndActsOnlyOnSelectWhenNumbered) {
    enUILoadScene l;
    l.killGroup = 8;
    enUIState& ui = enUIState::instance();
    // A widget without a number has 0, which equals this active value. Comparing the two would
    // therefore match, so 0 has to be ruled out separately.
    ui.setActive(0);
    ui.setControl(EN_UI_SELECT);
    l.update(nullptr);
    run();
    EXPECT_TRUE(has("Drop")) << "UiNo 0 never acts";
    EXPECT_EQ(ui.control(), EN_UI_SELECT);

    l.uiNo = 1;
    ui.setActive(1);
    ui.setControl(EN_UI_DOWN);
    l.update(nullptr);
    run();
    EXPECT_TRUE(has("Drop")) << "only select acts";
    EXPECT_EQ(ui.control(), EN_UI_DOWN);

    ui.setControl(EN_UI_SELECT);
    l.update(nullptr);
    run();
    EXPECT_FALSE(has("Drop"));
    EXPECT_TRUE(has("Keep"));

    // Group killing is switched off again, so the loss of "Keep" can come from killAllExcept
    // alone. Its group is 7, not the spared 9.
    l.killGroup = 0;
    l.killAllExcept = 9;
    ui.setControl(EN_UI_SELECT);
    l.update(nullptr);
    run();
    EXPECT_FALSE(has("Keep")) << "every group but 9 is killed";
}

}  // namespace

namespace {
using Layout = std::vector<std::string>;

// Compares the names, types and order of the written properties, then reads them into a second
// widget. The values differ from the defaults seen in the drawing tests, such as 7 against five
// rows and highlight off against on, so a property the reader skips would show.
TEST(enUIBrowser, WritesItsPropertiesInTheSceneOrderWithJustificationAlwaysZeroAndReadsThemBack) {
    enUIBrowser b;
    b.uiNo = 3, b.uiSelect = 4, b.uiUnselect = 5, b.fontNo = 2, b.height = 7, b.scale = 1.5f;
    b.indexKey = enName("Test/Browser/Index"), b.listKey = enName("Test/Browser/List");
    b.heightSpacing = 2, b.topDown = true, b.hJustify = 2, b.highlight = false, b.dropShadow = true;
    b.dropShadowOffset[0] = 3, b.dropShadowOffset[1] = -4;
    EXPECT_EQ(propertyLayout(b), (Layout{"UiNo:I", "UiSelect:I", "UiUnselect:I", "FontNo:I", "Height:I", "Scale:FL", "Index*:S",
                                         "List*:S", "HeightSpacing:I", "Top Down:B", "Horizontal Justification:I",
                                         "Highlight:B", "Drop Shadow:B", "Drop Shadow Offset:V2"}));
    // writeProperties hands over a node that the caller must delete, so the pointer takes
    // ownership of it.
    std::unique_ptr<enXmlNode> written(b.writeProperties());
    enUIBrowser r;
    r.readProperties(nullptr, written.get());
    // The writer held 2, so a 0 here comes from the written node.
    EXPECT_EQ(r.hJustify, 0) << "written as 0 whatever was read";
    EXPECT_EQ(r.height, 7);
    EXPECT_EQ(r.scale, 1.5f);
    EXPECT_EQ(r.listKey, b.listKey);
    EXPECT_FALSE(r.highlight);
    EXPECT_EQ(r.dropShadowOffset[1], -4.0f);

    EXPECT_EQ(propertyLayout(enUISelectable()), (Layout{"UiNo:I", "UiSelect:I", "UiUnselect:I"}));
    enUILoadScene l;
    // Setting one slot still writes all four, so the layout does not depend on which scenes are
    // filled in.
    l.scenes[2] = enName("second");
    EXPECT_EQ(propertyLayout(l), (Layout{"UiNo:I", "UiNext:I", "Scene0:S", "Scene1:S", "Scene2:S", "Scene3:S", "KillAllExcept:I",
                                         "KillGroup:I"}));
    // This frees the browser's node and takes over the loader's.
    written.reset(l.writeProperties());
    enUILoadScene m;
    m.readProperties(nullptr, written.get());
    EXPECT_TRUE(m.scenes[0].isNull()) << "an empty name is no scene";
    EXPECT_EQ(m.scenes[2], enName("second"));
}
}  // namespace
