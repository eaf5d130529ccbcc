// The broker keys of the game's music, and the race playlist that picks the next track at random while
// keeping the second and third most recent picks out.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class gaMusicPlaylist {
public:
    static gaMusicPlaylist& instance();

    /// The key of row 0 "Music/Frontend", 1 "Music/Finish", 2 to 6 "Music/Track01" to "Music/Track05";
    /// an index outside 0 to 6 gives row 0.
    static enName trackKey(int32_t index);
    /// The key of a newly picked race track, "Music/Track01" to "Music/Track04" (rows 2 to 5).
    enName nextRaceTrack();

    int32_t latest = 0;
    int32_t previous = -1;
    int32_t beforePrevious = -1;
};
