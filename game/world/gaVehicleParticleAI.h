// The particles a racing car throws: tyre smoke, dirt, grass clumps, water and sand splashes from its wheels,
// sparks when its body scrapes and puffs from its exhaust pipes, emitted once a physics frame.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enRandom.h"
#include "engine/core/enVector3.h"
#include "gaPhysicsManager/gaVehicleEffects.h"

class gaVehicleOutputData;
class gaSurfaceTypeIds;
struct gaVehicleOutputWheel;
struct enParticleRequest;
class enParticleRequestList;

class gaVehicleParticleAI : public enAI, public gaVehicleEffects {
public:
    /// The particle types, in the order they are looked up.
    enum Type {
        kDirtDrive, kDirtDrivePersist, kTyreSmoke, kMudDrive, kWaterDriveFront, kWaterDriveRear, kSandsDriveFront,
        kSandsDriveRear, kGrassClump, kGrassCurved1, kGrassCurved2, kGrassStraight, kStonesDrive, kYellowSpark,
        kRedSpark, kSparkSmoke, kPipeSmoke, kPipeFlash, kTypeCount
    };
    static const char* typeName(int32_t type);
    /// The grass type of a random number 0..31: up to 10 clump, 11..17 curved1, 18..24 curved2, else straight.
    static Type grassKind(int32_t r);
    /// The car index of a "Car%d" name (the number after "Car"), or -1 for any other name.
    static int32_t carIndexOf(const char* name);

    gaVehicleParticleAI() : enAI("gaVehicleParticleAI") {}
    enAI* create() const override { return new gaVehicleParticleAI(); }
    enXmlNode* writeProperties() const override;
    /// Registers at the car index of the entity's name (0..15; any other name registers nothing), takes the
    /// size factor of the car's player type, attaches a request list and looks the 18 types up.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override { (void)egg; }
    /// Sparks, exhaust, then each wheel's surface, water and sand effects once the warm-up has passed.
    void effectsStep(enEgg* carEntity, gaVehicle* vehicle) override;

    /// The wheel's skid value as the memory holds it: 0 for a front wheel while speeding up, halved while
    /// slowing, peak-held, then lowered by 0.02.
    float readSkidMemory(int32_t wheel, float skid);

    uint8_t enabled = 1;
    uint8_t humanCar = 0;
    int32_t carIndex = -1;
    enName carName;
    float sizeFactor = 0.4f;
    int32_t types[kTypeCount] = {};
    enVector3 previousVelocity{};
    bool havePrevious = false;
    float speedChange = 0.0f;
    float speed = 0.0f;
    float previousSpeed = 0.0f;
    int32_t warmUp = 0;
    float scrapeBuildUp = 0.0f;
    float sparkLift = 0.0f;
    float skidMemory[4] = {0, 0, 0, 0};  // the behaviour's own car: one per wheel
    enRandom random;                     // seed 12345; the shared one follows the cameras
    /// The surface indices compared against; null takes the shared table.
    const gaSurfaceTypeIds* surfaceIds = nullptr;

private:
    struct Wheel;
    int32_t nextRandom() { return random.nextInt(0, 32768); }
    enVector3 randomDirection(float length);
    void emit(enParticleRequestList* list, enParticleRequest& r, int32_t type);
    void sparks(enParticleRequestList* list, const gaVehicleOutputData& out);
    void exhaust(enParticleRequestList* list, enEgg* car, gaVehicleOutputData& out);
    void surfaceEffects(enParticleRequestList* list, const Wheel& w, const gaSurfaceTypeIds& ids);
    bool splash(enParticleRequestList* list, const Wheel& w, const gaVehicleOutputData& out, bool sand);
};
