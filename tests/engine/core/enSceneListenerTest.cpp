// Scene-loaded listeners: told in registration order, of loads and saves, with the file name stored first.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/enSceneListener.h"

namespace {
std::vector<std::string> g_log;

struct Listener : enSceneListener {
    explicit Listener(std::string tag) : tag(std::move(tag)) {}
    void sceneLoaded() override {
        const char* file = enSceneListeners::instance().loadedSceneName().text();
        g_log.push_back(tag + " loaded " + (file ? file : "?"));
    }
    void sceneSaved() override { g_log.push_back(tag + " saved"); }
    std::string tag;
};
}  // namespace

TEST(enSceneListeners, BeforeAnyNoticeTheSceneNameIsNull) {
    // The shared registry has heard of every scene earlier tests loaded; a registry of our own has not.
    enSceneListeners fresh;
    EXPECT_EQ(fresh.loadedSceneName().id, 0);
    EXPECT_STREQ(fresh.loadedSceneName().text(), "Null");
}

TEST(enSceneListeners, ListenersAreToldInRegistrationOrderOfLoadsAndSaves) {
    g_log.clear();
    size_t before = enSceneListeners::instance().count();
    {
        Listener a("a"), b("b"), c("c");
        enSceneListeners::instance().notifyLoaded(enName("data/pc/scenes/track.xml"));
        enSceneListeners::instance().notifySaved(enName("data/pc/scenes/track2.xml"));
        EXPECT_EQ(enSceneListeners::instance().loadedSceneName(), enName("data/pc/scenes/track2.xml"));
    }
    // Listeners of other singletons (the draw order) may be told too; only ours are logged.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a loaded data/pc/scenes/track.xml", "b loaded data/pc/scenes/track.xml",
                                               "c loaded data/pc/scenes/track.xml", "a saved", "b saved", "c saved"}));
    EXPECT_EQ(enSceneListeners::instance().count(), before);
}

TEST(enSceneListeners, DestroyedListenerIsNoLongerTold) {
    g_log.clear();
    Listener a("a");
    auto* b = new Listener("b");
    Listener c("c");
    delete b;
    enSceneListeners::instance().notifySaved(enName("x.xml"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a saved", "c saved"}));
}

TEST(enSceneListeners, ListenersMadeInsideANoticeDoNotBreakTheWalk) {
    g_log.clear();
    struct Maker : enSceneListener {
        std::vector<std::unique_ptr<Listener>> made;
        void sceneLoaded() override {
            if (made.empty())  // enough to move the list to new storage while it is walked
                for (int i = 0; i < 40; ++i) made.push_back(std::make_unique<Listener>("new"));
        }
    };
    Maker maker;
    Listener after("after");
    enSceneListeners::instance().notifyLoaded(enName("x.xml"));
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log.front(), "after loaded x.xml");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "new loaded x.xml"), 40) << "listeners added are told too";
}
