// The message line's priorities and display styles, and the voice lines fed by the text queue.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "game/hud/gaHudAiMessage.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/race/gaRaceTextQueue.h"
#include "tests/support/hudScenario.h"

using sfTest::HudScenario;

// Posts collect until choose() picks one and sets it against the message shown. Equal priorities
// are settled differently in the two places: among pending posts the first stays, but against the
// shown message the newer one wins.
TEST(gaHudAiMessage, ThePendingMessageIsTheHighestAndReplacesOneAtOrBelowIt) {
    struct Post {
        int priority;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Post> first, second;
        const char* shown;
    };
    // The first case puts the highest priority in the middle, so taking simply the first or the
    // last post would fail.
    const Case cases[] = {
        {"the higher of one update's posts", {{1, "FINAL LAP!"}, {5, "RACE COMPLETE"}, {3, "queued"}}, {}, "RACE COMPLETE"},
        {"equal priorities: the first posted", {{2, "a"}, {2, "b"}}, {}, "a"},
        {"a later equal one replaces the shown", {{3, "a"}}, {{3, "b"}}, "b"},
        {"a later lower one does not", {{3, "a"}}, {{2, "b"}}, "a"},
    };
    for (const Case& c : cases) {
        gaHudAiMessage m;
        for (const Post& p : c.first) m.post(gaHudAiMessage::kBlinkHold, p.priority, p.text);
        m.choose();
        for (const Post& p : c.second) m.post(gaHudAiMessage::kBlinkHold, p.priority, p.text);
        m.choose();
        EXPECT_EQ(m.shownMessage.text, c.shown) << c.what;
    }
}

TEST(gaHudAiMessage, EachStyleBlinksHoldsAndHides) {
    struct Case {
        int style;
        std::string pattern;
    };
    // One character stands for one step, '#' for shown and '.' for hidden. The once style lasts 31
    // + 4 = 35 steps; the blinking one 7 + 4 + 7 + 4 + 61 + 4 = 87.
    const Case cases[] = {
        {gaHudAiMessage::kOnce, std::string(31, '#') + "...."},
        {gaHudAiMessage::kBlinkHold, std::string(7, '#') + "...." + std::string(7, '#') + "...." + std::string(61, '#') + "...."},
    };
    for (const Case& c : cases) {
        gaHudAiMessage m;
        m.post(c.style, 1, "x");
        m.choose();
        std::string got;
        for (size_t i = 0; i < c.pattern.size(); ++i) got += m.step(false) ? '#' : '.';
        EXPECT_EQ(got, c.pattern) << c.style;
        // The message has to be over on the pattern's last step, with the priority back at -1, so
        // that a new post of priority 0 or more can take the line.
        EXPECT_EQ(m.shownMessage.priority, -1) << c.style << ": done";
    }
}

TEST(gaHudAiMessage, QueuedTextsAndTheFinalLapReachTheLine) {
    HudScenario hud;
    gaRaceData::instance().setNumLaps(3);
    enEgg* e = HudScenario::addHud("Message", new gaHudAiMessage(), 12);
    HudScenario::tick();
    gaRaceTextQueue::install(&gaHudAiVoice::raceTextQueue());
    gaRaceTextQueue::queue("Ann NEW LAP RECORD");
    HudScenario::tick(2);
    EXPECT_EQ(HudScenario::text(e)->display, "Ann NEW LAP RECORD");
    enBroker::instance().setInt(enName("Race/Car0/CurrentLap"), 2);
    HudScenario::tick(2);
    EXPECT_EQ(HudScenario::text(e)->display, "Ann NEW LAP RECORD") << "the final lap (1) is below the shown (3)";
    // The installed queue is a global hook, so it is taken out again; otherwise texts from later
    // tests would still go to the voice lines.
    gaRaceTextQueue::install(nullptr);
}

TEST(gaHudAiVoice, QueuedTextsRiseLiveAndFadeAndTheQueueEmpties) {
    HudScenario hud;
    gaHudAiVoice v;
    gaHudAiVoice::queueMessage("Ann joined");
    // A null text is ignored: only one entry comes out of the two calls.
    gaHudAiVoice::queueMessage(nullptr);
    v.step();
    // The queue is static and the entries belong to the object. One step moves the waiting text
    // across and already gives it its first rise in strength.
    EXPECT_TRUE(gaHudAiVoice::queued().empty());
    ASSERT_EQ(v.entries.size(), 1u);
    EXPECT_NEAR(v.entries[0].alpha, gaHudAiVoice::kTextRate, 1e-6f);
    // The count starts at 1 for the step made above. The limit of 1000 ends the loop if an entry
    // never fades out.
    int updates = 1;
    while (!v.entries.empty() && updates < 1000) v.step(), ++updates;
    // Full strength at the 11th update, which starts the 60 of life; then 11 updates fade it below 0.
    EXPECT_EQ(updates, 10 + 60 + 11);
    // No step runs between these posts, so nothing drains the queue and the surplus has to be
    // dropped.
    for (int i = 0; i < 40; ++i) gaHudAiVoice::queueMessage("x");
    EXPECT_EQ(gaHudAiVoice::queued().size(), gaHudAiVoice::kMaxQueued) << "bounded";
}

TEST(gaHudAiVoice, ATalkingNetworkPlayerFadesInAndOut) {
    HudScenario hud(2);
    gaHudAiVoice v;
    enBroker::instance().setBool(enName("Network/Car1/Talking"), true);
    for (int i = 0; i < 10; ++i) v.step();
    ASSERT_EQ(v.entries.size(), 1u);
    EXPECT_EQ(v.entries[0].car, 1);
    // Ten steps reach 0.2, so a talking player's entry rises by 0.02 a step.
    EXPECT_NEAR(v.entries[0].alpha, 0.2f, 1e-5f);
    enBroker::instance().setBool(enName("Network/Car1/Talking"), false);
    // Ten steps down bring 0.2 to about 0, where float rounding could leave a trace above it. The
    // eleventh takes it clearly below, and the entry is removed.
    for (int i = 0; i < 11; ++i) v.step();
    EXPECT_TRUE(v.entries.empty());
}
