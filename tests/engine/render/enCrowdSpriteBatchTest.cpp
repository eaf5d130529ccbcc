// The crowd sprite batcher: runs kept by texture for one frame (a count of 0, runs outside the
// list, the frame's start), the two triangles of a sprite with their mirrored coordinates, one
// draw call per texture in the order runs came, sprites of a frame outside the table skipped, and
// the quads drawn with OpenGL off screen, tinted where the texture is grey.
#include "engine/render/enCrowdSpriteBatch.h"
#include "tests/engine/render/effectFixture.h"

#include <cstring>
#include <map>
#include <string>

namespace {

/// A crowd whose frame table the test writes; each frame names its texture.
class TableCrowd : public enCrowd {
public:
    struct Row {
        const char* texture;
        Frame frame;
    };
    TableCrowd(const char* name, std::vector<Row> rows) : m_rows(std::move(rows)), m_name(name) {}
    enResourceRef frameTexture(int32_t f) const override {
        return f >= 0 && size_t(f) < m_rows.size() ? enResourceRef::fromPath(m_rows[size_t(f)].texture) : enResourceRef();
    }
    bool frameEntry(int32_t f, Frame& out) const override {
        if (f < 0 || size_t(f) >= m_rows.size()) return false;
        out = m_rows[size_t(f)].frame;
        return true;
    }
    enName crowdName() const override { return m_name; }

private:
    std::vector<Row> m_rows;
    enName m_name;
};

/// A sprite list: each sprite at (x, y, z) with a quad from -half to +half across and 0 to height up.
std::vector<uint8_t> spriteList(const std::vector<std::array<float, 3>>& at, const std::vector<int32_t>& frames, float half = 0.5f,
                                float height = 2.0f) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < at.size(); ++i) {
        enCrowdSprite s;
        s.x = at[i][0], s.y = at[i][1], s.z = at[i][2];
        s.left = -half, s.right = half, s.bottom = 0.0f, s.top = height;
        s.frame = frames[i];
        const auto* p = reinterpret_cast<const uint8_t*>(&s);
        bytes.insert(bytes.end(), p, p + sizeof s);
    }
    return bytes;
}

TEST(enCrowdSpriteBatch, RunsAreKeptByTheTextureOfTheirFirstSpritesFrameAndRefusedOutsideTheList) {
    const TableCrowd crowd("Terrace", {{"crowd\\a", {}}, {"crowd\\b", {}}});
    const std::vector<uint8_t> sprites = spriteList({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 1, 1, 0});
    const struct {
        int32_t first, count;
        const char* key;  // the texture the run is kept under, or null when it is not kept
        bool said;        // whether a line names the crowd
        const char* shows;
    } cases[] = {
        {0, 0, nullptr, false, "a count of 0 adds nothing and makes no key"},
        {1, 3, "crowd\\b", false, "the first sprite's frame chooses the texture"},
        {0, 4, "crowd\\a", false, "the whole list"},
        {4, 1, nullptr, true, "a first sprite one past the list"},
        {-1, 1, nullptr, true, "a negative first sprite"},
        {2, 3, nullptr, true, "a run past the list's end"},
        {1, -2, nullptr, true, "a negative count"},
    };
    for (const auto& c : cases) {
        enCrowdSpriteBatch batch;
        testing::internal::CaptureStdout();
        batch.addRun(&crowd, &sprites, c.first, c.count, nullptr);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(batch.keyCount(), c.key ? 1u : 0u) << c.shows;
        if (c.key) {
            const std::vector<enCrowdSpriteBatch::Run>* runs = batch.runsOf(enResourceRef::fromPath(c.key));
            ASSERT_NE(runs, nullptr) << c.shows;
            ASSERT_EQ(runs->size(), 1u);
            EXPECT_EQ((*runs)[0].firstIndex, c.first);
            EXPECT_EQ((*runs)[0].count, c.count);
        }
        EXPECT_EQ(said.find("enCrowdSpriteBatch: crowd [Terrace]") != std::string::npos, c.said) << c.shows << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.said ? 1 : 0) << c.shows;
    }
}

