// Front-end hot paths: refreshing a 256 x 256 advert's texture on the recording device over the null
// back-end, against one memcpy of its pixels (the goal: within 1.5x); an 8-car race launch (0.2 ms); a
// main-menu tick (50 µs), the cursor over 64 mouse records (1 µs) and a screen change (3 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enInputManager.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/ui/enUIHooks.h"
#include "game/frontend/gaFEScreenBase.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/gaGameHooks.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enString.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enImage.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/frontend/ads/gaAdEngine.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "tests/support/tempFolder.h"
#include "tests/support/textureRig.h"

namespace {

constexpr int kSide = 256;

struct AdvertFixture {
    sfTest::TempFolder cache;
    std::unique_ptr<sfTest::TextureRig> rig;
    gaAdSlot* slot = nullptr;
};

AdvertFixture& advert() {
    static AdvertFixture* f = [] {
        auto* fx = new AdvertFixture();
        setenv("XDG_CACHE_HOME", fx->cache.path().c_str(), 1);
        fx->rig = std::make_unique<sfTest::TextureRig>();
        texGenStream stream;
        texGenImage top;
        top.width = top.height = kSide;
        for (int i = 0; i < kSide * kSide; ++i) top.pixels.push_back(0xFF000000u | uint32_t(i * 2654435761u >> 8));
        stream.images.push_back(top);
        fx->rig->writeStream("ads\\bench", stream);
        const std::string list = "<Ads>\n<Ad Slot=\"bench\" Image=\"bench\"/>\n</Ads>\n";
        fx->rig->writeFile("ads\\ads", "xml", std::vector<uint8_t>(list.begin(), list.end()));
        createAdEngine();
        adClientState().textures = &fx->rig->textures();
        fx->slot = createAdSlot("bench");
        return fx;
    }();
    return *f;
}

void BM_AdvertRefresh256(benchmark::State& state) {
    AdvertFixture& f = advert();
    if (!f.slot) {
        state.SkipWithError("no advert");
        return;
    }
    const enMatrix44 transform = enMatrix44::identity();
    for (auto _ : state) {
        f.slot->imageChanged = true;  // a new picture each time
        refreshAdTexture(f.slot, transform);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}
BENCHMARK(BM_AdvertRefresh256);

void BM_Memcpy256(benchmark::State& state) {
    // The advert's own pixels into a buffer of the texture's size: the copy a refresh cannot beat.
    AdvertFixture& f = advert();
    if (!f.slot) {
        state.SkipWithError("no advert");
        return;
    }
    const size_t bytes = size_t(kSide) * kSide * 4;
    std::vector<uint8_t> to(bytes, 1);
    const uint32_t* from = f.slot->levels[0]->pixels();
    for (auto _ : state) {
        std::memcpy(to.data(), from, bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Memcpy256);

}  // namespace

namespace {
void BM_RaceLaunch8Cars(benchmark::State& state) {
    enBroker& broker = enBroker::instance();
    broker.clear();
    enPathManager paths(SF_SOURCE_DIR);
    enPathManager::setInstance(&paths);
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setMode(13);  // the test mode races "Debug/NumCars" cars
    broker.setInt(enName("Debug/NumCars"), 8);
    broker.setInt(enName("Frontend/MaxCars_PC"), 8);
    race.setCarName(0, enString("Junior"));
    race.setRaceName(enString("samplerace"));
    bool launched = true;
    for (auto _ : state) launched = setupRaceFromFrontend() && launched;
    if (!launched || race.getNumCars() != 8) state.SkipWithError("the launch did not fill 8 cars");
    enPathManager::setInstance(nullptr);
    broker.clear();
}
}  // namespace

// Goal: an 8-car launch within 0.2 ms.
BENCHMARK(BM_RaceLaunch8Cars)->Unit(benchmark::kMicrosecond);

namespace {
/// A mouse that drifts back and forth, so the cursor moves every tick.
struct DriftingMouse : enMouse {
    int32_t step = 0;
    float x() override { return (step++ & 1) ? 3.0f : -3.0f; }
    float y() override { return 0.0f; }
};

enEgg* benchButton(const char* name, float x, float y, int32_t id) {
    auto* e = new enEgg();
    e->setName(enName(name));
    e->set2d(new en2d());
    e->part2d()->flags2d = uint8_t(e->part2d()->flags2d | EN2D_VISIBLE);
    e->part2d()->transform.m[3][0] = x;
    e->part2d()->transform.m[3][1] = y;
    auto* button = new gaFrontendStandardButtonAI();
    button->buttonId = id;
    button->enabled = true;
    e->setBehaviour(1, button);
    return e;
}

/// One world update of the main menu: the screen with its five buttons, the mouse moving over them.
void BM_MainMenuTick(benchmark::State& state) {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    frontendMouse() = gaFrontendMouseState();
    gaFrontendData::instance().setRunning(true);
    DriftingMouse mouse;
    enInputManager::instance().setMouse(&mouse);
    const char* const names[] = {"QuickRace", "Sornfury", "Multiplayer", "Options", "Quit"};
    for (int i = 0; i < 5; ++i) benchButton(names[i], 260.0f, 330.0f - 44.0f * float(i), i + 1);
    auto* screen = new enEgg();
    screen->setName(enName("MainMenu"));
    screen->setBehaviour(0, new gaFEScreenMainMenuAI());
    enEggManager::instance().update();
    for (auto _ : state) enEggManager::instance().update();
    if (frontendMouse().records.size() != 5) state.SkipWithError("the menu did not list its buttons");
    enInputManager::instance().setMouse(nullptr);
    enEggManager::instance().clear();
    frontendMouse() = gaFrontendMouseState();
    enBroker::instance().clear();
}

/// The cursor's move and the click test over 64 hit records, the cursor inside none of them.
void BM_MouseInput64(benchmark::State& state) {
    enEggManager::instance().clear();
    frontendMouse() = gaFrontendMouseState();
    gaFrontendData::instance().setRunning(true);
    DriftingMouse mouse;
    enInputManager::instance().setMouse(&mouse);
    for (int i = 0; i < 64; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "B%d", i);
        benchButton(name, float(i % 8) * 70.0f, 400.0f + float(i / 8) * 2.0f, i + 1);
        addMouseButtonWithSize(name, 20, 1);
    }
    int32_t result = 0;
    for (auto _ : state) {
        updateMouseCursor();
        benchmark::DoNotOptimize(frontendMouseInput(result));
    }
    if (frontendMouse().records.size() != 64) state.SkipWithError("not 64 records");
    enInputManager::instance().setMouse(nullptr);
    enEggManager::instance().clear();
    frontendMouse() = gaFrontendMouseState();
}

/// A change of screen: the old screen's group 0 killed and the main menu's scene loaded from data/ and
/// hatched, with the world update that starts it.
void BM_ScreenChange(benchmark::State& state) {
    enUIHooks::install();
    enPathManager paths(SF_SOURCE_DIR);
    enPathManager::setInstance(&paths);
    enAIRegistry::instance().clear();
    registerEngineBehaviours();
    gaGameHooks hooks;
    hooks.registerBehaviours();
    enBroker::instance().clear();
    frontendMouse() = gaFrontendMouseState();
    enFileRequestQueue& q = enFileRequestQueue::instance();
    for (auto _ : state) {
        resetScreenUi();
        gaFrontendScreens::loadScreen(5, false, true, true);
        while (q.count(enFileRequestQueue::LOADS)) q.process();
        q.deleteFinished();
        enEggManager::instance().update();
    }
    if (!enEggManager::instance().findByName(enName("MainMenu"))) state.SkipWithError("the main menu did not load");
    enEggManager::instance().clear();
    enAIRegistry::instance().clear();
    frontendMouse() = gaFrontendMouseState();
    enBroker::instance().clear();
    enPathManager::setInstance(nullptr);
}
}  // namespace

// Goals: a main-menu tick within 50 µs; the cursor and click over 64 records within 1 µs; a screen change
// within 3 ms.
BENCHMARK(BM_MainMenuTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MouseInput64);
BENCHMARK(BM_ScreenChange)->Unit(benchmark::kMicrosecond);
