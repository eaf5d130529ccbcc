// The slider: knob placement from the value, held stepping, refusals, write-back and the arrow keys.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUISliderAI.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"

namespace {

// The recorder given to setPlayer captures nothing, so it reaches the list through this function.
// The list outlives a single test, which is why SetUp and the refusal rows empty it before they
// count sounds.
std::vector<std::string>& played() {
    static std::vector<std::string> sounds;
    return sounds;
}

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        played().clear();
        enUISound::setPlayer([](enName sound, float, float) { played().push_back(sound.text()); });
        egg = new enEgg();
        egg->set2d(new en2d());
        egg->setName(enName("Volume"));
        // A height unlike the default, so the first test can show that placing the knob moves x
        // alone and leaves y at 50.
        egg->part2d()->transform.m[3][1] = 50;
        enPropertyList p(&node);
        // This id has to equal the one press() makes active. With another id the slider would
        // ignore the codes, as the end of the refusal test shows.
        p.writeInt("Button ID", 3);
        p.writeText("Slider Value*", "Test/Slider/Value");
        p.writeInt("Step Size", 5);
        p.writeInt("Min Coord", 100);
        p.writeInt("Max Coord", 300);
        // The offset is added after the value is mapped to the range, so the knob travels from 110
        // to 310 while the coordinate itself runs from 100 to 300.
        p.writeInt("X Offset", 10);
        p.writeText("Min Value*", "Test/Slider/Lo");
        p.writeText("Max Value*", "Test/Slider/Hi");
        p.writeText("Real Value*", "Test/Slider/Real");
        // The real value runs between these two broker values: at a ratio of 0.5 it is -10 + 0.5 *
        // 40 = 10.
        enBroker::instance().setFloat(enName("Test/Slider/Lo"), -10);
        enBroker::instance().setFloat(enName("Test/Slider/Hi"), 30);
    }
    void TearDown() override {
        enUISound::setPlayer(nullptr);
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    // The value has to be in the broker before start, which takes the coordinate from it. The knob
    // is in place when this returns, without an update. Calling it again on the same slider places
    // it anew, which the row tests rely on.
    void make(float value) {
        enBroker::instance().setFloat(enName("Test/Slider/Value"), value);
        s.readProperties(egg, &node);
        s.start(egg);
    }
    // One call is one tick: it makes the slider active, sets the code and runs a single update.
    // Repeated calls with code 9 therefore act as a held key.
    void press(int code) {
        enUIState::instance().setActive(3);
        enUIState::instance().setControl(code);
        s.update(egg);
    }
    float knob() { return egg->part2d()->transform.m[3][0]; }
    enEgg* egg = nullptr;
    enXmlNode node{enName("enUISliderAI")};
    enUISliderAI s;
};

TEST_F(SliderTest, HalfwayKnobAndRealValue) {
    // 0.5 of the 200 wide range gives coordinate 200, and the X offset of 10 puts the knob at 210.
    make(0.5f);
    EXPECT_FLOAT_EQ(knob(), 210);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], 50);
    EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName("Test/Slider/Real")), 10);
}

TEST_F(SliderTest, HeldRightStepsOnceWaitsNineTicksThenByTheStepSize) {
    make(0);
    std::vector<float> xs;
    press(3);
    xs.push_back(s.coordinate);
    // The press with code 3 moves from 100 to 101. The next nine ticks with code 9 leave it there,
    // and the tenth, eleventh and twelfth each add the step size of 5: 106, 111, 116.
    for (int t = 0; t < 12; ++t) {
        press(9);
        xs.push_back(s.coordinate);
    }
    const std::vector<float> want = {101, 101, 101, 101, 101, 101, 101, 101, 101, 101, 106, 111, 116};
    EXPECT_EQ(xs, want);
    EXPECT_TRUE(enBroker::instance().getBool(enUIState::keySliderChanged()));
    // The arrow key is built from the egg's name. The left arrow reads 1 here because the knob has
    // left the lower end; the refusal test reads 0 while the knob stands at an end.
    EXPECT_EQ(enBroker::instance().getInt(enName("Arrows/Volume_ArrowLeft")), 1);
}

TEST_F(SliderTest, RefusesAtTheEndsAndIgnoresCodesWhenNotHighlighted) {
    const struct {
        const char* what;
        float value;
        int code;
        const char* arrow;
    } rows[] = {
        {"left at the lower end", 0, 2, "Arrows/Volume_ArrowLeft"},
        {"right at the upper end", 1, 3, "Arrows/Volume_ArrowRight"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Emptied before make, so the comparison below also proves that placing the knob plays
        // nothing: the refusal must be the one sound in the list.
        played().clear();
        make(r.value);
        const float before = s.coordinate;
        press(r.code);
        EXPECT_EQ(s.coordinate, before);
        EXPECT_EQ(played(), std::vector<std::string>{"Frontend/ButtonNegative"});
        EXPECT_EQ(enBroker::instance().getInt(enName(r.arrow)), 0);
        press(0);
    }
    make(0.5f);
    // Id 1 is not this slider's 3, so code 3 must not step it. The changed value still counts: 100
    // + 0.25 * 200 + 10 = 160.
    enUIState::instance().setActive(1);
    enUIState::instance().setControl(3);
    enBroker::instance().setFloat(enName("Test/Slider/Value"), 0.25f);
    s.update(egg);
    EXPECT_FLOAT_EQ(knob(), 160);  // follows the value, ignores the code
}

// Values and coordinates are data: a value that is no number or is infinite, and the widest coordinate range,
// place the knob inside the range and step it without an overflow or a cast of something that is no number.
TEST_F(SliderTest, ValuesThatAreNoNumberAndTheWidestRangeStayInside) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        float value;
        float knob;
    } rows[] = {
        {"no number sits at the lower end", nan, 110},
        {"plus infinity sits at the upper end", inf, 310},
        {"minus infinity sits at the lower end", -inf, 110},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        make(r.value);
        EXPECT_FLOAT_EQ(knob(), r.knob);
        // A step right, an idle tick and a step left, so that a start value which is no number
        // would show up in the stepping too, not just in the first placement.
        press(3);
        press(0);
        press(2);
        EXPECT_GE(knob(), 110);
        EXPECT_LE(knob(), 310);
    }
    enUISliderAI wide;
    wide.valueKey = enName("Test/Slider/Wide");
    // The width of this range is 4294967295, which does not fit in int32_t, so the ratio has to be
    // worked out in a wider type. Start turns 0.5 into a coordinate and writes the ratio back, and
    // the result must still be about 0.5.
    wide.lower = std::numeric_limits<int32_t>::min();
    wide.upper = std::numeric_limits<int32_t>::max();
    enBroker::instance().setFloat(wide.valueKey, 0.5f);
    wide.start(nullptr);
    EXPECT_NEAR(enBroker::instance().getFloat(wide.valueKey), 0.5f, 1e-6f);
}

TEST(enUISliderAI, EqualCoordinatesWriteRatioZero) {
    enBroker::instance().clear();
    enUISliderAI s;
    s.valueKey = enName("Test/Slider/Flat");
    s.lower = s.upper = 50;
    enBroker::instance().setFloat(s.valueKey, 0.7f);
    s.start(nullptr);
    EXPECT_FLOAT_EQ(enBroker::instance().getFloat(s.valueKey), 0);
    enBroker::instance().clear();
}

}  // namespace
