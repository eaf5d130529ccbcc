// End to end on data/pc/scenes/samplerace.xml: Escape pauses the race (cars and clocks stand still) and the
// pause menu, driven by the scripted keyboard, quits through the fade to black; the sample race run as an
// attract race switches cameras, wipes and asks for the front end on time; a recorded race replays every
// car bit for bit from its first frame; and the replay's icons show only in the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleWheel.h"
#include "game/control/gaCarControls.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"
#include "game/race/gaAttractModeAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaReplayBuffer.h"
#include "game/race/gaReplaySwitches.h"
#include "game/race/gaTransitionAI.h"
#include "game/ui/gaFrontendPauseMenuAI.h"
#include "game/ui/gaRaceDefaultsHelper.h"
#include "tests/support/sceneRig.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
constexpr int kEscape = 1, kReturn = 28, kDown = 208, kUp = 200;

class SampleRaceSession : public ::testing::Test {
protected:
    /// Loads the sample race; `beforeStart` runs after its profile, before the game starts.
    void load(const std::function<void()>& beforeStart) { ASSERT_TRUE(rig.load(beforeStart)); }
    void TearDown() override { rig.unload(); }
    void tick() { rig.tick(); }
    /// A key down for a tick and up for a tick.
    void press(int key) {
        input.setKey(key, true);
        tick();
        input.setKey(key, false);
        tick();
    }
    static enVector3 carPosition(int car) {
        gaPhysicsManager* m = gaPhysicsManager::find();
        gaVehicle* v = m ? m->vehicleAt(car) : nullptr;
        return v ? v->body().position : enVector3{};
    }
    /// Every live tile of the attract wipe, on the tick lists and the new list.
    static void forEachTile(const std::function<void(const gaTransitionAI&)>& f) {
        enEggManager& eggs = enEggManager::instance();
        auto scan = [&f](const enEggList& list) {
            for (enEgg* e = list.front(); e; e = list.next(e))
                if (!e->isDead() && e->behaviour(0) && e->behaviour(0)->className == enName("gaTransitionAI"))
                    f(*static_cast<const gaTransitionAI*>(e->behaviour(0)));
        };
        for (int p = 0; p < 7; ++p) scan(eggs.tickList(p));
        scan(eggs.newList());
    }
    static gaFrontendPauseMenuAI* menu() {
        enEgg* e = enEggManager::instance().findByName(enName("PauseMenu"));
        return e ? static_cast<gaFrontendPauseMenuAI*>(e->behaviour(0)) : nullptr;
    }

    sfSceneRig rig;
    inpScriptedSystem& input = rig.input;
};
}  // namespace

TEST_F(SampleRaceSession, EscapePausesTheRaceAndTheMenuQuitsThroughTheFade) {
    load({});
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(enEggManager::instance().findByName(enName("GameController")), nullptr);
    // Drive off once the start camera is done and the countdown has released the car.
    const enName lock("Race/Car0/StartLock"), time("Race/Car0/Time");
    int t = 0;
    for (; t < 1500 && broker().getBool(lock); ++t) {
        input.setKey(kUp, !gaRaceData::instance().getStartCameraState(0));
        tick();
    }
    ASSERT_FALSE(broker().getBool(lock)) << "the countdown released car 0";
    for (int i = 0; i < 60; ++i) tick();
    input.setKey(kUp, false);
    const enVector3 moving = carPosition(0);

    press(kEscape);
    EXPECT_EQ(menu()->state(), 1);
    EXPECT_TRUE(enEggManager::instance().frozen());
    const enVector3 paused[2] = {carPosition(0), carPosition(1)};
    const float clock = broker().getFloat(time);
    EXPECT_NE(paused[0].x, moving.x) << "the car was moving";
    for (int i = 0; i < 30; ++i) tick();
    for (int car = 0; car < 2; ++car) {
        EXPECT_EQ(carPosition(car).x, paused[car].x) << car;
        EXPECT_EQ(carPosition(car).z, paused[car].z) << car;
    }
    EXPECT_EQ(broker().getFloat(time), clock) << "the race clock, where the scene has one, stands";
    EXPECT_FLOAT_EQ(menu()->fade(), 0.5f);

    // Down, down to "QUIT RACE", Return, down to the confirmation's second button, Return.
    press(kDown);
    press(kDown);
    EXPECT_EQ(menu()->selection(), 3);
    press(kReturn);
    EXPECT_EQ(menu()->state(), 2);
    press(kDown);
    press(kReturn);
    EXPECT_EQ(menu()->state(), 3);
    int quitRace = -1, quit = -1;
    for (int i = 0; i < 60 && quit < 0; ++i) {
        tick();
        if (quitRace < 0 && broker().getBool(enName("Controller/QuitRace"))) quitRace = i;
        if (broker().getBool(enName("Game/Quit"))) quit = i;
    }
    EXPECT_GE(quitRace, 4) << "the screen went black first";
    EXPECT_GT(quit, quitRace) << "the controller acts on the menu's request";
    EXPECT_GE(menu()->fade(), 0.999f);
}

