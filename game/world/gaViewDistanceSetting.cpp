// gaViewDistanceSetting: the clamp on load and the broker write on apply.
#include "game/world/gaViewDistanceSetting.h"

#include <algorithm>

#include "engine/core/enBroker.h"

// Holds one process-wide view-distance level that load() reads from the broker and apply() writes
// back under the same key; changing the level alone leaves the broker's value as it was.
gaViewDistanceSetting::gaViewDistanceSetting() : key("EnRender/ViewDistScale") {}

gaViewDistanceSetting& gaViewDistanceSetting::instance() {
    // Never deleted, so the reference stays valid through static destruction at exit.
    static gaViewDistanceSetting* setting = new gaViewDistanceSetting();
    return *setting;
}

void gaViewDistanceSetting::load() {
    enBroker& broker = enBroker::instance();
    level = broker.exists(key) ? std::clamp(broker.getInt(key), 0, kMaxLevel) : kDefaultLevel;
}

void gaViewDistanceSetting::apply() const { enBroker::instance().setInt(key, level); }
