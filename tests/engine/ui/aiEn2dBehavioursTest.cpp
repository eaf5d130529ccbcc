// The 2D entity behaviours: the scroller's wrap at 640 with its glide flag, the controller's one-off
// fill (its text printed as data) and fixed scale, and the cursor's scale of 320.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enTextSink.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/aiBasic2DCursor.h"
#include "engine/ui/aiEn2dController.h"
#include "engine/ui/aiEn2dManipulator.h"
#include "tests/support/propertyLayout.h"

namespace {

// Joins all the text it is given into one string, so a test can check both what was printed and
// that nothing else was.
struct CapturingSink : enTextSink {
    void writeText(const char* text) override { got += text; }
    std::string got;
};

// Reads the part's image indices back as characters, across all its records in order. This works
// because the controller stores text as one index for each character.
std::string textOf(const en2d& part) {
    std::string s;
    for (const en2dEntry& r : part.records())
        for (uint16_t i : r.indices) s += char(i);
    return s;
}

class En2dTest : public ::testing::Test {
protected:
    void SetUp() override {
        egg = new enEgg();
        egg->set2d(new en2d());
        part()->setModel(enResourceRef::fromPath("fonts\\panel"));
        part()->appendIndex(5);  // the image the scene gave it
        // Row 3 of the matrix is the position. These values are distinct so that the tests can see
        // which of them a behaviour changes and which it keeps.
        part()->transform.m[3][0] = 100;
        part()->transform.m[3][1] = 40;
        part()->transform.m[3][2] = 0.5f;
    }
    void TearDown() override { enEggManager::instance().clear(); }
    en2d* part() const { return egg->part2d(); }
    bool gliding() const { return part()->flags2d & EN2D_INTERPOLATED; }
    enEgg* egg = nullptr;
};

TEST_F(En2dTest, ScrollerJumpsBack1280AtSixHundredFortyWithoutGlidingAndGlidesAgainAfter) {
    const struct {
        const char* shows;
        float start, speed;
        uint8_t flags;
        float x1;
        bool glide1;
        float x2;
        bool glide2;
    } cases[] = {
        {"639.5 reaches 640.5 and jumps", 639.5f, 1, 0x85, -639.5f, false, -638.5f, true},
        {"exactly 640 wraps", 639, 1, 0x81, -640, false, -639, true},
        {"the jump keeps the byte as it was, without the glide bit", 639.5f, 1, 0x81 | EN2D_ADDITIVE, -639.5f, false, -638.5f, true},
        {"running left never wraps", -639, -1, 0x81, -640, true, -641, true},
        {"a slow scroller just below 640 glides", 638, 1.5f, 0x81, 639.5f, true, -639, false},
    };
    for (const auto& c : cases) {
        part()->transform.m[3][0] = c.start;
        // A value other than 1, so that the check below proves the update writes this element.
        part()->transform.m[3][3] = 0.5f;
        part()->flags2d = c.flags;
        aiEn2dManipulator m;
        m.xScrollSpeed = c.speed;
        m.update(egg);
        EXPECT_FLOAT_EQ(part()->transform.m[3][0], c.x1) << c.shows;
        EXPECT_EQ(gliding(), c.glide1) << c.shows;
        // The glide bit is masked out on both sides, since the update may change that bit and no
        // other.
        EXPECT_EQ(part()->flags2d & ~EN2D_INTERPOLATED, c.flags & ~EN2D_INTERPOLATED) << c.shows << ": other bits kept";
        EXPECT_FLOAT_EQ(part()->transform.m[3][1], 40) << c.shows;
        EXPECT_FLOAT_EQ(part()->transform.m[3][2], 0.5f) << c.shows;
        EXPECT_FLOAT_EQ(part()->transform.m[3][3], 1) << c.shows;
        // The second update shows that the glide bit is decided afresh each tick and does not stay
        // cleared after a jump.
        m.update(egg);
        EXPECT_FLOAT_EQ(part()->transform.m[3][0], c.x2) << c.shows;
        EXPECT_EQ(gliding(), c.glide2) << c.shows;
    }
    enEgg* bare = new enEgg();
    aiEn2dManipulator().update(bare);  // no 2D part: nothing
    EXPECT_EQ(bare->part2d(), nullptr);
}

TEST_F(En2dTest, ControllerPrintsItsStringLiterallyIntoThePartOnceAndPutsTheSinkBack) {
    CapturingSink debug;
    setTextSink(&debug);
    // Two levels of indent come out as four spaces at the start of a line. The label must not pick
    // them up.
    textSinkState().indent = 2;
    textSinkPrintf("half a line ");  // the debug printer is mid-line and indented
    enXmlNode element(enName("aiEn2dController"));
    enPropertyList p(&element);
    p.writeBool("UseText", true);
    // The percent signs matter: used as a format, this string would ask for arguments that nobody
    // passes.
    p.writeText("String", "100% %s %d");
    p.writeFloat("Scale", 2.0f);
    aiEn2dController c;
    c.readProperties(egg, &element);
    c.update(egg);
    EXPECT_EQ(textOf(*part()), "100% %s %d") << "no conversion and no indent";
    // One record is left, and the text above holds no trace of index 5: the fill replaces the
    // scene's image but keeps the font resource.
    ASSERT_EQ(part()->records().size(), 1u);
    EXPECT_EQ(part()->records()[0].resource, enResourceRef::fromPath("fonts\\panel"));
    EXPECT_EQ(textSink(), &debug);
    EXPECT_EQ(debug.got, "    half a line ") << "the label went only to the part";
    // No new indent appears here, because the printer still knows it is in the middle of a line.
    // The newline reaches the sink as a carriage return and a line feed.
    textSinkPrintf("goes on\n");
    EXPECT_EQ(debug.got, "    half a line goes on\r\n") << "the debug line continues where it was";

    // A mark added after the fill: a second fill would wipe it out.
    part()->appendIndex('!');
    c.update(egg);
    EXPECT_EQ(textOf(*part()), "100% %s %d!") << "filled only once";
    const enMatrix44& t = part()->transform;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(t.m[i][j], i == j ? 2.0f : 0.0f);
    EXPECT_FLOAT_EQ(t.m[3][0], 100);
    EXPECT_FLOAT_EQ(t.m[3][1], 40);
    EXPECT_FLOAT_EQ(t.m[3][3], 1);
    // The sink is a local object and the printer state is shared, so both are put back before the
    // test ends.
    setTextSink(nullptr);
    textSinkState() = enTextSinkState();
}

// The one-off fill is spent only once there is a part to fill. The first update finds none and
// leaves started false, and the second does the work, replacing index 9 with 0 and keeping the
// model.
TEST_F(En2dTest, ControllerWithoutTextShowsImageZeroAndWaitsForAPart) {
    enEgg* later = new enEgg();
    aiEn2dController c;
    c.useText = false;
    c.update(later);
    EXPECT_FALSE(c.started) << "no 2D part yet: it tries again";
    later->set2d(new en2d());
    later->part2d()->setModel(enResourceRef::fromPath("images\\badge"));
    later->part2d()->appendIndex(9);
    c.update(later);
    EXPECT_TRUE(c.started);
    EXPECT_EQ(c.entity.get(), later);
    ASSERT_EQ(later->part2d()->records().size(), 1u);
    EXPECT_EQ(later->part2d()->records()[0].indices, std::vector<uint16_t>{0});
    EXPECT_EQ(later->part2d()->records()[0].resource, enResourceRef::fromPath("images\\badge"));
    // The scale was never set, so this is its default, 0.99 and not 1.
    EXPECT_FLOAT_EQ(later->part2d()->transform.m[0][0], 0.99f);
}

TEST_F(En2dTest, CursorHoldsItsThreeDPartAtScale320AndKeepsThePosition) {
    en3d* p3 = egg->part3d();
    // A stray off-diagonal value, which the update must clear: it writes the whole upper part of
    // the matrix, not just the diagonal.
    p3->transform.m[0][1] = 0.3f;
    p3->transform.m[3][0] = 12;
    p3->transform.m[3][2] = -3;
    // Starts at 0 to show that the update restores it to 1.
    p3->transform.m[3][3] = 0;
    aiBasic2DCursor().update(egg);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(p3->transform.m[i][j], i == j ? 320.0f : 0.0f);
    EXPECT_FLOAT_EQ(p3->transform.m[3][0], 12);
    EXPECT_FLOAT_EQ(p3->transform.m[3][2], -3);
    EXPECT_FLOAT_EQ(p3->transform.m[3][3], 1);
}

// Each entry is a property name and a type tag: FL for a float, B for a bool and S for a string.
// Both the names and their order are fixed by this test.
TEST_F(En2dTest, WriteTheirPropertiesInTheSceneOrder) {
    EXPECT_EQ(propertyLayout(aiEn2dManipulator()), std::vector<std::string>{"XScrollSpeed:FL"});
    EXPECT_EQ(propertyLayout(aiEn2dController()), (std::vector<std::string>{"UseText:B", "String:S", "Scale:FL"}));
    EXPECT_TRUE(propertyLayout(aiBasic2DCursor()).empty());
    aiEn2dManipulator m;
    EXPECT_FLOAT_EQ(m.xScrollSpeed, 1.0f);
}

}  // namespace
