// Driver parameter record: clamps on read, zero-on-miss, non-finite values, clone and the written node.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/control/icont/gaIContDriverParams.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/icontScenario.h"

using namespace sfTest;

namespace {
// Pushes driver parameters through a property node, a clone and the broker's slots, and checks the
// values that come out. Reading takes each property by its text name and holds it to a range, and
// a lookup by slot falls back to default values when the slot has no record of the right class.
// Each test builds its own records, and the last one also resets the shared broker state around
// itself.
TEST(gaIContDriverParams, ReadClampsEveryFieldButBiasAndFlag) {
    struct Case {
        const char* what;
        const char* property;
        float value;
        // A pointer to member lets one loop check a different field in each row.
        float gaIContDriverParams::*field;
        float expected;
    } cases[] = {
        {"missing minimum speed reads 0, clamped to 1", nullptr, 0, &gaIContDriverParams::minSpeed, 1.0f},
        {"movement 0 reads 0.0001", "Steer OffSet : Movement (mps)", 0.0f, &gaIContDriverParams::steerOffsetMovement, 0.0001f},
        {"movement 0.5 reads 0.1", "Steer OffSet : Movement (mps)", 0.5f, &gaIContDriverParams::steerOffsetMovement, 0.1f},
        {"bias 3 stays 3", "Difficulty Bias (0.0 - 1.0)", 3.0f, &gaIContDriverParams::difficultyBias, 3.0f},
        {"maximum speed 500 reads 300", "Velocity : Max (mps)", 500.0f, &gaIContDriverParams::maxSpeed, 300.0f},
        {"look-ahead max 5 reads 10", "LookAhead : Max (m)", 5.0f, &gaIContDriverParams::lookAheadMax, 10.0f},
        {"a non-finite value keeps the default", "Modifire : Brake (mps)", std::numeric_limits<float>::infinity(),
         &gaIContDriverParams::brakeMargin, 2.4f},
    };
    for (const Case& c : cases) {
        // Node and record are new for each case. With no property named, the node stays empty, so
        // the field reads as 0 and then rises to its lower limit.
        enXmlNode node(enName("gaIContDriverParams"));
        if (c.property) {
            enPropertyList list(&node);
            list.writeFloat(c.property, c.value);
        }
        gaIContDriverParams p;
        p.readFields(&node);
        EXPECT_FLOAT_EQ(p.*(c.field), c.expected) << c.what;
    }
}

TEST(gaIContDriverParams, CloneAndWrittenNodeKeepEveryField) {
    gaIContDriverParams p;
    p.difficultyBias = 0.25f;
    p.minSpeed = 7.0f;
    p.brakeSlideLimit = 55.0f;
    p.steerOffsetMax = 1.5f;
    p.steerOffsetInverted = true;
    p.handbrakeMultiplier = 1.75f;
    // Both clone and writeFields hand over ownership, so the results go straight into owning
    // pointers.
    std::unique_ptr<gaIContDriverParams> copy(static_cast<gaIContDriverParams*>(p.clone()));
    std::unique_ptr<enXmlNode> node(p.writeFields());
    gaIContDriverParams read;
    read.readFields(node.get());
    for (const gaIContDriverParams* q : {copy.get(), &read}) {
        EXPECT_EQ(q->difficultyBias, 0.25f);
        EXPECT_EQ(q->minSpeed, 7.0f);
        EXPECT_EQ(q->brakeSlideLimit, 55.0f);
        EXPECT_EQ(q->steerOffsetMax, 1.5f);
        EXPECT_TRUE(q->steerOffsetInverted);
        EXPECT_EQ(q->handbrakeMultiplier, 1.75f);
        // This field was left at its default. A property absent from the node reads as 0 before
        // clamping, so 90 shows that it was written too.
        EXPECT_EQ(q->maxSpeed, 90.0f);
    }
}

TEST(gaIContDriverParams, RecordOfAnotherClassCountsAsMissing) {
    resetDrivers();
    enBroker& b = enBroker::instance();
    auto* own = new gaIContDriverParams();
    own->brakeMargin = 9.0f;
    b.setObject(gaIContDriverParams::slotKey(3), own);
    // Slot 4 holds an object of another class and slot 5 holds nothing. Both lookups give the
    // default margin of 2.4.
    b.setObject(gaIContDriverParams::slotKey(4), new gaVehicleOutputData());
    EXPECT_EQ(gaIContDriverParams::find(gaIContDriverParams::slotKey(3)).brakeMargin, 9.0f);
    EXPECT_EQ(gaIContDriverParams::find(gaIContDriverParams::slotKey(4)).brakeMargin, 2.4f);
    EXPECT_EQ(gaIContDriverParams::find(gaIContDriverParams::slotKey(5)).brakeMargin, 2.4f);
    // Index 12 shares its key with index 9, so drivers that far up use one record.
    EXPECT_EQ(gaIContDriverParams::slotKey(12), gaIContDriverParams::slotKey(9));
    resetDrivers();
}
}  // namespace
