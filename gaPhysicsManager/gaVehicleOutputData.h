// The one record through which everything outside the vehicle simulation learns what a car is doing, stored in
// the broker under the car entity's name ("Car0", ...). The car's drivetrain writes the gear-change counter;
// the physics manager clears the per-frame parts at the start of every frame and fills the rest after every
// physics step.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "engine/core/enXmlData.h"

/// The hardest impact of a body in a sub-step.
struct gaVehicleImpact {
    enVector3 point{};
    enVector3 normal{};
    int32_t partA = -1;
    int32_t partB = -1;
    float relativeSpeed = 0.0f;  // the most negative approach speed; 0 when none
};

/// The strongest contact force on a body in a sub-step.
struct gaVehicleContactForce {
    enVector3 point{};
    enVector3 normal{};
    int32_t partA = -1;
    int32_t partB = -1;
    enVector3 force{};
};

struct gaVehicleOutputBlock {
    float steering = 0.0f;
    int32_t gear = 0;
    float revFraction = 0.0f;
    float maxEngineSpeed = 0.0f;
    float forwardSpeed = 0.0f;
    float lateralSpeed = 0.0f;
    enVector3 velocity{};
    bool inContact = false;
    gaVehicleImpact impact;
    gaVehicleContactForce strongestForce;
    bool inWater = false;
    std::vector<enVector3> waterPoints, waterVelocities;
    enVector3 waterValues{};
    bool inSand = false;
    std::vector<enVector3> sandPoints, sandVelocities;
    enVector3 sandValues{};
    int32_t gearChangeCounter = 0;  // set to 10 when a timed gear change starts; nothing lowers it here
    enVector3 position{};
    enMatrix44 transform = enMatrix44::identity();
    int32_t asleep = 0;
    float spare[3] = {0, 0, 0};  // for readers that write them
    bool bound[2] = {true, true};
    enName carName;
    enVector3 impactPoint{};
    enVector3 forcePoint{};
};

/// One wheel; 31 four-byte values in this order.
struct gaVehicleOutputWheel {
    float brakeTorque = 0.0f;
    float slopeTorque = 0.0f;
    float angularVelocity = 0.0f;
    float slipSpeed = 0.0f;
    enVector3 lateralForce{};
    enVector3 pointVelocity{};
    enVector3 longitudinalForce{};
    int32_t surfaceIndex = -1;
    enVector3 contactPoint{};
    float compression = 0.0f;
    float compressionRate = 0.0f;
    float gripRatio = 0.0f;
    float waterDepth = 0.0f;
    float sandDepth = 0.0f;
    int32_t sliding = 0;
    int32_t spare[2] = {0, 0};
    enName wheelEntityName;
    float lateralSpeed = 0.0f;
    float longitudinalSpeed = 0.0f;
    float slipAngle = 0.0f;
    float slipRatio = 0.0f;
    float effectIntensity = 0.0f;
};
static_assert(sizeof(gaVehicleOutputWheel) == 31 * 4);

class gaVehicle;
class gaSurfaceTypeIds;

class gaVehicleOutputData : public enXmlData {
public:
    static constexpr const char* kClassName = "gaVehicleOutputData";

    gaVehicleOutputData();

    enXmlData* create() const override;
    enXmlData* clone() const override;
    /// Never saved: no element.
    enXmlNode* writeFields() const override { return nullptr; }
    void readFields(const enXmlNode* element) override { (void)element; }

    /// The record of this type stored under the key, or null.
    static gaVehicleOutputData* find(enName key);

    /// Start of a frame: contact, impact, force and immersion parts empty. The car is not read.
    void beginFrame(const gaVehicle* vehicle);
    /// After the physics step: every written field from the car, then each wheel with its effect intensity.
    /// The gear-change counter is the drivetrain's and stays.
    void fillFromVehicle(const gaVehicle& vehicle);
    /// The strength (0 to 1) of a wheel's surface spray and dust: g = |lateral speed| x grip ratio x
    /// (1 - |forward speed|, in 0..1), against the surface's threshold; 0 at or below it.
    static float effectIntensity(int32_t surfaceIndex, float forwardSpeed, float lateralSpeed, float gripRatio,
                                 const gaSurfaceTypeIds& ids);

    gaVehicleOutputBlock block;
    std::array<gaVehicleOutputWheel, 4> wheels;
};
