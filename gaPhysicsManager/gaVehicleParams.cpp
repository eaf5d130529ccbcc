// gaVehicleParams: the built-in default set and its engine and axle blocks.
#include "gaPhysicsManager/gaVehicleParams.h"

// Builds a complete car from constants: the car-level factory fills the body values, then takes
// one engine block and two axle blocks from their own factories. Each set is returned by value, so
// changing one leaves later ones alone. Fields not assigned here keep their struct initialisers,
// such as 0 for RideHeight.
gaEngineParams gaEngineParams::makeDefault() {
    gaEngineParams e;
    e.DriveShaftInertia = 0.1f;
    e.EngineInertia = 0.4f;
    e.RevLimit = 7000.0f;
    e.IdleRevs = 500.0f;
    e.GearRatioDiff = 4.4f;
    e.PeakTorque = 400.0f;
    e.CentreLSDBias = 2.0f;
    e.FrontLSDBias = 1.0f;
    e.RearLSDBias = 1.0f;
    e.BrakeBias = 0.5f;
    e.DriveType = 0;
    e.torqueCurve.points = {{0.0f, 0.25f}, {0.32f, 0.68f}, {0.44f, 0.95f}, {0.58f, 1.0f},
                            {0.75f, 0.97f}, {0.8f, 0.92f},  {0.9f, 0.85f},  {1.0f, 0.62f}};
    e.TorqueEntries = e.torqueCurve.count();
    e.GearRatio = {-9.40338f, 0.0f, 5.96276f, 3.72672f, 1.98759f, 1.49069f, 1.14668f};
    // Counts reverse (index 0, negative) and neutral (index 1, ratio 0) too, so 7 here. The ratios
    // must be filled first: this count and both change-rev arrays take their length from them.
    e.Gears = int32_t(e.GearRatio.size());
    e.AutoGears = true;
    e.ChangeDownRevs.assign(e.GearRatio.size(), 57.0f);
    e.ChangeUpRevs.assign(e.GearRatio.size(), 97.0f);
    e.EngineDamping = 0.15f;
    e.LiftOffEngineDamping = 0.3f;
    e.MaxClutchTorque = 1600.0f;
    e.ClutchSwitchTime = 2;
    e.HasTACS = false;
    e.TractionControlPowerReduction = 0.7f;
    e.TractionControlOnset = 0.2f;
    return e;
}

gaAxleParams gaAxleParams::makeDefault(float side) {
    gaAxleParams a;
    const bool front = side > 0.0f;
    a.UnsprungMass = 100.0f;
    // Must stay above 0, since the wheel's set-up divides by it untested.
    a.WheelMOI = 30.0f;
    a.AntiDiveCoeff = 1.0f;
    // Travel beyond this becomes bump penetration: 0.2 gives a front wheel 0.15 compression and
    // 0.05 penetration, a rear wheel 0.2 and none.
    a.MaxBounce = front ? 0.15f : 0.25f;
    a.MaxDroop = 0.1f;
    // No stage reads the two travel clamps; they stay at the values construction leaves (0).
    a.SpringArmRatio = 1.0f;
    a.DamperArmRatio = 1.0f;
    a.CamberVsJounce = 15.0f;
    a.SpringRate = 21000.0f;
    a.DamperRate = 1500.0f;
    a.Camber = front ? -2.0f : 0.0f;
    a.TyreType.assign("Slicks");
    a.WheelDamping = 0.1f;
    a.WaterDamping = 0.1f;
    // Wheels read these three offsets from the front axle only, so changing them for the rear
    // alone moves nothing.
    a.SuspAppPointOffSetLat = 0.17f;
    a.SuspAppPointOffSetLong = 0.17f;
    a.SuspAppPointOffSetVert = 0.17f;
    return a;
}

gaVehicleParams gaVehicleParams::makeDefault(const char* carModelName) {
    gaVehicleParams p;
    p.Length = 4.5f;
    p.Width = 2.0f;
    p.Height = 1.5f;
    p.WheelBase = 2.77f;
    p.TrackWidthFront = 2.06f;
    p.TrackWidthRear = 2.06f;
    p.WheelRadiusFront = 0.5f;
    p.WheelRadiusRear = 0.5f;
    // With no COGOffsetZ, each wheel's sprung share is 1500 / 4 - 100 = 275.
    p.TotalMass = 1500.0f;
    p.RgyrX = 1.0f;
    p.RgyrY = 1.1f;
    p.RgyrZ = 0.7f;
    p.UseCuboidMOI = false;
    p.COGOffsetY = 0.25f;
    p.HandBrakeTorque = 2000.0f;
    p.BrakeTorqueFront = 2300.0f;
    p.BrakeTorqueRear = 2200.0f;
    p.HasABS = false;
    p.ABSOnset = 0.1f;
    p.DragCoeff = 0.1f;
    p.Restitution = 0.15f;
    p.SlidingFriction = 0.005f;
    p.Gravity = 11.81f;  // this car's chassis falls harder than the world's 9.81
    p.TyreEra = 5;
    p.TyreNo = 0;
    p.MinSpeed = 10.0f;
    p.MaxSpeed = 50.0f;
    p.SteerScale = 5.0f;
    p.MaxSteer = 0.6f;
    p.engine = gaEngineParams::makeDefault();
    p.frontAxle = gaAxleParams::makeDefault(1.0f);
    p.rearAxle = gaAxleParams::makeDefault(-1.0f);
    p.CarModelDataFile.assign(carModelName);
    return p;
}
