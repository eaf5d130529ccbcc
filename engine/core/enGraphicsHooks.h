// The engine's door to the renderer: the draw interface and the model switch lookup, do-nothing until installed.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"

class enEgg;
class en2d;
class en3d;
class enView;
class enDrawableImageBank;
class enModelGeometry;
class enAnimationSet;
class enNode;
class enRenderBatchGroup;
class enCrowdBatch;
struct enBoneMatrices;

/// View distances and fog. The renderer reads the distances; the carried values go back unchanged.
struct enEnvironment {
    int32_t distanceClass = 4;
    uint8_t fogEnabled = 0;
    float carried1[4] = {};  // the fog colour (red, green, blue, 0 to 1) and one further value
    float fogStartFraction = 0.0f;
    int32_t carried2[4] = {};
    uint8_t carried3 = 1;
    uint32_t carried4[2] = {};
    int32_t carried5 = 3;
    float carried6 = 1.0f;
    float carried7[2] = {50.0f, 100.0f};
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    int32_t carried8 = 0;
    int32_t carried9 = 1;
};

/// One named switch node of a loaded model.
struct enModelSwitchEntry {
    enName name;
    int32_t choice = 0;
    int32_t choiceCount = 0;
};
struct enModelSwitchTable {
    std::vector<enModelSwitchEntry> entries;
};

/// Everything the engine asks of drawing. The base answers zero, false or null throughout.
class enGraphicsInterface {
public:
    virtual ~enGraphicsInterface() = default;
    virtual void reserved0() {}
    virtual void beginFrame(float interpolation) { (void)interpolation; }
    virtual void reserved2() {}
    virtual void applyViewport() {}
    virtual void beginView() {}
    virtual void drawEntity(enEgg* egg, bool firstView) { (void)egg, (void)firstView; }
    virtual void reserved6(intptr_t) {}
    virtual void endFrame() {}
    virtual void reserved8() {}
    virtual void endView() {}
    virtual void setCamera(enView* view) { (void)view; }
    virtual enView* currentCamera() { return nullptr; }
    virtual enDrawableImageBank* imageObject(en2d* part, int32_t word) { return (void)part, (void)word, nullptr; }
    virtual enModelGeometry* modelObject(en3d* part, int32_t word) { return (void)part, (void)word, nullptr; }
    virtual void* modelSecondObject(en3d* part) { return (void)part, nullptr; }
    virtual enAnimationSet* animationSetObject(en3d* part) { return (void)part, nullptr; }
    /// A new list owned by the caller, or null.
    virtual enBoneMatrices* boneMatrices(en3d* part) { return (void)part, nullptr; }
    virtual void resetEnvironment() {}
    virtual void setEnvironment(const enEnvironment& record) { (void)record; }
    /// The current record, or null while no renderer runs.
    virtual const enEnvironment* environment() { return nullptr; }
    virtual void releaseResources() {}
    virtual void reserved21(intptr_t, intptr_t) {}
    virtual void reserved22(intptr_t, intptr_t) {}
    virtual void reserved23(const void* list, int32_t word) { (void)list, (void)word; }
    virtual void reserved24(intptr_t, intptr_t) {}
    virtual bool reserved25(intptr_t) { return true; }
    virtual bool reserved26(intptr_t) { return true; }
    virtual void reserved27(intptr_t, intptr_t, intptr_t, intptr_t) {}
    virtual void reserved28(intptr_t) {}
    virtual void reserved29(intptr_t) {}
    virtual void reserved30(intptr_t, intptr_t) {}
    virtual void reserved31(intptr_t, intptr_t, intptr_t, intptr_t) {}
    virtual void reserved32(intptr_t) {}
    virtual void reserved33(intptr_t) {}
    virtual void reserved34() {}
    virtual void reserved35(intptr_t, intptr_t) {}
    virtual void reserved36(intptr_t, intptr_t) {}
    virtual bool findAdvertSurface(en3d* part, float* minimum, float* maximum, float* normal) {
        return (void)part, (void)minimum, (void)maximum, (void)normal, false;
    }
    virtual enNode* findModelNode(en3d* part, enName name) { return (void)part, (void)name, nullptr; }
    virtual void listModelNodes(en3d* part, std::vector<enNode*>& out) { (void)part, (void)out; }
    virtual void* findModelNamedObject(en3d* part, enName name) { return (void)part, (void)name, nullptr; }
    virtual void listModelNamedObjects(en3d* part, std::vector<void*>& out) { (void)part, (void)out; }
    /// The render-batch group or crowd batch of a key in the part's model, or null; every one in key order.
    virtual enRenderBatchGroup* findBatchGroup(en3d* part, enName key) { return (void)part, (void)key, nullptr; }
    virtual void listBatchGroups(en3d* part, std::vector<enRenderBatchGroup*>& out) { (void)part, (void)out; }
    virtual enCrowdBatch* findCrowdBatch(en3d* part, enName key) { return (void)part, (void)key, nullptr; }
    virtual void listCrowdBatches(en3d* part, std::vector<enCrowdBatch*>& out) { (void)part, (void)out; }
};

class enModelSwitchInterface {
public:
    virtual ~enModelSwitchInterface() = default;
    /// The switch table of the loaded model of that resource name, or null.
    virtual const enModelSwitchTable* modelSwitches(int32_t resourceName) { return (void)resourceName, nullptr; }
};

/// Holds the installed draw and switch interfaces (not owned); do-nothing objects until a renderer starts.
class enGraphicsHooks {
public:
    static enGraphicsHooks& instance();
    /// Puts the do-nothing objects back, so nothing can reach a deleted renderer.
    void resetToDefaults();

    enGraphicsInterface* draw;
    enModelSwitchInterface* switches;

private:
    enGraphicsHooks();
};
