// A car's complete physical description: body, brakes, aerodynamics, steering, engine block and two axle blocks.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enString.h"
#include "gaPhysicsManager/gaLinearCurve.h"

/// Engine, gearbox, clutch, differentials and traction control.
struct gaEngineParams {
    /// The built-in engine: 8 torque points, 7 gear positions (reverse, neutral, five forward gears).
    static gaEngineParams makeDefault();

    float DriveShaftInertia = 0.0f;
    float EngineInertia = 0.0f;
    float RevLimit = 0.0f;
    float IdleRevs = 0.0f;
    float GearRatioDiff = 0.0f;
    float PeakTorque = 0.0f;
    float CentreLSDBias = 0.0f;
    float FrontLSDBias = 0.0f;
    float RearLSDBias = 0.0f;
    float BrakeBias = 0.0f;
    int32_t DriveType = 0;
    int32_t TorqueEntries = 0;  // always the number of curve points
    gaLinearCurve torqueCurve;
    int32_t Gears = 0;  // always the length of the three gear arrays
    std::vector<float> GearRatio;
    bool AutoGears = true;
    std::vector<float> ChangeDownRevs;
    std::vector<float> ChangeUpRevs;
    float EngineDamping = 0.0f;
    float LiftOffEngineDamping = 0.0f;
    float MaxClutchTorque = 0.0f;
    int32_t ClutchSwitchTime = 0;
    bool HasTACS = false;
    float TractionControlPowerReduction = 0.0f;
    float TractionControlOnset = 0.0f;
};

/// Suspension geometry, springs, dampers and wheels of one axle.
struct gaAxleParams {
    /// A positive side gives the front axle's defaults, a negative one the rear axle's.
    static gaAxleParams makeDefault(float side);

    float UnsprungMass = 0.0f;
    float WheelMOI = 0.0f;
    float AntiDiveCoeff = 0.0f;
    float MaxBounce = 0.0f;
    float MaxDroop = 0.0f;
    float BounceClamp = 0.0f;
    float DroopClamp = 0.0f;
    float SpringArmRatio = 0.0f;
    float DamperArmRatio = 0.0f;
    float ToeVsLong = 0.0f;
    float SteerVsLat = 0.0f;
    float SteerVsMoment = 0.0f;
    float ToeVsBounce = 0.0f;
    float CamberVsJounce = 0.0f;
    float RideHeight = 0.0f;
    float SpringRate = 0.0f;
    float DamperRate = 0.0f;
    float RollStiffness = 0.0f;
    float ToeIn = 0.0f;
    float Camber = 0.0f;
    enString TyreType{"Null"};
    float WheelDamping = 0.0f;
    float WaterDamping = 0.0f;
    float SuspAppPointOffSetLat = 0.0f;
    float SuspAppPointOffSetLong = 0.0f;
    float SuspAppPointOffSetVert = 0.0f;
};

/// A value record: copying copies the curve, the gear arrays and the strings.
struct gaVehicleParams {
    static constexpr int32_t kMaxListEntries = 16;

    /// The built-in set, registered under the given car model name.
    static gaVehicleParams makeDefault(const char* carModelName);

    float BonnetCam[3] = {0, 0, 0};
    float Length = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    float WheelBase = 0.0f;
    float TrackWidthFront = 0.0f;
    float TrackWidthRear = 0.0f;
    float WheelRadiusFront = 0.0f;
    float WheelRadiusRear = 0.0f;
    float WheelBaseOffset = 0.0f;
    float TrackWidthFrontOffset = 0.0f;
    float TrackWidthRearOffset = 0.0f;
    float TotalMass = 0.0f;
    float RgyrX = 0.0f, RgyrY = 0.0f, RgyrZ = 0.0f;
    bool UseCuboidMOI = false;
    float COGOffSetX = 0.0f, COGOffsetY = 0.0f, COGOffsetZ = 0.0f;
    float HandBrakeTorque = 0.0f;
    float BrakeTorqueFront = 0.0f;
    float BrakeTorqueRear = 0.0f;
    bool HasABS = false;
    float ABSOnset = 0.0f;
    float RollingDrag = 0.0f;
    float DragCoeff = 0.0f;
    float AerodynamicDragCoeff = 0.0f;
    float MinAerodynamicDownForceSpeed = 0.0f;
    float MaxAerodynamicDownForceSpeed = 0.0f;
    float AerodynamicDownForceCoeff = 0.0f;
    float Restitution = 0.0f;
    float SlidingFriction = 0.0f;
    float Gravity = 0.0f;
    int32_t TyreEra = 5;
    int32_t TyreNo = 0;
    float MinSpeed = 0.0f;
    float MaxSpeed = 0.0f;
    float SteerScale = 0.0f;
    float MaxSteer = 0.0f;
    float SteerOffset = 0.0f;
    gaEngineParams engine;
    gaAxleParams frontAxle;
    gaAxleParams rearAxle;
    float upgrades[25] = {};  // written by the front end's upgrades, read by nothing here
    float upgradesExtra[13] = {};
    enString CarModelDataFile;
    float PipePos1[3] = {0, 0, 0};
    float PipePos2[3] = {0, 0, 0};
};
