// What the spline movers share: their property set, the path start on the mover's motion, car 0's ground
// position, the area test and the transform writes.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "game/world/gaSplineMotion.h"

class enEgg;
class enPropertyList;

/// The movers' scene values with their defaults. The rest time is held in ticks.
struct gaSplineMoverProperties {
    static constexpr int32_t kTicksPerSecond = 30;

    enName markerList = enName("SplineList");
    enName activatorList = enName("ActivatorList");
    enName beforeList = enName("SplineList");
    enName afterList = enName("SplineList");
    bool constSpeed = true;
    bool closedLoop = true;
    bool triggerSystem = true;
    float triggerOn = 200.0f;   // metres
    float triggerOff = 600.0f;  // metres
    float speed = 15.0f;        // m/s
    bool restOnNonLoop = false;
    int32_t restTicks = 12 * kTicksPerSecond;
    float banking = 0.0f;
    int32_t samples = 30;

    /// Reads every property; names only the pair the kind writes (before/after lists when twoPaths). The
    /// rest time is read in seconds; a sample count below 1 is 1 and a "Banking" that is not finite is 0, each
    /// with one line naming the owner.
    void read(enPropertyList& p, bool twoPaths, const char* owner);
    /// Writes in the stored order: the two list names (before/after when twoPaths), the three switches,
    /// the speed, the two trigger distances, rest switch, rest time in whole seconds, banking, samples.
    void write(enPropertyList& p, bool twoPaths) const;
};

/// The base of the three movers: properties, motion and the helpers their starts and ticks share.
class gaSplineMover : public enAI {
public:
    /// twoPaths: the mover names a first and a second path instead of a path and an area.
    gaSplineMover(const char* className, bool twoPaths) : enAI(className), m_twoPaths(twoPaths) {}

    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;

    /// Builds the motion along the named list at the property speed (ring filled, t 0, facing the point at
    /// 1 s, upright, banking on when "Banking" is not 0). False with one line naming the entity: the caller
    /// kills it.
    bool startPath(enEgg* egg, enName listName);
    /// Drops the path and builds the named one at speed from t 0 with a fresh ring and mean bank; the pose
    /// stays where it is. False with one line naming the entity (the path is then empty).
    bool switchPath(enEgg* egg, enName listName, float speed);

    /// Car 0's position with the height set to 0; false when its output record is missing.
    static bool carZeroOnGround(enVector3& out);
    /// The squared distance in x and z.
    static float horizontalDistanceSquared(const enVector3& a, const enVector3& b);
    /// The game is paused: movers do nothing.
    static bool paused();

    /// Rows side, up, forward, position (with 1) into the entity's transform.
    void writeTransform(enEgg* egg, const enVector3& up) const;
    /// Only the position row.
    void writePosition(enEgg* egg) const;

    /// Copies the x and z of a list's markers as a closed polygon; false (and no area) when the list is missing.
    static bool loadArea(enName listName, std::vector<float>& area);
    /// The angle sum of the unit vectors from p to consecutive corners lies within 0.1 of 2 pi; an area of
    /// fewer than 3 corners holds nothing.
    static bool insideArea(const std::vector<float>& area, const enVector3& p);

    /// The entity's name for messages.
    static const char* nameOf(const enEgg* egg);

    gaSplineMoverProperties props;
    gaSplineMotion motion;

    static constexpr uint8_t kFlagVisible = 1 << 0;
    static constexpr uint8_t kFlagBit5 = 1 << 5;  // cleared by the FUN car and the UFO at start

protected:
    bool startAt(enEgg* egg, enName listName, float speed);

    bool m_twoPaths;
};
