// The advertising client over both engines: the advert list and its bad lines, texture refresh,
// exposure, pausing, and which click targets are opened.
#include "game/frontend/ads/gaAdClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/enAdvertDeviceReset.h"
#include "engine/core/enResourceRef.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enImage.h"
#include "engine/model/enTexture.h"
#include "game/frontend/ads/gaAdEngine.h"
#include "platform/gfx/gfxDevice.h"
#include "tests/support/tempFolder.h"
#include "tests/support/textureRig.h"

namespace {

/// Keeps what a click would have done outside the game.
struct RecordingOpener : gaAdOpener {
    // Copies each target in the order it was opened, so the test can compare them after the
    // client's own strings are gone.
    std::vector<std::string> opened;
    int minimised = 0;
    // Set to false by a test to play the window losing its focus after a click.
    bool focus = true;
    void minimiseWindow() override { ++minimised; }
    bool windowHasFocus() override { return focus; }
    bool open(const char* target) override {
        opened.push_back(target);
        return true;
    }
};

/// The cache folder pointed at a temporary one for the test's life.
class CacheScope {
public:
    // Copies the old value into a string before setenv, because the pointer from getenv may no
    // longer be valid once the variable changes.
    CacheScope() {
        const char* old = std::getenv("XDG_CACHE_HOME");
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv("XDG_CACHE_HOME", m_folder.path().c_str(), 1);
    }
    // Restores the variable before the folder member is destroyed, so it does not name a deleted
    // folder. A variable that was not set is removed again and not left empty.
    ~CacheScope() {
        if (m_had) setenv("XDG_CACHE_HOME", m_old.c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }
    const sfTest::TempFolder& folder() const { return m_folder; }

private:
    sfTest::TempFolder m_folder;
    std::string m_old;
    // Kept apart from m_old because a variable that is set but empty differs from one that is not
    // set.
    bool m_had = false;
};

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Gives each test a fresh advert client with a temporary cache, a texture manager and an opener
// that only records. The client's state is global and holds plain pointers to these members.
class gaAdClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAdClient();
        ASSERT_TRUE(rig.started());
        adClientState().textures = &rig.textures();
        adClientState().opener = &opener;
        // Makes an 8 by 8 image with four levels (8, 4, 2, 1) in one colour, and below it a 4 by 4
        // one with three. No list is written here, so a test can also start without one.
        rig.writeStream("ads\\tv", sfTest::solidChain(8, 4, 0xFF2040C0));
        rig.writeStream("ads\\board", sfTest::solidChain(4, 3, 0xFFC02010));
    }
    // Runs before the members are destroyed, so the global state drops its pointers to the rig and
    // the opener while they still exist. The device reset flag is cleared separately, as one test
    // leaves it on.
    void TearDown() override {
        resetAdClient();
        setAdDeviceReset(false);
    }
    // Writes the list and then makes the local engine from it. Textures and opener are set again
    // afterwards, so both are the test's own whatever making the engine did to the state.
    bool start(const std::string& list) {
        rig.writeFile("ads\\ads", "xml", bytes(list));
        const bool made = createAdEngine();
        adClientState().textures = &rig.textures();
        adClientState().opener = &opener;
        return made;
    }
    // Returns the first pixel of one level as the device holds it, or 0xDEADBEEF if there is no
    // texture or the lock fails. The images are of one colour, so a single pixel is enough to tell
    // which one was copied.
    uint32_t texel(const char* textureName, uint32_t level) {
        enTexture* t = rig.textures().getTexture(enResourceRef::fromPath(textureName));
        gfxTexture* device = t ? t->deviceTexture() : nullptr;
        gfxLockedRect rect;
        if (!device || device->lockRect(level, rect, nullptr, 0) != GFX_OK) return 0xDEADBEEF;
        // Read before the unlock, as the pointer is valid only while the level is locked.
        const uint32_t c = *static_cast<const uint32_t*>(rect.bits);
        device->unlockRect(level);
        return c;
    }

