// The HUD's talking indicators and the global text queue: race and network code queue texts (lap records,
// network notices) that the voice behaviour shows as fading lines above the map, with a pulsing icon for
// each network player who talks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enAI.h"

class gaRaceTextQueue;

class gaHudAiVoice : public enAI {
public:
    static constexpr size_t kMaxQueued = 32;  // nothing grows while no HUD takes the queue
    static constexpr float kTalkRate = 0.02f;
    static constexpr float kTextRate = 0.093333334f;
    static constexpr int32_t kTextLife = 60;
    static constexpr float kIconStep = 0.05666667f;
    static constexpr float kLineHeight = 12.0f;

    struct Entry {
        int32_t car = -1;  // a talking car; -1 for a queued text
        std::string text;
        float alpha = 0.0f;
        int32_t life = 0;  // updates at full strength left (texts)
        bool fading = false;
    };

    gaHudAiVoice() : enAI("gaHudAiVoice") {}
    enAI* create() const override { return new gaHudAiVoice(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    /// Appends a copy of the text (null is ignored); past 32 waiting texts the oldest is dropped. Touched
    /// only under the engine lock, which the network handlers hold.
    static void queueMessage(const char* text);
    /// The texts queued and not yet taken, oldest first.
    static const std::vector<std::string>& queued();
    static void clearQueue();
    /// How many texts were ever queued, and the newest: the message line shows it too.
    static size_t queuedTotal();
    static const std::string& lastQueued();
    /// The queue as the race flow's text-queue interface; install it with gaRaceTextQueue::install.
    static gaRaceTextQueue& raceTextQueue();

    /// One update of the entries: talking cars rise and fade, queued texts join, live and fade.
    void step();

    int32_t hudNo = 0;
    int32_t font = 0;
    std::vector<Entry> entries;
    float iconAlpha = 0.5f, iconDirection = 1.0f;
};
