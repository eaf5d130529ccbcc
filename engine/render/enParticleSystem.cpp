// enParticleSystem: births copy a parent and draw from the tables in a fixed order, so runs repeat exactly.
#include "engine/render/enParticleSystem.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"

namespace {
// Simulates particles in one fixed array whose first m_count slots are alive. A request is turned
// into a temporary parent and goes through the same birth routine as children of living particles,
// which appends to the end of the array. The update walks the array once, ages and moves each
// particle, lets it give birth, derives its drawing values and fills a dead slot with the last
// particle. All births and motion share two table cursors, so adding, removing or reordering a
// draw changes every later result.
constexpr float kTick = 0.033333335f;  // 1/30 s as a float
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.14159265f;
constexpr float kDeathIntensity = 0.03125f;  // 1/32: dimmer than this is dead

enParticleSystem* g_instance = nullptr;

enVector3 toVector(const float* v) { return {v[0], v[1], v[2]}; }
enVector3 unitOrZero(const enVector3& v) {
    // The exact zero test avoids a division by zero; a zero vector stays zero, which later means
    // no push or no motion.
    const float length = v.length();
    return length == 0.0f ? enVector3{0, 0, 0} : v * (1.0f / length);
}
}  // namespace

// A capacity of zero or less gives an empty pool: births then find m_count equal to m_capacity and
// make nothing.
enParticleSystem::enParticleSystem(int32_t capacity) : m_capacity(capacity > 0 ? capacity : 0) {
    enRandom& random = enRandom::instance();
    for (float& r : m_random) r = random.nextFloat(0.0f, 1.0f);
    for (enVector3& d : m_directions) {
        float a, b, c, lengthSquared;
        // Points outside the unit ball are drawn again, so the cube's corners do not favour
        // diagonal directions: (0.8, 0.8, 0.8) has a squared length of 1.92 and is rejected. The
        // number of values taken from enRandom therefore varies with its sequence.
        do {
            a = random.nextFloat(-1.0f, 1.0f);
            b = random.nextFloat(-1.0f, 1.0f);
            c = random.nextFloat(-1.0f, 1.0f);
            lengthSquared = a * a + b * b + c * c;
        } while (lengthSquared > 1.0f);
        const float length = std::sqrt(lengthSquared);
        d = length == 0.0f ? enVector3{0, 0, 0} : enVector3{c / length, b / length, a / length};
    }
    m_pool.reset(new enParticle[size_t(m_capacity)]());
    m_count = 0;
    // The first update raises this to 0.
    m_tick = -1;
    // Reseeds the C library generator for the whole process, not just for this object.
    std::srand(12543);
    g_instance = this;
}

enParticleSystem::~enParticleSystem() {
    // A system built later has taken over the pointer, and destroying the older one must not clear
    // it.
    if (g_instance == this) g_instance = nullptr;
}

enParticleSystem* enParticleSystem::instance() { return g_instance; }

// Writes the request into the table's seed record and into m_parent, then runs an ordinary birth
// with the seed as the parent's record. The seed is overwritten by every request, so nothing in
// these fields lasts beyond the call.
void enParticleSystem::emit(const enParticleRequest& request, int32_t recordIndex) {
    enParticleRecords& table = enParticleRecords::instance();
    const enParticleRecord* wanted = table.at(recordIndex);
    enParticleRecord* seed = table.at(table.seedIndex());
    if (!wanted || !seed) return;  // a stale or foreign index names no record
    seed->birthSpawnClassName1 = seed->birthSpawnClassName2 = wanted->name;
    seed->birthSpawnMin = request.countMin;
    seed->birthSpawnMax = request.countMax;
    // With a ratio of 0 the class choice below falls on the first name for each child.
    seed->birthSpawnRatio = 0.0f;
    seed->spawnDistribute = 1;

    // The request's position becomes the origin that all descendants copy, and the death radius is
    // measured from there, not from the place of a later birth.
    m_parent.position = m_parent.origin = toVector(request.position);
    m_parent.velocity = toVector(request.velocity);
    m_parent.birthVelocity = toVector(request.carrierVelocity);
    m_parent.clampedIntensity = request.intensity;
    m_parent.sizeCurve = request.size;
    m_parent.rotation = 0.0f;
    m_parent.spin = request.spin;
    m_parent.emitter = request.emitter;
    m_parent.deathRadius = request.deathRadius;
    m_parent.recordIndex = table.seedIndex();
    m_sleepOffset = request.sleepOffset;
    spawnChildren(m_parent, *seed, true, request.emitter);
}

