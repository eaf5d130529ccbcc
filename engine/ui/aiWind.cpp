// aiWind: three slow sine curves of the tick count written into the tuning record.
#include "engine/ui/aiWind.h"

#include <cmath>

#include "engine/core/enTuningParams.h"

void aiWind::update(enEgg*) {
    counter += 1.0f;
    enTuningParams& tuning = enTuningParams::instance();
    tuning.set(8, 1.7f + 0.15f * std::sin(counter * 0.023809524f));  // a period of 84 pi ticks
    tuning.set(5, 0.06f + 0.021f * std::sin(std::sin(counter * 0.02f)));
    tuning.set(7, 0.062f + 0.031f * std::sin(std::sin(counter * 0.015151516f)));
}
