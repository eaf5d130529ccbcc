// Front-end hot paths: refreshing a 256 x 256 advert's texture on the recording device over the null
// back-end, against one memcpy of its pixels (the goal: within 1.5x); an 8-car race launch (0.2 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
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