TEST(enCrowdSpriteBatch, TheFramesStartEmptiesTheRunsAndKeepsTheKeys) {
    const TableCrowd crowd("Terrace", {{"crowd\\a", {}}});
    const std::vector<uint8_t> sprites = spriteList({{0, 0, 0}}, {0});
    enCrowdSpriteBatch batch;
    batch.addRun(&crowd, &sprites, 0, 1, nullptr);
    batch.addRun(&crowd, &sprites, 0, 1, nullptr);
    ASSERT_EQ(batch.runsOf(enResourceRef::fromPath("crowd\\a"))->size(), 2u);
    batch.beginFrame();
    EXPECT_EQ(batch.keyCount(), 1u);
    EXPECT_TRUE(batch.runsOf(enResourceRef::fromPath("crowd\\a"))->empty());
}

TEST(enCrowdSpriteBatch, ASpritesTwoTrianglesCarryItsCentreAndFrameWordAndMirroredFramesSwapLeftAndRight) {
    enCrowdSprite s;
    s.x = 10, s.y = 20, s.z = 30;
    s.left = -1, s.right = 2, s.bottom = -3, s.top = 4;
    const struct {
        uint8_t mirrored;
        float leftU;  // u at the left corners
    } cases[] = {{0, 0.0f}, {1, 1.0f}};
    for (const auto& c : cases) {
        enCrowd::Frame f;
        f.mirrored = c.mirrored;
        f.frameWord = 0x80112233u;
        enCrowdSpriteBatch::Vertex v[6];
        enCrowdSpriteBatch::writeSprite(s, f, v);
        // Left-bottom, left-top, right-bottom; left-top, right-top, right-bottom.
        const float corners[6][2] = {{9, 17}, {9, 24}, {12, 17}, {9, 24}, {12, 24}, {12, 17}};
        const float vs[6] = {1, 0, 1, 0, 0, 1};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(v[i].x, corners[i][0]) << i;
            EXPECT_EQ(v[i].y, corners[i][1]) << i;
            EXPECT_EQ(v[i].z, 30.0f);
            EXPECT_EQ(v[i].cx, 10.0f);
            EXPECT_EQ(v[i].cy, 20.0f);
            EXPECT_EQ(v[i].cz, 30.0f);
            EXPECT_EQ(v[i].frameWord, 0x80112233u);
            const bool left = corners[i][0] == 9.0f;
            EXPECT_EQ(v[i].u, left ? c.leftU : 1.0f - c.leftU) << "mirrored " << int(c.mirrored) << " vertex " << i;
            EXPECT_EQ(v[i].v, vs[i]) << i;
        }
    }
}

class enCrowdSpriteBatchDrawTest : public EffectFixture {
protected:
    enCrowdSpriteBatch& batcher() { return *dynamic_cast<enCrowdSpriteBatch*>(rs().crowdSprites); }
    /// The entity at the particle priority, whose draw priority change draws the batches.
    enEgg* particlePriority() {
        enEgg* e = new enEgg();
        e->setDrawPriority(0);
        enEggManager::instance().update();
        return e;
    }
};

