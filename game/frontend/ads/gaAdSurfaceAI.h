// The behaviours that put an advert on an object of the world: on a 3D object, on a billboard, as a decal.
#pragma once
#include "engine/core/enAI.h"
#include "engine/core/enName.h"

struct gaAdSlot;
class enRigidBody;

/// What the three share: the slot named by "ObjectName", made at start and released with the behaviour;
/// each tick a visible one refreshes its texture and reports its exposure to the nearest car.
class gaAdSurfaceAI : public enAI {
public:
    explicit gaAdSurfaceAI(const char* className) : enAI(className) {}
    ~gaAdSurfaceAI() override;
    gaAdSurfaceAI(const gaAdSurfaceAI&) = delete;
    gaAdSurfaceAI& operator=(const gaAdSurfaceAI&) = delete;

    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    enName objectName = enName("");
    gaAdSlot* slot = nullptr;

protected:
    virtual void slotMade(enEgg* egg) { (void)egg; }
    /// Each tick before the visibility test.
    virtual void tick(enEgg* egg) { (void)egg; }
};

class gaAds3DObjectAI : public gaAdSurfaceAI {
public:
    gaAds3DObjectAI() : gaAdSurfaceAI("gaAds3DObjectAI") {}
    enAI* create() const override { return new gaAds3DObjectAI(); }
};

/// Writes the advert's texture name into the billboard's material as its "TextureResource", once the
/// billboard's model instance exists.
class gaAdsBillboardAI : public gaAdSurfaceAI {
public:
    gaAdsBillboardAI() : gaAdSurfaceAI("gaAdsBillboardAI") {}
    enAI* create() const override { return new gaAdsBillboardAI(); }
    enName textureResource = enName("");
    bool materialWritten = false;

protected:
    void slotMade(enEgg* egg) override;
    void tick(enEgg* egg) override;
};

/// An advert decal, which also gets a rigid body from "gaPhysicsManager".
class gaAdsDecalAI : public gaAdSurfaceAI {
public:
    gaAdsDecalAI() : gaAdSurfaceAI("gaAdsDecalAI") {}
    enAI* create() const override { return new gaAdsDecalAI(); }
    void start(enEgg* egg) override;
    enRigidBody* body = nullptr;  // owned by the physics manager
};
