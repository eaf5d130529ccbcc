// The HUD map's, police meter's and direction arrow's generated content: the sample circuit's map texture with
// the world square it covers, the map's car dot, the police meter's pictures and the arrow model; shared by the
// generator, the scenes that place them and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enEggDescriptor.h"
#include "engine/model/enModelDescription.h"
#include "tools/animgen/anmBankWriter.h"
#include "tools/texgen/texGenStreamWriter.h"

struct anmGenFile;

// The map texture of the sample circuit ("MapTexture"), square, and the world square it shows.
constexpr const char* kAnmHudMapTexture = "hud/map_samplerace";
constexpr int32_t kAnmHudMapSize = 256;  // texels a side: "TexResolution"
constexpr uint32_t kAnmHudMapRoad = 0xFF707070, kAnmHudMapEdge = 0xFFD0D0D0, kAnmHudMapGrass = 0xFF2E6B2E;
// Drawn wider than the road itself (12 m), so it reads at about 4 m a texel.
constexpr float kAnmHudMapHalfRoad = 8.0f, kAnmHudMapEdgeWidth = 2.0f;
/// The world square (x and z from, x and z to) the map covers: the circuit's bounds, a margin round them.
void anmGenHudMapWorld(float from[2], float to[2]);
/// The texels, row 0 first; texel (i, j) shows the world point at the middle of its square, x from i and z
/// from j ("TexPoint1" (0, 0) and "TexPoint2" the size).
texGenStream anmGenHudMapTexture();

// The map's car dot: an 8 pixel yellow disc centred on the pen.
constexpr const char* kAnmHudMapDot = "hud/mapdot";
constexpr uint32_t kAnmHudMapDotColour = 0xFFFFD020;
constexpr int32_t kAnmHudMapDotSize = 8;

// The police meter's pictures, each one picture for code 0 centred on the pen: its name, size and colour.
struct anmGenHudPicture {
    const char* bank;
    int32_t width, height;
    uint32_t colour;
};
/// The frame, blue and red lights, grill background and segment, and the star, in that order.
const std::vector<anmGenHudPicture>& anmGenPolicePictures();
/// The texels of a picture: a filled box, or a disc for the lights, or a five-pointed star for the star.
texGenImage anmGenHudPictureImage(const anmGenHudPicture& picture);

// The direction arrow "Misc/Arrow/Arrow": a flat arrow 1 unit long along +z (its tip at z 0.5), 0.6 wide
// and 0.1 thick, every face wound both ways, in vertex colours.
constexpr const char* kAnmHudArrowModel = "misc/arrow/arrow";
enModelDescription anmGenHudArrow();

// Where the one-player HUD's common layer shows the map: a disc of radius 60 about (62, 62) showing 24 of the
// texture's 256 texels across its radius; the dots of cars 1 to 3 on it; the police meter; the arrow.
constexpr float kAnmHudMapRadius = 60.0f;
constexpr float kAnmHudMapScaleTexels = 24.0f;
constexpr int32_t kAnmHudMarkedCars = 3;
/// The dots' pixels per metre: the disc's radius over the metres it shows.
float anmGenHudMarkerScale();
/// Appends the map, the dots, the police meter and the direction arrow to a HUD group (entity group 10).
void anmGenAddHudMapEggs(enEggDescriptorList& eggs);

/// Every HUD map and police meter file, banks with their textures, and the arrow.
void anmGenAddHudMap(std::vector<anmGenFile>& out);
