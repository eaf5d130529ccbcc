// gaMusicPlaylist: the latest pick is not compared, so a track may follow itself directly.
#include "game/world/gaMusicPlaylist.h"

#include "engine/core/enRandom.h"

namespace {
const enName kKeys[7] = {enName("Music/Frontend"), enName("Music/Finish"),  enName("Music/Track01"), enName("Music/Track02"),
                         enName("Music/Track03"),  enName("Music/Track04"), enName("Music/Track05")};
}  // namespace

gaMusicPlaylist& gaMusicPlaylist::instance() {
    static gaMusicPlaylist* playlist = new gaMusicPlaylist();
    return *playlist;
}

enName gaMusicPlaylist::trackKey(int32_t index) { return kKeys[index >= 0 && index <= 6 ? index : 0]; }

enName gaMusicPlaylist::nextRaceTrack() {
    int32_t pick = 2;
    for (int draw = 0; draw < 20; ++draw) {  // the 20th draw is kept whatever it is
        pick = enRandom::instance().nextInt(2, 6);
        if (pick != previous && pick != beforePrevious) break;
    }
    beforePrevious = previous;
    previous = latest;
    latest = pick;
    return trackKey(pick);
}
