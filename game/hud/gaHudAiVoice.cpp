// gaHudAiVoice: the message queue, kept to a bounded length so that nothing grows while no HUD takes it.
#include "game/hud/gaHudAiVoice.h"

namespace {
constexpr size_t kMaxQueued = 32;
std::vector<std::string>& queue() {
    static std::vector<std::string>* q = new std::vector<std::string>();
    return *q;
}
}  // namespace

void gaHudAiVoice::queueMessage(const char* text) {
    if (!text) return;
    std::vector<std::string>& q = queue();
    if (q.size() >= kMaxQueued) q.erase(q.begin());
    q.emplace_back(text);
}

const std::vector<std::string>& gaHudAiVoice::queued() { return queue(); }

void gaHudAiVoice::clearQueue() { queue().clear(); }
