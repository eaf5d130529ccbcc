// The race launch's replay switches: attract mode, a replay asked for, and a race to record.
#include <gtest/gtest.h>

#include "engine/core/enBroker.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaReplayBuffer.h"
#include "game/race/gaReplaySwitches.h"

TEST(applyReplaySwitches, ByModeAndRequest) {
    // The first row asks for a replay as well, which shows that attract mode wins over the
    // request.
    const struct {
        const char* what;
        int mode;
        bool replay;
        bool record, playback, blockKept;
    } rows[] = {
        {"attract mode: neither, the block goes", 12, true, false, false, false},
        {"a replay asked for: playback, the block stays", 3, true, false, true, true},
        {"a race: recorded, the block goes", 3, false, true, false, false},
    };
    enBroker& broker = enBroker::instance();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Switches written for the row before must not pass for this row's result.
        broker.clear();
        gaFrontendData::instance().setMode(r.mode);
        gaFrontendData::instance().setReplay(r.replay);
        // Each row starts with a block. Without one, the rows that expect it gone would pass even
        // if nothing had released it.
        ASSERT_NE(gaReplayBuffer::instance().allocate(), nullptr);
        applyReplaySwitches();
        EXPECT_EQ(broker.getBool(enName("Race/RecordReplay")), r.record);
        EXPECT_EQ(broker.getBool(enName("Race/PlaybackReplay")), r.playback);
        // Playback clears the request, while attract mode leaves it set. In the race row it was
        // false from the start.
        EXPECT_EQ(gaFrontendData::instance().getReplay(), r.mode == 12 && r.replay) << "taken only for a replay";
        EXPECT_EQ(gaReplayBuffer::instance().data() != nullptr, r.blockKept);
    }
    gaReplayBuffer::instance().release();
    broker.clear();
}
