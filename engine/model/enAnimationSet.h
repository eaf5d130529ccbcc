// An animation set as read from an animation-set file: one track set per animation, the table of
// bone translations and the animation entries.
#pragma once
#include "engine/core/enName.h"
#include "engine/model/enAnimTrackSet.h"
#include "engine/model/enAnimation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class enAnimationSet {
public:
    /// Empty vectors.
    enAnimationSet();
    /// The entries' events, the entries, the translations, then every track handle released.
    ~enAnimationSet();
    enAnimationSet(const enAnimationSet&) = delete;
    enAnimationSet& operator=(const enAnimationSet&) = delete;

    /// The index of the first track set of that name; false when there is none.
    bool findTrack(enName name, int32_t& index) const;
    /// Takes over one handle of the set.
    void addTrack(enAnimTrackSet* set) { tracks.push_back(set); }
    const enAnimTrackSet* track(size_t i) const { return i < tracks.size() ? tracks[i] : nullptr; }

    std::vector<enAnimTrackSet*> tracks;  // one handle each
    std::unique_ptr<std::vector<std::array<float, 3>>> translations;
    enName name;
    std::unique_ptr<enAnimationList> animations;
    int32_t trackSectionWord = 0;  // the int32 at the head of the track section, kept as read
    uint32_t fileSize = 0;
    uint32_t secondWord = 0;
};