    CacheScope cache;
    sfTest::TextureRig rig;
    RecordingOpener opener;
};

// One advert without a target, one with a web target and one with a file target, which are the
// three cases a click tells apart.
const char* const kList =
    "<Ads>\n"
    "  <Ad Slot=\"tv\" Image=\"tv\"/>\n"
    "  <Ad Slot=\"board\" Image=\"board\" Target=\"https://example.org/a?b=1\"/>\n"
    "  <Ad Slot=\"local\" Image=\"board\" Target=\"file:///etc/passwd\"/>\n"
    "</Ads>\n";

TEST_F(gaAdClientTest, TheNullEngineHasNoSlotsAndAnswersFalse) {
    // True asks for the null engine. The result is false and the engine pointer stays null, so
    // every call below has to cope with that.
    EXPECT_FALSE(createAdEngine(true));
    EXPECT_EQ(adClientState().engine, nullptr);
    EXPECT_EQ(createAdSlot("tv"), nullptr);
    EXPECT_FALSE(anyAdPlaying());
    EXPECT_FALSE(adHasTarget("tv"));
    EXPECT_FALSE(clickAd("tv"));
    EXPECT_FALSE(adClickFocusLost());
    updateAdEngine(1.0f / 30.0f);  // nothing to tick
}

TEST_F(gaAdClientTest, TheLocalEngineNeedsItsListAndMakesItsCacheFolder) {
    // SetUp wrote the images but no list, and the local engine is not made without one.
    EXPECT_FALSE(createAdEngine()) << "no ads.xml";
    ASSERT_TRUE(start(kList));
    EXPECT_TRUE(std::filesystem::is_directory(cache.folder().path() + "/Sornfury"));
    EXPECT_FALSE(gaLocalAdEngine().initialise(0x03040000, cache.folder().path(), "ads")) << "another version";
}

