// The tool track screen (screen 12): a race set up from raw track, layout, opponent, lap, finish and
// model-type choices, remembered for the next visit in the same run.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenToolTrackSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 12;
    static constexpr int32_t kTracks = 14;
    static const char* const kTrackNames[kTracks];

    gaFEScreenToolTrackSelectAI() : enAI("gaFEScreenToolTrackSelectAI") {}
    enAI* create() const override { return new gaFEScreenToolTrackSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The race description from the current choices (outside a network game: the race name, cars, laps,
    /// mode and model types), and every choice kept in its "Last" key.
    static void setUpRace();

    std::unique_ptr<gaFEScreenBase> base;
};
