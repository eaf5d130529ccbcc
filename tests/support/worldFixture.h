// A world built in code: test behaviours that record their calls, and a clean entity manager per test.
#pragma once
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"

/// Appends "<tag>" to a shared log at every update, "<tag>:start" at start and "<tag>:gone" when destroyed.
class RecordingAI : public enAI {
public:
    RecordingAI(std::vector<std::string>* log = nullptr, std::string tag = "")
        : enAI("RecordingAI"), log(log), tag(std::move(tag)) {}
    ~RecordingAI() override {
        if (log) log->push_back(tag + ":gone");
    }
    enAI* create() const override { return new RecordingAI(); }
    void update(enEgg* egg) override {
        ++updates;
        if (log) log->push_back(tag);
        if (onUpdate) onUpdate(egg);
    }
    void start(enEgg* egg) override {
        (void)egg;
        ++starts;
        if (log) log->push_back(tag + ":start");
    }

    std::vector<std::string>* log;
    std::string tag;
    int updates = 0;
    int starts = 0;
    void (*onUpdate)(enEgg*) = nullptr;
};

/// A new entity at the given tick priority carrying one recording behaviour in slot 0.
inline enEgg* makeRecordingEgg(std::vector<std::string>* log, const std::string& tag, int8_t tickPriority = 3) {
    enEgg* egg = new enEgg();
    egg->tickPriority = tickPriority;
    egg->setBehaviour(0, new RecordingAI(log, tag));
    return egg;
}

inline RecordingAI* recorder(enEgg* egg, int slot = 0) { return static_cast<RecordingAI*>(egg->behaviour(slot)); }
