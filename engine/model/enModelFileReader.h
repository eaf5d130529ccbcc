// The reader of model files ("dx"): the header and the chunk loop, the geometry with its node tree,
// lights, vertex animation, bounds, skeleton, named matrices, portal cells, the landscape grid and
// the collision chunks, and the shadow-material and water passes over a finished tree.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class enByteCursor;
class enModel;
class enNode;
class enMeshNode;
class enLightNode;

class enModelFileReader {
public:
    static constexpr int32_t kMaxNodeDepth = 256;

    /// The model in the file at the path (the data folder, then the data archive), owned by the
    /// caller; null for a file that does not open or has another magic or version (silently), and for
    /// a body that runs past the end or a count, length or index that does not fit (one line naming
    /// the file, chunk and offset).
    std::unique_ptr<enModel> read(const char* path);
    /// The same over bytes in memory; `path` names the file in messages and gives the texture folder.
    std::unique_ptr<enModel> readBytes(const void* data, size_t size, const char* path);

    /// Every mesh below a switch of the name and, below that, a case of the value gets the material
    /// "makeshadow"; flags pass down the tree and are never cleared.
    static void assignShadowMaterial(enNode* root, const char* switchName, int32_t caseValue);
    /// Water meshes' vertices take colours from the depth of the landscape under them.
    static void colourWater(enModel& model);

private:
    bool readChunk(int32_t id);
    bool readGeometry(bool compressedNormals);
    bool readNode(enNode* parent, int32_t depth);
    bool readMesh(enMeshNode& mesh);
    void readLight(enLightNode& light);
    bool readVertexAnimation();
    bool readBounds();
    bool readSkeleton();
    bool readNamedMatrices();
    bool readPortalCells();
    bool checkPortalNodes(const enNode* node);
    bool fail(const char* what, ...) __attribute__((format(printf, 2, 3)));

    enByteCursor* m_in = nullptr;
    enModel* m_model = nullptr;
    std::string m_path;
    std::string m_folder;
    bool m_videoWall = false;
};
