// End to end with sound: the demo scene in-process on the capture back-end, and the game executable headless
// on SDL's disk driver.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsDsEngineVoice.h"
#include "engine/sound/wsWaveFile.h"
#include "game/control/wsInputManager.h"
#include "game/gaGameHooks.h"
#include "game/race/gaRaceData.h"
#include "game/sound/gaAiRaceMusicPlayer.h"
#include "game/sound/gaAiSoundManager.h"
#include "game/world/gaMusicPlaylist.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/sndDeviceFactory.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/soundRig.h"
#include "tests/support/tempFolder.h"

namespace {
constexpr size_t kTick = 1470;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The RMS level in dB of full scale of a sample of the project's data.
double sampleLevelDb(const char* name) {
    const std::string bytes = readFile(std::string(SF_SOURCE_DIR) + "/data/pc/audio/" + name + ".wav");
    wsWaveHeader h;
    size_t offset = 0;
    if (wsReadWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name, h, offset) != wsWaveRead::kOk)
        return 0.0;
    double sum = 0.0;
    const size_t n = h.dataSize / 2;
    for (size_t i = 0; i < n; ++i) {
        const int16_t v = int16_t(uint8_t(bytes[offset + i * 2]) | (uint8_t(bytes[offset + i * 2 + 1]) << 8));
        sum += (v / 32768.0) * (v / 32768.0);
    }
    return 10.0 * std::log10(sum / double(n));
}

std::shared_ptr<sndCaptureDevice> g_capture;
std::shared_ptr<sndDevice> captureDevice() { return g_capture; }

// Two cars standing before the demo's camera, their output records filled here each tick with the revs swept
// in opposite directions: car 0 is driven on this machine (engine type "aibuggy"), car 1 is not ("buggy").
constexpr int kCars = 2;
const char* const kCarEngines[kCars] = {"aibuggy", "buggy"};

float carRevs(int car, int ticksSinceJoin) {
    const float u = std::min(1.0f, float(ticksSinceJoin) / 60.0f);
    return car == 0 ? 0.1f + 0.8f * u : 0.9f - 0.8f * u;
}

gaVehicleOutputData* carRecord(int car) { return gaVehicleOutputData::find(enName(car == 0 ? "Car0" : "Car1")); }

void placeCars() {
    gaRaceData& race = gaRaceData::instance();
    race.setNumCars(kCars);
    race.setCarPlayerType(0, 1);
    race.setCarPlayerType(1, 0);
    for (int car = 0; car < kCars; ++car) {
        race.setCarName(car, enString("buggy"));
        auto* r = new gaVehicleOutputData();
        r->block.gear = 3;
        r->block.position = {car == 0 ? -3.0f : 3.0f, 0.5f, -4.0f};
        for (gaVehicleOutputWheel& w : r->wheels) w.compression = 0.05f;
        enBroker::instance().setObject(enName(car == 0 ? "Car0" : "Car1"), r);
    }
}

// Reads the capture's call log as it grows: the engine voices' buffers (the only ones made with effects
// control) in creation order, and the last frequency sent to each buffer.
class EngineWatch {
public:
    void read(const std::vector<std::string>& calls) {
        for (; m_seen < calls.size(); ++m_seen) {
            unsigned id = 0, flags = 0, bytes = 0, channels = 0, rate = 0, hz = 0;
            const char* line = calls[m_seen].c_str();
            if (std::sscanf(line, "createBuffer b%u flags 0x%x bytes %u channels %u rate %u", &id, &flags, &bytes, &channels,
                            &rate) == 5 &&
                (flags & 0x200))
                m_buffers.push_back({id, rate});
            else if (std::sscanf(line, "b%u setFrequency %u", &id, &hz) == 2)
                m_frequency[id] = hz;
        }
    }
    /// Checks every sample of car `car`'s engine whose window holds the revs: the frequency last sent is the
    /// sample's pitch at those revs (no Doppler: nothing moves). Answers the samples checked, -1 on a mismatch.
    int check(int car, float revs) const {
        const enEngineSoundType& type = enSoundManager::instance().findEngineSoundType(enName(kCarEngines[car]));
        if (m_buffers.size() < size_t(kCars * 4) || type.sampleCount != 4) return -1;
        int checked = 0;
        for (int i = 0; i < 4; ++i) {
            const enEngineSample& s = type.samples[i];
            if (revs < s.low || revs > s.high) continue;
            const auto [id, rate] = m_buffers[size_t(car * 4 + i)];
            const int32_t expected = int32_t(double(wsDsEngineVoice::pitch(s, revs)) * double(rate));
            if (expected <= 4000) continue;  // never sent
            const auto sent = m_frequency.find(id);
            if (sent == m_frequency.end() || int32_t(sent->second) != expected) return -1;
            ++checked;
        }
        return checked;
    }

private:
    size_t m_seen = 0;
    std::vector<std::pair<unsigned, unsigned>> m_buffers;
    std::map<unsigned, unsigned> m_frequency;
};

