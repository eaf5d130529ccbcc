// applyReplaySwitches: the replay keys and the block's release by the front end's mode and request.
#include "game/race/gaReplaySwitches.h"

#include "engine/core/enBroker.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaReplayBuffer.h"

namespace {
// Sets the broker's record and playback keys from the front end's mode and replay request, and
// drops the old block unless it is to be played. The attract mode is tested first, so it wins over
// a waiting request.
constexpr int kAttractMode = 12;
}

void applyReplaySwitches() {
    enBroker& broker = enBroker::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    const enName record("Race/RecordReplay"), playback("Race/PlaybackReplay");
    if (fe.getMode() == kAttractMode) {
        gaReplayBuffer::instance().release();
        broker.setBool(record, false);
        broker.setBool(playback, false);
    } else if (fe.getReplay()) {
        // The block is kept here, because the player reads it.
        broker.setBool(playback, true);
        broker.setBool(record, false);
        // The request is used up, so the next call records again unless a new one is made.
        fe.setReplay(false);
    } else {
        gaReplayBuffer::instance().release();
        broker.setBool(record, true);
        broker.setBool(playback, false);
    }
}
