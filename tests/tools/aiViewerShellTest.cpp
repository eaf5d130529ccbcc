// The model viewer: its model list, menu commands, switch cycling, camera and set-up files.
#include "tools/aiViewerShell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enView.h"
#include "engine/data/enPathManager.h"
#include "tests/support/editorScenario.h"
#include "tests/support/tempFolder.h"
#include "tests/support/viewerScenario.h"

namespace {

// Answers one switch table, "LOD" of three cases and "Lights" of one, for every model.
struct FakeSwitches : enModelSwitchInterface {
    // A member because modelSwitches() hands out its address; it has to outlive the viewer that
    // asks for it.
    enModelSwitchTable table;
    FakeSwitches() {
        table.entries.push_back({enName("LOD"), 0, 3});
        table.entries.push_back({enName("Lights"), 0, 1});
    }
    const enModelSwitchTable* modelSwitches(int32_t) override { return &table; }
};

// Counts the calls that drop the loaded resources, which is how a test sees that the viewer
// reloaded its models.
struct CountingDraw : enGraphicsInterface {
    int reloads = 0;
    void releaseResources() override { ++reloads; }
};

// A key is down while its character is in the string, so an empty string means no key. Nothing
// clears `pressed` after a tick: a character left there counts as a new press on every tick.
struct Keys : enKeyboard {
    std::string held, pressed;
    bool charHeld(char c) override { return held.find(c) != std::string::npos; }
    bool charPressed(char c) override { return pressed.find(c) != std::string::npos; }
};

// The empty line takes no place in the list, so ADD_FIRST is the car, ADD_FIRST + 1 the course and
// ADD_FIRST + 2 the crate.
const char kModelCfg[] =
    "data\\all\\graphics\\vehicles\\samplecar\\car.gxm\r\n"
    "data\\all\\graphics\\course\\sampletrack\\sampletrack.gxm\r\n"
    "\r\n"
    "data\\all\\graphics\\demo\\crate.gxm\r\n";

// Gives each test a started viewer over a folder of its own, with fake switches, draw interface
// and keyboard put into the shared singletons.
class ViewerShell : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // start() reads it; binary mode keeps the CR LF pairs as written.
        std::ofstream(folder.at("model.cfg"), std::ios::binary) << kModelCfg;
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enGraphicsHooks::instance().switches = &switches;
        enGraphicsHooks::instance().draw = &draw;
        enInputManager::instance().setKeyboard(&keys);
        // View 0 is shared by all tests, so a camera left behind by an earlier one must not reach
        // this one.
        enViewSet::instance().view(0).transform = enMatrix44::identity();
        viewer = std::make_unique<aiViewerShell>();
        // Started last, once the paths, hooks and keyboard it may ask for are in place.
        viewer->start(nullptr);
    }
    void TearDown() override {
        // The viewer goes first, while everything it was started with is still installed.
        viewer.reset();
        enInputManager::instance().resetToDefaults();
        enGame::instance().reset();
        // Lets the entity manager work through what the viewer and the game left, with the fake
        // hooks still in place.
        enEggManager::instance().update();
        enGraphicsHooks::instance().resetToDefaults();
        // Cleared here because the path manager is a member and is destroyed after this function.
        enPathManager::setInstance(nullptr);
    }
    // An entity handle that has gone empty counts as not visible. The index must be below the
    // number of models.
    bool visible(size_t model) const {
        enEgg* e = viewer->models()[model].egg.get();
        return e && (e->part3d()->flags3d & EN3D_VISIBLE);
    }
    // Calls the viewer's update directly, so the entity manager does not run and removed entities
    // are not worked off between ticks.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) viewer->update(nullptr);
    }

    // Declared first and so destroyed last: the folder outlives the path manager and the viewer
    // that use it.
    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
    FakeSwitches switches;
    CountingDraw draw;
    Keys keys;
    std::unique_ptr<aiViewerShell> viewer;
};

