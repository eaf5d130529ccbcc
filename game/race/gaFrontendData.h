// The front end's key table, as far as the vehicles read it: the handling setting. The rest of the table joins
// it when the front end's keys are built.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class gaFrontendData {
public:
    static gaFrontendData& instance();

    /// The int "Settings/Handling", or 0 while the bool "Race/AttractMode" is true.
    int32_t getHandling() const;

private:
    gaFrontendData();
    enName m_handling;
    enName m_attractMode;
};
