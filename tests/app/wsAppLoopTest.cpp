// The main loop on the scripted clock and message queue: ticks, draws, lag drop, priorities.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/enArgs.h"
#include "app/wsApp.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enPathManager.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "platform/window/wsThreadControl.h"
#include "tests/support/tempFolder.h"

namespace {
// Setting this broker key ends the main loop. The fixture uses it to stop after a given number of
// passes, and a failed init() is expected to set it too.
const enName kQuit("Game/Quit");

// A running total from the shared counters; the ticks of one pass are the difference between two
// readings.
int ticks() { return enFrameCounters::instance().engineCounter().ticks; }

// Runs the loop with a scripted platform; `step(pass)` moves the clock before each pass and the
// loop is told to quit after `passes` passes. Records ticks, frames and priority per pass.
class LoopFixture : public ::testing::Test {
protected:
    // The broker, counters, egg manager and scene manager are singletons that outlive a test, so
    // each is put back to a known state first. A quit key left set by an earlier test could
    // otherwise end the loop at once. The app is made last, when the platform is already
    // installed.
    void SetUp() override {
        wsPlatform::install(&platform);
        enBroker::instance().clear();
        enFrameCounters::instance().resetBuiltIn();
        enEggManager::instance().setFrozen(false);
        enSceneManager::instance().framesNotDrawn = 0;  // a load left by an earlier test would skip draws
        app = std::make_unique<wsApp>();
    }
    // The platform is a member of the fixture and goes away with it, so the global pointer to it
    // is taken back here.
    void TearDown() override {
        enEggManager::instance().setFrozen(false);
        enBroker::instance().clear();
        wsPlatform::install(nullptr);
    }

    // What happened between two message pumps: differences for the first three fields, the value
    // last used for the interpolation.
    struct Pass {
        int ticks = 0;
        int frames = 0;
        size_t priorityChanges = 0;
        float interpolation = 0;
    };

    // Everything hangs on the pump callback that opens each pass. Pump i first stores the figures
    // of pass i - 1 and then calls step(i), which shapes pass i. Entry i of the result therefore
    // belongs to the pass whose clock step(i) moved.
    std::vector<Pass> run(int passes, const std::function<void(int)>& step) {
        std::vector<Pass> result;
        int lastTicks = ticks(), lastFrames = 0;
        size_t lastPriority = 0;
        platform.onPump = [&](int index) {
            // At the first pump no pass has finished yet, so there is nothing to store.
            if (index > 0) {
                Pass p;
                p.ticks = ticks() - lastTicks;
                p.frames = app->displayWindow().framesRendered() - lastFrames;
                p.priorityChanges = platform.priorityLog.size() - lastPriority;
                p.interpolation = app->displayWindow().lastInterpolation();
                result.push_back(p);
                lastTicks = ticks();
                lastFrames = app->displayWindow().framesRendered();
                lastPriority = platform.priorityLog.size();
            }
            // The pump after the last wanted pass stores that pass and then asks for the quit.
            // With passes = 6, pumps 0 to 5 call step and pump 6 quits, which leaves six entries.
            if (index == passes) {
                enBroker::instance().setBool(kQuit, true);
                return;
            }
            step(index);
        };
        // The callback refers to locals of this call, so it is valid only while the loop runs
        // here.
        app->run();
        return result;
    }

    wsScriptedPlatform platform;
    std::unique_ptr<wsApp> app;
};

// The length of one engine tick at 30 ticks a second; moving the clock by it makes about one tick
// due per pass.
constexpr double kFrame = 1.0 / 30.0;
}  // namespace

TEST_F(LoopFixture, MessagePassNeitherTicksNorDraws) {
    auto passes = run(6, [&](int i) {
        platform.advanceSeconds(kFrame);
        // Posted from inside the pump callback, so the same pass 3 picks it up and spends itself
        // on the message. Pass 2 shows that a pass without a message does draw.
        if (i == 3) platform.post(WS_NO_WINDOW, WS_MSG_USER);
    });
    ASSERT_EQ(passes.size(), 6u);
    EXPECT_EQ(passes[3].ticks, 0);
    EXPECT_EQ(passes[3].frames, 0);
    EXPECT_EQ(passes[2].frames, 1);
}

