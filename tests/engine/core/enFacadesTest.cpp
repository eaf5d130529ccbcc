// The input and collision-query holders answer with their do-nothing objects until devices are installed.
#include <gtest/gtest.h>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"

TEST(enInputManager, ControllerOutsideTheListIsTheNullController) {
    enInputManager& input = enInputManager::instance();
    input.resetToDefaults();
    enController real;
    ASSERT_TRUE(input.addController(&real));
    for (int i : {-1, 1}) {
        enController* c = input.controller(i);
        EXPECT_NE(c, &real) << i;
        EXPECT_FALSE(c->buttonPressed(0));
        EXPECT_FALSE(c->buttonHeld(3));
        EXPECT_EQ(c->axis(0), 0.0f);
        EXPECT_EQ(c->buttonCount(), 0);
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
    EXPECT_FALSE(input.addController(&pads[7]));
    EXPECT_EQ(input.controllers.size(), 7u);
    input.resetToDefaults();
}

TEST(enInputManager, WithoutAKeyboardEveryQueryIsFalseAndDisablingDoesNothing) {
    enInputManager& input = enInputManager::instance();
    input.resetToDefaults();
    enKeyboard* k = input.keyboard;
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
    struct AlwaysEnter : enKeyboard {
        bool returnPressed() override { return true; }
    } keyboard;
    enInputManager& input = enInputManager::instance();
    input.setKeyboard(&keyboard);
    EXPECT_TRUE(input.keyboard->returnPressed());
    input.setKeyboard(nullptr);
    EXPECT_FALSE(input.keyboard->returnPressed());
}

TEST(enCollisionQuery, ResetToDefaultsPutsTheNullObjectsBack) {
    enCollisionQuery& q = enCollisionQuery::instance();
    enEntitySegmentTester mine;
    enSceneQuery scene;
    q.segmentTester = &mine;
    q.sceneQuery = &scene;
    q.resetToDefaults();
    EXPECT_EQ(q.segmentTester, q.defaultSegmentTester);
    EXPECT_EQ(q.sceneQuery, q.defaultSceneQuery);
    EXPECT_EQ(q.thirdQuery, q.defaultThirdQuery);
    EXPECT_FALSE(q.sceneQuery->testEntityPair(0, 0, 0));
    EXPECT_FALSE(q.sceneQuery->query(0, 0, 0, 0));
    EXPECT_NE(q.sceneQuery->reserved10(0, 0, 0, 0), nullptr);
    EXPECT_EQ(q.segmentTester->reserved10(), -1);
}
