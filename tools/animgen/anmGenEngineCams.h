// The engine cameras' sample content shared by the generator and the tests and benchmark that load it:
// the "enginecams" scene's entity names and places, the "CameraList" markers round the hub, and the
// 2D panel's banks, keys and places on the 640 by 480 screen (y up from the bottom).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct anmGenFile;

namespace anmEngineCams {

// The hub stands on the middle of the sample track's flat start straight, the road's height 0 under it;
// the rider circles it 10 m out, facing along its path.
constexpr float kHubX = -160.0f, kHubY = 0.95f, kHubZ = -220.0f;
constexpr float kRiderOut = 10.0f;
constexpr float kHubDegreesPerSecond = -36.0f;  // one turn in 10 s; the sign drives the car forward
constexpr int kMarkers = 6;
constexpr float kMarkerAlongX = 17.0f, kMarkerAlongZ = 9.0f;  // the markers' ellipse stays on the flat band
constexpr float kMarkerLow = 2.0f, kMarkerStep = 0.4f;          // 2 to 4 m up
/// Marker i of "CameraList": x, y, z.
void marker(int i, float out[3]);

// The camera entities, each attached to the rider: view 0 follow with the accelerator and the
// intersector, view 1 the marker list, view 2 rotate with the zoom, view 3 orbit.
constexpr const char* kCameraEggs[4] = {"FollowCam", "MarkerCam", "RotateCam", "OrbitCam"};

// The panel's banks (paths as the scene names them) and their pictures.
constexpr const char* kTileBank = "enginecams\\panel\\frame";  // nine 8 by 8 tiles, row by row from the top left
constexpr int kTile = 8;
constexpr uint32_t kTileColours[9] = {0xFFFF2020, 0xFF808080, 0xFF20FF20, 0xFF808080, 0xFF303030,
                                      0xFF808080, 0xFF2020FF, 0xFF808080, 0xFFFFFF20};
constexpr const char* kGradientBank = "enginecams\\panel\\gradient";  // the background, then eight cells
constexpr int kGradientW = 88, kGradientH = 14, kCellW = 10, kCellH = 10;
constexpr uint32_t kGradientBackground = 0xFF202020;
constexpr const char* kDigitBank = "enginecams\\panel\\digit";  // banks "digit_0" and "digit_1", four images each
constexpr int kDigit = 12;
constexpr const char* kBlockBank = "enginecams\\panel\\block";  // one white 24 by 24 block
constexpr int kBlock = 24;

// Where the panel's widgets stand.
struct Place {
    float x, y;
};
constexpr Place kTileBox{16, 372}, kFrame{70, 396}, kGradient{16, 340}, kValue{140, 452}, kImage{170, 448}, kBrowser{560, 440};
constexpr Place kBlink{200, 380}, kPulse{250, 380}, kMoverA{420, 40}, kMoverB{520, 40}, kText{16, 12};
constexpr int kTileBoxW = 5, kTileBoxH = 3;
constexpr int kFrameW = 3, kFrameH = 1;  // the simple tile box's inside, in tiles, hanging from its pen
constexpr int kGradientOffsetX = 4, kGradientOffsetY = 2;
constexpr int kBrowserRows = 4;
constexpr int kMoverTicks = 60;

/// The panel's entities, in scene order.
constexpr const char* kPanelEggs[10] = {"Title", "TileBox", "Frame", "Gradient", "Value", "Image", "Browser", "Blink", "Pulse", "Mover"};

// The profile's keys.
constexpr const char* kListKey = "EngineCams/Cameras";
constexpr const char* kIndexKey = "EngineCams/CameraIndex";
constexpr const char* kValueKey = "EngineCams/Value";
constexpr const char* kLevelKey = "EngineCams/Level";
constexpr const char* kImageKey = "EngineCams/Image";
constexpr int kLevel = 5, kStartValue = 3, kStartImage = 6;
extern const std::vector<std::string> kCameraNames;
constexpr const char* kTitle = "ENGINE CAMERAS";

}  // namespace anmEngineCams

/// The panel's banks and textures, the "enginecams" scene and its profile, in a fixed order.
void anmGenAddEngineCams(std::vector<anmGenFile>& out);
