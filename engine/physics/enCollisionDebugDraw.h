// The debug drawing of collision hulls: corners, edges, faces and the axes through the inner point,
// queued in the engine's debug-draw list.
#pragma once

class enCollisionVolume;

/// Brings the volume up to date (its changed flag is set first) and queues, moved by the offset: each
/// vertex a red point, each edge a blue line, each face a fan of white half-transparent triangles, and
/// three lines through the inner point along the owner's axes, 5 m to each side.
void drawCollisionVolume(enCollisionVolume& volume, const float* offset);
