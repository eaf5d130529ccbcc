// Repaints a car entity: the paint sets of one of the twelve front-end colours go into its model's paint object.
#pragma once
#include <cstdint>

class enEgg;

/// For a colour 0..11, writes the colour's paint set name into each of "carpaintset" and "carpaintset2"
/// that the model's "carpaint" object holds, and applies them. Anything else (another colour, no entity,
/// no model loaded, no paint object or neither property) changes nothing.
void applyCarPaintSets(enEgg* egg, int32_t colour);
