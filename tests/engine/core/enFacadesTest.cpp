// The input, collision-query and network holders answer with their do-nothing objects until devices are installed.
#include <gtest/gtest.h>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"
#include "engine/core/wsNetServices.h"
#include "engine/core/wsNetTransport.h"

TEST(enInputManager, ControllerOutsideTheListIsTheNullController) {
    enInputManager& input = enInputManager::instance();
    // The manager is one object shared by all tests, so earlier controllers are dropped first. The
    // reset at the end matters as well, because the list holds the address of a local.
    input.resetToDefaults();
    enController real;
    ASSERT_TRUE(input.addController(&real));
    // With one controller only index 0 is valid; -1 and 1 are the nearest indices outside on
    // either side.
    for (int i : {-1, 1}) {
        enController* c = input.controller(i);
        EXPECT_NE(c, &real) << i;
        EXPECT_FALSE(c->buttonPressed(0));
        EXPECT_FALSE(c->buttonHeld(3));
        EXPECT_EQ(c->axis(0), 0.0f);
        EXPECT_EQ(c->buttonCount(), 0);
        // The name starts non-empty so that a length of 0 proves it was cleared, not just left
        // alone.
        enString name("x");
        c->deviceName(name);
        EXPECT_EQ(name.length(), 0);
    }
    EXPECT_EQ(input.controller(0), &real);
    input.resetToDefaults();
}

TEST(enInputManager, AtMostSevenControllers) {
    enInputManager& input = enInputManager::instance();
    input.resetToDefaults();
    enController pads[8];
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(input.addController(&pads[i]));
    // Seven pads fill the list. The eighth must be refused by the return value, with the list left
    // at seven.
    EXPECT_FALSE(input.addController(&pads[7]));
    EXPECT_EQ(input.controllers.size(), 7u);
    input.resetToDefaults();
}

TEST(enInputManager, WithoutAKeyboardEveryQueryIsFalseAndDisablingDoesNothing) {
    enInputManager& input = enInputManager::instance();
    input.resetToDefaults();
    enKeyboard* k = input.keyboard;
    // The default keyboard takes no state, so it does not even remember having been disabled.
    k->disable();
    EXPECT_FALSE(k->isDisabled());
    EXPECT_FALSE(k->charPressed('w'));
    EXPECT_FALSE(k->charHeld('A'));
    EXPECT_FALSE(k->returnPressed());
    EXPECT_FALSE(k->functionHeld(1));
    EXPECT_FALSE(input.mouse->buttonHeld(0));
    EXPECT_EQ(input.mouse->x(), 0.0f);
}

TEST(enInputManager, InstalledKeyboardIsAskedUntilRemoved) {
    // Only this one answer differs from the default keyboard, so a true result can come only from
    // the installed object.
    struct AlwaysEnter : enKeyboard {
        bool returnPressed() override { return true; }
    } keyboard;
    enInputManager& input = enInputManager::instance();
    input.setKeyboard(&keyboard);
    EXPECT_TRUE(input.keyboard->returnPressed());
    // Null brings back the default keyboard, so input.keyboard can be called without a check. It
    // also removes the pointer to the local object before that is destroyed.
    input.setKeyboard(nullptr);
    EXPECT_FALSE(input.keyboard->returnPressed());
}

TEST(enCollisionQuery, ResetToDefaultsPutsTheNullObjectsBack) {
    enCollisionQuery& q = enCollisionQuery::instance();
    enEntitySegmentTester mine;
    enSceneQuery scene;
    // The members are written directly and hold addresses of locals, so resetToDefaults must run
    // before this test returns.
    q.segmentTester = &mine;
    q.sceneQuery = &scene;
    q.resetToDefaults();
    EXPECT_EQ(q.segmentTester, q.defaultSegmentTester);
    EXPECT_EQ(q.sceneQuery, q.defaultSceneQuery);
    EXPECT_EQ(q.thirdQuery, q.defaultThirdQuery);
    EXPECT_FALSE(q.sceneQuery->pairTest(nullptr, nullptr, nullptr));
    std::vector<enVector3> corners;
    EXPECT_FALSE(q.sceneQuery->crossSection(nullptr, {0, 1, 0}, 0, corners));
    EXPECT_TRUE(q.sceneQuery->indexedHits({0, 0, 0}, {0, 1, 0}, nullptr, 0).empty());
    EXPECT_EQ(q.sceneQuery->entityCollision(nullptr), nullptr);
    EXPECT_EQ(q.segmentTester->reserved10(), -1);
}

TEST(wsNetTransportHolder, DoNothingTransportFailsEveryCallUntilOneIsInstalled) {
    wsNetTransportHolder& holder = wsNetTransportHolder::instance();
    wsNetTransport* t = holder.current();
    // Later checks mean nothing if another transport is still installed, so the test stops here in
    // that case.
    ASSERT_EQ(t, holder.defaultTransport());
    const char data[4] = {1, 2, 3, 4};
    EXPECT_FALSE(t->start());
    EXPECT_EQ(t->sendTo(data, 4, 0x7F000001, 22227), -1);
    EXPECT_EQ(t->broadcast(data, 4, 22227), -1);
    EXPECT_EQ(t->tcpSend(data, 4, 3), -1);
    EXPECT_EQ(t->reserved5(), -1);
    EXPECT_EQ(t->reserved6(), -1);
    EXPECT_EQ(t->listenUdp(22227, nullptr), -1);
    EXPECT_EQ(t->listenTcp(22227, nullptr), -1);
    EXPECT_EQ(t->reserved11(), -1);
    EXPECT_EQ(t->ownAddress(), 0u);
    EXPECT_EQ(t->ownHostName(), nullptr);
    // The preset text shows that formatAddress leaves the buffer alone and does not write an empty
    // string.
    char text[16] = "unchanged";
    t->formatAddress(0x7F000001, text, sizeof text);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(t->timer1Seconds(), 0.0f);
    EXPECT_EQ(t->timer2Seconds(), 0.0f);
    // The exception among the answers: the network is reported as available although start fails.
    EXPECT_TRUE(t->networkAvailable());

    struct Started : wsNetTransport {
        bool start() override { return true; }
    } real;
    holder.setCurrent(&real);
    EXPECT_TRUE(holder.current()->start());
    // Null selects the default transport again and must be set before the local one goes out of
    // scope.
    holder.setCurrent(nullptr);
    EXPECT_EQ(holder.current(), holder.defaultTransport());
    EXPECT_EQ(wsNetServices::instance().voiceChat, nullptr);
    EXPECT_EQ(wsNetServices::instance().onlineService, nullptr);
}
