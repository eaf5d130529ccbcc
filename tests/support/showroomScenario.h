// A showroom built in code: "car0" with the car mover and the fixed showroom camera, its four wheels and
// axles, a colour clone, the driver with its wheel, the CrazyBug's descriptor, the driver positions record,
// the fog record, and a draw interface that holds the driver's animation set. Shared by the benchmark of a
// showroom tick and the test that checks the scenario runs as the scene does.
#pragma once
#include <memory>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enAnimationSet.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "engine/ui/aiShowRoomCamera.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendDriverAI.h"
#include "game/world/gaDriverPositions.h"

namespace sfTest {

class ShowroomScenario {
public:
    struct Draw : enGraphicsInterface {
        enEnvironment env;
        enAnimationSet anims;
        const enEnvironment* environment() override { return &env; }
        void setEnvironment(const enEnvironment& r) override { env = r; }
        enAnimationSet* animationSetObject(en3d* part) override { return part && !part->animationSet().isEmpty() ? &anims : nullptr; }
    };

    ShowroomScenario() {
        enGraphicsHooks::instance().draw = &draw;
        draw.anims.animations = std::make_unique<enAnimationList>();
        enAnimation wave;
        wave.name = enName("frontwave");
        wave.frameCount = 16.0f;
        wave.framesPerSecond = 30.0f;
        draw.anims.animations->entries.push_back(wave);

        enBroker& b = enBroker::instance();
        b.setInt(enName("Settings/Handling"), 1);
        b.setStringByKeyText("Showroom/Car", "CrazyBug");
        b.setStringByKeyText("Showroom/Driver", "drivers\\driver\\driver");
        b.setInt(enName("Frontend/LastUsedVehicleID"), 2);
        b.setInt(enName("Frontend/CarSelect/CarColour/Colour"), 6);
        gaVehicleParams p = gaVehicleParams::makeDefault("CrazyBug");
        p.WheelBase = 2.6f, p.TrackWidthFront = p.TrackWidthRear = 2.06f;
        p.frontAxle.RideHeight = p.rearAxle.RideHeight = 0.6f;
        storeVehicleDescriptorByName("CrazyBug", p);
        auto* positions = new gaDriverPositions();
        positions->defaultWheel[1] = 0.75f, positions->defaultWheel[2] = 0.5f;
        b.setObject(enName("DriverPositions"), positions);
        enParticleRecord fog;
        fog.name = enName("particle/fogcloud");
        enParticleRecords::instance().addOrReplace(fog);

        car = named("car0");
        auto* mover = new gaFrontendCarMoverAI();
        enXmlNode props(enName("gaFrontendCarMoverAI"));
        enPropertyList list(&props);
        list.writeText("Model Name", "Showroom/Car");
        list.writeBool("Rotate", true);
        list.writeFloat("Rotation Speed", 0.034906585f);
        list.writeBool("Clockwise", true);
        mover->readProperties(car, &props);
        car->setBehaviour(0, mover);
        car->setBehaviour(1, new aiShowRoomCamera3());
        for (int i = 0; i < 4; ++i) {
            named(("Wheel" + std::to_string(i)).c_str())->part3d()->setModel(enResourceRef::fromPath("vehicles\\crazybug\\wheel"));
            named(("Axe" + std::to_string(i)).c_str())->part3d()->setModel(enResourceRef::fromPath("vehicles\\crazybug\\axe"));
        }
        clone = named("ReflectionModel");
        clone->setBehaviour(0, new gaFrontendCarColourCloneAI());
        driver = named("Driver");
        auto* figure = new gaFrontendDriverAI();
        enXmlNode dprops(enName("gaFrontendDriverAI"));
        enPropertyList dlist(&dprops);
        dlist.writeText("Driver Model", "Showroom/Driver");
        figure->readProperties(driver, &dprops);
        driver->setBehaviour(0, figure);
    }
    ~ShowroomScenario() {
        enGraphicsHooks::instance().resetToDefaults();
        enEggManager::instance().clear();
        enParticleRecords::instance().reset();
        enBroker::instance().clear();
    }
    ShowroomScenario(const ShowroomScenario&) = delete;
    ShowroomScenario& operator=(const ShowroomScenario&) = delete;

    /// One showroom tick in the scene's order: the car and its camera, the clone, the driver; the fog
    /// requests are drained as the particle tick would.
    void tick() {
        for (enEgg* e : {car, clone, driver})
            for (int s = 0; s < 4; ++s)
                if (enAI* a = e->behaviour(s)) a->update(e);
        if (enParticleRequestList* fog = enParticleRequestList::of(car)) fog->requests.clear();
    }

    Draw draw;
    enEgg* car = nullptr;
    enEgg* clone = nullptr;
    enEgg* driver = nullptr;

private:
    static enEgg* named(const char* name) {
        enEgg* e = new enEgg();
        e->setName(enName(name));
        return e;
    }
};

}  // namespace sfTest
