// The tuning record singleton and its checked accessors.
#include "engine/core/enTuningParams.h"

#include <cstdio>

enTuningParams& enTuningParams::instance()
{
    // Never destroyed, so it stays valid for code that runs during exit.
    static enTuningParams* const record = new enTuningParams();
    return *record;
}

float enTuningParams::get(int index) const
{
    if (index < 0 || index >= count) {
        std::printf("enTuningParams: index %d outside 0..%d\n", index, count - 1);
        return 0.0f;
    }
    return values_[index];
}

void enTuningParams::set(int index, float value)
{
    if (index < 0 || index >= count) {
        std::printf("enTuningParams: index %d outside 0..%d\n", index, count - 1);
        return;
    }
    values_[index] = value;
}