TEST_F(SampleRaceSession, AnAttractRaceSwitchesCamerasWipesAndAsksForTheFrontEnd) {
    load([] {
        broker().setInt(enName("Frontend/MaxCars_PC"), 4);
        gaRaceDefaultsHelper::instance().setupAttractRace();
        broker().setInt(enName("Race/AttractTime"), 900);
        broker().setScope(enName("Race/AttractTime"), 0);  // kept into the race scene, as the front end keeps it
        // Laps enough that no car finishes before the attract time runs out: a finish would end the race
        // through the loading screen's scene first.
        gaRaceData::instance().setNumLaps(5);
        broker().setScope(enName("Race/NumLaps"), 0);
    });
    enEgg* egg = enEggManager::instance().findByName(enName("AttractMode"));
    ASSERT_NE(egg, nullptr);
    auto* attract = static_cast<gaAttractModeAI*>(egg->behaviour(0));
    ASSERT_NE(attract, nullptr);
    EXPECT_EQ(enEggManager::instance().findByName(enName("RaceStartTimer")), nullptr) << "no countdown";
    std::vector<int> switches;
    int wipe = -1, frontend = -1;
    std::set<std::pair<int, int>> tiles;  // the wipe's tiles where they first appear
    for (int t = 0; t < 1000 && frontend < 0; ++t) {
        broker().setBool(enName("Camera0/Switch"), false);
        // "frontend" loads with a reset in the tick's file run: the request is read before it.
        rig.tickHoldingFiles();
        if (enSceneManager::instance().requestedScene == enName("Frontend")) {
            frontend = attract->countdown();
            break;
        }
        rig.runFiles();
        if (broker().getBool(enName("Camera0/Switch"))) switches.push_back(attract->countdown());
        if (wipe < 0) {
            forEachTile([&tiles](const gaTransitionAI& tile) { tiles.insert({int(tile.x), int(tile.y)}); });
            if (!tiles.empty()) wipe = attract->countdown();
        }
    }
    EXPECT_EQ(switches, (std::vector<int>{600, 300}));
    EXPECT_EQ(wipe, 24);
    // One tile on every 32-pixel square of the screen, made at once.
    EXPECT_EQ(tiles.size(), 300u);
    for (const auto& [x, y] : tiles) EXPECT_TRUE(x % 32 == 0 && y % 32 == 0 && x >= 0 && x < 640 && y >= 0 && y < 480) << x << ", " << y;
    EXPECT_EQ(frontend, 0);
    EXPECT_FALSE(broker().getBool(enName("Race/AttractMode")));
}