TEST_F(LoopFixture, FirstTickAfterResetRestartsTheClock) {
    platform.setSeconds(0.1);  // 0.1 s already gone: without the restart three more ticks would follow
    // The step leaves the clock alone, so the single tick comes from the reset and not from
    // elapsed time.
    auto passes = run(1, [](int) {});
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].ticks, 1);
    EXPECT_NEAR(app->smoother().time(), 0.0f, 1e-6);
}

TEST_F(LoopFixture, TwoSecondHitchIsDroppedWithOneTick) {
    // Enough regular passes to fill the smoother, which averages over eight intervals, before the
    // hitch arrives.
    const int warm = 20;
    auto passes = run(warm + 6, [&](int i) { platform.advanceSeconds(i == warm ? 2.0 : kFrame); });
    ASSERT_EQ(passes.size(), size_t(warm + 6));
    EXPECT_EQ(passes[warm].ticks, 1);
    for (int i = warm + 1; i < warm + 6; ++i) EXPECT_LE(passes[i].ticks, 1) << "no burst after the hitch, pass " << i;
    int total = 0;
    for (auto& p : passes) total += p.ticks;
    // Twenty-six passes may give up to 27 ticks. Catching up the two seconds would add about 60.
    EXPECT_LE(total, warm + 7);  // the 2 s were never caught up
}

TEST_F(LoopFixture, HalfSecondIntervalIsFollowedOverEightPasses) {
    const int warm = 20;
    auto passes = run(warm + 12, [&](int i) { platform.advanceSeconds(i == warm ? 0.5 : kFrame); });
    int caughtUp = 0;
    for (int i = warm; i < warm + 8; ++i) {
        // While the long interval is among the eight averaged ones, the mean is (7/30 + 0.5) / 8 =
        // 0.0917 s, or 2.75 ticks, so a pass runs two or three.
        EXPECT_GE(passes[i].ticks, 2) << "pass " << i;
        EXPECT_LE(passes[i].ticks, 3) << "pass " << i;
        caughtUp += passes[i].ticks;
    }
    // Eight passes of 2.75 ticks make 22; the tolerance covers a fraction of a tick carried over
    // at either end.
    EXPECT_NEAR(caughtUp, 22, 1);  // 8 * (7/30 + 0.5) / 8 s of ticks
    // By now the half second has left the average, and the ticks per pass fall again.
    for (int i = warm + 8; i < warm + 12; ++i) EXPECT_LE(passes[i].ticks, 2);
}

TEST_F(LoopFixture, ThirdUntickedFrameDrawsAtBelowNormalPriority) {
    const int hitch = 10;
    // After the hitch the smoother holds no old intervals, so passes with a still clock do not tick.
    auto passes = run(hitch + 4, [&](int i) {
        if (i < hitch) platform.advanceSeconds(kFrame);
        else if (i == hitch) platform.advanceSeconds(2.0);  // dropped as lag
    });
    // The lag drop leaves one tick here. Its frame is the first since that tick, the next pass
    // draws the second, and the one after it the third, where the priority changes.
    EXPECT_EQ(passes[hitch].ticks, 1);
    EXPECT_EQ(passes[hitch].frames, 1);
    EXPECT_EQ(passes[hitch].priorityChanges, 0u);
    EXPECT_EQ(passes[hitch + 1].ticks, 0);
    EXPECT_EQ(passes[hitch + 1].frames, 1);
    EXPECT_EQ(passes[hitch + 1].priorityChanges, 0u);  // drawn at the current priority
    EXPECT_EQ(passes[hitch + 2].ticks, 0);
    EXPECT_EQ(passes[hitch + 2].priorityChanges, 2u);  // lowered for the draw, then restored
    size_t n = platform.priorityLog.size();
    ASSERT_GE(n, 2u);
    // The log must end with a complete pair, so the thread is never left at the lowered priority.
    EXPECT_EQ(platform.priorityLog[n - 2], WS_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(platform.priorityLog[n - 1], WS_PRIORITY_NORMAL);
}

TEST_F(LoopFixture, PausedGameDrawsWithTheSameFactor) {
    auto passes = run(12, [&](int i) {
        // Frozen during the pump of pass 5, so that pass already draws in the paused state and its
        // factor serves as the reference.
        if (i == 5) enEggManager::instance().setFrozen(true);
        // Alternating intervals of 0.4 and 1.3 frames would move the factor from pass to pass if
        // it still followed the clock.
        platform.advanceSeconds(i % 2 ? kFrame * 0.4 : kFrame * 1.3);
    });
    for (int i = 6; i < 12; ++i) EXPECT_EQ(passes[i].interpolation, passes[5].interpolation) << i;
}

TEST_F(LoopFixture, QuitMessageEndsTheLoop) {
    // Sets its own callback instead of using run(), because the loop has to end through the quit
    // message and not through the broker key.
    platform.onPump = [&](int index) {
        platform.advanceSeconds(kFrame);
        if (index == 3) platform.postQuit(0);
        ASSERT_LT(index, 100);
    };
    app->run();
    // The quit is posted at index 3, which is the fourth pump, so at most one more may follow.
    EXPECT_LE(platform.pumpCount(), 5);
}

TEST(wsAppInit, BuilderModeFailsWithItsMessage) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    enArgs::instance().clear();
    // The first entry is the program's path, and nothing else is given here, so the program name
    // alone selects builder mode.
    enArgs::instance().append("/games/DxBuilder.exe");
    wsApp app;
    EXPECT_FALSE(app.init());
    EXPECT_TRUE(app.builderMode());
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "PhysReal isn't double!");
    EXPECT_EQ(platform.messageBoxes[0].caption, "PC/Xbox Data Builder");
    // Besides returning false, the failed init() leaves the quit key set. It is cleared below so
    // that later tests do not inherit it.
    EXPECT_TRUE(enBroker::instance().getBool(kQuit));
    enArgs::instance().clear();
    enBroker::instance().clear();
    wsPlatform::install(nullptr);
}