TEST_F(gaAdClientTest, BadLinesOfTheListAreSkippedWithTheirFileAndLine) {
    struct Case {
        const char* line;
        bool kept;
        const char* what;
    };
    const Case cases[] = {
        {"<Ad Slot=\"a\" Image=\"tv\"/>", true, "slot and image"},
        {"<Ad Slot=\"a\" Image=\"tv\" Target=\"http://x\"/>", true, "with a target"},
        {"<!-- a comment -->", true, "a comment is no advert and no fault"},
        {"<Ad Slot=\"a\"/>", false, "no image"},
        {"<Ad Image=\"tv\"/>", false, "no slot"},
        {"<Ad Slot=\"\" Image=\"tv\"/>", false, "an empty slot"},
        {"<Advert Slot=\"a\" Image=\"tv\"/>", false, "another element"},
        {"<Ad Slot=\"a\" Image=\"tv\"", false, "cut short"},
        {"Slot=a Image=tv", false, "not XML"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("<Ads>\n<Ad Slot=\"first\" Image=\"tv\"/>\n") + c.line + "\n</Ads>\n";
        gaLocalAdEngine engine;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(engine.readList(text.data(), text.size(), "graphics\\ads\\ads.xml")) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        // A comment is kept but is no advert, so it must leave one entry and print nothing. The
        // space in "<Ad " keeps "<Advert" from matching.
        const bool advert = std::string(c.line).rfind("<Ad ", 0) == 0 && c.kept;
        EXPECT_EQ(engine.entries().size(), advert ? 2u : 1u) << c.what;
        EXPECT_EQ(engine.entries()[0].slot, "first") << c.what;
        if (c.kept) {
            EXPECT_EQ(out, "") << c.what;
        } else {
            EXPECT_EQ(out, "gaLocalAdEngine: graphics\\ads\\ads.xml line 3 is not an advert (<Ad Slot=\"..\" Image=\"..\"/>); skipped\n") << c.what;
        }
    }
    gaLocalAdEngine empty;
    testing::internal::CaptureStdout();
    // 12 is the length of the text without its closing zero. A list with no advert fails without a
    // message, since no line in it is bad.
    EXPECT_FALSE(empty.readList("<Ads>\n</Ads>", 12, "ads.xml")) << "no advert left";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(gaAdClientTest, AnImageAdvertGetsItsTextureAndEveryLevelIsCopied) {
    ASSERT_TRUE(start(kList));
    gaAdSlot* tv = createAdSlot("tv");
    ASSERT_NE(tv, nullptr);
    // The texture is registered under a prefix and the slot's name, and the materials find it by
    // that name.
    EXPECT_EQ(tv->textureName, "$dfengine$\\tv");
    ASSERT_EQ(tv->levels.size(), 4u);
    EXPECT_TRUE(anyAdPlaying());
    EXPECT_TRUE(rig.textures().contains(enResourceRef::fromPath("$dfengine$\\tv")));
    EXPECT_EQ(createAdSlot("nothing"), nullptr);

    refreshAdTexture(tv, enMatrix44::identity());
    for (uint32_t level = 0; level < 4; ++level) EXPECT_EQ(texel("$dfengine$\\tv", level), 0xFF2040C0u) << level;
    // Counts uploads and not calls: one call copies all four levels and adds 1.
    EXPECT_EQ(tv->refreshes, 1);
    refreshAdTexture(tv, enMatrix44::identity());
    EXPECT_EQ(tv->refreshes, 1) << "an unchanged image is not copied again";
    // The image is unchanged, so only this flag can cause the second upload; after a reset the
    // texture's contents can't be relied on.
    setAdDeviceReset(true);
    refreshAdTexture(tv, enMatrix44::identity());
    EXPECT_EQ(tv->refreshes, 2) << "a device reset uploads again";

    // Removes the texture along with the slot, so tv must not be used after this. It was the only
    // slot, so nothing is playing any more.
    destroyAdSlot(tv);
    EXPECT_FALSE(rig.textures().contains(enResourceRef::fromPath("$dfengine$\\tv")));
    EXPECT_FALSE(anyAdPlaying());
}

TEST_F(gaAdClientTest, ALevelOfAnotherSizeThanTheTexturesIsNotCopied) {
    ASSERT_TRUE(start(kList));
    gaAdSlot* tv = createAdSlot("tv");
    ASSERT_NE(tv, nullptr);
    // The image changes under the texture: its second level no longer fits.
    tv->levels[1] = std::make_unique<enImage>(3, 3);
    // Fills all 3 x 3 pixels with a colour found nowhere else, so a wrong copy would show in the
    // texture.
    for (int i = 0; i < 9; ++i) tv->levels[1]->pixels()[i] = 0xFF00FF00;
    testing::internal::CaptureStdout();
    refreshAdTexture(tv, enMatrix44::identity());
    // The texture is 8 wide at level 0 and so 4 at level 1, where the image now has 3.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "gaAdClient: level 1 of \"tv\" is 3x3, the texture's 4x4; not copied\n");
    EXPECT_EQ(texel("$dfengine$\\tv", 0), 0xFF2040C0u);
    EXPECT_NE(texel("$dfengine$\\tv", 1), 0xFF00FF00u);
    // Level 2 still gets its copy: a level that doesn't fit is left out alone and does not stop
    // the ones after it.
    EXPECT_EQ(texel("$dfengine$\\tv", 2), 0xFF2040C0u);

    enImage wide(4, 2);
    std::vector<uint32_t> target(8, 0);
    // A row of 4 pixels at 4 bytes each needs 16 bytes, so a pitch of 8 would make the rows
    // overlap.
    EXPECT_FALSE(copyAdLevel(wide, 4, 2, gfxLockedRect{8, target.data()})) << "a pitch shorter than a row";
    // 2 x 4 has the same eight pixels as 4 x 2, and the pitch is long enough, so width and height
    // must each be compared.
    EXPECT_FALSE(copyAdLevel(wide, 2, 4, gfxLockedRect{16, target.data()})) << "another shape";
}

TEST_F(gaAdClientTest, ExposureIsSizeAndFacingSentOnlyOnChange) {
    ASSERT_TRUE(start(kList));
    gaAdSlot* tv = createAdSlot("tv");
    ASSERT_NE(tv, nullptr);
    const enVector3 advert{0, 0, 0}, normal{0, 0, 1};
    struct Case {
        float distance;
        enVector3 direction;
        float size, facing;
        int reports;
        const char* what;
    };
    // Size falls in a straight line from 100 at the advert to 0 at 300: at 150 it is 100 x (1 -
    // 150/300) = 50. Facing is 30 times the cosine between the direction and the normal, so a
    // direction of length 2 still gives -30. Beyond 330 the call changes nothing: the last two
    // rows are side on, yet facing stays 30.
    const Case cases[] = {
        {0.0f, {0, 0, 1}, 100.0f, 30.0f, 1, "at the advert, straight on"},
        {0.0f, {0, 0, 1}, 100.0f, 30.0f, 1, "the same again is not sent"},
        {150.0f, {0, 0, 1}, 50.0f, 30.0f, 2, "half way"},
        {150.0f, {1, 0, 0}, 50.0f, 0.0f, 3, "side on: only the facing changed"},
        {150.0f, {0, 0, -2}, 50.0f, -30.0f, 4, "from behind"},
        {300.0f, {0, 0, -2}, 0.0f, -30.0f, 5, "size reaches 0"},
        {330.0f, {0, 0, -2}, 0.0f, -30.0f, 5, "at the range: counted, nothing new"},
        {320.0f, {0, 0, 1}, 0.0f, 30.0f, 6, "past 300 size stays 0"},
        {330.5f, {1, 0, 0}, 0.0f, 30.0f, 6, "beyond 330 nothing"},
        {1000.0f, {1, 0, 0}, 0.0f, 30.0f, 6, "far beyond"},
    };
    // All rows use the same slot in turn, so the reports column is a running total and each row
    // depends on the values left by the one before. Reordering the rows would change the expected
    // counts.
    for (const Case& c : cases) {
        // The viewer moves along x only, so the distance from the advert at the origin is the
        // number in the row.
        reportAdExposure(tv, advert, normal, {c.distance, 0, 0}, c.direction);
        EXPECT_FLOAT_EQ(tv->exposureSize, c.size) << c.what;
        EXPECT_FLOAT_EQ(tv->exposureFacing, c.facing) << c.what;
        EXPECT_EQ(tv->exposureReports, c.reports) << c.what;
    }
}

TEST_F(gaAdClientTest, PausingWorksOnlyWhileEnabled) {
    ASSERT_TRUE(start(kList));
    gaAdSlot* tv = createAdSlot("tv");
    ASSERT_NE(tv, nullptr);
    setAdsPaused(true);
    EXPECT_TRUE(anyAdPlaying()) << "not enabled: the pause is ignored";
    EXPECT_FALSE(adClientState().paused);
    setAdsEnabled(true);
    setAdsPaused(true);
    EXPECT_FALSE(anyAdPlaying());
    setAdsEnabled(false);
    setAdsPaused(false);
    // The enabled check holds both ways: while disabled, a resume is ignored just as a pause is,
    // and adverts paused earlier stay paused until they are enabled and resumed.
    EXPECT_FALSE(anyAdPlaying()) << "disabled again: still paused";
    setAdsEnabled(true);
    setAdsPaused(false);
    EXPECT_TRUE(anyAdPlaying());
}

TEST_F(gaAdClientTest, OnlyWebTargetsAreOpenedAndMinimiseTheWindow) {
    // The extra advert comes after </Ads> and is still read, because the list is taken line by
    // line and not as one XML tree.
    ASSERT_TRUE(start(kList + std::string("<Ad Slot=\"plain\" Image=\"board\" Target=\"http://example.org/\"/>\n")));
    // Every slot is made first, so a refused click below is due to its target and not to a missing
    // slot.
    ASSERT_NE(createAdSlot("board"), nullptr);
    ASSERT_NE(createAdSlot("local"), nullptr);
    ASSERT_NE(createAdSlot("tv"), nullptr);
    ASSERT_NE(createAdSlot("plain"), nullptr);

    testing::internal::CaptureStdout();
    // The target is checked before anything happens: the window is not minimised and the opener is
    // not called for a file address.
    EXPECT_FALSE(clickAd("local"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "gaAdClient: the target of \"local\" is not an http:// or https:// address; not opened\n");
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(opener.minimised, 0);
    EXPECT_FALSE(clickAd("tv")) << "no target";
    EXPECT_FALSE(adHasTarget("tv"));
    EXPECT_EQ(opener.minimised, 0);
    EXPECT_FALSE(adClickFocusLost());

    EXPECT_TRUE(adHasTarget("board"));
    EXPECT_TRUE(clickAd("board"));
    EXPECT_TRUE(clickAd("plain"));
    // The targets reach the opener unchanged, query part included, and in the order of the clicks.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.org/a?b=1", "http://example.org/"}));
    EXPECT_EQ(opener.minimised, 2);
    for (const std::string& o : opener.opened) EXPECT_EQ(o.find("passwd"), std::string::npos);

    EXPECT_FALSE(adClickFocusLost()) << "the window still has the focus";
    opener.focus = false;
    // Needs both a click that opened something and a lost focus. Clearing the pending click below
    // ends it, although the focus is still away.
    EXPECT_TRUE(adClickFocusLost());
    setAdClickPending(false);
    EXPECT_FALSE(adClickFocusLost());
}

TEST_F(gaAdClientTest, ZonesAreLeftByNameOrTheCurrentOne) {
    ASSERT_TRUE(start(kList));
    ASSERT_NE(createAdSlot("tv"), nullptr);
    leaveAdZone();
    EXPECT_EQ(adClientState().zoneChanges, 0) << "no zone: nothing to leave";
    enterAdZone("Race");
    leaveAdZone("");
    EXPECT_EQ(adClientState().zone, "Race") << "the empty name leaves nothing";
    leaveAdZone();
    EXPECT_EQ(adClientState().zone, "");
    // One change for entering and one for leaving. The leave without a zone and the leave with an
    // empty name are not counted, so an empty name is not the same as giving no name.
    EXPECT_EQ(adClientState().zoneChanges, 2);
    EXPECT_FALSE(anyAdPlaying()) << "leaving empties the playing list";
}

TEST(gaAdSampleData, TheShippedListHasTheTelevisionWithoutTargetAndABillboard) {
    CacheScope cache;
    // Points the path manager at the source tree, so the real list and images are read instead of
    // the rig's files.
    enPathManager paths(SF_SOURCE_DIR);
    enPathManager::setInstance(&paths);
    resetAdClient();
    RecordingOpener opener;
    ASSERT_TRUE(createAdEngine());
    // Set before the click below, so that no browser is started by the test.
    adClientState().opener = &opener;
    gaAdSlot* tv = createAdSlot("ads_TV_1");
    gaAdSlot* board = createAdSlot("ads_billboard_1");
    ASSERT_NE(tv, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(adHasTarget("ads_TV_1"));
    EXPECT_TRUE(adHasTarget("ads_billboard_1"));
    EXPECT_EQ(tv->levels.at(0)->width(), 64);
    EXPECT_EQ(board->levels.at(0)->width(), 128);
    EXPECT_TRUE(clickAd("ads_billboard_1"));
    EXPECT_EQ(opener.opened.size(), 1u);
    // The client is reset while the opener is still alive, and the path manager's instance is
    // cleared because it points to a local object.
    resetAdClient();
    enPathManager::setInstance(nullptr);
}

}  // namespace
