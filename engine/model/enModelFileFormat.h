// The layout of model files ("dx"): magic and version, chunk ids, node types, record sizes and the
// field encodings; the reader and the data builder's writer both use it, so they always agree.
#pragma once
#include <cstddef>
#include <cstdint>

// Every field is little-endian: int32, uint16 and IEEE float32; a vec3 is x, y, z; a matrix is
// sixteen float32 row by row. A counted string is an int32 byte count and the bytes (a count of 0 or
// less is empty); a short string is an int16 count below 256 and the bytes; neither has a terminator.
// A chunk is an int32 id and its body, with no length: the next id follows the body's last field.
namespace enModelFileFormat {
constexpr int32_t kMagic = 53261;  // 0xD00D
constexpr int32_t kVersion = 153;
constexpr size_t kHeaderBytes = 8;

enum Chunk : int32_t {
    kChunkIndexTable = 1,
    kChunkAuxRecord = 2,
    kChunkPlaneTree = 100,
    kChunkEntityCollision = 101,
    kChunkEntityVolume = 102,
    kChunkIndexTree = 103,
    kChunkGeometryCompressed = 1337,  // normals as unit-direction indices
    kChunkVertexAnimation = 1338,
    kChunkBounds = 1339,
    kChunkSkeleton = 1340,
    kChunkGeometry = 1341,  // normals stored whole
    kChunkLandscape = 1400,
    kChunkNamedMatrices = 1401,
    kChunkPortalCells = 1500,
};

/// Node records: an int32 type, its body, an int32 child count and the children's records.
enum NodeType : int32_t {
    kNodePlain = 0,
    kNodePlainToo = 1,
    kNodeMesh = 2,
    kNodeCullSphere = 3,
    kNodePortal = 4,
    kNodeSortGroup = 5,
    kNodePlaneOrder = 6,
    kNodeSwitch = 7,
    kNodeSwitchCase = 8,
    kNodeLight = 9,
    kNodeBatch = 10,
    kNodeCrowd = 11,
};

// Geometry chunk: a set count of -1 announces a tangent frame per vertex, then the real count.
constexpr int32_t kTangentFramesFollow = -1;
constexpr size_t kTangentFrameBytes = 36;  // tangent, second normal, binormal
constexpr size_t kExtraRecordBytes = 32;   // centre, radius, four further words

// Compressed normals: a 16-bit word below 0x8000 indexes the unit-direction table; a word with bit
// 15 set is followed by the normal as a vec3.
constexpr uint16_t kExplicitNormal = 0x8000;
constexpr int32_t kUnitDirectionCount = 32768;

// Mesh body: the four bytes of the mesh flags come in this order of bit positions.
constexpr int kMeshFlagByteShift[4] = {16, 24, 0, 8};
constexpr int32_t kMeshTextureSlots = 4;  // further texture names are read and dropped
enum MeshExtension : int32_t { kMeshExtensionNone = 0, kMeshExtensionPlain = 1, kMeshExtensionValues = 2 };
constexpr size_t kMeshColours = 4;  // four colours of four float32

// Light body: a light of kind 0 is the scene's solar light.
constexpr int32_t kSolarLight = 0;

constexpr size_t kCrowdFigureBytes = 36;
constexpr size_t kBoneRecordBytes = 72;  // matrix, int16 has-children, int16 next sibling, 4 bytes
constexpr size_t kSkinRecordBytes = 36;
constexpr size_t kPortalEdgeBytes = 28;  // two vec3 and the neighbouring zone (-1 for a wall)
constexpr int32_t kPortalWall = -1;
constexpr int32_t kShortStringLimit = 256;

// Landscape triangle records: three corners, the material word, the plane normal and d.
constexpr size_t kLandTriangleBytes = 56;
constexpr uint32_t kLandMaterialMask = 0x7FFF;
constexpr uint32_t kLandNoMaterial = 0x7FFF;
constexpr uint32_t kLandTriangleFlag = 1u << 15;

// Plane-tree node words (chunk 100): two signed 12-bit tags, then what follows the word.
constexpr uint32_t kTreeTagMask = 0xFFF;
constexpr int kTreeSecondTagShift = 12;
constexpr uint32_t kTreeHasPlane = 1u << 24;  // float32 a, b, c, d and int32 id follow
constexpr uint32_t kTreeHasSet = 1u << 25;    // a packed plane set follows
constexpr uint32_t kTreeHasBack = 1u << 26;
constexpr uint32_t kTreeHasFront = 1u << 27;
constexpr uint32_t kTreeBackSolid = 1u << 28;            // with 29: a convex leaf
constexpr uint32_t kTreeBackConvex = 3u << 28;
constexpr uint32_t kTreeFrontEmpty = 1u << 30;           // with 31: a convex leaf
constexpr uint32_t kTreeFrontConvex = 3u << 30;
constexpr size_t kTreePlaneBytes = 20;
constexpr int32_t kSplittingPlaneId = -1;  // a plane that is never reported as a face
}  // namespace enModelFileFormat