TEST(wsAppInit, OptionsAreReadFromEveryEntry) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    sfTest::TempFolder folder;
    folder.write("data/pc/config/.keep", "");  // a data folder to start from
    // The path manager is a local that is installed globally, so it must stay alive until the
    // instance is set back to null at the end.
    enPathManager paths(folder.path().c_str());
    enPathManager::setInstance(&paths);
    enArgs::instance().clear();
    enArgs::instance().append("/games/sornfury");
    // The options arrive in one string, with and without a dash and in mixed case. NOSOUND must
    // still set the sound key and -Nice must still lead to the idle priority.
    enArgs::instance().appendCommandLine("-loadscene demo NOSOUND -Nice");
    wsApp app;
    EXPECT_TRUE(app.init());
    EXPECT_TRUE(enBroker::instance().getBool(enName("Sound/NoSound")));
    ASSERT_FALSE(platform.priorityLog.empty());
    EXPECT_EQ(platform.priorityLog.front(), WS_PRIORITY_IDLE);
    // Shut down while the platform and the path manager are still installed.
    app.shutdown();
    enArgs::instance().clear();
    enBroker::instance().clear();
    enPathManager::setInstance(nullptr);
    wsPlatform::install(nullptr);
}

TEST_F(LoopFixture, WindowCloseCommandPostsQuit) {
    // The app is the window's handler, so the close command posted to this handle reaches it.
    wsWindowHandle window = platform.createWindow("main", 800, 682, app.get());
    platform.onPump = [&](int index) {
        platform.advanceSeconds(kFrame);
        if (index == 2) platform.post(window, WS_MSG_SYSCOMMAND, WS_SC_CLOSE);
        ASSERT_LT(index, 100);
    };
    app->run();
    EXPECT_LE(platform.pumpCount(), 5);  // the close, then the quit it posted
}

namespace {
// Whether another thread could take the engine lock at this moment.
bool lockIsFree() {
    // The question has to come from another thread. The loop's own thread may already hold the
    // lock, and there a recursive mutex would let it in again while a plain one makes the attempt
    // undefined. Waiting on get() keeps the answer tied to this moment.
    return std::async(std::launch::async, [] {
               if (!enEngineMutex().try_lock()) return false;
               enEngineMutex().unlock();
               return true;
           }).get();
}
}  // namespace

