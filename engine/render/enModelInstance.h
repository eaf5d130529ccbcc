// The draw object of an entity's 3D part: its interpolated world matrix and what the renderer
// hands it before each draw. Created by the renderer on the part's first draw (through
// enResourceServices, so the models issue may make a richer one).
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enPartObjects.h"

#include <cstdint>
#include <memory>
#include <vector>

class en3d;
class enAnimSet;
class enView;
class enShaderParams;

class enModelInstance : public enEggObject {
public:
    /// `newInstanceFlag` is the part's flags bit 3, kept for the models' own use.
    explicit enModelInstance(bool newInstanceFlag) : newInstance(newInstanceFlag) {}
    ~enModelInstance() override;

    /// The world update's parts pass: the part's transform becomes the previous one.
    void update(enEgg* egg) override;
    /// Gives the instance that many zeroed per-instance slots.
    void setUserSlotCount(int32_t count);
    /// The world matrix from the part: its interpolator's answer, or the blend of the previous and
    /// current transforms by `interpolation` when the part interpolates, else the current one.
    void updateWorldMatrix(const en3d& part, float interpolation);

    bool newInstance;
    bool placed = false;
    enMatrix44 world = enMatrix44::identity();
    enMatrix44 previous = enMatrix44::identity();  // the part's transform at the last tick
    std::vector<int32_t> userSlots;
    // Handed over by the renderer before each draw.
    float interpolation = 0.0f;
    int32_t partWords[2] = {0, 0};
    bool zBuffered = true;
    enView* view = nullptr;
    const en3d* part = nullptr;
    enEgg* egg = nullptr;
    enAnimSet* animationSet = nullptr;
    /// Set each frame by the projected shadows on a car's instance: its shadow is the one in
    /// "shadow0", and its ground point lies on a flagged triangle.
    uint8_t shadowMarks[2] = {0, 0};
    /// The skeleton the skinned looks read: each bone's transform at the last tick and now.
    std::vector<enMatrix44> bonePrevious, boneCurrent;
    /// A number of the object's own; the flashing pick-ups take their phase from its bytes.
    uint32_t objectNumber = 0;
    /// Per material parameter slot, made on first use; owned.
    std::vector<std::unique_ptr<enShaderParams>> parameters;
};
