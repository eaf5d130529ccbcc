// Image banks from data/ drawn off screen with OpenGL through the real resource manager: the sample
// font's "AB" laid out by its glyph table's widths (lit inside a glyph, dark in the gap), and the
// HUD gauge of two parts cropped to its left half. Pictures are kept.
#include "tests/support/modelFixture.h"

#include "engine/core/en2d.h"
#include "engine/model/enImageBankCache.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

gfxSystem* makeGl() { return new gfxGlSystem(); }

int channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

class enImageBankPictureTest : public ModelFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        s_factory = &makeGl;
        ModelFixture::SetUp();
        rs().displayModes->options().textureDepth = 32;
        camera(enMatrix44::identity());
    }
    void TearDown() override {
        ModelFixture::TearDown();
        s_factory = nullptr;
    }
    /// A screen-space 2D part showing the bank's codes from (x, y) of the 640 by 480 screen (y up).
    enEgg* sprite(const char* bank, std::vector<uint16_t> codes, float x, float y, float scale, float cropRight = 1.0f) {
        auto* e = new enEgg();
        e->set2d(new en2d());
        en2d& p = *e->part2d();
        p.drawMode = 1;
        p.flags2d = EN2D_VISIBLE | EN2D_DRAW_RECORDS;
        p.setModel(enResourceRef::fromPath(bank));
        // The crop first (it makes a record continue from the pen), the place after it, the codes last
        // (a record holding codes keeps its settings).
        p.setUVRect(0.0f, cropRight, 0.0f, 1.0f);
        p.setPosition(x, y, 0);
        p.setScale(scale, scale, 1);
        for (uint16_t c : codes) p.appendIndex(c);
        eggs.push_back(e);
        return e;
    }
    std::vector<uint32_t> picture(const std::vector<enEgg*>& drawn, const char* name) {
        frame(drawn);
        return sfTest::backBufferPicture(name);
    }
    /// The pixel at (x, y) of the screen, y counted up from the bottom as the 2D parts place it.
    static uint32_t at(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(479 - y) * 640 + size_t(x)]; }
};

TEST_F(enImageBankPictureTest, TheFontDrawsABWithTheGlyphTablesWidths) {
    // Eight pixels to a texel: glyph A from x = 100, its five columns then a column of spacing;
    // the pen moves on by the glyph table's width of 6, so B starts at 148.
    const std::vector<uint32_t> px = picture({sprite("fonts\\sample", {'A', 'B'}, 100, 300, 8)}, "enImageBankFont.png");
    enImageBank* font = resources().imageBanks().get(enResourceRef::fromPath("fonts\\sample"));
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->glyphTable(), nullptr);
    EXPECT_EQ(font->glyphTable()->sizes[size_t(font->pictureFor('A'))].first, 6);
    // Glyph rows hang down from the pen: row 3 (A's bar) spans y 276 to 268.
    const int row3 = 300 - 3 * 8 - 4;
    struct Probe {
        const char* what;
        int x, y;
        bool lit;
    };
    const Probe probes[] = {
        {"A's bar", 100 + 2 * 8 + 4, row3, true},
        {"A's left stroke, low down", 100 + 4, 300 - 6 * 8 - 4, true},
        {"inside A below its bar", 100 + 2 * 8 + 4, 300 - 5 * 8 - 4, false},
        {"the gap after A", 100 + 5 * 8 + 4, row3, false},
        {"B's first column", 148 + 4, row3, true},
        {"B's notch", 148 + 4 * 8 + 4, row3, false},
        {"B's right side", 148 + 4 * 8 + 4, 300 - 1 * 8 - 4, true},
        {"past B", 148 + 6 * 8 + 4, row3, false},
    };
    for (const Probe& p : probes) {
        const uint32_t c = at(px, p.x, p.y);
        if (p.lit) EXPECT_GT(channel(c, 8), 200) << p.what << " at " << p.x << "," << p.y;
        else EXPECT_LT(channel(c, 8), 40) << p.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(enImageBankPictureTest, AGaugeCroppedToHalfFillsHalf) {
    // The gauge is 128 by 16 pixels of two parts; twice its size from (100, 200), cropped to the
    // left half of its width.
    enEgg* full = sprite("hud\\gauge", {0}, 100, 300, 2);
    enEgg* half = sprite("hud\\gauge", {0}, 100, 200, 2, 0.5f);
    const std::vector<uint32_t> px = picture({full, half}, "enImageBankGauge.png");
    const int mid = 16;  // half of the doubled gauge's height
    // Uncropped: green on the left part, amber on the right part.
    EXPECT_GT(channel(at(px, 100 + 60, 300 - mid), 8), 150);
    EXPECT_GT(channel(at(px, 100 + 200, 300 - mid), 16), 200);
    // Cropped to 0.5: the left part whole, the right part gone.
    EXPECT_GT(channel(at(px, 100 + 60, 200 - mid), 8), 150) << "the left half is filled";
    EXPECT_GT(channel(at(px, 100 + 124, 200 - mid), 8), 150);
    EXPECT_EQ(at(px, 100 + 134, 200 - mid), 0u) << "the right half is empty";
    EXPECT_EQ(at(px, 100 + 200, 200 - mid), 0u);
}

}  // namespace
