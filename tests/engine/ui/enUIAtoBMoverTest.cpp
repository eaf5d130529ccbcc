// The A-to-B mover: the triangular run covering exactly the distance, runs that complete, empty windows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIAtoBMover.h"
#include "engine/ui/enUIState.h"

namespace {

// Runs the mover tick by tick on an egg with a 2D part and reads the part's x back after each
// step. The shared UI state decides whether widget 1 is highlighted, which sends the part from A
// towards B or back again. A stays at x 0 unless a test reads it from the part, and B is at x 100.
class AtoBTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        egg = new enEgg();
        egg->set2d(new en2d());
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    void make(float finish) {
        m.uiNo = 1;
        m.posB[0] = 100;
        m.finishTime = finish;
        m.start(egg);
    }
    float x() const { return egg->part2d()->transform.m[3][0]; }
    enEgg* egg = nullptr;
    enUIAtoBMover m;
};

TEST_F(AtoBTest, TwentyTickRunSpeedsOneToTenAndBackCoversExactlyOneHundred) {
    make(20);
    // Half of the 20 ticks speed up and half slow down. The speeds 1 to 10 sum to 55 and 9 down to
    // 1 to 45, which makes exactly 100.
    EXPECT_FLOAT_EQ(m.accelTicks, 10);
    EXPECT_FLOAT_EQ(m.acceleration, 1);
    EXPECT_FLOAT_EQ(m.deceleration, 1);
    enUIState::instance().setActive(1);
    std::vector<float> speeds;
    float last = 0;
    for (int n = 0; n < 25; ++n) {
        m.update(egg);
        // Ticks without movement are left out, so the list holds 19 speeds from 25 updates. The
        // spare updates show that the part rests once it reaches B.
        if (x() != last) speeds.push_back(x() - last);
        last = x();
    }
    const std::vector<float> want = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(speeds, want);
    EXPECT_FLOAT_EQ(x(), 100);
}

TEST_F(AtoBTest, HighlightDroppedAtOnceStillReachesBThenReturnsToA) {
    make(20);
    enUIState::instance().setActive(1);
    m.update(egg);
    enUIState::instance().setActive(0);
    float top = 0;
    for (int n = 0; n < 25; ++n) {
        m.update(egg);
        // The peak is kept because the way back may start within these same 25 ticks.
        top = x() > top ? x() : top;
    }
    EXPECT_FLOAT_EQ(top, 100);
    for (int n = 0; n < 25; ++n) m.update(egg);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(m.time, 0);
}

TEST_F(AtoBTest, DefaultTimesMoveNothing) {
    make(0);
    enUIState::instance().setActive(1);
    for (int n = 0; n < 10; ++n) m.update(egg);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(AtoBTest, WritesFalseAndZeroTimesAndTakesTheEntityPositionAsA) {
    enXmlNode node{enName("enUIAtoBMover")};
    enPropertyList p(&node);
    p.writeBool("Use en Pos as start", true);
    p.writeFloat("Finish Time (Ticks)", 30);
    // A fraction of 2 is out of range and is read as 0.9.
    p.writeFloat("fraction", 2);
    egg->part2d()->transform.m[3][0] = 7;
    m.readProperties(egg, &node);
    EXPECT_FLOAT_EQ(m.posA[0], 7);
    EXPECT_FLOAT_EQ(m.fraction, 0.9f);
    enXmlNode* out = m.writeProperties();
    enPropertyList q(out);
    // Both variables start with values that differ from the expected ones, so a read that stores
    // nothing fails. The node that was read held true and 30, yet the written one holds false and
    // 0.
    bool use = true;
    float finish = -1;
    EXPECT_TRUE(q.readBool("Use en Pos as start", use));
    EXPECT_TRUE(q.readFloat("Finish Time (Ticks)", finish));
    EXPECT_FALSE(use);
    EXPECT_FLOAT_EQ(finish, 0);
    delete out;
}

}  // namespace