TEST_F(LoopFixture, TheWholePassHoldsTheEngineLockAndOnlyItsSleepLetsItGo) {
    // A second thread does what the network thread's packet handlers do, under the lock: it interns
    // new names and writes the broker, growing both, while the loop runs its passes.
    std::atomic<int> packets{0};
    std::thread network([&] {
        for (int i = 0; i < 2000; ++i) {
            {
                // Held for one packet and dropped before the yield, so the loop can get in between
                // two packets.
                enEngineLock lock;
                char key[48];
                std::snprintf(key, sizeof key, "Net/LockTest/Packet%d", i);
                enBroker::instance().setInt(enName(key), i);
                ++packets;
            }
            std::this_thread::yield();
        }
    });
    int heldAtPump = 0, probes = 0, freeInSleep = 0, sleeps = 0;
    platform.onSleep = [&] {
        // Waiting for the other thread here works only because the sleep has released the lock;
        // otherwise the two would wait for each other. Once joined, that thread can no longer hold
        // the lock and blur the probe that follows. Later sleeps find it not joinable and skip
        // this.
        if (network.joinable()) network.join();  // the lock is let go here, so the handlers can finish
        ++sleeps;
        if (lockIsFree()) ++freeInSleep;
    };
    run(120, [&](int i) {
        platform.advanceSeconds(kFrame);
        // Passes 0, 10 and so on up to 110 are probed, twelve in all, as each probe starts a
        // thread.
        if (i % 10 == 0) {
            ++probes;
            if (!lockIsFree()) ++heldAtPump;
        }
        if (i == 100) enSceneManager::instance().framesNotDrawn = 3;  // passes that sleep instead of drawing
    });
    // Covers a run without any sleep: destroying a thread that is still joinable would terminate
    // the program.
    if (network.joinable()) network.join();
    EXPECT_EQ(heldAtPump, probes) << "the message pump runs inside the pass's lock";
    ASSERT_GT(sleeps, 0);
    EXPECT_EQ(freeInSleep, sleeps) << "the sleep lets the lock go";
    EXPECT_EQ(packets.load(), 2000);
    // The last key written must be readable with its value, so names interned during the loop were
    // not lost.
    EXPECT_EQ(enBroker::instance().getInt(enName("Net/LockTest/Packet1999")), 1999);
}

TEST_F(LoopFixture, WhereThePriorityCannotBeSetBackItIsNeverLowered) {
    // The passes below repeat those of the test with the lowered priority, so the difference comes
    // from this setting alone.
    platform.priorityRestorable = false;
    const int hitch = 10;
    testing::internal::CaptureStdout();
    auto passes = run(hitch + 4, [&](int i) {
        if (i < hitch) platform.advanceSeconds(kFrame);
        else if (i == hitch) platform.advanceSeconds(2.0);
    });
    // The whole output is compared, so the notice must appear exactly once although several frames
    // are drawn without a tick.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "wsApp: the thread priority cannot be set back to normal here; frames drawn between ticks keep it\n");
    EXPECT_EQ(passes[hitch + 2].ticks, 0);
    EXPECT_EQ(passes[hitch + 2].frames, 1) << "the third frame without a tick is drawn all the same";
    EXPECT_TRUE(platform.priorityLog.empty()) << "a lowering that could not be undone is never made";
}

TEST(wsThreadControl, TheRestoreTrialLeavesTheCallersPriorityAlone) {
    errno = 0;
    // On Linux, PRIO_PROCESS with a thread id reads the nice value of that one thread, which is
    // what the trial could change.
    const int before = getpriority(PRIO_PROCESS, id_t(gettid()));
    const bool restorable = wsThreadPriorityRestorable();
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(gettid())), before);
    EXPECT_EQ(wsThreadPriorityRestorable(), restorable) << "decided once";
    struct rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NICE, &limit), 0);
    // Without privileges a nice value may only go down to 20 minus the limit: 0 needs a limit of 20.
    if (geteuid() != 0 && limit.rlim_cur < 20 && before == 0) {
        // With a limit of 0 the lowest nice value allowed is 20 - 0 = 20, so a thread lowered from
        // 0 could not return. Root is exempt, and for a higher limit the test claims nothing.
        EXPECT_FALSE(restorable);
    }
}

namespace {
struct Placed {
    wsRect outer;
    int clientX = 0, clientY = 0;
};
// Gathers a window's outer rectangle and the screen position of its client area, since the layout
// rules speak of both.
Placed placed(const wsWindow& w) {
    Placed p;
    p.outer = w.outerRect();
    w.clientOrigin(p.clientX, p.clientY);
    return p;
}
}  // namespace