struct DemoRun {
    std::vector<int16_t> sound;
    std::vector<std::string> calls;
    int musicTick = -1;  // the tick whose update made the music stream
    int engineChecks[kCars] = {0, 0};
    int engineMismatchTick = -1;  // the first tick on which an engine voice did not follow its car
    size_t engineVoices = 0;
};

// The demo scene from the project's data for `ticks` ticks, the sound layer on a capture device rendering
// one tick of sound per update; a race music player joins when the scene has loaded, and with `withCars`
// the race's sound manager for two cars.
DemoRun runDemo(int ticks, bool withMusicAndBirds, bool withCars = false) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    enPathManager paths(SF_SOURCE_DIR);
    enPathManager::setInstance(&paths);
    g_capture = std::make_shared<sndCaptureDevice>();
    g_capture->setFramesPerUpdate(kTick);
    sndSetDeviceFactory(captureDevice);
    enGame::setFiles(&enDataFiles::instance());
    enGame::setHooks(&gaGameHooks::instance());
    gaGameHooks::instance().setStartTokens("-loadscene", "demo");
    enRandom::instance().seed();
    enSoundManager::instance().tickCounter = 0;  // the listener's ring starts at the same slot in each run
    // The race playlist keeps its recent picks for the life of the program; an earlier race's picks would
    // change how many draws the music's pick takes, and so every draw after it.
    gaMusicPlaylist::instance() = gaMusicPlaylist();

    enGame& game = enGame::instance();
    game.loadSettings();
    EXPECT_TRUE(game.init());
    EXPECT_TRUE(wsDsDevice::instance().start(0));
    game.start();
    DemoRun run;
    bool joined = false;
    int joinTick = -1;
    EngineWatch engines;
    for (int t = 0; t < ticks; ++t) {
        if (joinTick >= 0)
            for (int car = 0; car < kCars; ++car)
                if (gaVehicleOutputData* r = carRecord(car)) r->block.revFraction = carRevs(car, t - joinTick);
        wsInputManager::instance().update();
        game.stepBegin();
        game.stepUpdate();
        game.stepEnd();
        const size_t streamsBefore = g_capture->countCalls("createStream");
        wsDsDevice::instance().update();
        if (run.musicTick < 0 && g_capture->countCalls("createStream") > streamsBefore) run.musicTick = t;
        engines.read(g_capture->calls());
        // A few ticks for the car-sound entities to reach their cars, then every tick.
        if (joinTick >= 0 && t >= joinTick + 4 && run.engineMismatchTick < 0)
            for (int car = 0; car < kCars; ++car) {
                const int checked = engines.check(car, carRevs(car, t - joinTick));
                if (checked < 0) run.engineMismatchTick = t;
                else run.engineChecks[car] += checked;
            }
        enFileRequestQueue::instance().process();
        if (!joined && enEggManager::instance().findByName(enName("AmbientWind"))) {
            joined = true;
            if (withMusicAndBirds) {
                enEgg* music = new enEgg();
                music->setName(enName("RaceMusic"));
                music->setBehaviour(0, new gaAiRaceMusicPlayer());
                if (withCars) {
                    placeCars();
                    enEgg* sound = new enEgg();
                    sound->setName(enName("RaceSound"));
                    sound->setBehaviour(0, new gaAiSoundManager());
                    joinTick = t + 1;
                }
            } else {
                enEggManager::instance().findByName(enName("Birds"))->kill();
                enEggManager::instance().findByName(enName("BirdSpot"))->kill();
            }
        }
    }
    run.sound = g_capture->captured();
    run.calls = g_capture->calls();
    run.engineVoices = wsDsDevice::instance().engineVoiceCount();

    wsDsDevice::instance().shutdown();
    wsInputManager::instance().release();
    gaGameHooks::instance().setStartTokens("", "");
    game.reset();
    enEggManager::instance().update();
    enFileRequestQueue& q = enFileRequestQueue::instance();
    while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
    q.deleteFinished();
    enMusicRequest::instance().reset();
    enGame::setHooks(nullptr);
    enGame::setFiles(nullptr);
    sndSetDeviceFactory(nullptr);
    g_capture.reset();
    enPathManager::setInstance(nullptr);
    wsPlatform::install(nullptr);
    return run;
}
}  // namespace

