// The graphics options screen on the recording device: the adapter names it shows, the resolutions it
// never offers, the special effects a device below shader model 2 offers, and the apply that re-creates
// the device, moves the window through its states and stores the antialiasing keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/render/enRenderer.h"
#include "engine/ui/enUIText.h"
#include "game/frontend/gaFEScreenPCGraphicsOptionsAI.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/game/frontend/screenChoiceRig.h"
#include "tests/support/gfxTestAdapters.h"

namespace {
// The factory takes no arguments, so the adapters reach makeSystem through this global; it must be
// filled before the render system is created.
std::vector<gfxFakeAdapter> g_adapters;
// The latest system made, kept so that a test can read its device log. Nothing here deletes it;
// TearDown clears it once the render system is gone.
gfxRecordingSystem* g_system = nullptr;
gfxSystem* makeSystem() { return g_system = new gfxRecordingSystem(g_adapters); }

/// An adapter of the modes given (32 and 16 bits each) with the shader model and multisample types given.
gfxFakeAdapter adapter(const char* name, std::vector<std::pair<uint32_t, uint32_t>> sizes, uint32_t pixelShader,
                       std::vector<uint32_t> multisample = {GFX_MULTISAMPLE_NONE}) {
    gfxFakeAdapter a = testAdapter(name);
    a.modes.clear();
    // Sizes run inside formats, so two sizes give four modes at 60 Hz: both in 32 bits, then both
    // in 16. The resolution lists checked below still show a size once.
    for (uint32_t f : {uint32_t(GFX_FMT_X8R8G8B8), uint32_t(GFX_FMT_R5G6B5)})
        for (auto [w, h] : sizes) a.modes.push_back({w, h, 60, f});
    // A Direct3D pixel shader version has 0xFFFF in its high word, the major number in the next
    // byte and the minor in the last: 0x0104 becomes 0xFFFF0104, which is 1.4.
    a.caps.pixelShaderVersion = 0xFFFF0000u | pixelShader;
    a.multiSampleTypes = std::move(multisample);
    return a;
}

// The files service that only notes which profiles are saved.
struct SavedProfiles : enGameFiles {
    std::vector<std::pair<std::string, int32_t>> saves;
    // Records the call and writes nothing, so a test sees the profile and mode asked for without
    // touching the disk.
    void submitProfileSave(enName profile, enName, int32_t mode, bool) override { saves.push_back({profile.text(), mode}); }
};

class GraphicsOptions : public ScreenChoiceTest {
protected:
    void SetUp() override {
        ScreenChoiceTest::SetUp();
        wsPlatform::install(&platform);
        gfxSetSystemFactory(makeSystem);
        enRendererInstall();
        enGame::setFiles(&files);
    }
    // The render system goes first, while the platform and factory it was made with are still
    // installed. The pointers to platform and files are then cleared, because both are members
    // that die with the fixture.
    void TearDown() override {
        enRenderSystem::destroy();
        gfxSetSystemFactory(nullptr);
        g_system = nullptr;
        wsPlatform::install(nullptr);
        enGame::setFiles(nullptr);
        ScreenChoiceTest::TearDown();
    }
    /// The render system on the adapters, 800x600 32-bit windowed requested; started in a window when asked.
    enRenderSystem& system(std::vector<gfxFakeAdapter> adapters, bool started = false) {
        // Set ahead of instance(), which may run the factory. A render system that already exists
        // would keep its old adapters, so the tests that loop over rows call destroy() before
        // coming here again.
        g_adapters = std::move(adapters);
        // Startup output is swallowed. GoogleTest allows one stdout capture at a time, so this one
        // must end before a test starts its own.
        testing::internal::CaptureStdout();
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->setResolution(800, 600, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        // Without this branch the window stays WS_NO_WINDOW and no device is started; the lists
        // can be tested that way, the device's re-creation cannot.
        if (started) {
            window = platform.createWindow("game", 800, 600, nullptr);
            rs.startDevice(window);
        }
        testing::internal::GetCapturedStdout();
        return rs;
    }
    /// The screen with its six value texts, after its first tick.
    gaFEScreenPCGraphicsOptionsAI* open() {
        // Slot 0 of these entities has to hold an enUIText, since shown() casts it without a
        // check.
        for (const char* n : {"BtAdapterText", "BtHWText", "BtResolutionText", "BtColorDepthText", "BtFullScreenText", "BtSpecialFXText"})
            entity(n)->setBehaviour(0, new enUIText());
        auto* s = screen<gaFEScreenPCGraphicsOptionsAI>();
        tick();
        return s;
    }
    // "Resolution" is looked up as "Frontend/PCGraphicsOptions/ResolutionText". A missing list and
    // an empty one both come back as an empty vector.
    static std::vector<std::string> list(const char* name) {
        std::vector<std::string> out;
        if (const enStringList* l = enBroker::instance().getStringList(enName((std::string("Frontend/PCGraphicsOptions/") + name + "Text").c_str())))
            for (const enString& s : *l) out.push_back(s.c_str());
        return out;
    }
    // An entity that is not found gives "", the same as a text that is blank.
    static std::string shown(const char* name) {
        enEgg* e = enEggManager::instance().findByName(enName(name));
        return e ? static_cast<enUIText*>(e->behaviour(0))->display : "";
    }

    wsScriptedPlatform platform;
    SavedProfiles files;
    wsWindowHandle window = WS_NO_WINDOW;
};
}  // namespace

TEST(gaFEScreenPCGraphicsOptionsAI, AdapterNamesKeepCapitalsDigitsAndTheListedSigns) {
    // Dropped characters leave no gap filler, but the spaces around them stay: the accented letter
    // and the euro sign go from the fourth row, leaving two spaces before 3D. A lead byte without
    // its continuation goes alone and does not take the space after it. The pound literals are
    // split before the 5 because a hex escape would otherwise swallow that digit.
    const struct {
        const char* name;
        const char* shown;
    } rows[] = {
        {"Radeon x1300 (PCI-E)", "RADEON X1300 (PCI-E)"},
        {"GeForce\t7800 GTX_pro|", "GEFORCE7800 GTXPRO"},
        {"\xC2\xA3" "5 card: \"best\" @home!", "\xC2\xA3" "5 CARD: \"BEST\" @HOME!"},  // the pound is U+00A3
        {"caf\xC3\xA9 \xE2\x82\xAC 3D", "CAF  3D"},                                     // other code points go
        {"bad\xC3 \xFF\x80 bytes\xE2\x82", "BAD  BYTES"},                                // broken sequences go
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(gaFEScreenPCGraphicsOptionsAI::filterAdapterName(r.name), r.shown) << r.name;
    // Null is accepted and treated like the empty name.
    EXPECT_EQ(gaFEScreenPCGraphicsOptionsAI::filterAdapterName(nullptr), "");
    // A long name must come back whole, so the filter may not rely on a short fixed buffer.
    const std::string longName(5000, 'q');
    EXPECT_EQ(gaFEScreenPCGraphicsOptionsAI::filterAdapterName(longName.c_str()), std::string(5000, 'Q'));
}

TEST_F(GraphicsOptions, TheListsLeaveOutTheTenModesAndFollowTheShaderModel) {
    const struct {
        const char* what;
        uint32_t pixelShader;
        int32_t storedFX;
        std::vector<std::string> effects;
        int32_t keptFX;
        const char* shownFX;
    } rows[] = {
        {"below shader model 2: two entries, a stored 2 is antialiasing", 0x0104, 2, {"Off", "Antialiasing"}, 1, "Antialiasing"},
        {"shader model 2 offers heat haze", 0x0200, 2, {"Off", "Antialiasing", "Heat haze"}, 2, "Heat haze"},
        {"shader model 3, nothing stored", 0x0300, 0, {"Off", "Antialiasing", "Heat haze"}, 0, "Off"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        clearAll();
        // The shader version belongs to the adapter, so a row needs a render system built from its
        // own adapter.
        enRenderSystem::destroy();
        system({adapter("Main display", {{640, 480}, {800, 600}, {1280, 720}, {1152, 864}, {720, 576}, {1280, 1024}}, r.pixelShader)});
        // Stored before the screen opens, because opening is what fits the value to the list: 2 is
        // past the end of a two-entry list and becomes 1, while with three entries it stays 2.
        setInt("EnRender/SpecialFX", r.storedFX);
        open();
        // Six sizes go in and three come out: 1280*720, 1152*864 and 720*576 are left out, and the
        // second colour format adds no duplicates.
        EXPECT_EQ(list("Resolution"), (std::vector<std::string>{"640*480", "800*600", "1280*1024"}));
        for (const auto& m : enRenderSystem::instance().displayModes->resolutions())
            EXPECT_FALSE(m.width == 1280 && m.height == 720) << "removed from the render system's own list";
        EXPECT_EQ(list("SpecialFX"), r.effects);
        EXPECT_EQ(integer("EnRender/SpecialFX"), r.keptFX);
        EXPECT_EQ(shown("BtSpecialFXText"), r.shownFX);
        EXPECT_EQ(list("Adapter"), (std::vector<std::string>{"MAIN DISPLAY"}));
        EXPECT_EQ(shown("BtAdapterText"), "MAIN DISPLAY");
        EXPECT_EQ(list("SoftwareTL"), (std::vector<std::string>{"No", "Yes"}));
        // This and the colour depth are what system() requested, so opening the screen has not
        // altered the mode.
        EXPECT_EQ(shown("BtResolutionText"), "800*600");
        EXPECT_EQ(shown("BtColorDepthText"), "32");
    }
}

TEST_F(GraphicsOptions, AnUnmatchedSettingShowsItsOwnTextUntilItsSelectorIsStepped) {
    system({adapter("Main display", {{640, 480}, {1280, 720}}, 0x200)});
    // Requested before open(), since opening the screen takes 1280*720 out of the render system's
    // list.
    enRenderSystem::instance().displayModes->setResolution(1280, 720, 0);
    auto* s = open();
    EXPECT_EQ(s->index[gaFEScreenPCGraphicsOptionsAI::kResolution], -1);
    EXPECT_EQ(shown("BtResolutionText"), "1280*720") << "the mode in force, though the list leaves it out";
    // Stepping forward from index -1 lands on index 0, here the one entry left.
    tick(3, 3);
    EXPECT_EQ(shown("BtResolutionText"), "640*480");
    tick(3, 3);
    EXPECT_EQ(shown("BtResolutionText"), "640*480") << "the last entry stays";
}

TEST_F(GraphicsOptions, AntialiasingStoresItsLevelAndTheFlagOnlyWhereTheModeOffersMultisampling) {
    const struct {
        const char* what;
        std::vector<uint32_t> multisample;
        bool flag;
    } rows[] = {
        {"no multisample types (as the GL device)", {GFX_MULTISAMPLE_NONE}, false},
        {"two and four samples offered", {GFX_MULTISAMPLE_NONE, 2u, 4u}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        clearAll();
        enRenderSystem::destroy();
        system({adapter("Main display", {{640, 480}, {800, 600}}, 0x200, r.multisample)});
        auto* s = open();
        tick(3, 6);  // special effects: Off to Antialiasing
        testing::internal::CaptureStdout();
        press(4, 8);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(integer("EnRender/SpecialFX"), 1);
        // The level is stored as 1 in both rows; the flag alone depends on what the adapter
        // offers.
        EXPECT_EQ(enBroker::instance().getBool(enName("EnRender/doAntialiasing")), r.flag);
        // The key must be in the options group even where the flag is false.
        EXPECT_EQ(enBroker::instance().value(enName("EnRender/doAntialiasing")).group(), enName("options"));
        EXPECT_EQ(s->base->nextScreen(), -1) << "the screen stays";
    }
}

TEST_F(GraphicsOptions, ApplyRecreatesTheDeviceMovesTheWindowAndSavesTheOptions) {
    enRenderSystem& rs = system({adapter("Main display", {{640, 480}, {800, 600}, {1024, 768}}, 0x200)}, true);
    ASSERT_TRUE(rs.started());
    // Starting the device already logs a creation, so the test counts from here instead of
    // expecting a fixed total.
    const size_t before = g_system->log()->matching("CREATEDEVICE").size();
    open();
    tick(3, 3);  // 800*600 to 1024*768
    testing::internal::CaptureStdout();
    press(4, 8);
    testing::internal::GetCapturedStdout();
    const std::vector<std::string> made = g_system->log()->matching("CREATEDEVICE");
    ASSERT_EQ(made.size(), before + 1) << "the device is made again";
    // The newest entry is the one made by the apply, and it must carry the size just chosen, not
    // the 800x600 of the start.
    EXPECT_NE(made.back().find("1024x768"), std::string::npos) << made.back();
    EXPECT_EQ(enBroker::instance().getInt(enName("DirectX/Mode/Width")), 1024);
    const wsWindowTable::Window* w = platform.windows().find(window);
    ASSERT_NE(w, nullptr);
    // A substring match lets creation and startup leave earlier entries, yet demands these four
    // steps in this order with nothing between them.
    EXPECT_NE(w->history.find("hide;show;restore;front;"), std::string::npos) << w->history;
    // Stops the test here if nothing was saved, as back() on an empty vector is undefined.
    ASSERT_FALSE(files.saves.empty());
    EXPECT_EQ(files.saves.back(), (std::pair<std::string, int32_t>{"options", 2}));
    press(5);
}

TEST_F(GraphicsOptions, AnEmptyModeListShowsNothingAndApplyKeepsTheMode) {
    gfxFakeAdapter bare = adapter("Bare", {}, 0x200);
    enRenderSystem& rs = system({bare});
    // A copy, so the apply below cannot change the values it is compared with.
    const enDisplaySettings before = rs.displayModes->requested();
    auto* s = open();
    EXPECT_TRUE(list("Resolution").empty());
    // An adapter without modes is not named either, although it exists.
    EXPECT_TRUE(list("Adapter").empty());
    // Both stepping controls are tried on the empty list; neither may index into it.
    tick(3, 3);
    tick(2, 3);
    testing::internal::CaptureStdout();
    press(4, 8);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rs.displayModes->requested().width, before.width);
    EXPECT_EQ(rs.displayModes->requested().height, before.height);
    // The screen must still answer after that: button 7 asks for screen 31.
    press(4, 7);
    EXPECT_EQ(s->base->nextScreen(), 31);
}
