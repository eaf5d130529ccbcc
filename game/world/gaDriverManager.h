// The manager of the driver figures in the cars; the figures land with the race world, until then there
// is no view flag to clear or set.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaDriverManager : public enAI {
public:
    gaDriverManager() : enAI("gaDriverManager") {}
    enAI* create() const override { return new gaDriverManager(); }

    /// Clears the view flag of every car's driver figure.
    virtual void clearDriverViewFlags() {}
    /// Sets the view flag of that car's driver figure.
    virtual void setDriverViewFlag(int32_t car) { (void)car; }
};
