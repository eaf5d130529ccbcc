// The race message line: one message at a time, chosen by priority among the race's events (challenge
// failed, race end, wrong way, lap record, last lap, queued texts, warm-up and hot laps), shown once,
// blinking then held, or as a repeating warning.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiMessage : public enAI {
public:
    enum Style : int32_t { kOnce = 0, kBlinkHold = 1, kBlinkLongHold = 2, kWarning = 3 };
    static constexpr float kWrongWayLimit = -40.0f;

    struct Message {
        int32_t style = kOnce;
        int32_t priority = -1;  // -1: none
        std::string text;
    };

    gaHudAiMessage() : enAI("gaHudAiMessage") {}
    enAI* create() const override { return new gaHudAiMessage(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Takes the message when its priority is higher than the pending one's.
    void post(int32_t style, int32_t priority, const char* text);
    /// The pending message becomes the shown one when its priority is at least the shown one's.
    void choose();
    /// One update of the shown message's blink, hold and hide; answers whether it is visible.
    bool step(bool warningHolds);

    int32_t hudNo = 0;
    enName noEntryImage;

    int32_t car = 0;
    Message pending, shownMessage;
    // The display of the shown message.
    int32_t timer = 0, blinks = 0, phase = 0;
    bool visible = false;
    // What the event tests saw last update.
    bool failedBefore = false, finishedBefore = false;
    float recordBefore = 0.0f;
    int32_t lapBefore = -1;
    size_t queuedBefore = 0;
    float wrongWay = 0.0f;
    std::string drawn;
    bool drawnVisible = false;
};