TEST_F(enCrowdSpriteBatchDrawTest, OneDrawCallPerTextureForEveryCrowdInTheOrderTheirRunsCame) {
    ASSERT_NE(dynamic_cast<enCrowdSpriteBatch*>(rs().crowdSprites), nullptr) << "the renderer gives the render system the batcher";
    texel("crowd\\a");
    texel("crowd\\b");
    const TableCrowd first("First", {{"crowd\\a", {}}, {"crowd\\b", {}}}), second("Second", {{"crowd\\a", {}}});
    // The last sprite of the first list names a frame past the table: it is skipped.
    const std::vector<uint8_t> one = spriteList({{0, 0, 10}, {1, 0, 10}, {2, 0, 10}, {3, 0, 10}}, {0, 0, 1, 7});
    const std::vector<uint8_t> two = spriteList({{0, 1, 10}, {1, 1, 10}, {2, 1, 10}}, {0, 0, 0});
    enEgg* at0 = particlePriority();
    mainView();
    renderer().beginFrame(1.0f);
    batcher().addRun(&first, &one, 0, 2, nullptr);
    batcher().addRun(&first, &one, 2, 2, nullptr);
    batcher().addRun(&second, &two, 0, 3, nullptr);
    log().clear();
    renderer().setCamera(&mainView());
    renderer().beginView();
    renderer().drawEntity(at0, true);
    const std::vector<std::string> draws = log().matching("DRAW ");
    ASSERT_EQ(draws.size(), 2u) << "crowd\\a holds both crowds' runs, crowd\\b the first's second run";
    const std::map<int32_t, std::string> order = {{enResourceRef::fromPath("crowd\\a").id(), "a"}, {enResourceRef::fromPath("crowd\\b").id(), "b"}};
    // Keys are drawn in the order of their name ids; the five sprites of crowd\a are one call.
    const bool aFirst = order.begin()->second == "a";
    EXPECT_EQ(draws[aFirst ? 0 : 1].substr(draws[aFirst ? 0 : 1].rfind(' ') + 1), "10") << "two triangles for each of five sprites";
    EXPECT_EQ(draws[aFirst ? 1 : 0].substr(draws[aFirst ? 1 : 0].rfind(' ') + 1), "2") << "the sprite of frame 7 is skipped";
    renderer().endView();
    renderer().endFrame();
    log().clear();
    frame({at0});
    EXPECT_TRUE(log().matching("DRAW ").empty()) << "the next frame starts without the runs";
}

class enCrowdSpriteBatchPictureTest : public enCrowdSpriteBatchDrawTest {
protected:
    bool openGl() const override { return true; }
};

TEST_F(enCrowdSpriteBatchPictureTest, QuadsOfTwoCrowdsShowTheirTintedAndMirroredTextures) {
    // Left texel grey (tinted by the frame word), right texel blue (its own colour).
    resources->textures.add("crowd\\figure", 2, 1, {0xFF808000, 0xFF2040C0});
    const TableCrowd crowd("Picture", {{"crowd\\figure", {0, 0, 0xFFFF0000u}}, {"crowd\\figure", {0, 1, 0xFF00FF00u}}});
    // Two sprites 10 in front (the camera looks along -z): the plain one on the left, the mirrored one on the right.
    const std::vector<uint8_t> sprites = spriteList({{-2, -1, -10}, {2, -1, -10}}, {0, 1}, 1.0f, 2.0f);
    enEgg* at0 = particlePriority();
    mainView();
    renderer().setCamera(&mainView());
    renderer().beginFrame(1.0f);
    renderer().setCamera(&mainView());
    renderer().beginView();
    renderer().applyViewport();
    batcher().addRun(&crowd, &sprites, 0, 2, nullptr);
    renderer().drawEntity(at0, true);
    renderer().endView();
    renderer().endFrame();
    const std::vector<uint32_t> px = pixels("enCrowdSpriteBatch.png");
    // The sprites turn about the vertical to face the camera, the texture's first column on the
    // camera's left: a plain sprite shows its grey texel at -x, a mirrored one at +x.
    const uint32_t plainLeft = pixelAt(px, {-2.5f, 0, -10}), plainRight = pixelAt(px, {-1.5f, 0, -10});
    const uint32_t mirroredLeft = pixelAt(px, {1.5f, 0, -10}), mirroredRight = pixelAt(px, {2.5f, 0, -10});
    const uint32_t between = pixelAt(px, {0, 0, -10});
    EXPECT_TRUE(near(plainLeft, 0x800000, 3)) << std::hex << plainLeft << ": grey 0x80 tinted red";
    EXPECT_TRUE(near(plainRight, 0x2040C0, 3)) << std::hex << plainRight << ": its own blue";
    EXPECT_TRUE(near(mirroredLeft, 0x2040C0, 3)) << std::hex << mirroredLeft << ": mirrored, the blue comes to this side";
    EXPECT_TRUE(near(mirroredRight, 0x008000, 3)) << std::hex << mirroredRight << ": grey 0x80 tinted green";
    EXPECT_EQ(between, 0u) << std::hex << between;
}

}  // namespace
