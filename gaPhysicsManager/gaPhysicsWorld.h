// The physics manager's world: which cars and free bodies are awake, the immovable body that stands for the
// landscape, the binding of every car's, wheel's and body's collision to its rigid body, the lift of new
// objects out of the landscape, each sub-step's contacts through the collision pair test, and the sleep rules.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enContactList.h"

class enEgg;
class enSceneQuery;
class enRigidBody;
class gaVehicle;
class gaVehicleWheel;

class gaPhysicsWorld {
public:
    /// Passes after which a lift gives up: the landscape still touches the object however high it went.
    static constexpr int32_t kMaxLiftPasses = 10000;

    gaPhysicsWorld();
    ~gaPhysicsWorld();
    gaPhysicsWorld(const gaPhysicsWorld&) = delete;
    gaPhysicsWorld& operator=(const gaPhysicsWorld&) = delete;

    /// The landscape entity's name; the first call makes the landscape body (immovable, restitution 1).
    void setLandscape(enName name);
    /// Appends (not owned), binds, and lifts the car out of the landscape.
    void addVehicle(gaVehicle* vehicle);
    /// Appends (not owned), binds, and lifts the body out of the landscape.
    void addBody(enRigidBody* body);
    /// Looks the metal and rubber surfaces up until found, then binds every car's chassis and wheels, every
    /// body and the landscape to their rigid bodies in the collision service.
    void bindCollision();
    /// Forgets every car and body whose entity is gone, then the collision service's own such registrations.
    void dropVanished();
    /// Sorts the sleep lists and adds the sub-step's contacts of every pair that may touch. Without fresh
    /// reaches the cars' reaches are those of the last call (a later sub-step of the same frame, with the
    /// same cars in the list).
    void generateContacts(enContactList& list, bool freshReaches = true);
    /// Raises the car while it touches the landscape: 0.1, 0.3, 0.6, ... At kMaxLiftPasses it is put back
    /// where it began and one line names it; the answer is then false.
    bool liftVehicle(gaVehicle& vehicle);
    /// As liftVehicle for a free body, by 0.01, 0.03, 0.06, ...
    bool liftBody(enRigidBody& body);
    /// Once a frame after the sub-steps: resting cars (not player type 1) and resting bodies freeze; a car that
    /// no longer rests is woken while its chassis is awake.
    void applySleepRules(const enContactList* list, float dt, float clampTime);

    /// Forgets the entity pointers of the frame (the landscape's; the cars and bodies keep their own).
    void clearFrameCaches() { m_landscape = nullptr; }
    /// The landscape entity, looked up once a frame.
    enEgg* landscapeEntity();
    static enEgg* entityOf(enRigidBody& body);
    static enEgg* wheelEntityOf(gaVehicleWheel& wheel);

    static bool isAsleep(const gaVehicle* vehicle);
    static void wakeVehicle(gaVehicle& vehicle);
    static void wakeBody(enRigidBody& body);

    enName landscapeName;
    std::unique_ptr<enRigidBody> landscapeBody;
    std::vector<gaVehicle*> vehicles;
    std::vector<gaVehicle*> awakeVehicles, sleepingVehicles;
    std::vector<enRigidBody*> bodies;
    std::vector<enRigidBody*> awakeBodies, sleepingBodies;
    float restingThreshold;
    int32_t chassisSurface = -1;
    int32_t wheelSurface = -1;

    /// How far from its centre of mass any part of the car (hull or wheel) can reach, from its model's bounding
    /// sphere and its wheels; negative when its model gives no sphere.
    static float reachOf(gaVehicle& vehicle);

private:
    void sortLists(bool freshReaches);
    /// Whether two cars are so far apart that none of their parts can touch (both reaches known).
    bool outOfReach(const gaVehicle* a, float reachA, const gaVehicle* b, float reachB) const;
    static bool outOfReach(const enVector3& a, float reachA, const enVector3& b, float reachB);
    /// The pair test when both entities exist and take part in collisions.
    bool test(enEgg* a, enEgg* b, enContactList& list);
    bool lift(enRigidBody& body, enEgg* entity, float firstStep, const char* what);

    enEgg* m_landscape = nullptr;
    struct Binding {
        enEgg* entity;
        enRigidBody* body;
        int32_t surface;
    };
    std::vector<Binding> m_binds;  // bindCollision's, in the order made
    enSceneQuery* m_scene = nullptr;  // the collision service while the contacts are made
    enContactList m_liftList;  // the lifts' own contacts, reset after every test
    std::vector<float> m_awakeReach, m_sleepingReach;  // parallel to the sleep lists, made with them
    std::vector<float> m_vehicleReach;                 // parallel to vehicles, made when fresh reaches are asked
    std::vector<enVector3> m_awakePosition;  // the awake cars' positions while the contacts are made
    std::vector<uint8_t> m_awakeNear;        // awake car i and j within reach of each other, at i * count + j
    std::vector<uint32_t> m_nearCount;       // how many awake cars are within reach of awake car i
    std::vector<uint32_t> m_nearStart;       // awake car j's neighbours within reach: m_nearCars[start j, start j+1)
    std::vector<uint32_t> m_nearCars;
};