// Decides a count, then fills slots from m_count upwards. The pool never reallocates, so a
// caller's reference to a living particle stays valid across the call. Children inherit the
// parent's sizeCurve and clampedIntensity, the shaped and clamped values, not its raw lives.
void enParticleSystem::spawnChildren(const enParticle& source, const enParticleRecord& r, bool fromEmit,
                                     uint8_t requestEmitter) {
    // The parent is copied whole except for its record index, which keeps what the last emit()
    // stored.
    const int32_t keptIndex = m_parent.recordIndex;
    m_parent = source;
    m_parent.recordIndex = keptIndex;
    const enParticle& parent = m_parent;

    const float spread = r.birthSpawnMax - r.birthSpawnMin;
    const float share = draw();
    const float dither = draw();  // a fractional count comes out right on average
    // With a minimum of 1, a maximum of 1.5 and a share of 0.5 the sum is 1.25; a dither of 0.75
    // or more lifts it to 2, otherwise it is 1.
    const int32_t n = int32_t(std::floor(r.birthSpawnMin + spread * share + dither));
    if (n <= 0) return;

    enParticleRecords& table = enParticleRecords::instance();
    // Both child classes are looked up once per birth; the table does not change during it.
    int32_t index1 = -2, index2 = -2;
    for (int32_t k = 0; k < n; ++k) {
        // Runs from 0 to just below 1: four children get 0, 0.25, 0.5 and 0.75, which spaces them
        // along the path and in sleep time.
        const float f = float(k) / float(n);
        // A full pool drops the remaining children without taking any draws for them.
        if (m_count == m_capacity) continue;
        enParticle& child = m_pool[size_t(m_count)];
        const bool second = draw() < r.birthSpawnRatio;
        int32_t& cached = second ? index2 : index1;
        // The value -2 means not looked up yet, so a failed lookup is not mistaken for a pending
        // one.
        if (cached == -2) cached = table.find(second ? r.birthSpawnClassName2 : r.birthSpawnClassName1);
        const enParticleRecord* q = table.at(cached);
        // Leaves before m_count is raised, so the slot stays free; children made earlier in the
        // loop remain.
        if (!q) return;
        child.birthTick = m_tick;
        ++m_count;
        child.recordIndex = cached;
        child.emitter = (fromEmit && requestEmitter && k == 0) ? 1 : 0;
        child.position = parent.position;
        child.origin = parent.origin;
        child.deathRadius = parent.deathRadius;

        // Spreads the children back over the last tick of the emitter's motion: at 30 units per
        // second and f = 0.5 the child starts 0.5 units behind.
        if (q->spawnDistribute) child.position = child.position - parent.birthVelocity * f * kTick;
        if (q->spawnOffset != 0.0f) {
            const enVector3 along = unitOrZero(parent.velocity);
            // The inherited and random parts are normalised together, so the two weights set the
            // direction and spawnOffset alone sets the distance, before its jitter.
            const enVector3 push = unitOrZero(along * q->spawnOffsetDirInherit + nextDirection() * q->spawnOffsetDirTurb);
            child.position = child.position + push * q->spawnOffset * turbulence(q->spawnOffsetTurb);
        }
        if (q->rotationEnabled) {
            child.rotation = parent.rotation + q->rotationOffset * turbulence(q->rotationOffsetTurb);
            const float inherited = parent.spin * q->rotationInherit * turbulence(q->rotationInheritTurb);
            child.spin = inherited + q->rotationInitial + q->rotationInitialTurb * (2.0f * draw() - 1.0f);
        } else {
            // A reused slot would otherwise keep its last occupant's spin.
            child.rotation = 0.0f;
            child.spin = 0.0f;
        }

        // These two draws have statements of their own because C++ does not fix the order in which
        // the operands of + are evaluated. The code around keeps to one random draw per statement
        // for the same repeatable order.
        const float initialWeight = turbulence(q->directionInitialTurb);
        const float inheritTurb = turbulence(q->directionInheritTurb);
        enVector3 direction =
            unitOrZero(toVector(q->directionInitial) * initialWeight + parent.velocity * q->directionInherit * inheritTurb);
        direction = unitOrZero(direction + nextDirection() * q->directionTurb);

        const float inheritedSpeed = parent.velocity.length() * q->speedInherit * turbulence(q->speedInheritTurb);
        const float speed = inheritedSpeed + q->speedInitial * turbulence(q->speedInitialTurb);
        child.velocity = direction * speed;
        child.birthVelocity = child.velocity;

        const float inheritedSize = q->sizeInherit * parent.sizeCurve * turbulence(q->sizeInheritTurb);
        child.sizeLife = inheritedSize + q->sizeInitial * turbulence(q->sizeInitialTurb);
        // Only the upper end is limited here; computeDerived() brings a negative size up to 0 for
        // drawing.
        if (child.sizeLife > q->sizeClamp) child.sizeLife = q->sizeClamp;

        const float inheritedIntensity = q->intensityInherit * parent.clampedIntensity * turbulence(q->intensityInheritTurb);
        child.intensityLife = inheritedIntensity + q->intensityInitial * turbulence(q->intensityInitialTurb);
        if (child.intensityLife > q->intensityClamp) child.intensityLife = q->intensityClamp;
        else if (child.intensityLife < 0.0f) child.intensityLife = 0.0f;

        // Blends even spacing with chance: a turbulence of 0 gives f itself, 1 a pure draw. With a
        // sleep range of 0 to 2, f = 0.25 and no turbulence, the child sleeps 0.5 plus the
        // request's offset.
        const float mix = draw() * q->spawnSleepTurb + (1.0f - q->spawnSleepTurb) * f;
        child.sleep = q->spawnSleepMin + (q->spawnSleepMax - q->spawnSleepMin) * mix + m_sleepOffset;
        // Starts both positions equal, so interpolation does not reach back to the slot's former
        // occupant.
        child.previousPosition = child.position;
    }
}

