// Contacts between an entity collision (a convex hull) and a cylinder volume: points of the
// cylinder's end-disc rims inside the hull. Without a contact list it is an overlap test.
#pragma once
#include <vector>

class enCollisionVolume;
class enContactList;
class enEntityCollision;
class enEntityVolume;
struct enCreaseLine;

class enCylinderContactGenerator {
public:
    /// True when a rim point of the cylinder lies inside the hull; with a list the contacts are added,
    /// the cylinder's body first. The crease-line and point pools are taken back afterwards.
    bool generate(enEntityCollision& hull, enEntityVolume& cylinder, enContactList* list);

private:
    bool against(enCollisionVolume& volume, enEntityVolume& cylinder, enContactList* list);
    void rimPoints(enCollisionVolume& volume, const float* discCentre, const struct enCollisionPlane& disc, float radius);

    std::vector<enCreaseLine*> m_rim;
};
