// The names of the sounds the engine was asked to play since the last call, in order; the requests are
// taken away, so each call answers only what came after the one before.
#pragma once
#include <string>
#include <vector>

#include "engine/sound/enSoundManager.h"

namespace sfTest {
inline std::vector<std::string> takeSoundRequests() {
    std::vector<std::string> out;
    for (const auto& r : enSoundManager::instance().requests) out.push_back(r.sound.text());
    enSoundManager::instance().requests.clear();
    return out;
}
}  // namespace sfTest
