// The per-entity companion of a shared model: the interpolated world matrix and everything a
// node's traverse needs (view, part, entity, bones, vertex animation, per-instance material
// slots), and once the mesh is deformed a private copy of the geometry and processed tree.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enPartObjects.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class en3d;
class enAnimationSet;
class enEgg;
class enModel;
class enModelGeometry;
class enNode;
class enShaderParams;
class enView;
struct enVertexAnimationState;

/// Per bone a previous and a current matrix, the request to start the kept set afresh, and the
/// palette of the mesh drawn last.
struct enBoneMatrixPairs {
    std::vector<std::pair<enMatrix44, enMatrix44>> bones;
    bool resetRequested = true;
    int32_t paletteCount = 0;
    const uint16_t* palette = nullptr;
};

/// A processed tree: a root whose mesh nodes are drawable ones, and whether they must be bound again.
struct enProcessedTree {
    std::unique_ptr<enNode> root;
    bool dirty = false;
};

class enModelInstance : public enEggObject {
public:
    enModelInstance();
    /// Destroys the private copy (its buffers go), the bone matrices, the vertex-animation buffer
    /// and the user slots.
    ~enModelInstance() override;
    enModelInstance(const enModelInstance&) = delete;
    enModelInstance& operator=(const enModelInstance&) = delete;

    /// The world update's parts pass: the part's transform becomes the previous one.
    void update(enEgg* egg) override { takePreviousTransform(egg); }
    /// The device went away: the private tree's buffers go with it.
    void reset() override { releaseDeviceObjects(); }
    void takePreviousTransform(enEgg* egg);
    /// With a private tree: its buffers are freed and it is flagged for binding again.
    void releaseDeviceObjects();

    /// Between the previous and the part's transform by `factor` when the part interpolates (its
    /// interpolator's answer, else the engine's blend), else the part's transform exactly.
    void updateWorldMatrix(const en3d& part, float factor);

    /// Makes the slot vector on first use and resizes it to `count` null entries; answers count.
    int32_t setUserSlotCount(int32_t count);
    bool hasUserSlots() const { return m_userSlots != nullptr; }
    /// The object at the index, or null for no vector or an index outside it.
    enShaderParams* userSlot(int32_t index) const;
    /// Takes ownership; ignored (the object destroyed) when the index is outside the vector.
    void setUserSlot(int32_t index, enShaderParams* object);
    void destroyUserSlots();

    /// The first time the mesh is to be deformed: a private geometry and processed tree with
    /// buffers of their own. Nothing without a model or when made already.
    void makePrivateCopy();
    /// Puts the private geometry and tree into the model, remembering the model's own.
    void swapIn();
    /// Binds the private tree again with the private copy in the model, then puts the model's own back.
    void swapOutAndRebind();

    enMatrix44 previous = enMatrix44::identity();
    enMatrix44 world = enMatrix44::identity();
    std::unique_ptr<enBoneMatrixPairs> boneMatrices;
    int32_t words[2] = {0, 0};
    enModel* model = nullptr;
    enAnimationSet* animationSet = nullptr;
    std::unique_ptr<enProcessedTree> privateTree;
    std::unique_ptr<enModelGeometry> privateGeometry;
    std::unique_ptr<std::vector<float>> vertexAnimation;  // 3 floats per vertex
    const enVertexAnimationState* vertexAnimationState = nullptr;
    const void* animationChannels = nullptr;
    float interpolation = 0.0f;
    int32_t furtherWord = 0;
    uint8_t secondFlag = 1;     // bit 1 of the part's flags
    uint8_t materialFlagA = 1;  // its absence reaches the material
    uint8_t materialFlagB = 0;
    enView* view = nullptr;
    en3d* part = nullptr;
    enEgg* egg = nullptr;
    float materialValues[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t bytes[2] = {1, 0};
    uint8_t drawn = 0;  // set once the first draw has set the previous transform

private:
    std::unique_ptr<std::vector<enShaderParams*>> m_userSlots;
};
