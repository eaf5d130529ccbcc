// Front-end sprites: an entity showing image 0 of a bank in the global overlay, and moving it.
#pragma once

class enEgg;

/// A new entity named after the path showing image 0 of the bank at the path; null on failure.
enEgg* makeSpriteEntity(const char* path);
/// Sets x and y of the entity's 2D translation; nothing when the entity or its part is missing.
void setSpritePosition(enEgg* egg, float x, float y);
