// Contacts between two entity collisions (two convex hulls, each with its sphere): vertices of one
// inside the other, and crossing edges. Without a contact list it is an overlap test.
#pragma once
#include <vector>

class enContactList;
class enEntityCollision;
struct enHullEdge;
struct enHullVertex;

class enVolumeContactGenerator {
public:
    /// True when the hulls touch; with a list their contacts are added (A's body first). Without a list
    /// the first penetrating vertex or edge answers at once.
    bool generate(enEntityCollision& a, enEntityCollision& b, enContactList* list);

private:
    bool verticesIn(enEntityCollision& x, enEntityCollision& y, enContactList* list);
    bool edgesThrough(enEntityCollision& x, enEntityCollision& y, std::vector<const enHullEdge*>& out, bool stopAtFirst);
    void edgeContacts(enEntityCollision& a, enEntityCollision& b, enContactList& list);

    std::vector<enHullVertex*> m_vertices;
    std::vector<const enHullEdge*> m_edgesA;
    std::vector<const enHullEdge*> m_edgesB;
};
