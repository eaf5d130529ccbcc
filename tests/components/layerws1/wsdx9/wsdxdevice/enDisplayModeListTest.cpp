// The display-mode list on fake adapters: enumeration, candidates, matching, setters, safe mode
// and the twelve display keys of the broker.
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "engine/core/enBroker.h"
#include "tests/support/gfxTestAdapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The display-mode list is exercised against fake adapters wrapped in a null graphics system, so
// no real video hardware is touched. A test builds its list with make, changes the selection
// through the setters or readSettings, and reads the outcome back through requested().
// chooseDeviceCombo() then turns that request into indices of an adapter, a device and a
// combination, which the selected… accessors read. Settings travel through the process-wide
// broker, which is therefore emptied around each fixture test. The two tests of colour and depth
// bits need no list and check the format tables directly.
class enDisplayModeListTest : public ::testing::Test {
protected:
    // The broker is a singleton, so a DirectX/Mode key left by another test would otherwise be
    // read by readSettings as if it had been stored by the user.
    void SetUp() override { enBroker::instance().clear(); }
    void TearDown() override { enBroker::instance().clear(); }

    // The caller owns the returned list and wraps it in a unique_ptr. The local reference to the
    // system is released right after construction, so the list has to hold a reference of its own
    // for as long as it uses the system.
    static enDisplayModeList* make(std::vector<gfxFakeAdapter> adapters) {
        gfxNullSystem* system = new gfxNullSystem(std::move(adapters));
        enDisplayModeList* list = new enDisplayModeList(system);
        system->release();
        return list;
    }
};

