// The front end's cars and the police cars as variants of the sample car: body proportions, wheel size,
// paint and handling, shared by the model, texture and profile generators so that each car's model, paint
// and descriptor agree.
#pragma once
#include <array>
#include <cstdint>

/// The sample body's cabin at scale 1, about the body's centre (x across, y up, z forward): its glass box
/// (centre and half sizes), the belt line (the lower body's top) and the roof's underside.
constexpr float kMdlGenCabinCentre[3] = {0.0f, 0.43f, -0.15f}, kMdlGenCabinHalf[3] = {0.82f, 0.26f, 1.0f};
constexpr float kMdlGenBeltLine = 0.15f, kMdlGenRoofUnderside = 0.67f;

/// The driver's seat ("Driver Pos") in a body of these scales, the figure's origin in the car's frame: left
/// of the middle and a little back, its hips (1 m above the origin) 0.87 m under the roof's underside, so that
/// the seated figure's head (its top 0.76 m above the hips) stays in the cabin with 0.11 m to spare, its bent
/// legs in the lower body. In whole centimetres, as the profiles write it.
constexpr std::array<float, 3> mdlGenDriverSeat(float scaleX, float scaleY, float scaleZ) {
    const auto centimetres = [](float v) { return float(int(v * 100.0f + (v < 0.0f ? -0.5f : 0.5f))) / 100.0f; };
    return {centimetres(-0.35f * scaleX), centimetres(kMdlGenRoofUnderside * scaleY - 0.87f - 1.0f), centimetres(-0.1f * scaleZ)};
}

struct mdlGenCarVariant {
    const char* name;    // the front end's car name ("Junior"), the key after "Vehicles/"
    const char* folder;  // under "vehicles\\", in lower case
    float scaleX, scaleY, scaleZ;   // the sample body's width, height and length times these
    float wheelRadius, wheelHalfWidth;
    uint32_t paintDark, paintLight, stripe;  // the paint's noise colours and its two racing stripes (ARGB)
    float massScale, torqueScale, springScale;
    int32_t era;  // the front-end record's car era (which police car chases it)

    /// How far the wheel centres lie below the body's centre: the floor sits 0.4 radii above the ground.
    constexpr float wheelDrop() const { return 0.75f * scaleY - 0.6f * wheelRadius; }
    constexpr std::array<float, 3> driverSeat() const { return mdlGenDriverSeat(scaleX, scaleY, scaleZ); }
};

// The start grid puts the body's centre 0.95 m above the road: every variant's wheels reach no lower
// (0.75 scaleY + 0.4 radius at most 0.96), so no car starts with its tyres in the ground.
inline constexpr mdlGenCarVariant kMdlGenCarVariants[] = {
    {"Junior", "junior", 0.90f, 0.90f, 0.85f, 0.42f, 0.15f, 0xFFC8A000u, 0xFFE0B810u, 0xFF202020u, 0.75f, 0.80f, 0.85f, 0},
    {"Bull", "bull", 1.10f, 0.96f, 1.10f, 0.58f, 0.22f, 0xFF1E4A1Cu, 0xFF2A5E26u, 0xFFE8E8E0u, 1.35f, 1.30f, 1.30f, 1},
    {"Redneck", "redneck", 1.00f, 0.98f, 1.05f, 0.52f, 0.20f, 0xFF8A3A10u, 0xFFA4501Cu, 0xFF3C2010u, 1.15f, 1.05f, 1.10f, 2},
    {"DesertRider", "desertrider", 1.05f, 0.90f, 1.00f, 0.55f, 0.21f, 0xFFC0A070u, 0xFFD8BC88u, 0xFF804020u, 1.00f, 1.10f, 0.90f, 3},
    {"ArmyMan", "armyman", 1.10f, 0.95f, 0.95f, 0.56f, 0.22f, 0xFF4A5228u, 0xFF5C6634u, 0xFF2A2E18u, 1.25f, 1.15f, 1.20f, 4},
    {"ProjectX", "projectx", 0.95f, 0.80f, 1.10f, 0.46f, 0.17f, 0xFF2C3440u, 0xFF3C4656u, 0xFF30C0F0u, 0.90f, 1.40f, 1.15f, 5},
    // The police cars of eras 0 to 4 (era 5 drives era 4's): black and white, growing faster by era.
    {"CopCar0", "copcar0", 0.95f, 0.92f, 0.95f, 0.46f, 0.17f, 0xFF101010u, 0xFF1C1C1Cu, 0xFFF0F0F0u, 0.90f, 0.95f, 0.95f, 0},
    {"CopCar1", "copcar1", 1.00f, 0.94f, 1.00f, 0.48f, 0.18f, 0xFF101018u, 0xFF1C1C28u, 0xFFF0F0F0u, 1.00f, 1.05f, 1.00f, 1},
    {"CopCar2", "copcar2", 1.00f, 0.92f, 1.05f, 0.50f, 0.18f, 0xFF0C1430u, 0xFF142044u, 0xFFF0F0F0u, 1.05f, 1.15f, 1.05f, 2},
    {"CopCar3", "copcar3", 1.05f, 0.90f, 1.05f, 0.52f, 0.19f, 0xFFE8E8E8u, 0xFFF8F8F8u, 0xFF101010u, 1.10f, 1.25f, 1.10f, 3},
    {"CopCar4", "copcar4", 1.05f, 0.85f, 1.10f, 0.50f, 0.19f, 0xFF181818u, 0xFF242424u, 0xFF2060F0u, 1.05f, 1.35f, 1.15f, 4},
};
inline constexpr int kMdlGenCarVariantCount = int(sizeof kMdlGenCarVariants / sizeof kMdlGenCarVariants[0]);
