// A model as plain data: geometry, node tree, lights, skeleton, vertex animation, bounds, named
// matrices and landscape grid, in the field order of the model file. The sample-content generator
// writes files from it and the test builder makes loaded models from it, so the two always agree.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// Node types as the model file numbers them.
enum enModelNodeType : int32_t {
    EN_NODE_PLAIN = 0,
    EN_NODE_MESH = 2,
    EN_NODE_CULL_SPHERE = 3,
    EN_NODE_PORTAL = 4,
    EN_NODE_SORT_GROUP = 5,
    EN_NODE_PLANE_ORDER = 6,
    EN_NODE_SWITCH = 7,
    EN_NODE_SWITCH_CASE = 8,
    EN_NODE_LIGHT = 9,
    EN_NODE_BATCH = 10,
    EN_NODE_CROWD = 11,
};

/// Mesh flag bits: which texture slots a mesh uses, and the water surface.
enum enMeshFlagBits : uint32_t {
    EN_MESH_TEXTURE0 = 1u << 0,
    EN_MESH_TEXTURE1 = 1u << 2,
    EN_MESH_TEXTURE2 = 1u << 3,
    EN_MESH_WATER_SURFACE = 1u << 4,
    EN_MESH_TEXTURE3 = 1u << 10,
};

struct enModelDescription {
    /// A mesh node's body, in file order.
    struct Mesh {
        float sphere[4] = {0, 0, 0, 0};  // centre x, y, z and radius
        int32_t firstVertex = 0;
        int32_t lastVertex = -1;  // the vertex count less one
        int32_t firstIndex = 0;
        int32_t indexCount = 0;
        int32_t drawFlags = 0;
        int32_t extensionKind = 0;  // 0 none, 1 or 2
        float value = 1.0f;
        uint32_t meshFlags = 0;  // enMeshFlagBits
        uint8_t strip = 0;
        std::vector<uint16_t> bonePalette;
        int32_t materialWord = 0;
        std::string material;  // the material is "shader/" plus this
        uint8_t materialByte = 0;
        std::vector<std::string> textures;  // slot order, relative to the model's folder
        float materialFloats[4] = {0, 0, 0, 0};
        float colours[4][4] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    };

    /// A light node's body, in file order.
    struct Light {
        float position[3] = {0, 0, 0};
        float direction[3] = {0, -1, 0};
        float colour[4] = {1, 1, 1, 0};
        float further[2] = {0.5f, 1.0f};
        float furtherValue = 1.0f;
        float ambient[3] = {0.21f, 0.22f, 0.23f};
        int32_t kind = 1;  // 0: the scene's solar light
    };

    /// One node record; only the fields of its type are written.
    struct Node {
        int32_t type = EN_NODE_PLAIN;
        Mesh mesh;                         // type 2
        float sphere[4] = {0, 0, 0, 0};    // types 3 and 5: centre and radius
        int32_t portalMode = 0;            // type 4
        int32_t zoneSet = 0;               // type 4
        float plane[4] = {0, 0, 0, 0};     // type 6
        std::string name;                  // type 7 switch, 10 batch key, 11 crowd name
        int32_t switchDefault = 0;         // type 7, written when the name is not empty
        int32_t caseValue = 0;             // type 8
        Light light;                       // type 9
        std::vector<uint8_t> crowdFigures; // type 11: 36 bytes per figure
        std::vector<Node> children;
    };

    struct ExtraRecord {
        float sphere[4] = {0, 0, 0, 0};
        uint32_t further[4] = {0, 0, 0, 0};
    };

    /// A bone as the file stores it (72 bytes).
    struct Bone {
        float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        int16_t hasChildren = 0;
        int16_t nextSibling = -1;
        uint8_t further[4] = {0, 0, 0, 0};
    };

    /// A vertex's skin record: up to four influences of a weight and a bone id.
    struct SkinRecord {
        uint16_t count = 0;
        float weights[4] = {0, 0, 0, 0};
        uint16_t bones[4] = {0, 0, 0, 0};
    };

    struct NamedMatrix {
        std::string name;
        float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };

    /// A landscape triangle record (56 bytes in the file).
    struct LandTriangle {
        float corners[3][3] = {};
        uint32_t word = 0x7FFF;  // bits 0-14 material index (0x7FFF none), bit 15 the flag
        float normal[3] = {0, 1, 0};
        float d = 0.0f;
    };

    struct Landscape {
        float cellSize = 16.0f;
        int32_t nx = 0, ny = 0;
        float origin[3] = {0, 0, 0};
        float corner[3] = {0, 0, 0};
        std::vector<std::vector<int32_t>> cells;  // row iz, column ix: entry iz * nx + ix
        std::vector<std::string> materials;
        std::vector<LandTriangle> triangles;
    };

