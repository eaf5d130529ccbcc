// gaSplineMover and its properties: the stored order, the tick-held rest time, path starts and the area test.
#include "game/world/gaSplineMover.h"

#include <cmath>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

// Values land in the members directly, so a property that is not found can leave the default
// standing. The checks after the reads keep the bank and ring arithmetic in gaSplineMotion finite.
void gaSplineMoverProperties::read(enPropertyList& p, bool twoPaths, const char* owner) {
    if (twoPaths) {
        p.readName("MarkerListBefore Name", beforeList);
        p.readName("MarkerListAfter Name", afterList);
    } else {
        p.readName("MarkerList Name", markerList);
        p.readName("ActivatorMarkerList Name", activatorList);
    }
    p.readBool("Use Const Speed", constSpeed);
    p.readBool("Use Closed Loop", closedLoop);
    p.readBool("Use Trigger System", triggerSystem);
    p.readFloat("Max Speed/Const Speed", speed);
    p.readFloat("Trigger Dist On", triggerOn);
    p.readFloat("Trigger Dist Off", triggerOff);
    p.readBool("Use Rest On NonLoop", restOnNonLoop);
    int32_t restSeconds = restTicks / kTicksPerSecond;
    // On a miss the tick count is normally left alone, so one that is no whole second is not
    // rounded: 45 ticks would otherwise come back as 30. With zeroOnMiss() the ticks are rewritten
    // even then.
    if (p.readInt("Rest Time (sec)", restSeconds) || enPropertyList::zeroOnMiss()) {
        // Seconds far beyond any race would overflow the tick count: held at the largest whole second.
        const int32_t limit = INT32_MAX / kTicksPerSecond;
        restTicks = (restSeconds > limit ? limit : (restSeconds < -limit ? -limit : restSeconds)) * kTicksPerSecond;
    }
    p.readFloat("Banking", banking);
    if (!std::isfinite(banking)) {
        // A lean that is not finite would put NaN into every transform: the mover stays upright.
        std::printf("%s: \"Banking\" is not finite; 0 is used\n", owner ? owner : "gaSplineMover");
        banking = 0.0f;
    }
    p.readInt("Number Of Samples", samples);
    // Corrected in the property itself, so write stores 1 and gaSplineMotion::start does not print
    // its own line for the same value.
    if (samples < 1) {
        std::printf("%s: \"Number Of Samples\" %d is below 1; 1 is used\n", owner ? owner : "gaSplineMover",
                    int(samples));
        samples = 1;
    }
}

void gaSplineMoverProperties::write(enPropertyList& p, bool twoPaths) const {
    if (twoPaths) {
        p.writeName("MarkerListBefore Name", beforeList);
        p.writeName("MarkerListAfter Name", afterList);
    } else {
        p.writeName("MarkerList Name", markerList);
        p.writeName("ActivatorMarkerList Name", activatorList);
    }
    p.writeBool("Use Const Speed", constSpeed);
    p.writeBool("Use Closed Loop", closedLoop);
    p.writeBool("Use Trigger System", triggerSystem);
    p.writeFloat("Max Speed/Const Speed", speed);
    p.writeFloat("Trigger Dist On", triggerOn);
    p.writeFloat("Trigger Dist Off", triggerOff);
    p.writeBool("Use Rest On NonLoop", restOnNonLoop);
    // Integer division drops a part second: 45 ticks are stored as 1.
    p.writeInt("Rest Time (sec)", restTicks / kTicksPerSecond);
    p.writeFloat("Banking", banking);
    p.writeInt("Number Of Samples", samples);
}

// The new node is not kept here; it passes to the caller.
enXmlNode* gaSplineMover::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    props.write(p, m_twoPaths);
    return e;
}

// Only props change. The motion took its speed, banking and samples when it was started, so new
// values count from the next path start.
void gaSplineMover::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    props.read(p, m_twoPaths, className.text());
}

// A missing entity or a null name gives a fixed phrase, so messages can print the result without
// checking.
const char* gaSplineMover::nameOf(const enEgg* egg) {
    if (!egg || egg->name().isNull()) return "an unnamed entity";
    return egg->name().text();
}

bool gaSplineMover::startAt(enEgg* egg, enName listName, float speed) {
    // Needed on every restart, because gaSplinePath::build fails on a path that already has
    // points.
    motion.path.clear();
    const char* name = listName.isNull() ? "" : listName.text();
    const enMarkerList* list = enMarkerListRegistry::instance().find(listName);
    // A list that was not found goes in as null; build then reports it and fails, so there is no
    // separate check here. The line below adds which entity was affected.
    if (motion.start(list, name, props.constSpeed, props.closedLoop, speed, props.banking, props.samples)) return true;
    std::printf("%s: %s has no usable path along \"%s\"\n", className.text(), nameOf(egg), name);
    return false;
}