TEST_F(LoopFixture, LayoutPlacesClientAreasAndOuterSizesAsTheWindowsAreMeant) {
    // Framed windows (4 at the sides and foot, 30 at the top), so client and outer rectangles differ.
    platform.setWindowFrame(4, 30, 4, 4);
    ASSERT_TRUE(app->mainWindow().createTopLevel(app.get(), "main", 800, 682));
    ASSERT_TRUE(app->displayWindow().window().createTopLevel(&app->displayWindow(), "display", 640, 480));
    ASSERT_TRUE(app->outputWindow().window().createTopLevel(nullptr, "output", 300, 100));
    app->displayWindow().window().move(200, 100);  // outer 648 by 514 at 200, 100
    // Worked for the game row: the display is 648 by 514 at 200, 100, so the main client area
    // begins at 168, 100 and measures 712 by 642. The frame adds 8 and 34, which gives 720 by 676
    // at 164, 70. The output starts at 100 + 514 = 614.
    const struct {
        const char* shows;
        bool biped;
        wsRect mainOuter;
        int mainClientX, mainClientY;
        wsRect displayOuter;
        wsRect outputOuter;
    } rows[] = {
        {"game: the main client area begins at x - 32, y and is w + 64 by h + 128; the output is w + 64 by 128 outside",
         false, {164, 70, 720, 676}, 168, 100, {200, 100, 648, 514}, {168, 614, 712, 128}},
        {"biped editor: the display beside the main client area's right edge, the output under it, 1024 by 740 - h",
         true, {444, 153, 1032, 774}, 448, 183, {822, 183, 648, 514}, {448, 697, 1024, 226}},
    };
    // The game row has to come first: it relies on the display standing at 200, 100, and the biped
    // layout moves the display.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shows);
        app->setBipedLayout(row.biped);
        app->layout();
        const Placed main = placed(app->mainWindow());
        EXPECT_EQ(main.outer, row.mainOuter) << main.outer.left << "," << main.outer.top << " " << main.outer.width << "x"
                                             << main.outer.height;
        EXPECT_EQ(main.clientX, row.mainClientX);
        EXPECT_EQ(main.clientY, row.mainClientY);
        EXPECT_EQ(app->displayWindow().outerRect(), row.displayOuter);
        const wsRect output = app->outputWindow().window().outerRect();
        EXPECT_EQ(output, row.outputOuter) << output.left << "," << output.top << " " << output.width << "x" << output.height;
    }
}

TEST_F(LoopFixture, InFullScreenMovingTheDisplayWindowNeverChangesTheOtherWindows) {
    ASSERT_TRUE(app->mainWindow().createTopLevel(app.get(), "main", 800, 682));
    ASSERT_TRUE(app->displayWindow().window().createTopLevel(&app->displayWindow(), "display", 640, 480));
    ASSERT_TRUE(app->outputWindow().window().createTopLevel(nullptr, "output", 300, 100));
    // Positions that the layout would not choose for this display, so any layout done during the
    // run would show.
    app->mainWindow().move(11, 12);
    app->outputWindow().window().move(13, 14);
    const wsRect mainBefore = app->mainWindow().outerRect(), outputBefore = app->outputWindow().window().outerRect();
    enBroker::instance().setBool(enName("DirectX/Mode/Fullscreen"), true);
    run(6, [&](int i) {
        platform.advanceSeconds(kFrame);
        // The last step has i = 5, which leaves the display at x = 150 for the check at the end.
        app->displayWindow().window().move(100 + 10 * i, 50);  // each pass sees a new rectangle
    });
    EXPECT_EQ(app->mainWindow().outerRect(), mainBefore);
    EXPECT_EQ(app->outputWindow().window().outerRect(), outputBefore);
    // Back in windowed mode the same layout call must move the output again: 150 - 32 = 118 for
    // its left edge. This shows that full screen alone held it still.
    enBroker::instance().setBool(enName("DirectX/Mode/Fullscreen"), false);
    app->layout();
    EXPECT_EQ(app->outputWindow().window().outerRect().left, 150 - 32) << "in a window the layout follows";
}
