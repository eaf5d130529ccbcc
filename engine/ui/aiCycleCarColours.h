// Shows off car paints: every 250 ticks the car model of the entity gets the next two factory paint sets.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class aiCycleCarColours : public enAI {
public:
    static constexpr int32_t kPaintSetCount = 183;
    static constexpr int32_t kInterval = 250;

    aiCycleCarColours() : enAI("aiCycleCarColours") {}

    enAI* create() const override { return new aiCycleCarColours(); }
    /// The first update changes the colours at once; each change takes two names of the table, so
    /// the pairs repeat after 183 changes. Nothing advances while the model has no paint object
    /// holding both paint sets.
    void update(enEgg* egg) override;

    /// A name of the factory paint-set table, alphabetical, 0..182; null outside.
    static const char* paintSetName(int32_t index);

    int32_t countdown() const { return m_countdown; }
    int32_t tablePosition() const { return m_tablePosition; }

private:
    const char* nextName();

    enName m_paintObject{"carpaint"};
    int32_t m_countdown = 0;
    int32_t m_tablePosition = 0;
};
