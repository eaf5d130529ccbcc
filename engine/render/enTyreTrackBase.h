// The base of the renderer's tyre-track strips and the point record the race world hands them.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"

struct enTyreTrackPoint {
    enVector3 position;
    enVector3 offset;
    float width = 0.0f;

    enTyreTrackPoint(const enVector3& p, const enVector3& o, float w) : position(p), offset(o), width(w) {}
    /// The point a tyre leaves: an offset 0.1 long in the horizontal plane, square to `direction` (zero when
    /// the direction has no horizontal length), and a quarter of `width`.
    static enTyreTrackPoint across(const enVector3& position, const enVector3& direction, float width);
};

class enTyreTrackBase {
public:
    enTyreTrackBase() = default;
    virtual ~enTyreTrackBase() = default;
    /// A point while the tyre marks the ground.
    virtual void markPoint(const enTyreTrackPoint& point, uint32_t ownerKey) = 0;
    /// A point while it does not (the strip ends there).
    virtual void liftPoint(const enTyreTrackPoint& point, uint32_t ownerKey) = 0;
    virtual void flush() {}

    /// The race world's call: markPoint when `marking` is set, the point's width is above 0 and `further`
    /// is not above 0; liftPoint otherwise.
    void feed(const enTyreTrackPoint& point, uint32_t ownerKey, bool marking, float further);

    uint32_t fields[4] = {0, 0, 0, 0};
};
