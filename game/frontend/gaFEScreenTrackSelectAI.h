// The track screen: one of the seven tracks and, in a quick race, the number of opponents; in network and
// split-screen races only the track, handed back to the lobby or the split-screen set-up.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenTrackSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 7;

    gaFEScreenTrackSelectAI() : enAI("gaFEScreenTrackSelectAI") {}
    /// The network countdown lets go of this screen.
    ~gaFEScreenTrackSelectAI() override;
    enAI* create() const override { return new gaFEScreenTrackSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Steps the track with wrap at both ends, shows it in "RaceList" and writes "TrackNo".
    void stepTrack(int32_t by);
    void showTrack();

    std::unique_ptr<gaFEScreenBase> base;
    int32_t track = 0;
    int32_t trackCount = 7;
    int32_t opponents = 0;  // the choice 0..2: two to four opponents
    bool firstTick = true;
};
