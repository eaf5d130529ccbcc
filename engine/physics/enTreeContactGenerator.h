// Contacts between a moving convex hull (an entity's collision) and the static world of a node-object
// plane tree: vertices of the hull inside the solid, and hull edges crossing creases of the ground.
// Also the cross-section of a hull with a plane.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enCollisionPlane.h"
#include "engine/core/enVector3.h"

class enBspNode;
class enBspTree;
class enContactList;
class enEgg;
class enEntityCollision;
class enPolygonLoop;
struct enCreaseLine;
struct enHullEdge;
struct enHullFace;
struct enHullVertex;

class enTreeContactGenerator {
public:
    enTreeContactGenerator();
    /// Adds the hull's contacts with the tree to the list; true when any was added. Takes every shared
    /// collision pool back first; the records it leaves in them stay until the next query takes them back.
    bool generate(enEntityCollision& collision, enBspTree& tree, enContactList& list);

private:
    void clipFace(const enBspNode* node, const enHullFace& face);
    void vertexContact(enHullVertex& vertex);
    bool edgeContact(const enHullEdge& edge, const enBspNode* node);
    int32_t surfaceUnder(const enVector3& p) const;

    // Set for the generation running.
    enEntityCollision* m_collision = nullptr;
    enBspTree* m_tree = nullptr;
    enContactList* m_list = nullptr;
    enEgg* m_entity = nullptr;  // the tree's entity, looked up once per generation
    bool m_added = false;

    std::vector<enHullFace*> m_candidateFaces;
    std::vector<enPolygonLoop*> m_pieces;
    std::vector<enPolygonLoop*> m_edgePieces;
    std::vector<enHullVertex*> m_vertices;
    std::vector<const enHullEdge*> m_edges;
    std::vector<const enCollisionPlane*> m_planePairs;
    std::vector<enCreaseLine*> m_creases;
};

/// Whether the plane (normal . p + d = 0, id -1) cuts the entity's hull; the corners of the cut
/// polygon are appended to out (not emptied first). The pools the cut used are taken back, and the hull
/// is marked to be refreshed at its next use.
bool hullCrossSection(enEntityCollision& collision, const enVector3& normal, float d, std::vector<enVector3>& out);
