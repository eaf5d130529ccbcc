// gaRaceStarterAI: the start steps in their fixed order, the fade block, the reflection layers and the
// race-state hold of the first updates.
#include "game/race/gaRaceStarterAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/render/enRenderLayerList.h"
#include "game/network/gaAiNetworkManager.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceNetworkStarterAI.h"
#include "game/race/gaRaceStartCountdownAI.h"
#include "game/race/gaReplayPlaybackAI.h"
#include "game/race/gaReplayRecorderAI.h"
#include "game/race/gaStartGrid.h"
#include "game/sound/gaAiRaceMusicPlayer.h"
#include "game/ui/gaNetworkCountdown.h"
#include "game/world/gaAiTunnelManager.h"
#include "game/world/gaDriverManager.h"
#include "game/world/gaLensGlareAI.h"

namespace {
constexpr int32_t kNoReplayMode = 5;        // "Frontend/Mode" of circuit endurance: no replays
constexpr int32_t kReplayTickPriority = 5;
constexpr int32_t kMaxViews = 4;
constexpr int32_t kRaceLightingMode = 2;    // the renderer's lighting for a race
constexpr float kBlockScale = 25.0f;        // the 32-pixel block 25 times covers the 640 by 480 screen
constexpr float kBlockOffset = -32.0f;
constexpr int8_t kBlockDrawPriority = 1;
constexpr int8_t kHudCarDrawPriority = 3;

// A new entity with the behaviour in slot 0, which starts it at once.
enEgg* makeEntity(const char* name, enAI* behaviour, int8_t tickPriority = 3) {
    enEgg* egg = new enEgg();
    if (name) egg->setName(enName(name));
    egg->tickPriority = tickPriority;
    egg->setBehaviour(0, behaviour);
    return egg;
}

enName carName(int32_t car) {
    char text[16];
    std::snprintf(text, sizeof text, "Car%d", car);
    return enName(text);
}

void addReflectionLayers(int32_t hudCar) {
    enRenderLayerList& list = enRenderLayerList::instance();
    enRenderLayer car;
    car.source = carName(hudCar);
    car.targetName = enResourceRef::fromPath("reflection0");
    car.depthName = enResourceRef::fromPath("reflection0DS");
    car.entities = {enName("Layer0"), enName("Sky"), enName("landscape")};
    car.kind = 0;
    car.fieldOfView = 70.0f;
    car.size = 256;
    list.add(car);

    enRenderLayer water;
    water.source = enName("Car0");
    water.targetName = enResourceRef::fromPath("reflectionwater");
    water.depthName = enResourceRef::fromPath("reflectionwaterDS");
    water.entities = {enName("Sky"), enName("landscape")};
    water.kind = 1;
    water.fieldOfView = 70.0f;
    water.size = 256;
    list.add(water);
}

void coverScreen(enEgg* egg) {
    en2d* block = new en2d();
    egg->set2d(block);
    egg->setDrawPriority(kBlockDrawPriority);
    egg->part3d()->flags3d |= EN3D_VISIBLE;
    block->setModel(enResourceRef::fromPath("misc/fade/block32"));
    block->appendIndex(0);
    block->drawMode = 2;
    enMatrix44::scaled(enMatrix44::identity(), kBlockScale, block->transform);
    block->transform.m[3][0] = kBlockOffset;
    block->transform.m[3][1] = kBlockOffset;
    block->transform.m[3][2] = 0.0f;
    block->flags2d |= EN2D_VISIBLE;
}
}  // namespace

void gaRaceStarterAI::start(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    const bool playback = broker.getBool(enName("Race/PlaybackReplay"));
    const bool record = broker.getBool(enName("Race/RecordReplay"));
    const bool attract = broker.getBool(enName("Race/AttractMode"));
    const bool debug = broker.getBool(enName("Race/Debug"));

    broker.setBool(enName("BeenInRace"), true);
    const int32_t players = race.getNumPlayers();
    enViewSet::instance().activeViews = players <= 0 || playback ? 1 : std::min(players, kMaxViews);

    if (gaNetworkSession::instance().active) {
        broker.setBool(enName("Race/NetworkSyncActive"), true);
        makeEntity("Network", new gaAiNetworkManager());
        makeEntity("NetworkSyncEnforcer", new gaRaceNetworkStarterAI());
        gaNetworkCountdown::instance().reset();
    } else {
        broker.setBool(enName("Race/NetworkSyncActive"), false);
    }

    m_noCountdown = debug || attract;
    if (!m_noCountdown) makeEntity("RaceStartTimer", new gaRaceStartCountdownAI());
    makeEntity("MusicPlayer", new gaAiRaceMusicPlayer());

    const bool replaysAllowed = !race.getUsingTraffic() && gaFrontendData::instance().getMode() != kNoReplayMode &&
                                race.getNumLaps() <= kMaxReplayLaps;
    if (replaysAllowed) {
        if (record) makeEntity("ReplayRecorder", new gaReplayRecorderAI(), kReplayTickPriority);
        if (playback) makeEntity("ReplayPlayback", new gaReplayPlaybackAI(), kReplayTickPriority);
    }
    // Attract races have no countdown, so the replay player starts at once.
    if (attract) broker.setBool(enName("Replay/ReallyStartReplay"), true);

    const int32_t startType = race.getStartType();
    if (startType < 1 || startType > 3) gaStartGrid::layOut(race.getTotalNumCars());

    if (egg) coverScreen(egg);
    m_updateCount = 0;

    makeEntity(nullptr, new gaLensGlareAI());
    // The HUD library sits above the race flow: its layout is made by class name.
    makeEntity("HudManager", enAIRegistry::instance().create(enName("gaHudAiLayout")));
    auto* drivers = new gaDriverManager();
    makeEntity("DriverManager", drivers);
    makeEntity("TunnelManager", new gaAiTunnelManager());

    // The block stays over the screen while the game is paused.
    if (egg) egg->flags &= uint8_t(~EN_EGG_FREEZABLE);

    const int32_t hud0Car = race.getHudPlayerID(0);
    if (broker.getInt(enName("ModelSpec")) >= 2) {
        addReflectionLayers(hud0Car);
        if (enEgg* car = enEggManager::instance().findByName(carName(hud0Car))) car->setDrawPriority(kHudCarDrawPriority);
        enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
        if (const enEnvironment* current = draw->environment()) {
            enEnvironment settings = *current;
            settings.carried5 = kRaceLightingMode;
            draw->setEnvironment(settings);
        }
    }

    drivers->clearDriverViewFlags();
    drivers->setDriverViewFlag(hud0Car);
    if (players >= 2) drivers->setDriverViewFlag(race.getHudPlayerID(1));

    enSceneManager::instance().addPreloadScene(enName("FrontendScreens/DynamicRaceResults"));
}

void gaRaceStarterAI::update(enEgg* egg) {
    gaRaceData& race = gaRaceData::instance();
    const int32_t cars = std::clamp(race.getNumCars(), 0, int32_t(gaRaceData::kMaxCars));
    const int32_t state = m_updateCount < kSettleUpdates ? 1 : 2;
    ++m_updateCount;
    if (m_updateCount == kLifetime && egg) egg->kill();
    for (int32_t car = 0; car < cars; ++car) race.setCarRaceState(car, m_noCountdown ? 0 : state);
}