TEST(aiViewerShell, TheModelListTakesCrLfLinesCutToResourceNames) {
    // Taken together, the cases make CR the end of a line: a text stopping right after CR still
    // yields its line, one stopping before it does not.
    const struct {
        const char* shows;
        std::string text;
        std::vector<std::string> list;
    } cases[] = {
        {"the graphics folder and the description's extension are cut, lower case",
         "Data\\All\\Graphics\\Vehicles\\SampleCar\\Car.GXM\r\n", {"vehicles\\samplecar\\car"}},
        {"forward slashes become backslashes; a name without either part stays",
         "graphics/demo/crate.gxm\r\nfigures\\walker\r\n", {"demo\\crate", "figures\\walker"}},
        {"empty lines are skipped", "\r\n\r\ngraphics\\demo\\drum.gxm\r\n\r\n", {"demo\\drum"}},
        {"a last line without CR is no line", "graphics\\demo\\crate.gxm\r\ngraphics\\demo\\drum.gxm", {"demo\\crate"}},
        {"a text ending in a lone CR stops there", "graphics\\demo\\crate.gxm\r", {"demo\\crate"}},
        {"everything from .gxm on goes", "graphics\\a.gxm.old\r\n", {"a"}},
        {"nothing", "", {}},
    };
    // The text is passed with its length, so the parser has to stop at the size given and cannot
    // count on a terminator.
    for (const auto& c : cases) EXPECT_EQ(aiViewerShell::parseModelList(c.text.data(), c.text.size()), c.list) << c.shows;
    // Display text is upper case with slashes for backslashes and a dash for the underscore.
    EXPECT_EQ(aiViewerShell::displayText("vehicles\\sample_car\\car"), "VEHICLES/SAMPLE-CAR/CAR");
}

TEST_F(ViewerShell, StartsWithTheMenuAndThirtyFiveTextLinesInItsFont) {
    EXPECT_EQ(viewer->cameraMode(), 0);
    EXPECT_EQ(viewer->distance(), 1.0f);
    EXPECT_EQ(viewer->selected(), -1);
    EXPECT_EQ(viewer->message(), "INITIALISING...");
    EXPECT_EQ(viewer->messageTicks(), 25);
    // ASSERT stops the test at a text entity that is null or has no 2D part, which the lines after
    // it would dereference.
    for (int i = 0; i < aiViewerShell::kTextLines; ++i) {
        enEgg* t = viewer->textEgg(i);
        ASSERT_TRUE(t && t->part2d()) << i;
        EXPECT_EQ(t->name(), enName("Menu_TextDisp"));
        EXPECT_STREQ(t->part2d()->records()[0].resource.getName(), "fonts\\arial\\arial_12");
    }
    // One past the last line answers null, not an entity.
    EXPECT_EQ(viewer->textEgg(aiViewerShell::kTextLines), nullptr);
    const std::vector<std::string> list = {"vehicles\\samplecar\\car", "course\\sampletrack\\sampletrack", "demo\\crate"};
    EXPECT_EQ(viewer->modelList(), list);
    // The menu: the three list entries under ADD with ids 3.., the fixed entries with theirs.
    const struct {
        // Ids are fixed and leave room for full lists: ADD's entries start at 3 and REMOVE is 23,
        // twenty places on. SELECT follows REMOVE at 44, 21 on: the heading itself and twenty
        // entries.
        int id, parent, level;
        const char* display;
    } entries[] = {
        {0, -1, 0, "MODELS"}, {1, 0, 1, "ADD"}, {3, 1, 2, "VEHICLES/SAMPLECAR/CAR"}, {5, 1, 2, "DEMO/CRATE"},
        {23, 0, 1, "REMOVE"}, {44, 0, 1, "SELECT"}, {65, 0, 1, "SWITCHES"}, {87, 86, 2, "TOGGLE VISIBILITY LOCK"},
        {88, 86, 2, "TOGGLE REFLECTOR SOURCE"}, {90, 0, 1, "TEXTURES"}, {113, 111, 1, "CONTROL AUTOSPIN"},
        {121, 115, 1, "SAVE SLOT 1"}, {118, 115, 1, "LOAD SLOT 3"}, {128, 126, 1, "RELOAD CURRENT MODELS"},
    };
    // Entries are sought by id and not by position, since the menu holds just the list entries in
    // use.
    for (const auto& e : entries) {
        const aiViewerShell::MenuEntry* found = nullptr;
        for (const aiViewerShell::MenuEntry& m : viewer->menu())
            if (m.id == e.id) found = &m;
        ASSERT_TRUE(found) << e.display;
        EXPECT_EQ(found->parent, e.parent) << e.display;
        EXPECT_EQ(found->level, e.level) << e.display;
        EXPECT_EQ(found->display, e.display);
    }
    // The text lines are read after an update, as the viewer's tick is what brings them up to
    // date.
    ticks(1);
    ASSERT_GE(viewer->lines().size(), 3u);
    EXPECT_EQ(viewer->lines()[0], "SELECTED: ");
    EXPECT_EQ(viewer->lines()[1], "VIEWER BUILD v1.10");
    EXPECT_EQ(viewer->lines()[2], "INITIALISING...");
}

