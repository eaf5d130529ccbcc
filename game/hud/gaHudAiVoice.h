// The HUD's message line as the race rules reach it: texts queued for showing. The HUD's message behaviour
// lands later and will take the queue over; until then the texts wait here, in order.
#pragma once
#include <string>
#include <vector>

class gaHudAiVoice {
public:
    /// Appends a copy of the text (null is ignored).
    static void queueMessage(const char* text);
    /// The texts queued and not yet taken, oldest first.
    static const std::vector<std::string>& queued();
    static void clearQueue();
};
