// gaHudAiVoice: the bounded text queue and its race-side adaptor.
#include "game/hud/gaHudAiVoice.h"

#include "game/race/gaRaceTextQueue.h"

namespace {
std::vector<std::string>& queue() {
    static std::vector<std::string>* q = new std::vector<std::string>();
    return *q;
}

class VoiceQueue : public gaRaceTextQueue {
public:
    void queueMessage(const char* text) override { gaHudAiVoice::queueMessage(text); }
};
}  // namespace

void gaHudAiVoice::queueMessage(const char* text) {
    if (!text) return;
    std::vector<std::string>& q = queue();
    if (q.size() >= kMaxQueued) q.erase(q.begin());
    q.emplace_back(text);
}

const std::vector<std::string>& gaHudAiVoice::queued() { return queue(); }

void gaHudAiVoice::clearQueue() { queue().clear(); }

gaRaceTextQueue& gaHudAiVoice::raceTextQueue() {
    static VoiceQueue* adaptor = new VoiceQueue();
    return *adaptor;
}
