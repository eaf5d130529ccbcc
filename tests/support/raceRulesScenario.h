// Race rules in memory, shared by the race-rule tests and the benchmark: a clean race, closed circuits whose
// "CentreLine" the rules measure, cars whose output records are written kinematically (no physics), their
// controls records, and a driving script that moves cars along the circuit at a lateral offset, holds them
// while the reset manager brakes them and puts them where a reset sends them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enVector3.h"
#include "game/control/gaCarControls.h"

class enEgg;
class gaVehicleOutputData;

namespace sfTest {

/// Empties what the race rules read and write: the broker (then the race table's defaults), entities, marker
/// lists, views, collision queries, the lap-time table, the HUD's message queue, the music request and the
/// sound manager's flags; also runs and empties the file queue, so no scene request of a test is left over.
void resetRaceRules();

/// Replaces a marker list with markers at the points (directions 0).
void setMarkers(const char* name, const std::vector<enVector3>& points);

/// A closed loop through points in driving order; the last point joins the first.
class CircuitPath {
public:
    explicit CircuitPath(std::vector<enVector3> points);
    float length() const { return m_total; }
    /// The point at a distance along the loop (wrapped), moved sideways by offset (positive to the left of
    /// the direction of travel), and the direction of travel there.
    void sample(float s, float offset, enVector3& position, enVector3& forward) const;
    /// The distance along the loop of the point nearest to p (horizontally).
    float nearest(const enVector3& p) const;
    const std::vector<enVector3>& points() const { return m_points; }

private:
    std::vector<enVector3> m_points;
    std::vector<float> m_start;  // distance at each point
    float m_total = 0.0f;
};

/// A stadium: from marker 0 at the origin along +x for `straight` m, a half circle of `radius`, back along
/// -x for twice the straight, a half circle, and the closing segment from the last marker back to marker 0
/// along +x, `straight` m long. Markers every `spacing` m. Stores "CentreLine"; answers the loop.
CircuitPath makeStadium(float straight, float radius, float spacing);
/// A ring of `markers` markers around the origin, radius `radius`, stored as "CentreLine".
CircuitPath makeRing(int32_t markers, float radius);

/// One car in memory: the entity "Car%d", its output record under "Car%d" (owned by the broker) and its
/// controls record (published as "Controller/Car%d").
struct MemoryCar {
    int32_t index = 0;
    enEgg* entity = nullptr;
    gaVehicleOutputData* output = nullptr;
    std::unique_ptr<gaCarControls> controls;

    /// Transform rows from the direction of travel (level), the position, velocity = forward x speed.
    void place(const enVector3& position, const enVector3& forward, float speed);
    /// Rows right, up, forward and the position, as given.
    void orient(const enVector3& right, const enVector3& up, const enVector3& forward, const enVector3& position);
    void setVelocity(const enVector3& v);
    /// Wheels 0 to n-1 touch the ground, the others are in the air.
    void setWheelsOnGround(int32_t n);
    void setBodyContact(bool touching);
    void setDepths(float water, float sand);
    void setAtRest(bool rest);
    enVector3 position() const;
};

/// Makes cars 0..n-1 with player types (1 when the list is short) and sets "Race/NumCars",
/// "Race/NumRacers" and "Race/TotalNumCars".
std::vector<std::unique_ptr<MemoryCar>> makeMemoryCars(int32_t n, const std::vector<int32_t>& types = {});

/// The driving script: each car follows the loop at its offset with the speed its profile gives for its
/// completed laps of the loop (metres per tick). While its brake is held at 254 or more the car stands;
/// when its reset button is pressed it is put at the reset transform (the script then follows the loop
/// from the nearest point) and the button is let go, as a vehicle does.
class KinematicDrive : public enAI {
public:
    struct Rider {
        MemoryCar* car = nullptr;
        float s = 0.0f;       // distance along the loop, unwrapped
        float offset = 0.0f;  // positive: left of the direction of travel
        std::function<float(int32_t loopsDone)> speed;
        int32_t resets = 0;
    };

    explicit KinematicDrive(const CircuitPath* path) : enAI("KinematicDrive"), path(path) {}
    enAI* create() const override { return new KinematicDrive(path); }
    void update(enEgg* egg) override;
    /// Writes each rider's output record at its place without moving it.
    void placeAll();

    const CircuitPath* path;
    std::vector<Rider> riders;
};

/// The race-rule entities as a race scene places them, in tick order: the reset manager (it takes 4 itself),
/// the timer (2), then centre line, checkpoints, finish area, bonus and finish rules (1). Null pointers in
/// the list are skipped. Answers the entities in that order.
struct RuleEntities {
    enEgg* reset = nullptr;
    enEgg* timer = nullptr;
    enEgg* centreLine = nullptr;
    std::vector<enEgg*> checkpoints;
    enEgg* finishArea = nullptr;
    enEgg* bonus = nullptr;
    enEgg* finish = nullptr;
};
struct RuleChoice {
    bool reset = true, timer = true, centreLine = true, finishArea = false, bonus = true, finish = true;
    /// Per checkpoint: position, split time id, radius.
    struct Checkpoint {
        enVector3 position;
        int32_t id;
        float radius;
    };
    std::vector<Checkpoint> checkpoints;
};
RuleEntities placeRules(const RuleChoice& choice);

/// A per-car key ("Race/Car%d/Time" with the car's index) and typed reads and writes of it.
enName carKey(const char* format, int32_t car);
float carFloat(const char* format, int32_t car);
int32_t carInt(const char* format, int32_t car);
bool carBool(const char* format, int32_t car);
void setCarFloat(const char* format, int32_t car, float v);
void setCarInt(const char* format, int32_t car, int32_t v);
void setCarBool(const char* format, int32_t car, bool v);
/// Runs the world update n times.
void worldTicks(int32_t n = 1);

/// A running race after the countdown: "Replay/ReallyStartReplay" true, every car's start lock off and race
/// state 0.
void releaseCars(int32_t cars);

/// The busy race of the rules benchmark: 16 cars (car 0 a player's, the others computer cars) driving a
/// closed stadium of 400 markers at staggered speeds from a grid behind the line, 20 split points, 50 bonus objects (ten of each kind), four
/// checkpoints and every rule entity with the reset manager; the cars are released.
struct BusyRace {
    std::unique_ptr<CircuitPath> path;
    std::vector<std::unique_ptr<MemoryCar>> cars;
    RuleEntities rules;
    enEgg* driveEgg = nullptr;
    KinematicDrive* drive = nullptr;
    /// One tick of the rule behaviours alone, in the scene's order (drive, bonus objects and cameras apart).
    void rulesTick();
};
std::unique_ptr<BusyRace> makeBusyRace();

}  // namespace sfTest
