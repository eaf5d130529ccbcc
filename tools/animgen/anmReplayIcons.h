// The replay's on-screen icons, shared by the bank generator and the race scene's generator: the entity
// names the replay player looks for, their image banks and places, and the replay button id of each.
#pragma once
#include <cstdint>

namespace anmReplayIcons {
struct Icon {
    const char* entity;
    const char* bank;
    float x, y;        // on the 640 by 480 screen; the player moves the first five to the same places
    int32_t buttonId;  // the "UI/Active" code that flashes it; 0 for none
    uint32_t colour;   // lit texels
};

constexpr Icon kIcons[] = {
    {"Eject", "frontend/replay/eject", 170.0f, 52.0f, 1, 0xFFFFFFFF},
    {"Play", "frontend/replay/play", 250.0f, 52.0f, 2, 0xFFFFFFFF},
    {"NextCamera", "frontend/replay/nextcamera", 330.0f, 52.0f, 3, 0xFFFFFFFF},
    {"NextCar", "frontend/replay/nextcar", 410.0f, 52.0f, 4, 0xFFFFFFFF},
    {"Pause", "frontend/replay/pause", 250.0f, 52.0f, 5, 0xFFFFFFFF},
    // The camera mode: lit in manual mode, dull otherwise; one of the two shows.
    {"ChangeCamera", "frontend/replay/changecamera", 490.0f, 52.0f, 0, 0xFF40D0FF},
    {"ChangeCameraDull", "frontend/replay/changecameradull", 490.0f, 52.0f, 0, 0xFF707070},
};
constexpr int32_t kIconCount = int32_t(sizeof kIcons / sizeof kIcons[0]);

/// Each icon is one picture for code 0, kSize pixels square, drawn up and right from the pen, from a
/// kCell-texel cell of the shared texture.
constexpr int32_t kSize = 48;
constexpr int32_t kCell = 16;
constexpr const char* kTexture = "frontend/replay/icons_tex";
constexpr const char* kTextureName = "icons_tex";  // as the banks beside it name it
}  // namespace anmReplayIcons