TEST_F(ViewerShell, AddSelectAndRemoveKeepOneModelShownAndTheSelectionOnTheList) {
    viewer->choose(aiViewerShell::ADD_FIRST);  // the car
    ASSERT_EQ(viewer->models().size(), 1u);
    EXPECT_EQ(viewer->message(), "LOADING MODEL...");
    enEgg* car = viewer->models()[0].egg.get();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->name(), enName("vehicles\\samplecar\\car"));
    EXPECT_STREQ(car->part3d()->model().getName(), "vehicles\\samplecar\\car");
    // Adding an ordinary model reloads nothing; the count of 1 below therefore belongs to the
    // course alone.
    EXPECT_EQ(draw.reloads, 0);

    viewer->choose(aiViewerShell::ADD_FIRST + 1);  // the course reloads the models first
    EXPECT_EQ(draw.reloads, 1);
    EXPECT_EQ(viewer->message(), "LOADING COURSE...");
    ASSERT_EQ(viewer->models().size(), 2u);
    EXPECT_TRUE(viewer->models()[1].course);
    // A model just added becomes the selected one.
    EXPECT_EQ(viewer->selected(), 1);
    EXPECT_FALSE(visible(0)) << "only the selected model is shown";
    EXPECT_TRUE(visible(1));

    // Choosing a model that is already loaded selects the loaded one and adds no second copy.
    viewer->choose(aiViewerShell::ADD_FIRST);
    EXPECT_EQ(viewer->message(), "MODEL ALREADY LOADED");
    EXPECT_EQ(viewer->models().size(), 2u);
    EXPECT_EQ(viewer->selected(), 0);
    EXPECT_TRUE(visible(0));
    EXPECT_FALSE(visible(1));

    // The lock goes to the selected model, here the car at index 0, and holds when the selection
    // moves on.
    viewer->choose(aiViewerShell::TOGGLE_VISIBILITY_LOCK);
    EXPECT_EQ(viewer->message(), "VISIBILITY LOCKED");
    viewer->choose(aiViewerShell::ADD_FIRST + 2);  // the crate: the locked car stays shown
    EXPECT_EQ(viewer->selected(), 2);
    // With the course selected all three rules show at once: the car is visible by its lock, the
    // course by selection, and the crate is hidden.
    viewer->choose(aiViewerShell::SELECT_FIRST + 1);
    EXPECT_TRUE(visible(0)) << "visibility-locked";
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(2));
    viewer->choose(aiViewerShell::TOGGLE_REFLECTOR);
    EXPECT_EQ(viewer->message(), "REFLECTOR SOURCE SET");
    EXPECT_TRUE(viewer->models()[1].reflector);
    ticks(1);
    EXPECT_EQ(viewer->lines()[0], "SELECTED: COURSE/SAMPLETRACK/SAMPLETRACK");
    viewer->choose(aiViewerShell::SELECT_FIRST);
    ticks(1);
    EXPECT_EQ(viewer->lines()[0], "SELECTED: VEHICLES/SAMPLECAR/CAR (V-LOCKED)");

    // Removing before the selection moves it down with its model; removing it keeps the place.
    viewer->choose(aiViewerShell::SELECT_FIRST + 2);
    // Fetched before the removal, which shifts the list. The pointer stays good for the name check
    // because removal just renames the entity and no entity update runs in between.
    enEgg* removed = viewer->models()[0].egg.get();
    viewer->choose(aiViewerShell::REMOVE_FIRST);
    EXPECT_EQ(removed->name(), enName("KILL"));
    ASSERT_EQ(viewer->models().size(), 2u);
    // The crate was selected at index 2 and is now at index 1, so the selection still means the
    // same model.
    EXPECT_EQ(viewer->selected(), 1);
    EXPECT_EQ(viewer->models()[1].path, "demo\\crate");
    // Removes the selected crate from the end of the list; with nothing left at its place the
    // selection drops to 0, the course.
    viewer->choose(aiViewerShell::REMOVE_FIRST + 1);
    EXPECT_EQ(viewer->selected(), 0);
    viewer->choose(aiViewerShell::REMOVE_FIRST);
    EXPECT_EQ(viewer->selected(), -1);
    EXPECT_TRUE(viewer->models().empty());
    viewer->choose(aiViewerShell::REMOVE_FIRST);  // nothing left: nothing happens
    viewer->choose(aiViewerShell::TOGGLE_VISIBILITY_LOCK);
}