namespace {
/// Every car's chassis, wheels and drivetrain after a tick, FNV-1a over the bytes, one value per car.
std::vector<uint64_t> carStates() {
    std::vector<uint64_t> out;
    gaPhysicsManager* m = gaPhysicsManager::find();
    for (int32_t i = 0; m && i < m->vehicleCount(); ++i) {
        const gaVehicle* v = m->vehicleAt(i);
        float s[13 + 4 * 2 + 2] = {};
        v->body().getState(s);
        for (int32_t w = 0; w < 4; ++w) v->wheels[w]->getState(s + 13 + 2 * w);
        v->drivetrain->getState(s + 21);
        uint64_t h = 14695981039346656037ull;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(s);
        for (size_t b = 0; b < sizeof s; ++b) h = (h ^ bytes[b]) * 1099511628211ull;
        out.push_back(h);
    }
    return out;
}
constexpr int kLeft = 203, kRight = 205, kReset = 19;
constexpr int kReplayTicks = 1400;

/// Car 0 on the keyboard: accelerate with steering phases, a brake phase and a reset press.
void keyboardScript(inpScriptedSystem& input, int, int t, bool started) {
    const int phase = (t / 40) % 5;
    input.setKey(kUp, started && phase != 4);
    input.setKey(kDown, started && phase == 4);
    input.setKey(kLeft, started && phase == 1);
    input.setKey(kRight, started && phase == 3);
    input.setKey(kReset, t == 600);
}

/// Car 0 on an analog stick: a smooth throttle and steering and a braking stretch, and the keyboard
/// script's reset press while the stick is off centre.
void analogScript(inpScriptedSystem& input, int pad, int t, bool started) {
    const float u = float(t) / 30.0f;
    const float pedal = !started ? 0.0f : t > 1100 ? 0.5f : -(0.6f + 0.4f * std::sin(u));  // up accelerates
    const float steer = started ? 0.6f * std::sin(0.7f * u) : 0.0f;
    input.setAxis(pad, 0, 32768 + int32_t(steer * 32767.0f));
    input.setAxis(pad, 1, 32768 + int32_t(pedal * 32767.0f));
    input.setKey(kReset, t == 600);
}

/// The stick's bindings under its GUID, as the controller options would store them: axis 1 up
/// accelerates and down brakes, axis 0 steers.
void bindStick() {
    char guid[64];
    wsInputDeviceCtrl* pad = wsInputManager::instance().joystick(0);
    if (!pad || !pad->guidText(guid, sizeof guid)) return;
    const std::string prefix = std::string("Controller/Car/Joystick") + guid + "/";
    enBroker& b = enBroker::instance();
    // Scope 0: kept through the scene's load, as settings are.
    b.setBool(enName((prefix + "Defined").c_str()), true);
    b.setScope(enName((prefix + "Defined").c_str()), 0);
    const struct {
        const char* action;
        int axis;
    } axes[] = {{"Accel", 101}, {"Brake", 1}, {"TurnLeft", 100}, {"TurnRight", 0}};
    for (const auto& a : axes) {
        b.setInt(enName((prefix + a.action + "/Type").c_str()), 1);
        b.setInt(enName((prefix + a.action + "/Axis").c_str()), a.axis);
        b.setScope(enName((prefix + a.action + "/Type").c_str()), 0);
        b.setScope(enName((prefix + a.action + "/Axis").c_str()), 0);
    }
}
}  // namespace

/// Every tick's car states and whether the replay runs ("Replay/ReallyStartReplay").
struct RunLog {
    std::vector<std::vector<uint64_t>> states;
    std::vector<bool> running;
    /// The first tick of the replay's run: the first true after a false.
    int firstFrame() const {
        bool off = false;
        for (size_t t = 0; t < running.size(); ++t) {
            if (!running[t])
                off = true;
            else if (off)
                return int(t);
        }
        return -1;
    }
};
RunLog* g_run = nullptr;
void logTick() {
    g_run->states.push_back(carStates());
    g_run->running.push_back(enBroker::instance().getBool(enName("Replay/ReallyStartReplay")));
}

