// en3d: the part holds data and owned objects; drawing it is the renderer's business.
#include "engine/core/en3d.h"

#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enVertexAnimationState.h"

// Keeps a 3D part's owned objects and cached results in step with its model and animation
// references. Changing a reference drops what was derived from it, and the next request rebuilds
// it through the graphics hooks. The pose-valid flag decides whether the stored bone matrices may
// be reused, so code that changes the pose must clear it.
en3d::en3d() : transform(enMatrix44::identity()) {
    m_model = enResourceRef::fromPath(nullptr);
    m_animationSet = enResourceRef::fromPath(nullptr);
    reset();
}

// Defined here because destroying the owned vertex animation state needs its full type, which the
// header only declares.
en3d::~en3d() = default;

void en3d::reset() {
    transform = enMatrix44::identity();
    draw2d = 0;
    drawParams[0] = 0;
    drawParams[1] = 4;
    drawParams[2] = 0;
    drawWord = 0;
    // 0x2F leaves pose-valid (0x10) clear, which must go with dropping the bone matrices below.
    flags3d = 0x2F;
    // Only the two lowest bits are set to defaults; the others survive, so 0x85 becomes 0x86.
    flags3dB = uint8_t((flags3dB & ~0x01) | 0x02);
    m_drawRecord.reset();
    m_animation.reset();
    m_boneMatrices.reset();
    m_modelInstance.reset();
    m_listObject.reset();
    m_interpolator.reset();
    m_shadow.reset();
    m_trackSettings.reset();
    m_switchMap.reset();
    m_vertexAnimation.reset();
    m_impacts.reset();
}

void en3d::setVertexAnimation(enVertexAnimationState* state) { m_vertexAnimation.reset(state); }

void en3d::setModel(const enResourceRef& ref) {
    if (ref.id() == m_model.id()) return;
    m_model = ref;
    m_modelInstance.reset();
    // The records point at the old model's switch entries, so the map goes with the model, along
    // with the states set in it. Pointers from findSwitch end here too.
    m_switchMap.reset();
}

void en3d::setAnimationSet(const enResourceRef& ref) {
    if (ref.id() == m_animationSet.id()) return;
    m_animationSet = ref;
    flags3d &= uint8_t(~EN3D_POSE_VALID);
    m_modelInstance.reset();
}

void en3d::setAnimationObject(enAnimationObject* object) {
    m_animation.reset(object);
    flags3d &= uint8_t(~EN3D_POSE_VALID);
}

enTrackSettings* en3d::setTrackSettings(enTrackSettings* object) {
    m_trackSettings.reset(object);
    if (object) object->owner = this;
    return object;
}

enModelGeometry* en3d::getModelObject(int32_t flag) { return enGraphicsHooks::instance().draw->modelObject(this, flag); }

enAnimationSet* en3d::getAnimationSetObject() { return enGraphicsHooks::instance().draw->animationSetObject(this); }

const enBoneMatrices* en3d::getBoneMatrices() {
    if (flags3d & EN3D_POSE_VALID) return m_boneMatrices.get();
    enBoneMatrices* answer = enGraphicsHooks::instance().draw->boneMatrices(this);
    // The renderer may answer with the object already held; resetting to the same pointer would
    // delete it and leave it dangling. A different answer becomes owned by this part.
    if (answer != m_boneMatrices.get()) m_boneMatrices.reset(answer);
    flags3d |= EN3D_POSE_VALID;
    return answer;
}

en3dSwitch* en3d::findSwitch(enName name) {
    if (!m_switchMap) {
        m_switchMap = std::make_unique<SwitchMap>();
        m_switchMap->model = m_model;
        // A model without a table still leaves an empty map, so later lookups do not ask again
        // until the map is dropped.
        const enModelSwitchTable* table = enGraphicsHooks::instance().switches->modelSwitches(m_model.id());
        if (table) {
            m_switchMap->records.reserve(table->entries.size());
            for (const enModelSwitchEntry& entry : table->entries) {
                // emplace ignores a name already present, so the first of two equal names is the
                // one found.
                m_switchMap->index.emplace(entry.name.id, int32_t(m_switchMap->records.size()));
                m_switchMap->records.push_back({1, &entry});
            }
        }
    }
    auto it = m_switchMap->index.find(name.id);
    return it == m_switchMap->index.end() ? nullptr : &m_switchMap->records[size_t(it->second)];
}