TEST_F(ViewerShell, ASwitchNodeRunsThroughItsCasesAndOffAgain) {
    viewer->choose(aiViewerShell::ADD_FIRST);
    ASSERT_EQ(viewer->switchLabels().size(), 2u);
    EXPECT_EQ(viewer->switchLabels()[0], "LOD (1)");
    EXPECT_EQ(viewer->switchLabels()[1], "LIGHTS (1)");
    const struct {
        int node;
        int state;
        const char* label;
    } steps[] = {
        {0, 2, "LOD (2)"}, {0, 3, "LOD (3)"}, {0, 0, "LOD (OFF)"}, {0, 1, "LOD (1)"},
        {1, 0, "LIGHTS (OFF)"}, {1, 1, "LIGHTS (1)"},
    };
    for (const auto& s : steps) {
        // Each step starts from the state the one before left, so their order matters: LOD goes 1,
        // 2, 3, off, 1, while a node of one case just goes off and on.
        viewer->choose(aiViewerShell::SWITCH_FIRST + s.node);
        char text[32];
        std::snprintf(text, sizeof text, "SWITCH CASE %d", s.state);
        EXPECT_EQ(viewer->message(), text);
        EXPECT_EQ(viewer->messageTicks(), 30);
        EXPECT_EQ(viewer->switchLabels()[size_t(s.node)], s.label);
        // Looks past the label to the model's own 3D part, to show that the state really reached
        // the switch the renderer would read.
        const en3dSwitch* sw = viewer->models()[0].egg.get()->part3d()->findSwitch(switches.table.entries[size_t(s.node)].name);
        ASSERT_TRUE(sw);
        EXPECT_EQ(sw->state, s.state);
    }
    // The table has two nodes, 0 and 1, so index 2 is the first one out of range.
    viewer->choose(aiViewerShell::SWITCH_FIRST + 2);  // no such label
    EXPECT_EQ(viewer->message(), "COULDNT TOGGLE SWITCH NODE.");
}

TEST_F(ViewerShell, AutospinApproachesItsGoalAndSpinsAllButTheCourse) {
    // The course is added first, which puts it at index 0 and the spinning car at index 1.
    viewer->choose(aiViewerShell::ADD_FIRST + 1);  // course
    viewer->choose(aiViewerShell::ADD_FIRST);      // car, selected
    // Long enough for the camera to settle at its goal. With r = 10 and distance 1 that is 0.6 x
    // 10 = 6 up and 2.1 x 10 = 21 back; the spin reaches 200 x 0.02 = 4.
    ticks(200);
    EXPECT_EQ(viewer->message(), "CANT FIND SELECTED MODELS METRICS") << "no model is read here: r is 10";
    const enMatrix44& view = enViewSet::instance().view(0).transform;
    EXPECT_NEAR(view.m[3][0], 0.0f, 1e-3f);
    EXPECT_NEAR(view.m[3][1], 6.0f, 1e-3f) << "0.6 r d";
    EXPECT_NEAR(view.m[3][2], 21.0f, 1e-3f) << "2.1 r d";
    EXPECT_GT(view.m[2][2], 0.0f) << "looking along minus z back at the model";
    EXPECT_NEAR(viewer->spin(), 4.0f, 1e-3f) << "0.02 a tick";
    const enMatrix44& car = viewer->models()[1].egg.get()->part3d()->transform;
    // The matrix is written before the spin advances, so after 200 ticks it holds the angle 3.98
    // while spin() already answers 4.
    EXPECT_NEAR(car.m[0][0], std::cos(viewer->spin() - 0.02f), 1e-4f);
    EXPECT_EQ(viewer->models()[0].egg.get()->part3d()->transform.m[0][0], 1.0f) << "the course does not spin";

    // The distance keys while the menu is closed: s up to 5, w down to 0.1, e back to 1.
    const struct {
        const char* held;
        const char* pressed;
        int ticks;
        float distance;
    } keysCases[] = {{"s", "", 200, 5.0f}, {"w", "", 200, 0.1f}, {"", "e", 1, 1.0f}, {"s", "", 2, 1.1f}};
    // The cases build on each other's distance. The last shows a step of 0.05 a tick, from 1 to
    // 1.1 in two, so 5 is reached after 80 ticks and the rest of the 200 prove the limit.
    for (const auto& k : keysCases) {
        keys.held = k.held;
        keys.pressed = k.pressed;
        ticks(k.ticks);
        EXPECT_NEAR(viewer->distance(), k.distance, 1e-4f) << k.held << k.pressed;
    }
    // Released here, or the s key would still be held in the free camera ticks below.
    keys.held = keys.pressed = "";
    viewer->choose(aiViewerShell::SELECT_FIRST);
    EXPECT_EQ(viewer->distance(), 1.0f) << "a selection puts the distance back";
    viewer->choose(aiViewerShell::FREECAM);
    EXPECT_EQ(viewer->cameraMode(), 2);
    // In the free camera e steps the speed, where it put the distance back before. It stays in
    // `pressed`, so each tick is one more press.
    keys.pressed = "e";
    const char* names[] = {"CAMERA SPEED: FAST", "CAMERA SPEED: VERY FAST", "CAMERA SPEED: SLOW", "CAMERA SPEED: MEDIUM"};
    for (int i = 0; i < 4; ++i) {
        ticks(1);
        // The speed starts at 0, medium, and the names begin with the one after it: the loop sees
        // 1, 2, 3 and then 0 again.
        EXPECT_EQ(viewer->cameraSpeed(), (i + 1) % 4);
        EXPECT_EQ(viewer->message(), names[i]);
    }
}

