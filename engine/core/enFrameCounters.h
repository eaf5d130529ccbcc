// Tick counters: the engine's and the scene's built-in ones, and counters behaviours register.
#pragma once
#include <cstdint>
#include <vector>

class enFrameCounters;

class enFrameCounter {
public:
    /// Joins the list of `owner` (the shared counters when null): running, at 0.
    explicit enFrameCounter(enFrameCounters* owner = nullptr);
    ~enFrameCounter();
    enFrameCounter(const enFrameCounter&) = delete;
    enFrameCounter& operator=(const enFrameCounter&) = delete;

    void restart() {
        running = 1;
        ticks = 0;
    }

    uint8_t running = 1;
    int32_t ticks = 0;

private:
    enFrameCounters* m_owner;
};

class enFrameCounters {
public:
    static enFrameCounters& instance();
    enFrameCounter& engineCounter() { return *m_engine; }
    enFrameCounter& sceneCounter() { return *m_scene; }
    /// Adds 1 to every running counter, in list order.
    void advanceAll();
    /// Both built-in counters run again from 0.
    void resetBuiltIn();

private:
    friend class enFrameCounter;
    enFrameCounters();
    std::vector<enFrameCounter*> m_counters;
    enFrameCounter* m_engine;
    enFrameCounter* m_scene;
};