// Turns the raw lives into drawing values without changing the lives. A sizeLife of 0.5 with order
// 2, scale 4 and base 1 gives a curve of 0.25 and a size of 2.
void enParticleSystem::computeDerived(enParticle& p, const enParticleRecord& r) const {
    p.rotationAngle = p.rotation * kTwoPi;
    float s = p.sizeLife < 0.0f ? 0.0f : (p.sizeLife > 1.0f ? 1.0f : p.sizeLife);
    if (r.sizeOrder != 1.0f) s = std::pow(s, r.sizeOrder);  // order 0: a constant curve of 1
    p.sizeCurve = s;
    p.drawSize = s * r.sizeScale + r.sizeBase;
    const float i = p.intensityLife < 0.0f ? 0.0f : (p.intensityLife > 1.0f ? 1.0f : p.intensityLife);
    p.clampedIntensity = i;
    // A negative scale selects a pulse: with base 0 and scale -2 the intensity is 2 at half life
    // and about 0 at both ends.
    p.drawIntensity = r.intensityScale >= 0.0f ? r.intensityBase + i * r.intensityScale
                                               : r.intensityBase - r.intensityScale * std::sin(i * kPi);
}

void enParticleSystem::update() {
    // Counts even while the game is frozen, so tickCounter() is not the number of simulated ticks.
    ++m_tick;
    if (enEggManager::instance().frozen()) return;
    enParticleRecords& table = enParticleRecords::instance();
    // A one-shot flag: it is reset here and empties the pool before any particle is aged.
    if (table.clearRequest) {
        table.clearRequest = 0;
        m_count = 0;
    }
    std::vector<enParticleRecord>& records = table.records();
    for (size_t i = records.size(); i-- > 0;) records[i].computeRates();

    int32_t lastIndex = -1;
    const enParticleRecord* r = nullptr;
    int32_t j = 0;
    // The bound is read anew each turn, because births raise m_count and deaths lower it. Children
    // born during this walk are therefore reached before it ends.
    while (j < m_count) {
        enParticle& p = m_pool[size_t(j)];
        // Neighbours often share a record, so the lookup is repeated only when the index changes
        // or the last one failed.
        if (p.recordIndex != lastIndex || !r) {
            lastIndex = p.recordIndex;
            r = table.at(lastIndex);
        }
        if (!r) {
            // The record went away while the particle lived (a reset or a removal): drop the particle.
            --m_count;
            if (j != m_count) p = m_pool[size_t(m_count)];
            continue;
        }
        p.previousPosition = p.position;
        bool dies = false;
        // Children born in this walk carry the current tick and only get their drawing values.
        // Particles from emit() carry the tick before the increment above, so they already age and
        // move in this update.
        const bool bornNow = p.birthTick == m_tick;
        if (!bornNow) {
            bool skipToBirths = false;
            if (!p.emitter) {
                p.sizeLife -= r->sizeRate;
                if (p.sizeLife <= 0.0f) {
                    p.sizeLife = 0.0f;
                    // A zero probability means that reaching zero size does not kill: the particle
                    // lives on with a size life of 0.
                    dies = r->birthSizeDeathP != 0.0f;
                }
                p.intensityLife -= r->intensityRate;
                if (p.intensityLife <= kDeathIntensity) {
                    p.intensityLife = 0.0f;
                    if (r->birthIntensityDeathP != 0.0f) dies = true;
                }
                // A particle that faded or shrank away does not move any more, but can still give
                // birth below if it is awake.
                skipToBirths = dies;
            }
            if (!skipToBirths) {
                // Waking rarely lands on 0. With a sleep of -0.02 and a decay of 1 the particle is
                // set back by 0.02 s of travel, then takes the full 1/30 s step below, a net
                // 0.0133 s.
                if (p.sleep > 0.0f) p.sleep -= r->sleepRate;
                if (p.sleep < 0.0f) {
                    // Back to where the particle would be had it woken exactly; a decay of 0 (which
                    // cannot make a sleep negative) has no such point.
                    if (r->spawnSleepDecay != 0.0f) p.position = p.position + p.velocity * (p.sleep / r->spawnSleepDecay);
                    p.sleep = 0.0f;
                }
                if (p.sleep == 0.0f && !p.emitter) {
                    const float noise = draw();
                    // Moves with the old velocity first; gravity follows, and friction then also
                    // slows the gravity just added.
                    p.position = p.position + enVector3{p.velocity.x / 30.0f, p.velocity.y / 30.0f, p.velocity.z / 30.0f};
                    p.velocity = p.velocity - toVector(r->gravityRate);
                    p.velocity = p.velocity - p.velocity * r->frictionRate;
                    if (noise < r->noiseRate) p.velocity = p.velocity + nextDirection() * r->directionNoise;
                    if (r->rotationEnabled) {
                        p.rotation += r->rotationScale * p.spin;
                        p.spin *= r->rotationDecay;
                        // One correction covers a step of less than a turn: 0.9 + 0.2 = 1.1
                        // becomes 0.1.
                        if (p.rotation >= 1.0f) p.rotation -= 1.0f;
                        else if (p.rotation < 0.0f) p.rotation += 1.0f;
                    }
                    const float dx = p.position.x - p.origin.x, dy = p.position.y - p.origin.y,
                                dz = p.position.z - p.origin.z;
                    // Compares squares to spare the root: a radius of 16 kills beyond a squared
                    // distance of 256.
                    if (p.deathRadius * p.deathRadius < dx * dx + dy * dy + dz * dz) {
                        dies = true;
                    } else {
                        // The particle dies on or behind the plane: with normal (0, 1, 0) and
                        // distance -2, that is at a height of 2 or less.
                        if (r->impactPlaneEnable != 0 &&
                            enVector3::dot(toVector(r->impactPlaneNormal), p.position) + r->impactPlaneDistance <= 0.0f)
                            dies = true;
                        // A chance per tick, not per second.
                        if (draw() < r->decayRate) dies = true;
                    }
                }
            }
            if (p.sleep == 0.0f && !p.emitter) {
                bool born = false;
                // The draw is taken only for a dying particle. Its children inherit the size and
                // intensity curves of the previous tick, as computeDerived() runs later.
                if (dies && draw() < r->birthSpawnDeathP) {
                    m_sleepOffset = 0.0f;
                    spawnChildren(p, *r, false, 0);
                    born = true;
                }
                // A death birth rules out a random one in the same tick, while a dying particle
                // that missed the first chance still gets this one.
                if (!born && draw() < r->randomBirthRate) {
                    m_sleepOffset = 0.0f;
                    spawnChildren(p, *r, false, 0);
                }
            }
        }
        computeDerived(p, *r);
        if (p.emitter) {
            // An emitter gives birth every simulated tick from its own record, after its drawing
            // values are fresh. The offset is cleared so that the last request's sleep does not
            // reach these children.
            m_sleepOffset = 0.0f;
            spawnChildren(p, *r, false, 0);
            ++j;
        } else if (dies) {
            --m_count;
            if (j != m_count) p = m_pool[size_t(m_count)];  // the moved particle is processed in this slot next
        } else {
            ++j;
        }
    }
}

// A non-zero x advances the cursor shared with the simulation, so calls from outside also shift
// the draws of later births.
float particleJitter(float x) {
    enParticleSystem* system = enParticleSystem::instance();
    return system ? system->turbulence(x) : 1.0f;
}
