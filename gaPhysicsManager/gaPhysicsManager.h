// The behaviour that owns and steps everything that moves under physics during a race: the cars, built from
// their descriptors, and the free bodies that props ask for. It sits first on the entity "gaPhysicsManager";
// each tick it runs one frame: entity links, vanished objects, network play, controls, two sub-steps of
// integration, contacts and the three contact stages, sleep, the output records, transforms and particles.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enContactList;
class enContactScratch;
class enFrictionStage;
class enImpulseSolver;
class enPenetrationSolver;
class enRigidBody;
class gaPhysicsWorld;
class gaVehicle;

class gaPhysicsManager : public enAI {
public:
    static constexpr const char* kClassName = "gaPhysicsManager";
    static constexpr int32_t kMaxCars = 16;  // the race key table's cars

    gaPhysicsManager();
    ~gaPhysicsManager() override;
    gaPhysicsManager(const gaPhysicsManager&) = delete;
    gaPhysicsManager& operator=(const gaPhysicsManager&) = delete;

    enAI* create() const override { return new gaPhysicsManager(); }
    /// Builds the contact machinery and the cars of "Race/TotalnumCars", then runs one physics step.
    void start(enEgg* egg) override;
    /// One frame.
    void update(enEgg* egg) override;

    /// A new body (owned here) at the entity's transform, with its own Runge-Kutta system, added to the world
    /// and lifted out of the landscape; mass, inertia, restitution and friction are the caller's to set.
    /// Null without an entity or before start.
    enRigidBody* createBodyForEntity(enEgg* entity);
    /// The first body whose entity is the given one, or null.
    enRigidBody* findBodyForEntity(const enEgg* entity);
    /// The first car whose entity is the given one, or null.
    gaVehicle* findVehicleForEntity(const enEgg* entity);
    /// The car at the list position (car index order, no holes), or null.
    gaVehicle* vehicleAt(int32_t i) const;
    int32_t vehicleCount() const { return int32_t(vehicles.size()); }
    /// The first behaviour of the entity "gaPhysicsManager" when it is a manager, else null.
    static gaPhysicsManager* find();

    /// The sub-steps of one frame (also the last part of start).
    void physicsStep();
    /// The three contact stages over the sub-step's contacts, after marking which may be dropped.
    void solveContacts(float dt);
    /// (1/30 s) x subStepScale.
    float subStepLength() const;

    float clampTime = 1.0f;
    enName landscapeName;
    std::vector<std::unique_ptr<gaVehicle>> vehicles;  // in the order built: car 0 first
    std::vector<gaVehicle*> vehicleList;                // the same, for network play
    std::vector<std::unique_ptr<enRigidBody>> bodies;
    std::unique_ptr<enContactList> contacts;
    std::unique_ptr<enContactScratch> scratch;
    std::unique_ptr<gaPhysicsWorld> world;
    std::unique_ptr<enImpulseSolver> impulseSolver;
    std::unique_ptr<enPenetrationSolver> penetrationSolver;
    std::unique_ptr<enFrictionStage> frictionStage;
    float subStepScale = 0.5f;
    int32_t subSteps = 2;
    double simulatedSeconds = 0.0;  // the sub-steps' time summed since start

private:
    void buildCar(int32_t i);
    std::unique_ptr<gaVehicle> buildVehicle(enEgg* entity, int32_t carIndex);
    void linkWheels(gaVehicle& car);
    void frameStart();
    void beginOutputFrame();
    void dropVanished();
    void bindCollision();
    /// The contact summaries always; the entity pointers of the cars, wheels, bodies and landscape only when the
    /// name index changed since the last call (or `everything`).
    void clearFrameCaches(bool everything = false);
    void destroyVehicle(std::unique_ptr<gaVehicle>& vehicle);
    void syncVehicleList();

    // The egg manager's name changes when the entity pointers were last cleared or kept; none before the first.
    uint64_t m_entityNamesSeen = 0;
    bool m_entityNamesKnown = false;
};
