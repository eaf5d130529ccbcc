// An entity's 3D part: model and animation references, transform, flags and the objects hung on it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/enImpactRecord.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enPartObjects.h"
#include "engine/core/enResourceRef.h"

class enModelGeometry;
class enAnimationSet;
struct enModelSwitchEntry;
struct enVertexAnimationState;

enum en3dFlags : uint8_t {
    EN3D_VISIBLE = 1 << 0,
    EN3D_ZBUFFERED = 1 << 1,
    EN3D_INTERPOLATED = 1 << 2,
    EN3D_INSTANCE_FLAG = 1 << 3,
    EN3D_POSE_VALID = 1 << 4,
    EN3D_MIRRORED = 1 << 6,  // the transform's x axis is negated: the part is drawn mirrored
};

/// One model switch as behaviours set it: its state and the model's switch entry.
struct en3dSwitch {
    int32_t state = 1;
    const enModelSwitchEntry* entry = nullptr;
};

// Line-aligned: the transform, read by every world update and draw-order pass, fills one cache line.
class alignas(64) en3d {
public:
    en3d();
    ~en3d();
    en3d(const en3d&) = delete;
    en3d& operator=(const en3d&) = delete;

    /// Identity transform, default drawing values and flags; destroys every owned object. The model and
    /// animation-set references stay.
    void reset();

    /// Same name: nothing. Else stores it and drops the model instance and the switch map.
    void setModel(const enResourceRef& ref);
    /// Same name: nothing. Else stores it, clears pose-valid and drops the model instance.
    void setAnimationSet(const enResourceRef& ref);
    const enResourceRef& model() const { return m_model; }
    const enResourceRef& animationSet() const { return m_animationSet; }

    // Each setter destroys the object it replaces and owns the new one.
    void setDrawRecord(enPartObject* record) { m_drawRecord.reset(record); }
    void setAnimationObject(enAnimationObject* object);
    void setModelInstance(enEggObject* object) { m_modelInstance.reset(object); }
    void setInterpolator(enInterpolator* object) { m_interpolator.reset(object); }
    void setListObject(enPartObject* object) { m_listObject.reset(object); }
    void setShadow(enPartObject* object) { m_shadow.reset(object); }
    void setVertexAnimation(enVertexAnimationState* state);
    /// Installs the impact list (owned; null removes it). The part has none until a behaviour
    /// attaches one; the renderer's deformer empties it at every draw.
    void setImpactList(std::vector<enImpactRecord>* list) { m_impacts.reset(list); }
    std::vector<enImpactRecord>* impactList() const { return m_impacts.get(); }
    /// Gives the settings this part as their owner; answers them.
    enTrackSettings* setTrackSettings(enTrackSettings* object);

    enPartObject* drawRecord() const { return m_drawRecord.get(); }
    enAnimationObject* animationObject() const { return m_animation.get(); }
    enEggObject* modelInstance() const { return m_modelInstance.get(); }
    enInterpolator* interpolator() const { return m_interpolator.get(); }
    enPartObject* listObject() const { return m_listObject.get(); }
    enPartObject* shadow() const { return m_shadow.get(); }
    enVertexAnimationState* vertexAnimation() const { return m_vertexAnimation.get(); }
    enTrackSettings* trackSettings() const { return m_trackSettings.get(); }

    enModelGeometry* getModelObject(int32_t flag);
    enAnimationSet* getAnimationSetObject();
    /// The cached skinning matrices while the pose is valid, else a fresh answer of the renderer.
    const enBoneMatrices* getBoneMatrices();
    /// The switch record of that name, or null when the model has none (the map is built on first use).
    en3dSwitch* findSwitch(enName name);

    enMatrix44 transform;
    int32_t draw2d = 0;
    int32_t drawParams[3] = {0, 4, 0};
    int32_t drawWord = 0;
    uint8_t flags3d = 0x2F;
    uint8_t flags3dB = 0x02;

private:
    struct SwitchMap {
        std::map<int32_t, int32_t> index;
        std::vector<en3dSwitch> records;
        enResourceRef model;
    };

    std::unique_ptr<enPartObject> m_drawRecord;
    std::unique_ptr<enAnimationObject> m_animation;
    std::unique_ptr<enBoneMatrices> m_boneMatrices;
    std::unique_ptr<enInterpolator> m_interpolator;
    std::unique_ptr<enPartObject> m_listObject;
    enResourceRef m_model;
    enResourceRef m_animationSet;
    std::unique_ptr<enPartObject> m_shadow;
    std::unique_ptr<enTrackSettings> m_trackSettings;
    std::unique_ptr<SwitchMap> m_switchMap;
    std::unique_ptr<enEggObject> m_modelInstance;
    std::unique_ptr<enVertexAnimationState> m_vertexAnimation;
    std::unique_ptr<std::vector<enImpactRecord>> m_impacts;
};