    struct Bounds {
        float centre[3] = {0, 0, 0};
        float radius = 0.0f;
        float corner0[3] = {0, 0, 0};
        float corner1[3] = {0, 0, 0};
    };

    // Geometry: written when hasGeometry is set.
    bool hasGeometry = false;
    bool compressedNormals = false;  // every normal written whole, after the marker word
    std::vector<float> positions;    // 3 per vertex
    std::vector<float> normals;      // 3 per vertex
    std::vector<uint32_t> colours;   // ARGB per vertex
    std::vector<float> tangentFrames;             // 9 per vertex, or empty
    std::vector<std::vector<float>> uvSets;       // 2 per vertex each
    std::vector<uint16_t> indices;
    Node root;  // the file's first node record
    std::vector<ExtraRecord> extraRecords;

    std::vector<std::vector<float>> vertexFrames;  // 3 floats per vertex per frame
    bool hasBounds = false;
    Bounds bounds;
    bool hasSkeleton = false;
    std::vector<Bone> bindPose;
    std::vector<Bone> offsets;
    std::vector<SkinRecord> skin;
    std::vector<std::string> boneNames;
    std::vector<NamedMatrix> namedMatrices;
    bool hasLandscape = false;
    Landscape landscape;

    /// Portal cells: zone sets of zones, each an outline of edges, the zones drawn with it and a flag.
    struct PortalEdge {
        float first[3] = {0, 0, 0};
        float second[3] = {0, 0, 0};
        int32_t neighbour = -1;  // -1: a wall
    };
    struct PortalZone {
        std::vector<PortalEdge> edges;
        std::vector<int32_t> drawnWith;
        uint8_t flag = 0;
    };
    bool hasPortalCells = false;
    std::vector<std::vector<PortalZone>> zoneSets;

    // Collision chunks, each written when its flag is set.
    struct CollisionPlane {
        float plane[4] = {0, 0, 0, 0};  // a, b, c, d
        int32_t id = -1;                // -1: a splitting plane, never reported
    };
    /// A node-object plane tree (chunk 100) in pre-order from the root, which is a plane node.
    struct TreeNode {
        enum Kind : int32_t { PLANE, SOLID, EMPTY, CONVEX };
        Kind kind = PLANE;
        int32_t tags[2] = {0, 0};  // signed 12-bit values
        bool hasPlane = false;
        CollisionPlane plane;
        bool hasSet = false;
        uint32_t planeSet = 0;  // count in bits 24-31, first plane below
        int32_t back = -1;      // node indices into the tree's list; -1 for none
        int32_t front = -1;
    };
    struct PlaneTree {
        int32_t unusedCount = 0;
        std::vector<TreeNode> nodes;  // nodes[0] is the root
        std::vector<CollisionPlane> planes;
    };
    struct PointSet {
        std::vector<float> points;      // 3 per point
        std::vector<int32_t> triangles; // 3 per triangle
    };
    struct Hull {
        PointSet points;  // shape part 1
        PointSet inner;   // shape part 2
        std::vector<int32_t> vertices;
        std::vector<std::array<int32_t, 2>> edges;
        std::vector<std::vector<int32_t>> faceVertices;
        std::vector<std::vector<int32_t>> faceArrays;
        std::vector<std::array<int32_t, 2>> edgeFaces;
        std::vector<std::vector<int32_t>> faceEdges;
        std::vector<float> faceValues;
    };
    struct EntityCollision {
        PointSet sphere;  // its first point is the centre
        float radius = 0.0f;
        Hull second;  // written first
        Hull first;
    };
    struct IndexTreeNode {
        int32_t kind = 0, plane = 0, front = -1, back = -1;
    };
    struct IndexTree {
        std::vector<IndexTreeNode> nodes;
        std::vector<float> planes;  // 4 per plane
    };
    struct AuxRecord {
        float value1 = 0.0f;
        float vector2[3] = {0, 0, 0};
        int32_t ints3[3] = {0, 0, 0};
        int32_t ints4[3] = {0, 0, 0};
        float vector5[3] = {0, 0, 0};
        float vector6[3] = {0, 0, 0};
        int32_t ints7[3] = {0, 0, 0};
        int32_t value8 = 0;
        std::vector<std::vector<std::array<int32_t, 3>>> lists;
    };
    bool hasIndexTable = false;
    std::vector<int32_t> indexTable;
    bool hasAuxRecord = false;
    AuxRecord auxRecord;
    bool hasPlaneTree = false;
    PlaneTree planeTree;
    bool hasEntityCollision = false;
    EntityCollision entityCollision;
    bool hasEntityVolume = false;
    float volumeRadius = 0.4f;
    float volumeLength = 0.2f;
    bool hasIndexTree = false;
    IndexTree indexTree;

    int32_t vertexCount() const { return int32_t(positions.size() / 3); }
};