TEST_F(SampleRaceSession, ARecordedSampleRaceReplaysEveryCarBitForBit) {
    using Script = void (*)(inpScriptedSystem&, int, int, bool);
    // The states' hash is the same in the sanitized debug build and the optimised one (-ffp-contract=off);
    // another value means that the cars' simulation, the scripts or the sample race changed.
    const struct {
        const char* what;
        Script script;
        uint64_t states;
    } rows[] = {{"keyboard", keyboardScript, 0x217ff8937348cf8dull}, {"analog stick", analogScript, 0x1f60adcaf49605bfull}};
    const int pad = input.addJoystick("Scripted pad");
    for (int axis = 0; axis < 8; ++axis) input.setAxis(pad, axis, 32768);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        gaReplayBuffer::instance().release();
        int maxThrottle = 0, resets = 0;
        std::set<int> steerings;
        auto record = [&, this](RunLog& run) {
            g_run = &run;
            rig.afterTick = logTick;
            load([] {
                bindStick();
                gaFrontendData::instance().setMode(3);
                gaFrontendData::instance().setReplay(false);
                applyReplaySwitches();
            });
            bool shots = false, started = false;  // the throttle would skip the start shots: driven after them
            for (int t = 0; t < kReplayTicks; ++t) {
                const bool camera = gaRaceData::instance().getStartCameraState(0);
                shots |= camera;
                started |= shots && !camera;
                row.script(input, pad, t, started);
                tick();
                if (const gaCarControls* c = ControllerCarBrokerAccess::find(0)) {
                    maxThrottle = std::max(maxThrottle, int(c->throttle));
                    steerings.insert(c->steering);
                }
            }
            resets = broker().getInt(enName("Race/Car0/ResetNo"));
            for (int k : {kUp, kDown, kLeft, kRight, kReset}) input.setKey(k, false);
            for (int axis = 0; axis < 2; ++axis) input.setAxis(pad, axis, 32768);
            rig.afterTick = nullptr;
            rig.unload();
        };
        RunLog race, again, replay;
        record(race);
        EXPECT_GT(maxThrottle, 200) << "the script drove the car";
        EXPECT_GT(steerings.size(), 3u) << "and steered it";
        EXPECT_GE(resets, 1) << "car 0 was put back on the line";
        const gaReplayBuffer& buffer = gaReplayBuffer::instance();
        ASSERT_NE(buffer.data(), nullptr);
        const std::vector<uint8_t> block(buffer.data(), buffer.data() + buffer.endOffset());
        const auto notesOf = [] {
            std::vector<int32_t> out;
            for (const gaReplayResetNote& n : gaReplayBuffer::instance().resetNotes())
                out.insert(out.end(), {n.update, n.car, n.length, n.marker});
            return out;
        };
        const std::vector<int32_t> notes = notesOf();
        record(again);
        EXPECT_EQ(std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.endOffset()), block)
            << "two recordings give identical blocks";
        EXPECT_EQ(notesOf(), notes) << "and identical reset notes";

        g_run = &replay;
        rig.afterTick = logTick;
        load([] {
            bindStick();
            gaFrontendData::instance().setReplay(true);
            applyReplaySwitches();
        });
        EXPECT_TRUE(broker().getBool(enName("Race/PlaybackReplay")));
        const enEgg* controller = enEggManager::instance().findByName(enName("GameController"));
        EXPECT_TRUE(!controller || controller->isDead()) << "removed in a replay";
        for (int t = 0; t < kReplayTicks; ++t) tick();
        rig.afterTick = nullptr;
        EXPECT_TRUE(broker().getBool(enName("Game/Quit"))) << "the replay ended at the end offset";

        // The start shots run only in the race: both runs are compared from their first frame on.
        const int r0 = race.firstFrame(), p0 = replay.firstFrame();
        ASSERT_GE(r0, 0);
        ASSERT_GE(p0, 0);
        const int frames = int(race.states.size()) - r0;
        ASSERT_GT(frames, 300);
        ASSERT_GE(int(replay.states.size()) - p0, frames);
        for (int k = 0; k < frames; ++k)
            ASSERT_EQ(replay.states[size_t(p0 + k)], race.states[size_t(r0 + k)]) << "frame " << k;
        EXPECT_NE(race.states[size_t(r0)], race.states.back()) << "the cars moved";
        uint64_t all = 14695981039346656037ull;
        for (int k = 0; k < frames; ++k)
            for (uint64_t h : race.states[size_t(r0 + k)]) all = (all ^ h) * 1099511628211ull;
        const double perMinute = double(block.size()) * 1800.0 / double(frames);
        std::printf(
            "sample race replay, %s: %zu bytes for %d frames, %.0f bytes a minute for one car; states %016llx\n",
            row.what, block.size(), frames, perMinute, static_cast<unsigned long long>(all));
        EXPECT_LE(perMinute, 19800.0 + 24.0 * 1800.0 / frames);
        EXPECT_EQ(all, row.states) << std::hex << "FNV-1a of every car's state, every frame";
        rig.unload();
    }
    gaReplayBuffer::instance().release();
}

