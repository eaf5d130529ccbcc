// enModelInstance: the world matrix, the per-instance slots, the private copy and its swap.
#include "engine/model/enModelInstance.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMathUtil.h"
#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enModel.h"
#include "engine/render/enShaderParams.h"

namespace {
/// The process-wide save slot of swapIn: one pair, so swap-ins do not nest.
struct SwapSlot {
    // The model's own geometry and tree wait here while an instance's private pair sits in the
    // model.
    std::unique_ptr<enModelGeometry> geometry;
    std::unique_ptr<enProcessedTree> tree;
    // Null means the slot is free; otherwise it names the one instance allowed to swap out.
    enModelInstance* instance = nullptr;
};
SwapSlot& swapSlot() {
    static SwapSlot s;
    return s;
}
}  // namespace

enModelInstance::enModelInstance() = default;

enModelInstance::~enModelInstance() {
    privateGeometry.reset();
    privateTree.reset();
    boneMatrices.reset();
    vertexAnimation.reset();
    // The slots are raw pointers, so the vector's own destructor would not delete the objects they
    // own.
    destroyUserSlots();
}

void enModelInstance::takePreviousTransform(enEgg* e) {
    if (e && e->part3d()) previous = e->part3d()->transform;
}

void enModelInstance::releaseDeviceObjects() {
    if (!privateTree) return;
    if (privateTree->root) privateTree->root->releaseDeviceObjects();
    privateTree->dirty = true;
}

// Without the interpolation flag neither `previous` nor t is used, so the world matrix follows the
// part at once.
void enModelInstance::updateWorldMatrix(const en3d& p, float t) {
    if (!(p.flags3d & EN3D_INTERPOLATED)) {
        world = p.transform;
        return;
    }
    if (enInterpolator* i = p.interpolator()) {
        i->interpolate(&p, t, previous, world);
        return;
    }
    interpolateTransform(previous, p.transform, t, world);
}

int32_t enModelInstance::setUserSlotCount(int32_t count) {
    if (!m_userSlots) m_userSlots = std::make_unique<std::vector<enShaderParams*>>();
    // Resizing empties the vector even for an unchanged count: going from 3 to 3 deletes the old
    // objects and leaves three nulls.
    for (enShaderParams* o : *m_userSlots) delete o;
    m_userSlots->assign(size_t(count > 0 ? count : 0), nullptr);
    return count;
}

enShaderParams* enModelInstance::userSlot(int32_t index) const {
    if (!m_userSlots || index < 0 || size_t(index) >= m_userSlots->size()) return nullptr;
    return (*m_userSlots)[size_t(index)];
}

void enModelInstance::setUserSlot(int32_t index, enShaderParams* object) {
    if (!m_userSlots || index < 0 || size_t(index) >= m_userSlots->size()) {
        delete object;  // it was handed over
        return;
    }
    enShaderParams*& slot = (*m_userSlots)[size_t(index)];
    // Setting the object a slot already holds must not delete it, or the slot would keep a
    // dangling pointer.
    if (slot != object) delete slot;
    slot = object;
}

void enModelInstance::destroyUserSlots() {
    if (!m_userSlots) return;
    for (enShaderParams* o : *m_userSlots) delete o;
    m_userSlots.reset();
}

void enModelInstance::makePrivateCopy() {
    if (!model || privateGeometry) return;
    if (!model->geometryRecord) return;
    privateGeometry = model->geometryRecord->deformableCopy();
    privateTree = std::make_unique<enProcessedTree>();
    if (model->processedTree && model->processedTree->root) privateTree->root.reset(model->processedTree->root->deepClone());
    // The mesh replacement and forgetBuffers below dereference the root, so a plain node stands in
    // when there is nothing to clone.
    if (!privateTree->root) privateTree->root.reset(new enPlainNode());
    // The clones go into the model while the originals wait in the slot, so the mesh replacement
    // next works on the private tree and leaves the shared one alone.
    swapIn();
    enMeshDrawNode::replaceMeshNodes(model->processedTree->root.get());
    SwapSlot& slot = swapSlot();
    // The clones must leave the model before the originals return, because assigning over them
    // would destroy them. Unlike swapOutAndRebind(), this way back does not bind the tree.
    privateGeometry = std::move(model->geometryRecord);
    privateTree = std::move(model->processedTree);
    model->geometryRecord = std::move(slot.geometry);
    model->processedTree = std::move(slot.tree);
    slot.instance = nullptr;
    // The clones share the model's buffer handles: forget them, so binding makes buffers of their own.
    enMeshDrawNode::forgetBuffers(privateTree->root.get());
}

void enModelInstance::swapIn() {
    SwapSlot& slot = swapSlot();
    if (!model || slot.instance) return;  // nothing to swap, or a swap-in already holds the slot
    // The originals move out first, since assigning the private pair over them would destroy them.
    // Until swapOutAndRebind() runs, this instance's two private pointers are null and the model
    // shows the deformed copy to all its users.
    slot.geometry = std::move(model->geometryRecord);
    slot.tree = std::move(model->processedTree);
    slot.instance = this;
    model->geometryRecord = std::move(privateGeometry);
    model->processedTree = std::move(privateTree);
}

void enModelInstance::swapOutAndRebind() {
    SwapSlot& slot = swapSlot();
    if (!model || slot.instance != this) return;
    // Binding has to come before the moves below, while the model still holds the private pair. If
    // either root is missing, binding is skipped but the swap back still happens.
    if (model->geometryRecord && model->geometryRecord->root && model->processedTree && model->processedTree->root)
        enMeshDrawNode::bindTree(model->geometryRecord->root.get(), model->processedTree->root.get(), model->bindSource());
    privateGeometry = std::move(model->geometryRecord);
    privateTree = std::move(model->processedTree);
    model->geometryRecord = std::move(slot.geometry);
    model->processedTree = std::move(slot.tree);
    slot.instance = nullptr;
}