TEST_F(ViewerShell, ASlotSavedAndLoadedBringsBackEveryModelFlagAndTheCamera) {
    viewer->choose(aiViewerShell::ADD_FIRST);
    viewer->choose(aiViewerShell::TOGGLE_VISIBILITY_LOCK);
    viewer->choose(aiViewerShell::ADD_FIRST + 1);
    viewer->choose(aiViewerShell::TOGGLE_REFLECTOR);
    viewer->choose(aiViewerShell::ADD_FIRST + 2);
    viewer->choose(aiViewerShell::CONTROL_AUTOSPIN);
    // The saved state differs per model: the car locked, the course reflector and selected, the
    // crate plain. A flag restored to the wrong model would show.
    viewer->choose(aiViewerShell::SELECT_FIRST + 1);
    enMatrix44 camera = enMatrix44::identity();
    // Both values are exact in binary, so the loaded camera can be compared for equality.
    camera.m[3][0] = 7.0f, camera.m[3][2] = -3.5f;
    enViewSet::instance().view(0).transform = camera;
    // Slots count from zero in the file name: the second slot writes viewcfg1.DAT.
    viewer->choose(aiViewerShell::SAVE_SLOT_1 + 1);
    EXPECT_EQ(viewer->message(), "CONFIG SAVED OK");
    EXPECT_TRUE(std::filesystem::exists(folder.at("viewcfg1.DAT")));
    // No temporary file may stay beside the finished one after a save.
    EXPECT_FALSE(std::filesystem::exists(folder.at("viewcfg1.DAT.tmp")));

    // A copy, because the changes below alter the viewer's list. Its entity handles are not
    // compared, as loading makes entities anew; paths, texts and flags are.
    const std::vector<aiViewerShell::Model> before = viewer->models();
    // Disturbs the model list, the camera mode and the view, so each check after the load can pass
    // only if the file brought the value back.
    viewer->choose(aiViewerShell::REMOVE_FIRST);
    viewer->choose(aiViewerShell::AUTOSPIN);
    enViewSet::instance().view(0).transform = enMatrix44::identity();
    viewer->choose(aiViewerShell::LOAD_SLOT_1 + 1);
    EXPECT_EQ(viewer->message(), "CONFIG LOADED OK");
    ASSERT_EQ(viewer->models().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const aiViewerShell::Model& m = viewer->models()[i];
        EXPECT_EQ(m.path, before[i].path);
        EXPECT_EQ(m.display, before[i].display);
        EXPECT_EQ(m.visibilityLocked, before[i].visibilityLocked) << i;
        EXPECT_EQ(m.reflector, before[i].reflector) << i;
        EXPECT_EQ(m.course, before[i].course) << i;
        ASSERT_TRUE(m.egg.get());
        EXPECT_EQ(m.egg.get()->name(), enName(m.path.c_str()));
    }
    EXPECT_EQ(viewer->selected(), 1);
    // Mode 1 is the controlled autospin chosen before saving; the plain autospin chosen since is
    // overwritten.
    EXPECT_EQ(viewer->cameraMode(), 1);
    EXPECT_EQ(enViewSet::instance().view(0).transform.m[3][0], 7.0f);
    EXPECT_TRUE(visible(0)) << "locked";
    EXPECT_TRUE(visible(1)) << "selected";
    EXPECT_FALSE(visible(2));

    // Nothing was saved to this slot in the test's own folder, so there is no file to open.
    viewer->choose(aiViewerShell::LOAD_SLOT_1 + 2);
    EXPECT_EQ(viewer->message(), "COULDNT OPEN CONFIG FILE");
}