TEST(enColourBitsTest, BitsOfEveryFormat) {
    struct Case {
        uint32_t format;
        enColourBits bits;
    };
    // The fields run red, green, blue, alpha, unused, total, and the total is the sum of the
    // others: A8R3G3B2 gives 3 + 3 + 2 + 8 = 16. Formats the table does not know, here a depth
    // format and A2R10G10B10, give 255 in each field, which is a different value from the -1
    // wildcard that the setters accept.
    const Case cases[] = {
        {GFX_FMT_R8G8B8, {8, 8, 8, 0, 0, 24}},    {GFX_FMT_A8R8G8B8, {8, 8, 8, 8, 0, 32}}, {GFX_FMT_X8R8G8B8, {8, 8, 8, 0, 8, 32}},
        {GFX_FMT_R5G6B5, {5, 6, 5, 0, 0, 16}},    {GFX_FMT_X1R5G5B5, {5, 5, 5, 0, 1, 16}}, {GFX_FMT_A1R5G5B5, {5, 5, 5, 1, 0, 16}},
        {GFX_FMT_A4R4G4B4, {4, 4, 4, 4, 0, 16}},  {GFX_FMT_R3G3B2, {3, 3, 2, 0, 0, 8}},    {GFX_FMT_A8, {0, 0, 0, 8, 0, 8}},
        {GFX_FMT_A8R3G3B2, {3, 3, 2, 8, 0, 16}},  {GFX_FMT_X4R4G4B4, {4, 4, 4, 0, 4, 16}},
        {GFX_FMT_D16, {255, 255, 255, 255, 255, 255}}, {GFX_FMT_A2R10G10B10, {255, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(enColourBits::ofFormat(c.format), c.bits) << "format " << c.format;
}

TEST(enDepthBitsTest, BitsOfEveryFormat) {
    struct Case {
        uint32_t format;
        enDepthBits bits;
    };
    // The fields run depth, stencil, unused, total, so D24X4S4 is 24 + 4 + 4 = 32. A format that
    // is not a depth format gives -1 throughout, unlike the 255 of the colour table.
    const Case cases[] = {
        {GFX_FMT_D16_LOCKABLE, {16, 0, 0, 16}}, {GFX_FMT_D16, {16, 0, 0, 16}},  {GFX_FMT_D32, {32, 0, 0, 32}},
        {GFX_FMT_D15S1, {15, 1, 0, 16}},        {GFX_FMT_D24S8, {24, 8, 0, 32}}, {GFX_FMT_D24X8, {24, 0, 8, 32}},
        {GFX_FMT_D24X4S4, {24, 4, 4, 32}},      {GFX_FMT_X8R8G8B8, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(enDepthBits::ofFormat(c.format), c.bits) << "format " << c.format;
    // A default-constructed value is made of wildcards and matches whatever stands on the other
    // side. This line has the wildcards in the argument and the next one has them in the object,
    // so matching must work in both directions.
    EXPECT_TRUE(enDepthBits::ofFormat(GFX_FMT_D16).matches(enDepthBits{}));
    EXPECT_TRUE((enDepthBits{-1, -1, -1, 32}).matches(enDepthBits::ofFormat(GFX_FMT_D24S8)));
    // The three -1 fields are ignored, but the total still has to agree: 32 against the 16 of D16
    // is a mismatch.
    EXPECT_FALSE((enDepthBits{-1, -1, -1, 32}).matches(enDepthBits::ofFormat(GFX_FMT_D16)));
}

TEST_F(enDisplayModeListTest, EnumerationKeepsOneModePerSizeFromSixFortyByFourHundredSortedByFormatThenSize) {
    // The list enumerates in its constructor, so adapters, modes and devices can be read without a
    // further call.
    std::unique_ptr<enDisplayModeList> list(make({testAdapter()}));
    ASSERT_EQ(list->adapters().size(), 1u);
    const std::vector<enDisplayMode>& modes = list->adapters()[0].modes;
    struct Want {
        uint32_t w, h, rate, format;
    };
    // Higher format code first (R5G6B5 is 23, X8R8G8B8 22); the first refresh rate met stays.
    const Want want[] = {{640, 480, 60, GFX_FMT_R5G6B5},   {800, 600, 60, GFX_FMT_R5G6B5},   {1024, 768, 60, GFX_FMT_R5G6B5},
                         {640, 480, 60, GFX_FMT_X8R8G8B8}, {800, 600, 60, GFX_FMT_X8R8G8B8}, {1024, 768, 60, GFX_FMT_X8R8G8B8}};
    // The count is asserted before the loop because want is indexed with the same i; an extra mode
    // would read past its end.
    ASSERT_EQ(modes.size(), std::size(want));
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i].width, want[i].w) << i;
        EXPECT_EQ(modes[i].height, want[i].h) << i;
        EXPECT_EQ(modes[i].refreshRate, want[i].rate) << i;
        EXPECT_EQ(modes[i].format, want[i].format) << i;
    }
    ASSERT_EQ(list->adapters()[0].devices.size(), 1u);  // no reference device at construction
    const enDeviceInfo& hal = list->adapters()[0].devices[0];
    EXPECT_STREQ(hal.name, "HAL");
    EXPECT_TRUE(hal.windowedCapable);
    // This is the state left by enumeration. It does not follow the requested settings until
    // chooseDeviceCombo() runs, which is why the safe-mode test finds the same flag false after
    // that call.
    EXPECT_TRUE(hal.windowed);
    // The desktop format is tested first and again in its own place, so its modes give two each.
    ASSERT_EQ(hal.combos.size(), 9u);
    // The first 800 by 600 combination with a 16-bit format.
    EXPECT_EQ(hal.combos[size_t(hal.selectedCombo)].width, 800u);
    EXPECT_EQ(hal.combos[size_t(hal.selectedCombo)].format, uint32_t(GFX_FMT_R5G6B5));
}

TEST_F(enDisplayModeListTest, CandidatesKeepTheNearestDepthPerColourTotalAndOnlyOffOrFourTimesSupersampling) {
    std::unique_ptr<enDisplayModeList> list(make({testAdapter()}));
    // Candidates are the flat set of settings that the setters match against. A value missing here
    // cannot be reached by a rematch, whatever the adapter itself reports.
    const std::vector<enDisplaySettings>& c = list->candidates();
    // 2 fullscreen values x 3 sizes x (R5G6B5 with D16, X8R8G8B8 with D24X8, D24S8, D32) x 2 levels.
    EXPECT_EQ(c.size(), 48u);
    for (const enDisplaySettings& s : c) {
        // The nearest depth total is kept for a colour total, so 16-bit colour pairs with D16 and
        // 32-bit colour with the three 32-bit depth formats. The setter test relies on this when a
        // change of colour drags the depth along.
        EXPECT_EQ(s.depth.total, s.colour.total) << s.width << "x" << s.height;
        // A multisample value is a level and a kind. Kind 0 with level 4 is supersampling, and {0,
        // 0} is off; kind 1 is multisampling, which has no candidate here.
        EXPECT_EQ(s.multisample.kind, 0);
        EXPECT_TRUE(s.multisample.level == 0 || s.multisample.level == 4);
        // The modes report 60, but candidates carry 0, so the calls to setResolution in these
        // tests pass 0 as their third argument to find a match.
        EXPECT_EQ(s.refreshRate, 0);
        EXPECT_EQ(s.deviceKind, 2);
    }
    // The value lists hold distinct values: the 48 candidates collapse to three sizes, two colour
    // layouts, two multisample values and two fullscreen values.
    EXPECT_EQ(list->resolutions(), (std::vector<enDisplayModeList::Resolution>{{640, 480, 0}, {800, 600, 0}, {1024, 768, 0}}));
    ASSERT_EQ(list->colourBitsList().size(), 2u);
    EXPECT_EQ(list->colourBitsList()[0].total, 16);
    EXPECT_EQ(list->colourBitsList()[1].total, 32);
    EXPECT_EQ(list->multisampleList(), (std::vector<enMultisample>{{0, 0}, {4, 0}}));
    EXPECT_EQ(list->fullscreenValues(), (std::vector<int>{0, 1}));
    EXPECT_EQ(list->deviceKinds(), (std::vector<int>{2}));
    ASSERT_EQ(list->adapterNames().size(), 1u);
}

TEST_F(enDisplayModeListTest, DistanceAddsTheGroupWeightsAndAThousandForTwoOrMoreGroups) {
    // The base is the wanted setting, and each case below changes a copy of it to play the
    // candidate.
    enDisplaySettings base;
    base.adapterName = enName("A");
    base.deviceKind = 2;
    base.width = 640;
    base.height = 480;
    base.colour = enColourBits::ofFormat(GFX_FMT_R5G6B5);
    base.depth = enDepthBits::ofFormat(GFX_FMT_D16);
    base.multisample = {0, 0};
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(enDisplaySettings&);
        float expected;
    };
    // Sizes are compared by the square root of their area: 692.82 for 800x600 and 554.26 for
    // 640x480, so the step is 0.01 x 138.56, about 1.39. That is far below the other weights in
    // the table, so a different size is accepted before a different adapter, device kind or
    // colour.
    const float sizeStep = std::fabs(0.01f * std::sqrt(800.0f * 600.0f) - 0.01f * std::sqrt(640.0f * 480.0f));
    // A mismatch of a group costs its weight, and colour, depth and multisample cost 1 more when
    // the total, depth or level differs too. Device kind and fullscreen together give 90 + 80 +
    // 1000 = 1170, so a candidate that is wrong in both loses to one that is wrong in the adapter
    // alone, at 100. Fields set to -1 count as equal and add nothing.
    const Case cases[] = {
        {"same", [](enDisplaySettings&) {}, 0.0f},
        {"adapter", [](enDisplaySettings& s) { s.adapterName = enName("B"); }, 100.0f},
        {"device kind", [](enDisplaySettings& s) { s.deviceKind = 1; }, 90.0f},
        {"fullscreen", [](enDisplaySettings& s) { s.fullscreen = 1; }, 80.0f},
        {"size", [](enDisplaySettings& s) { s.width = 800; s.height = 600; }, sizeStep},
        {"colour, same total", [](enDisplaySettings& s) { s.colour = enColourBits::ofFormat(GFX_FMT_X1R5G5B5); }, 29.0f},
        {"colour, other total", [](enDisplaySettings& s) { s.colour = enColourBits::ofFormat(GFX_FMT_X8R8G8B8); }, 30.0f},
        {"depth, same depth", [](enDisplaySettings& s) { s.depth = enDepthBits{16, 0, 0, 32}; }, 27.0f},
        {"depth, other depth", [](enDisplaySettings& s) { s.depth = enDepthBits::ofFormat(GFX_FMT_D24S8); }, 28.0f},
        {"multisample, same level", [](enDisplaySettings& s) { s.multisample = {0, 1}; }, 85.0f},
        {"multisample, other level", [](enDisplaySettings& s) { s.multisample = {4, 0}; }, 86.0f},
        {"two groups", [](enDisplaySettings& s) { s.deviceKind = 1; s.fullscreen = 1; }, 1170.0f},
        {"wildcards match", [](enDisplaySettings& s) { s.colour = enColourBits{}; s.depth = enDepthBits{}; s.multisample = {-1, -1}; }, 0.0f},
    };
    for (const Case& c : cases) {
        // Starting from a fresh copy keeps the cases independent, so the distance comes from the
        // named change alone.
        enDisplaySettings candidate = base;
        c.change(candidate);
        // A tolerance is needed because the size step is built from float square roots.
        EXPECT_NEAR(enDisplayModeList::distance(candidate, base), c.expected, 1e-3) << c.what;
    }
}

TEST_F(enDisplayModeListTest, SafeModeIsSixFortyBySixteenBitsFullScreenOnTheHardwareDevice) {
    std::unique_ptr<enDisplayModeList> list(make({testAdapter()}));
    // No call selects the safe mode here: the constructor leaves the list in it, so a new list has
    // a usable request before any settings are read.
    const enDisplaySettings& q = list->requested();
    EXPECT_EQ(q.width, 640);
    EXPECT_EQ(q.height, 480);
    EXPECT_EQ(q.colour.total, 16);
    EXPECT_EQ(q.depth.depth, 16);
    EXPECT_EQ(q.multisample.level, 0);
    EXPECT_EQ(q.deviceKind, 2);
    EXPECT_EQ(q.fullscreen, 1);
    // The safe mode is a request like another, not a proven selection, so it does not count as
    // last good until saveLastGood() is called.
    EXPECT_FALSE(list->lastGoodValid());
    EXPECT_TRUE(list->chooseDeviceCombo());
    EXPECT_EQ(list->selectedCombo()->format, uint32_t(GFX_FMT_R5G6B5));
    // selectedDepth is an index into the depth formats of the selected combination, not a format
    // code, hence the double lookup.
    EXPECT_EQ(list->selectedCombo()->depthFormats[size_t(list->selectedCombo()->selectedDepth)], uint32_t(GFX_FMT_D16));
    // Enumeration left this flag true; choosing the combination copies the request's full-screen
    // state to the device.
    EXPECT_FALSE(list->selectedDevice()->windowed);
}

TEST_F(enDisplayModeListTest, SettersRematchAndPutTheOldValueBackWhenNothingMatches) {
    std::unique_ptr<enDisplayModeList> list(make({testAdapter()}));
    struct Step {
        const char* what;
        bool (*call)(enDisplayModeList&);
        bool answer;
        int width, height, colourTotal, depthTotal, fullscreen, msLevel;
    };
    // The steps run in order on one list, so a row's numbers depend on the rows above it and rows
    // cannot be reordered freely. A row that answers false repeats the numbers of the row before,
    // which is how the put-back is checked. Since candidates pair equal totals, asking for 32-bit
    // colour raises the depth to 32, and asking for a 16-bit depth later pulls the colour back to
    // 16. The size, fullscreen and multisample values survive both moves because they are nearest.
    const Step steps[] = {
        {"resolution 1024x768", [](enDisplayModeList& l) { return l.setResolution(1024, 768, 0); }, true, 1024, 768, 16, 16, 1, 0},
        {"resolution not offered", [](enDisplayModeList& l) { return l.setResolution(1280, 1024, 0); }, false, 1024, 768, 16, 16, 1, 0},
        {"absurd resolution", [](enDisplayModeList& l) { return l.setResolution(100000, -5, 0); }, false, 1024, 768, 16, 16, 1, 0},
        {"32-bit colour takes a 32-bit depth", [](enDisplayModeList& l) { return l.setColourBits({-1, -1, -1, -1, -1, 32}); }, true, 1024, 768, 32, 32, 1, 0},
        {"colour already matching", [](enDisplayModeList& l) { return l.setColourBits({8, 8, 8, -1, -1, -1}); }, true, 1024, 768, 32, 32, 1, 0},
        {"unknown colour format bits", [](enDisplayModeList& l) { return l.setColourBits({-1, -1, -1, -1, -1, 24}); }, false, 1024, 768, 32, 32, 1, 0},
        {"windowed", [](enDisplayModeList& l) { return l.setFullscreen(false); }, true, 1024, 768, 32, 32, 0, 0},
        {"windowed again", [](enDisplayModeList& l) { return l.setFullscreen(false); }, true, 1024, 768, 32, 32, 0, 0},
        {"supersampling 4", [](enDisplayModeList& l) { return l.setMultisample({4, 0}); }, true, 1024, 768, 32, 32, 0, 4},
        {"multisampling 2 never offered", [](enDisplayModeList& l) { return l.setMultisample({2, 1}); }, false, 1024, 768, 32, 32, 0, 4},
        {"16-bit depth moves colour to 16 bits", [](enDisplayModeList& l) { return l.setDepthBits({16, -1, -1, -1}); }, true, 1024, 768, 16, 16, 0, 4},
        {"empty adapter name", [](enDisplayModeList& l) { return l.setAdapter(enName()); }, true, 1024, 768, 16, 16, 0, 4},
        {"unknown adapter", [](enDisplayModeList& l) { return l.setAdapter(enName("No such adapter")); }, false, 1024, 768, 16, 16, 0, 4},
    };
    for (const Step& s : steps) {
        // Output is captured per step, so that a message can be tied to the call that printed it.
        testing::internal::CaptureStdout();
        EXPECT_EQ(s.call(*list), s.answer) << s.what;
        const std::string out = testing::internal::GetCapturedStdout();
        // The failure message and the false answer must go together: a successful step that prints
        // it fails here just like a silent refusal.
        EXPECT_EQ(out.find("Rematch failed") != std::string::npos, !s.answer) << s.what << ": " << out;
        const enDisplaySettings& q = list->requested();
        EXPECT_EQ(q.width, s.width) << s.what;
        EXPECT_EQ(q.height, s.height) << s.what;
        EXPECT_EQ(q.colour.total, s.colourTotal) << s.what;
        EXPECT_EQ(q.depth.total, s.depthTotal) << s.what;
        EXPECT_EQ(q.fullscreen, s.fullscreen) << s.what;
        EXPECT_EQ(q.multisample.level, s.msLevel) << s.what;
    }
    // The empty name matched the adapter already in use and the unknown one was put back, so the
    // request ends with the real name and not with an empty one.
    EXPECT_STREQ(list->requested().adapterName.text(), "Test adapter");
}

TEST_F(enDisplayModeListTest, RematchMaskKeepsTheMaskedFieldsAndTakesTheNearestOfTheRest) {
    // Adapter names of their own: the name table keeps the first spelling, and another test interns "second".
    std::unique_ptr<enDisplayModeList> list(make({testAdapter("First card"), testAdapter("Second card")}));
    // The adapter is masked in this rematch, so candidates of the first card are out of the
    // running although they agree in the other fields.
    ASSERT_TRUE(list->setAdapter(enName("Second card")));
    EXPECT_STREQ(list->requested().adapterName.text(), "Second card");
    // Now only the size is fixed. The same mode on the first card would cost the adapter weight of
    // 100, while on the second card it costs nothing.
    ASSERT_TRUE(list->setResolution(800, 600, 0));
    EXPECT_STREQ(list->requested().adapterName.text(), "Second card");  // the size rematch does not mask the adapter, but it is nearest
    // The request is only a set of wanted values; this call must come first for the adapter index
    // and the combination below to follow it.
    ASSERT_TRUE(list->chooseDeviceCombo());
    EXPECT_EQ(list->selectedAdapterIndex(), 1);
    EXPECT_EQ(list->selectedCombo()->width, 800u);
}

TEST_F(enDisplayModeListTest, ReadSettingsTakesTheTwelveKeysAndFallsBackOnAbsurdValues) {
    struct Case {
        // For width, height and depth, -1 means that the key is not written, so the reader's own
        // default is tested. An anti-aliasing of 0 and a null adapter leave their keys out in the
        // same way.
        const char* what;
        const char* adapter;
        int width, height, depth;
        bool fullscreen;
        int antiAliasing;
        // expected
        int wantWidth, wantHeight, wantColour, wantDepth, wantFullscreen;
        enMultisample wantMs;
    };
    // Anti-aliasing packs level and kind into one number: -4 becomes {4, 0}, supersampling, 4
    // becomes {4, 1}, multisampling, and 0 and 1 are both off. The most negative integer has no
    // positive counterpart in 32 bits, so its level is INT32_MAX. A size or depth that matches no
    // candidate, such as 99999 by -3 with 7 bits, leaves the 640x480, 16-bit values of the safe
    // mode, while the multisample value is kept even when no candidate offers it.
    const Case cases[] = {
        {"defaults", nullptr, -1, -1, -1, false, 0, 640, 480, 16, 16, 1, {0, 0}},
        {"800x600 32 bits windowed", "Test adapter", 800, 600, 32, false, 0, 800, 600, 32, 32, 0, {0, 0}},
        {"supersampling -4", nullptr, 1024, 768, 16, true, -4, 1024, 768, 16, 16, 1, {4, 0}},
        {"multisampling 4 stays as stored", nullptr, 640, 480, 16, true, 4, 640, 480, 16, 16, 1, {4, 1}},
        {"anti-aliasing 1 is off", nullptr, 640, 480, 16, true, 1, 640, 480, 16, 16, 1, {0, 0}},
        {"absurd size and depth", "No such adapter", 99999, -3, 7, true, 0, 640, 480, 16, 16, 1, {0, 0}},
        {"most negative anti-aliasing", nullptr, 640, 480, 16, true, INT32_MIN, 640, 480, 16, 16, 1, {INT32_MAX, 0}},
    };
    enBroker& b = enBroker::instance();
    for (const Case& c : cases) {
        // Without this, a key that a case leaves out would still hold the value of the case
        // before.
        b.clear();
        // A new list per case starts from the safe mode, so the fallback values do not depend on
        // the previous row.
        std::unique_ptr<enDisplayModeList> list(make({testAdapter()}));
        if (c.adapter) b.setString(enName("DirectX/Mode/Adapter"), c.adapter);
        // Both halves together mean "not -1": other negative widths are written, so that they
        // reach the reader as bad input.
        if (c.width >= 0 || c.width < -1) b.setInt(enName("DirectX/Mode/Width"), c.width);
        if (c.height != -1) b.setInt(enName("DirectX/Mode/Height"), c.height);
        if (c.depth != -1) b.setInt(enName("DirectX/Mode/Depth"), c.depth);
        // Fullscreen is written in every case but the first, whose default (windowed) is read.
        if (std::string(c.what) != "defaults") b.setBool(enName("DirectX/Mode/Fullscreen"), c.fullscreen);
        if (c.antiAliasing) b.setInt(enName("DirectX/Mode/AntiAliasing"), c.antiAliasing);
        // Rows with bad values make rematches fail and print; the text is captured and dropped to
        // keep the test output readable.
        testing::internal::CaptureStdout();
        list->readSettings();
        testing::internal::GetCapturedStdout();
        const enDisplaySettings& q = list->requested();
        // A missing Fullscreen key reads as windowed and replaces the full-screen state of the
        // safe mode, so the defaults row expects 0 here whatever its table entry holds.
        const int wantFullscreen = std::string(c.what) == "defaults" ? 0 : c.wantFullscreen;
        EXPECT_EQ(q.width, c.wantWidth) << c.what;
        EXPECT_EQ(q.height, c.wantHeight) << c.what;
        EXPECT_EQ(q.colour.total, c.wantColour) << c.what;
        EXPECT_EQ(q.depth.total, c.wantDepth) << c.what;
        EXPECT_EQ(q.fullscreen, wantFullscreen) << c.what;
        EXPECT_EQ(q.multisample, c.wantMs) << c.what;
    }
}

TEST_F(enDisplayModeListTest, OptionsReadAndWrittenWithTheLastGoodSelection) {
    std::unique_ptr<enDisplayModeList> list(make({testAdapter()}));
    enBroker& b = enBroker::instance();
    // Writing depends on a last good selection. Without one it answers false and leaves the broker
    // untouched, so an unproven mode does not reach the stored settings.
    EXPECT_FALSE(list->writeSettings());  // nothing valid yet
    EXPECT_FALSE(b.exists(enName("DirectX/Mode/Width")));

    b.setBool(enName("DirectX/Options/PostFX"), true);
    b.setBool(enName("DirectX/Options/Reflections"), true);
    b.setBool(enName("DirectX/Options/VideoWall"), false);
    b.setBool(enName("DirectX/Options/AllowSoftwareTL"), true);
    b.setInt(enName("DirectX/Options/TextureQuality"), 1);
    b.setInt(enName("DirectX/Options/TextureDepth"), 32);
    b.setInt(enName("DirectX/Mode/Width"), 1024);
    b.setInt(enName("DirectX/Mode/Height"), 768);
    b.setInt(enName("DirectX/Mode/Depth"), 32);
    b.setBool(enName("DirectX/Mode/Fullscreen"), true);
    b.setInt(enName("DirectX/Mode/AntiAliasing"), -4);
    list->readSettings();
    // The value read from the key is kept without a match, so this call confirms that {4, 0} is
    // really offered before it is saved as good.
    ASSERT_TRUE(list->setMultisample({4, 0}));
    list->saveLastGood();
    // The broker is emptied so that the values checked below can come only from writeSettings and
    // not from the keys set above.
    b.clear();
    ASSERT_TRUE(list->writeSettings());

    // No adapter key was set above; the name comes from the matched selection.
    EXPECT_STREQ(b.getString(enName("DirectX/Mode/Adapter"))->c_str(), "Test adapter");
    EXPECT_EQ(b.getInt(enName("DirectX/Mode/Width")), 1024);
    EXPECT_EQ(b.getInt(enName("DirectX/Mode/Height")), 768);
    EXPECT_EQ(b.getInt(enName("DirectX/Mode/Depth")), 32);
    EXPECT_TRUE(b.getBool(enName("DirectX/Mode/Fullscreen")));
    // Level 4 of kind 0 goes back to -4, the reverse of the coding that readSettings decodes.
    EXPECT_EQ(b.getInt(enName("DirectX/Mode/AntiAliasing")), -4);
    EXPECT_TRUE(b.getBool(enName("DirectX/Options/PostFX")));
    EXPECT_TRUE(b.getBool(enName("DirectX/Options/Reflections")));
    EXPECT_FALSE(b.getBool(enName("DirectX/Options/VideoWall")));
    EXPECT_TRUE(b.getBool(enName("DirectX/Options/AllowSoftwareTL")));
    EXPECT_EQ(b.getInt(enName("DirectX/Options/TextureQuality")), 1);
    EXPECT_EQ(b.getInt(enName("DirectX/Options/TextureDepth")), 32);

    // Restoring brings the last good selection back; the safe mode forgets it.
    ASSERT_TRUE(list->setResolution(640, 480, 0));
    ASSERT_TRUE(list->restoreLastGood());
    EXPECT_EQ(list->requested().width, 1024);
    list->selectSafeMode();
    EXPECT_FALSE(list->lastGoodValid());
    EXPECT_FALSE(list->restoreLastGood());
    // The safe mode also resets the options that were read as true, 32 and 1, so a fallback does
    // not carry costly effects with it.
    EXPECT_FALSE(list->options().postFX);
    EXPECT_EQ(list->options().textureDepth, 16);
    EXPECT_EQ(list->options().textureQuality, 2);
}

TEST_F(enDisplayModeListTest, FirstSupportedFormatsComeFromTheSelectedCombination) {
    std::unique_ptr<enDisplayModeList> list(make({testAdapter()}));
    ASSERT_TRUE(list->chooseDeviceCombo());
    // The order of the array is the order of preference. V8U8 is not offered by the combination,
    // so the second entry wins without regard to the better one after it.
    const uint32_t textures[] = {GFX_FMT_V8U8, GFX_FMT_A4R4G4B4, GFX_FMT_A8R8G8B8};
    EXPECT_EQ(list->firstSupportedTextureFormat(textures, 3), uint32_t(GFX_FMT_A4R4G4B4));
    // With a count of 1 the search ends after V8U8, and no match is reported as GFX_FMT_UNKNOWN.
    EXPECT_EQ(list->firstSupportedTextureFormat(textures, 1), uint32_t(GFX_FMT_UNKNOWN));
    const uint32_t depths[] = {GFX_FMT_D15S1, GFX_FMT_D24S8};
    // The request is still 16-bit, yet D24S8 is found: a combination lists depth formats that the
    // candidates later drop for their different total.
    EXPECT_EQ(list->firstSupportedDepthFormat(depths, 2), uint32_t(GFX_FMT_D24S8));
    // A null array is answered with GFX_FMT_UNKNOWN even though the count says 2.
    EXPECT_EQ(list->firstSupportedDepthFormat(nullptr, 2), uint32_t(GFX_FMT_UNKNOWN));
}

TEST_F(enDisplayModeListTest, WithoutAdaptersEveryListIsEmptyAndEveryRematchFails) {
    // Capturing starts before the list is made because the constructor already tries to select a
    // mode.
    testing::internal::CaptureStdout();
    std::unique_ptr<enDisplayModeList> list(make({}));
    EXPECT_TRUE(list->candidates().empty());
    EXPECT_TRUE(list->resolutions().empty());
    EXPECT_EQ(list->system(), nullptr);  // released after the failed enumeration
    EXPECT_FALSE(list->setResolution(800, 600, 0));
    EXPECT_FALSE(list->chooseDeviceCombo());
    // Reading settings must also get through with no candidate to match, leaving the 640x480
    // fallback in place.
    list->readSettings();
    testing::internal::GetCapturedStdout();
    const enDisplaySettings& q = list->requested();
    EXPECT_EQ(q.width, 640);
    EXPECT_EQ(q.height, 480);
    // With an adapter the safe mode gives device kind 2 and fullscreen 1; with no candidate to
    // take them from, both stay at 0.
    EXPECT_EQ(q.deviceKind, 0);
    EXPECT_EQ(q.fullscreen, 0);
    EXPECT_EQ(q.colour.total, -1);  // the failed setters put the fallback's wildcards back
}

}  // namespace
