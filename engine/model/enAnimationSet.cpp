// enAnimationSet: construction, the track lookup and the release of every handle.
#include "engine/model/enAnimationSet.h"

// Owns the parts of an animation set and finds tracks by name. Both containers exist from
// construction, so they can be filled at once.
enAnimationSet::enAnimationSet()
    : translations(std::make_unique<std::vector<std::array<float, 3>>>()), animations(std::make_unique<enAnimationList>()) {}

enAnimationSet::~enAnimationSet() {
    if (animations)
        for (enAnimation& a : animations->entries) a.destroyEvents();
    animations.reset();
    translations.reset();
    // Gives back one handle per entry; a track set retained elsewhere lives on.
    for (enAnimTrackSet* t : tracks) enAnimTrackSet::release(t);
    tracks.clear();
}

bool enAnimationSet::findTrack(enName n, int32_t& index) const {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i] && tracks[i]->name == n) {
            // Written only on a match.
            index = int32_t(i);
            return true;
        }
    return false;
}