bool gaSplineMover::startPath(enEgg* egg, enName listName) { return startAt(egg, listName, props.speed); }

bool gaSplineMover::switchPath(enEgg* egg, enName listName, float speed) {
    // Saved because a successful start moves the pose to the beginning of the new path. With the
    // old pose put back, the next place() turns the frame from where the mover stands towards the
    // new path.
    const enVector3 position = motion.position, forward = motion.forward, up = motion.up, side = motion.side;
    const bool ok = startAt(egg, listName, speed);
    motion.speed = speed;
    // A failed start returns before it resets t, so it is done here for both outcomes.
    motion.t = 0.0f;
    motion.position = position;
    motion.forward = forward;
    motion.up = up;
    motion.side = side;
    return ok;
}

bool gaSplineMover::carZeroOnGround(enVector3& out) {
    // Built once, at the first call, and reused for each later lookup.
    static const enName kCarZero("Car0");
    const gaVehicleOutputData* car = gaVehicleOutputData::find(kCarZero);
    if (!car) return false;
    out = car->block.position;
    // Height is dropped, so the result suits tests in the x-z plane only; out is left untouched
    // when there is no record.
    out.y = 0.0f;
    return true;
}

// Compare it with a squared limit: a trigger distance of 200 means 40000. Leaving out the root
// keeps the test cheap.
float gaSplineMover::horizontalDistanceSquared(const enVector3& a, const enVector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

bool gaSplineMover::paused() { return enEggManager::instance().frozen(); }

// The up row comes from the caller rather than from motion.up, so a mover can show a different
// lean without changing its motion state.
void gaSplineMover::writeTransform(enEgg* egg, const enVector3& up) const {
    if (!egg) return;
    const enVector3& s = motion.side;
    const enVector3& f = motion.forward;
    const enVector3& p = motion.position;
    const float r0[4] = {s.x, s.y, s.z, 0}, r1[4] = {up.x, up.y, up.z, 0}, r2[4] = {f.x, f.y, f.z, 0},
                r3[4] = {p.x, p.y, p.z, 1};
    egg->part3d()->transform = enMatrix44::fromRows(r0, r1, r2, r3);
}

void gaSplineMover::writePosition(enEgg* egg) const {
    if (!egg) return;
    // Row 3 holds the translation; rows 0 to 2, and with them the entity's orientation and scale,
    // stay as they were.
    float* row = egg->part3d()->transform.m[3];
    row[0] = motion.position.x;
    row[1] = motion.position.y;
    row[2] = motion.position.z;
}

bool gaSplineMover::loadArea(enName listName, std::vector<float>& area) {
    // Emptied before the lookup, so a missing list leaves an area in which insideArea finds
    // nothing.
    area.clear();
    const enMarkerList* list = enMarkerListRegistry::instance().find(listName);
    if (!list) return false;
    area.reserve(list->size() * 2);
    for (const enMarker& m : list->markers) area.insert(area.end(), {m.x, m.z});
    return true;
}

// Adds the angles under which p sees each edge. From the middle of a square that is four times 90
// degrees, a full turn; for corners at +-1 and p at (3, 0) it is only about 106 degrees. The
// angles carry no sign, so the area should be convex.
bool gaSplineMover::insideArea(const std::vector<float>& area, const enVector3& p) {
    const size_t n = area.size() / 2;
    if (n < 3) return false;
    constexpr double kTwoPi = 6.283185307179586;
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // The last corner pairs with the first, which closes the polygon without a repeated
        // marker.
        const size_t j = (i + 1) % n;
        // With p exactly on a corner this is the zero vector, so the dot product is 0 and each of
        // the two edges there adds a quarter turn.
        const enVector3 a = enVector3::normalizeOrZero({area[2 * i] - p.x, 0, area[2 * i + 1] - p.z}, 0.0);
        const enVector3 b = enVector3::normalizeOrZero({area[2 * j] - p.x, 0, area[2 * j + 1] - p.z}, 0.0);
        float d = a.x * b.x + a.z * b.z;
        // Held off +-1 so that rounding never takes the arc cosine outside its domain.
        d = d > 0.99999f ? 0.99999f : (d < -0.99999f ? -0.99999f : d);
        sum += std::acos(d);
    }
    // The tolerance absorbs float rounding and the clamp above, which alters an angle by at most
    // about 0.0045. A point on an edge sees it under nearly 180 degrees and so counts as inside.
    return std::fabs(double(sum) - kTwoPi) <= 0.1;
}