TEST_F(ViewerShell, ABadSetupFileChangesNothing) {
    viewer->choose(aiViewerShell::ADD_FIRST);
    viewer->choose(aiViewerShell::ADD_FIRST + 2);
    // A valid set-up of two models; every case below is this one with a single thing wrong.
    const std::vector<uint8_t> good = viewer->setupBytes();
    // Offsets: version 0, mode 4, speed 8, distance 12, selection 16, name count 20, names from 24.
    const size_t names = 24, flags = names + 2 + 22 + 2 + 22 + 2 + 10 + 2 + 10;  // two pairs of names
    // Pins the layout the offsets rest on: the names end at 96, then come a 4-byte entry count, 12
    // bytes for each of the two models and a 64-byte camera, 188 in all.
    ASSERT_EQ(good.size(), flags + 4 + 2 * 12 + 64);
    // Overwrites four bytes of a copy. memcpy is used because a field after the names need not be
    // aligned; `at` may be at most the size less 4.
    const auto patched = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    const float nan = std::nanf("");
    int32_t nanBits;
    // Carries the bit pattern over unchanged, so that patched(), which takes an integer, can plant
    // a float that is not a number.
    std::memcpy(&nanBits, &nan, 4);
    const struct {
        // The cut at 40 falls inside the first name, which covers bytes 26 to 47. The huge name
        // count is even, so a check for odd counts alone would let it through; three flag entries
        // would need six names where there are four.
        const char* shows;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut in the names", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"cut in the camera", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"mode 3", patched(4, 3)},
        {"speed 4", patched(8, 4)},
        {"distance not a number", patched(12, nanBits)},
        {"selection past the models", patched(16, 2)},
        {"selection below -1", patched(16, -2)},
        {"an odd name count", patched(20, 3)},
        {"a huge name count", patched(20, 0x7FFFFFF0)},
        {"names not twice the flag entries", patched(flags, 3)},
        {"a name longer than the bytes left", [&] { std::vector<uint8_t> b = good; b[names] = 0xFF, b[names + 1] = 0xFF; return b; }()},
        {"a camera value not a number", patched(good.size() - 4, nanBits)},
    };
    for (const auto& c : cases) {
        // The reason for a refusal is printed, so standard output is captured around the call to
        // check it.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(viewer->applySetup(c.bytes.data(), c.bytes.size(), "viewcfg0.DAT")) << c.shows;
        const std::string out = testing::internal::GetCapturedStdout();
        // rfind from position 0 finds the prefix just at the very start, so the line has to begin
        // with the file's name.
        EXPECT_EQ(out.rfind("aiViewerShell: viewcfg0.DAT: ", 0), 0u) << c.shows << ": " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.shows;
        // A refused file must leave models and selection as they were, which also lets all cases
        // share one viewer.
        ASSERT_EQ(viewer->models().size(), 2u) << c.shows;
        EXPECT_TRUE(viewer->models()[0].egg.get()) << c.shows << ": no model was killed";
        EXPECT_EQ(viewer->selected(), 1) << c.shows;
    }
    // Another version is refused with a message of its own in the viewer.
    const std::vector<uint8_t> version = patched(0, 1);
    EXPECT_FALSE(viewer->applySetup(version.data(), version.size(), "viewcfg0.DAT"));
    EXPECT_EQ(viewer->message(), "CONFIG WRONG VERSION");
    EXPECT_EQ(viewer->models().size(), 2u);
    // The unpatched bytes are accepted, which shows that each refusal above came from its patch
    // and not from the base data.
    EXPECT_TRUE(viewer->applySetup(good.data(), good.size(), "viewcfg0.DAT"));
}