TEST(SoundEndToEnd, TheDemoLoopSoundsAtItsLevel) {
    const DemoRun run = runDemo(150, false);
    // Faded in by tick 10; one whole turn of the four-second loop from tick 20: the effects volume 0.8 x
    // its own 0.6 through the gain curve (0.48 is -10.8 dB), on both sides alike.
    const double expected = sampleLevelDb("ambient/wind") - 10.8;
    EXPECT_NEAR(sfTest::channelLevelDb(run.sound, 0, 20 * kTick, 120 * kTick), expected, 0.5);
    EXPECT_NEAR(sfTest::channelLevelDb(run.sound, 1, 20 * kTick, 120 * kTick), expected, 0.5);
}

TEST(SoundEndToEnd, TheDemoWithMusicRepeatsExactly) {
    const DemoRun a = runDemo(75, true);
    ASSERT_GE(a.sound.size(), 75 * kTick * 2) << "a tick a tick, and one more for the scene reset";
    // The scene loads in the first tick; the music player joins after it and plays from its 25th tick.
    EXPECT_EQ(a.musicTick, 25);
    const double wind = sampleLevelDb("ambient/wind") - 10.8;
    EXPECT_GT(sfTest::channelLevelDb(a.sound, 0, 60 * kTick, 10 * kTick), wind + 3.0) << "music over the wind";
    const DemoRun b = runDemo(75, true);
    EXPECT_TRUE(a.sound == b.sound) << "two runs give the same bytes";
    EXPECT_EQ(a.calls, b.calls);
}

TEST(SoundEndToEnd, EachCarsEngineFollowsItsRevsUnderTheMusicAndTwoRunsAreTheSame) {
    const DemoRun a = runDemo(90, true, true);
    EXPECT_EQ(a.engineVoices, size_t(kCars));
    EXPECT_EQ(a.engineMismatchTick, -1) << "an engine voice left its car's revs";
    for (int car = 0; car < kCars; ++car) EXPECT_GT(a.engineChecks[car], 60) << "car " << car;
    EXPECT_EQ(a.musicTick, 25);
    const DemoRun b = runDemo(90, true, true);
    EXPECT_TRUE(a.sound == b.sound) << "two runs give the same bytes";
    EXPECT_EQ(a.calls, b.calls);
}

namespace {
// The game started headless in the source folder with sound on SDL's disk driver.
class GameWithSound {
public:
    GameWithSound() : m_log(m_folder.at("game.log")), m_sound(m_folder.at("sound.raw")) {
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(SF_SOURCE_DIR) != 0) _exit(120);
            const int fd = open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(121);
            dup2(fd, 1);
            dup2(fd, 2);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SF_AUDIO");
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", m_sound.c_str(), 1);
            execl(SF_GAME_EXE, SF_GAME_EXE, "-loadscene", "demo", static_cast<char*>(nullptr));
            _exit(122);
        }
    }
    ~GameWithSound() {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    int stop() {
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    std::string output() const { return readFile(m_log); }
    /// Waits until the sound file holds `samples` 16-bit samples, for at most `limit`; false if it never did.
    bool waitForSound(size_t samples, std::chrono::milliseconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            struct stat st {};
            if (stat(m_sound.c_str(), &st) == 0 && size_t(st.st_size) >= samples * 2) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::vector<int16_t> sound() const {
        const std::string raw = readFile(m_sound);
        std::vector<int16_t> frames(raw.size() / 2);
        for (size_t i = 0; i < frames.size(); ++i) frames[i] = int16_t(uint8_t(raw[i * 2]) | (uint8_t(raw[i * 2 + 1]) << 8));
        return frames;
    }

private:
    sfTest::TempFolder m_folder;
    std::string m_log, m_sound;
    pid_t m_pid = -1;
    bool m_reaped = false;
};
}  // namespace

TEST(GameExecutable, HeadlessWithSoundWritesTheDemoSoundThroughSdl) {
    GameWithSound game;
    // Three seconds of sound (SDL's disk driver writes at the real rate), however slowly the game starts
    // on a busy machine.
    constexpr size_t kSamples = 44100u * 2 * 3;
    const bool written = game.waitForSound(kSamples, std::chrono::seconds(60));
    const int status = game.stop();
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
    const std::vector<int16_t> sound = game.sound();
    ASSERT_TRUE(written) << "three seconds of sound within a minute; " << game.output();
    ASSERT_GT(sound.size(), 44100u * 2 * 2) << "two seconds at least; " << game.output();
    // From its first second on the wind is there at its level; birds may call over it.
    const double expected = sampleLevelDb("ambient/wind") - 10.8;
    const double level = sfTest::channelLevelDb(sound, 0, 22050, 66150);
    EXPECT_GT(level, expected - 4.5) << "the loop swells and the run is not tick-exact; " << game.output();
    EXPECT_LT(level, expected + 8.0) << game.output();
    EXPECT_EQ(game.output().find("Direct Sound failed"), std::string::npos) << game.output();
}
