// The tyre-track strips an entity leaves, drawn at the next draw-priority change. Do-nothing until
// tyre tracks are built.
#pragma once

class enEgg;

class enTyreTrackRenderer {
public:
    virtual ~enTyreTrackRenderer() = default;
    virtual void draw(enEgg* egg) { (void)egg; }
};
