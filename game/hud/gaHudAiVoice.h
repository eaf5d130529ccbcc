// The HUD's talking indicators and the global text queue: race and network code queue texts (lap records,
// network notices) that the voice behaviour shows as fading lines above the map.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enAI.h"

class gaRaceTextQueue;

class gaHudAiVoice : public enAI {
public:
    static constexpr size_t kMaxQueued = 32;  // nothing grows while no HUD takes the queue

    gaHudAiVoice() : enAI("gaHudAiVoice") {}
    enAI* create() const override { return new gaHudAiVoice(); }

    /// Appends a copy of the text (null is ignored); past 32 waiting texts the oldest is dropped. Touched
    /// only under the engine lock, which the network handlers hold.
    static void queueMessage(const char* text);
    /// The texts queued and not yet taken, oldest first.
    static const std::vector<std::string>& queued();
    static void clearQueue();
    /// The queue as the race flow's text-queue interface; install it with gaRaceTextQueue::install.
    static gaRaceTextQueue& raceTextQueue();

    int32_t hudNo = 0;
    int32_t font = 0;
};