namespace {
const char* const kReplayIcons[] = {"Eject", "Play", "NextCamera", "NextCar", "Pause", "ChangeCamera", "ChangeCameraDull"};
en2d* iconPart(const char* name) {
    enEgg* e = enEggManager::instance().findByName(enName(name));
    return e ? e->part2d() : nullptr;
}
/// The replay icons shown, in the order above, space separated.
std::string shownIcons() {
    std::string out;
    for (const char* name : kReplayIcons)
        if (en2d* part = iconPart(name); part && (part->flags2d & EN2D_VISIBLE)) out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}
constexpr int kSpace = 0x39, kEnd = 0xCF, kDelete = 0xD3;
}  // namespace

TEST_F(SampleRaceSession, ReplayIconsStayHiddenInTheRaceShowInTheReplayAndFlashTheKeyThatActed) {
    gaReplayBuffer::instance().release();
    load([] {
        gaFrontendData::instance().setMode(3);
        gaFrontendData::instance().setReplay(false);
        applyReplaySwitches();
    });
    for (const char* name : kReplayIcons) ASSERT_NE(iconPart(name), nullptr) << name;
    std::string shownInRace;
    int recorded = 0;
    for (int t = 0; t < 1500 && recorded < 120; ++t) {
        tick();
        shownInRace += shownIcons();
        if (broker().getBool(enName("Replay/ReallyStartReplay"))) ++recorded;
    }
    ASSERT_EQ(recorded, 120) << "the race was released and recorded";
    EXPECT_EQ(shownInRace, "") << "no replay icon in the live race";
    rig.unload();

    load([] {
        gaFrontendData::instance().setReplay(true);
        applyReplaySwitches();
    });
    for (int t = 0; t < 600 && !broker().getBool(enName("Replay/ReallyStartReplay")); ++t) tick();
    ASSERT_TRUE(broker().getBool(enName("Replay/ReallyStartReplay")));
    tick();
    EXPECT_EQ(shownIcons(), "Eject NextCamera NextCar Pause ChangeCameraDull") << "playing, camera mode off";
    for (int k = 0; k < 5; ++k) {
        const en2d* part = iconPart(kReplayIcons[k]);
        EXPECT_EQ(part->transform.m[3][0], k == 4 ? 250.0f : 170.0f + 80.0f * float(k)) << kReplayIcons[k];
        EXPECT_EQ(part->transform.m[3][1], 52.0f) << kReplayIcons[k];
    }

    // Each key flashes its own icon, a tick after it acted: 0.9 of full alpha, the others at full.
    const struct {
        int key;
        const char* flashes;
        bool frozen;
        const char* shown;
    } keys[] = {
        {kDelete, "NextCamera", false, "Eject NextCamera NextCar Pause ChangeCameraDull"},
        {kEnd, "NextCar", false, "Eject NextCamera NextCar Pause ChangeCameraDull"},
        {kSpace, "Pause", true, "Eject Play NextCamera NextCar ChangeCameraDull"},  // flashes with the game paused
        {kSpace, "Play", false, "Eject NextCamera NextCar Pause ChangeCameraDull"},
        {kEscape, "Eject", false, "Eject NextCamera NextCar Pause ChangeCameraDull"},
    };
    for (const auto& row : keys) {
        SCOPED_TRACE(row.flashes);
        for (int t = 0; t < 8; ++t) tick();  // the last flash has run out
        press(row.key);
        EXPECT_EQ(enEggManager::instance().frozen(), row.frozen);
        EXPECT_EQ(shownIcons(), row.shown);
        for (const char* name : kReplayIcons)
            EXPECT_FLOAT_EQ(iconPart(name)->colour[3], std::string(name) == row.flashes ? 0.9f : 1.0f) << name;
    }
    EXPECT_EQ(broker().getInt(enName("Replay/PlayBackCarCameraNo")), 1);
    EXPECT_TRUE(broker().getBool(enName("Game/Quit"))) << "Escape ended the replay";
    gaReplayBuffer::instance().release();
}
