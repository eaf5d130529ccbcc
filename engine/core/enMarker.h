// One marker of a marker list: a position and a direction, 24 bytes as stored in scene files.
#pragma once

struct enMarker {
    float x, y, z;    // position
    float dx, dy, dz; // direction
};
static_assert(sizeof(enMarker) == 24, "markers are 24 bytes in scene files and marker lists");