TEST_F(ViewerShell, TheMenuOpensWithSpaceAndTheHighlightedLineIsWhite) {
    keys.pressed = "";
    // Adds the navigation keys to the character keys. Each flag is raised for one tick and lowered
    // again, so that one tick makes one move.
    struct Nav : Keys {
        bool space = false, down = false, right = false;
        bool spacePressed() override { return space; }
        bool downHeld() override { return down; }
        bool rightPressed() override { return right; }
    } nav;
    enInputManager::instance().setKeyboard(&nav);
    nav.space = true;
    ticks(1);
    nav.space = false;
    EXPECT_TRUE(viewer->menuOpen());
    nav.right = true;  // opens MODELS
    ticks(1);
    nav.right = false;
    nav.down = true;  // to ADD
    ticks(1);
    nav.down = false;
    nav.right = true;  // opens ADD
    ticks(1);
    nav.right = false;
    nav.down = true;
    ticks(1);
    nav.down = false;
    nav.right = true;  // chooses the car
    ticks(1);
    nav.right = false;
    ASSERT_EQ(viewer->models().size(), 1u);
    EXPECT_EQ(viewer->models()[0].path, "vehicles\\samplecar\\car");
    const int line = viewer->highlightedLine();
    // The line number indexes both the lines and the text entities below, so a negative one has to
    // stop the test here.
    ASSERT_GE(line, 0);
    EXPECT_EQ(viewer->lines()[size_t(line)], "VEHICLES/SAMPLECAR/CAR");
    const en2d* lit = viewer->textEgg(line)->part2d();
    EXPECT_EQ(lit->records().back().colour[0], 1.0f);
    // The line below the highlighted one is drawn at half brightness but fully opaque.
    const en2d* other = viewer->textEgg(line + 1)->part2d();
    EXPECT_EQ(other->records().back().colour[0], 0.5f);
    EXPECT_EQ(other->records().back().colour[3], 1.0f);
    // `nav` is a local, so the shared input manager gets the fixture's keyboard back before it
    // goes out of scope.
    enInputManager::instance().setKeyboard(&keys);
}

TEST(aiViewerShell, TwentyLockedModelsAllShowAndSpinWithTheirListInTheMenu) {
    sfTest::TempFolder folder;
    // Five more than one menu list holds, so the list read is longer than the twenty models that
    // can be added.
    sfTest::writeModelList(folder, 25);
    enPathManager paths(folder.path().c_str());
    enPathManager::setInstance(&paths);
    {
        // The inner scope ends the viewer before the clean-up below, while the local path manager
        // is still installed.
        auto viewer = sfTest::viewerWithModels(aiViewerShell::kListLength);
        ASSERT_EQ(viewer->modelList().size(), 25u);
        ASSERT_EQ(viewer->models().size(), size_t(aiViewerShell::kListLength));
        for (int i = 0; i < 3; ++i) viewer->update(nullptr);
        for (const aiViewerShell::Model& m : viewer->models()) {
            enEgg* e = m.egg.get();
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->part3d()->flags3d & EN3D_VISIBLE) << m.path;
            // Each tick turns the model by the spin before adding 0.02, so the third tick uses
            // 0.04. All models share that angle.
            EXPECT_NEAR(e->part3d()->transform.m[0][0], std::cos(0.04f), 1e-5f) << m.path << ": spun with the rest";
        }
        // Header with its message, four headings, MODELS' six entries and the twenty models: all
        // within the 35 lines.
        EXPECT_EQ(viewer->message(), "VISIBILITY LOCKED");
        // 33 lines in all, two below the limit, so the menu is shown whole and reports no
        // overflow.
        EXPECT_EQ(viewer->lines().size(), 3u + 4u + 6u + 20u);
        EXPECT_FALSE(viewer->maxMenuError());
        EXPECT_EQ(viewer->lines().back(), "MISC");
        // Three header lines, then MODELS, ADD and REMOVE, put SELECT at index 6 and its first
        // model at 7.
        EXPECT_EQ(viewer->lines()[3 + 3], "SELECT");
        EXPECT_EQ(viewer->lines()[3 + 4], "BENCH/MODEL-0") << "SELECT lists the loaded models";
    }
    // This test runs without the fixture, so it puts the shared singletons back itself.
    enGame::instance().reset();
    enEggManager::instance().update();
    enPathManager::setInstance(nullptr);
}

}  // namespace
