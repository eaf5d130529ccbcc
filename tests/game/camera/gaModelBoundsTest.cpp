// The cameras' model bounds from the live resource manager: a loaded model's sphere and box (its corners
// per axis), nothing for a model not loaded or a part without one, and zero bounds for a model without a
// bounds record.
#include "tests/support/modelFixture.h"

#include "game/camera/gaModelBounds.h"

namespace {
enModelDescription carBox(bool withBounds) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0.6f, 0}, h[3] = {1, 0.6f, 2.25f};
    sfTest::appendBox(d, c, h, 0xFFFFFFFF);
    d.root.children.push_back(sfTest::meshRecord(0, 24, 0, 36, "default"));
    d.hasBounds = withBounds;
    d.bounds.centre[1] = 0.6f;
    d.bounds.radius = 2.5f;
    // The maximum corner first on x: the reader takes each axis either way round.
    d.bounds.corner0[0] = 1.0f, d.bounds.corner0[1] = 0.0f, d.bounds.corner0[2] = -2.25f;
    d.bounds.corner1[0] = -1.0f, d.bounds.corner1[1] = 1.2f, d.bounds.corner1[2] = 2.25f;
    return d;
}

class gaModelBoundsTest : public ModelFixture {};
}  // namespace

TEST_F(gaModelBoundsTest, ALoadedModelGivesItsSphereAndBox) {
    addModel("vehicles\\box\\car", carBox(true));
    enEgg* car = egg("vehicles\\box\\car");
    gaModelBounds b;
    EXPECT_FALSE(gaModelBoundsSource::find(car, b)) << "not loaded yet: nothing is loaded for a camera";
    ASSERT_NE(model("vehicles\\box\\car"), nullptr);
    ASSERT_TRUE(gaModelBoundsSource::find(car, b));
    EXPECT_EQ(b.minimum.x, -1.0f);
    EXPECT_EQ(b.maximum.x, 1.0f);
    EXPECT_EQ(b.minimum.z, -2.25f);
    EXPECT_EQ(b.maximum.y, 1.2f);
    EXPECT_EQ(b.sphere.y, 0.6f);
    EXPECT_EQ(b.sphere.radius, 2.5f);
    EXPECT_FLOAT_EQ(b.sphere.radiusSquared, 6.25f);

    addModel("vehicles\\box\\plain", carBox(false));
    enEgg* plain = egg("vehicles\\box\\plain");
    ASSERT_NE(model("vehicles\\box\\plain"), nullptr);
    ASSERT_TRUE(gaModelBoundsSource::find(plain, b));
    EXPECT_EQ(b.maximum.x, 0.0f) << "no bounds record: all zero";

    EXPECT_FALSE(gaModelBoundsSource::find(egg("Null"), b));
    EXPECT_FALSE(gaModelBoundsSource::find(nullptr, b));
    EXPECT_EQ(gaModelBoundsSource::of(nullptr).maximum.z, 0.0f);
}
