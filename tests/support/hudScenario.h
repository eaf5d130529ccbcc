// A HUD on a clean engine: the layout on "HudManager" past its start delay, cars with output records and
// descriptors, and HUD entities with a text widget in slot 0 and the behaviour under test in slot 1.
// Shared by the HUD tests and the HUD tick benchmark.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIText.h"
#include "game/hud/gaHudAiAnalogNeedle.h"
#include "game/hud/gaHudAiBonus.h"
#include "game/hud/gaHudAiCarInfo.h"
#include "game/hud/gaHudAiCheckPoints.h"
#include "game/hud/gaHudAiDigitalTacho.h"
#include "game/hud/gaHudAiLag.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudAiMessage.h"
#include "game/hud/gaHudAiOffCourse.h"
#include "game/hud/gaHudAiPosition.h"
#include "game/hud/gaHudAiRaceGear.h"
#include "game/hud/gaHudAiRaceSpeed.h"
#include "game/hud/gaHudAiRaceSpeedUnits.h"
#include "game/hud/gaHudAiRaceTransmission.h"
#include "game/hud/gaHudAiScore.h"
#include "game/hud/gaHudResetAi.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/hud/gaHudAiRaceTimers.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaLapTimeTable.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace sfTest {

inline void resetHud() {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    enMarkerListRegistry::instance().clear();
    gaRaceData::instance().writeDefaults();
    gaLapTimeTable::instance().clear();
    gaNetworkSession::instance().active = 0;
    gaHudAiVoice::clearQueue();
    gaHudAiRaceTimers::sharedCounter() = 0;
}

class HudScenario {
public:
    /// `cars` cars "HudCar<i>" (descriptor top 6000 rpm, idle 1000, unless told) with output records;
    /// HUD 0 shows car 0; "Sorn/SpeedUnits" 1 (km/h).
    explicit HudScenario(int32_t cars = 1, float top = 6000.0f, float idle = 1000.0f) {
        resetHud();
        gaRaceData& race = gaRaceData::instance();
        race.setNumCars(cars);
        race.setNumRacers(cars);
        race.setNumPlayers(1);
        enBroker::instance().setInt(enName("Sorn/SpeedUnits"), 1);
        gaVehicleParams params = gaVehicleParams::makeDefault("");
        params.engine.RevLimit = top;
        params.engine.IdleRevs = idle;
        storeDescriptor("HudCar", params);
        for (int32_t i = 0; i < cars; ++i) {
            race.setCarName(i, enString("HudCar"));
            char key[16];
            std::snprintf(key, sizeof key, "Car%d", int(i));
            auto* out = new gaVehicleOutputData();
            enBroker::instance().setObject(enName(key), out);
            outputs[i] = out;
        }
        race.setHudPlayerID(0, 0);
        manager = new enEgg();
        manager->setName(enName("HudManager"));
        layout = new gaHudAiLayout();
        manager->setBehaviour(0, layout);
        layout->setCommonLayerActive(true);
        layout->setCommonLayerVisible(true);
        for (int i = 0; i < gaHudAiLayout::kStartDelay + 1; ++i) layout->update(manager);
    }
    ~HudScenario() { resetHud(); }
    /// Under the name and its "_Xbox" twin, whichever the handling mode asks for.
    static void storeDescriptor(const char* name, const gaVehicleParams& params) {
        storeVehicleDescriptorByName(name, params);
        std::string xbox = std::string(name) + "_Xbox";
        storeVehicleDescriptorByName(xbox.c_str(), params);
    }
    HudScenario(const HudScenario&) = delete;
    HudScenario& operator=(const HudScenario&) = delete;

    /// An entity named `name` in `group` at (x, y) with a text widget in slot 0 (font 1) and `behaviour`
    /// in slot 1; the world update puts it on the tick lists.
    static enEgg* addHud(const char* name, enAI* behaviour, int32_t group = 12, float x = 0, float y = 0) {
        enEgg* e = new enEgg();
        e->setName(enName(name));
        e->group = group;
        en2d* part = new en2d();
        part->reset();
        part->transform.m[3][0] = x, part->transform.m[3][1] = y;
        e->set2d(part);
        auto* text = new enUIText();
        e->setBehaviour(0, text);
        text->setFont(1);
        if (behaviour) e->setBehaviour(1, behaviour);
        return e;
    }
    /// The one-player HUD as its scene groups lay it out: dial needle, tacho, gear, speed, unit, gearbox,
    /// aids, the clock and split texts with the timers, position, lag, message, voice, off-course, reset,
    /// checkpoint, bonus and score; the entities stand on the tick lists after it.
    void addOnePlayerHud() {
        auto* needle = new gaHudAiAnalogNeedle();
        needle->dataSource = enName("SPEED");
        needle->minAngle = 180, needle->maxAngle = 0, needle->maxScale1 = needle->maxScale2 = 240;
        needle->factor = 1.0f / 240.0f;
        needle->maxMovement = 0.2f;
        addHud("Hud0Speedo", needle, 12, 530, 40);
        auto* tacho = new gaHudAiDigitalTacho();
        tacho->image = enName("hud/tacho");
        addHud("Hud0Tacho", tacho, 12, 440, 130);
        addHud("Hud0Gear", new gaHudAiRaceGear(), 12);
        auto* speed = new gaHudAiRaceSpeed();
        speed->pad = true;
        addHud("Hud0Speed", speed, 12);
        addHud("Hud0Units", new gaHudAiRaceSpeedUnits(), 12);
        addHud("Hud0Gearbox", new gaHudAiRaceTransmission(), 12);
        addHud("Hud0Aids", new gaHudAiCarInfo(), 12);
        addHud("LapTime", nullptr, 10);
        addHud("P1SplitTime", nullptr, 10);
        addHud("RaceTimers", new gaHudAiRaceTimers(), 10);
        addHud("Position", new gaHudAiPosition(), 10);
        addHud("Lag", new gaHudAiLag(), 10);
        addHud("Voice", new gaHudAiVoice(), 10);
        addHud("Hud0Message", new gaHudAiMessage(), 12);
        addHud("Hud0OffCourse", new gaHudAiOffCourse(), 12);
        addHud("Hud0Reset", new gaHudResetAi(), 12);
        addHud("CheckPointText", new gaHudAiCheckPoints(), 10);
        addHud("BonusText", new gaHudAiBonus(), 10);
        addHud("Score", new gaHudAiScore(), 10);
        tick();
    }
    /// Moves every value the one-player HUD shows, from step `i`: speed, revs, gear, clock, positions,
    /// distances, score, limit state.
    void changeEverything(int32_t i) {
        gaVehicleOutputData& out = *outputs[0];
        out.block.forwardSpeed = float(i % 70);
        out.block.revFraction = float(i % 97) / 97.0f;
        out.block.gear = 2 + i % 5;
        enBroker& b = enBroker::instance();
        gaRaceData& race = gaRaceData::instance();
        race.setCarTime(0, float(i) / 30.0f);
        race.setCarPosition(0, 1 + i % 2);
        b.setFloat(enName("Race/Car0/CarTotalDistanceAroundTrack"), float(i));
        b.setInt(enName("Race/Car0/Score"), i);
        b.setInt(enName("Race/Car0/LimitState"), i % 2);
    }
    static enUIText* text(enEgg* e) { return static_cast<enUIText*>(e->behaviour(0)); }
    /// One world update: every entity's parts and behaviours, in tick priority.
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) enEggManager::instance().update();
    }

    gaVehicleOutputData* outputs[16] = {};
    enEgg* manager = nullptr;
    gaHudAiLayout* layout = nullptr;
};

}  // namespace sfTest
