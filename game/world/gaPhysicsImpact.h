// One of the car effects the car boot gives a car: each tick it turns the car body's contact into an impact
// record on the car's model, weighted by where on the body it struck, for the model's damage effects.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enModelGeometry;
struct enImpactRecord;
struct enMatrix44;

/// The box of a model the weights are taken against: lowest and highest y, rear and front z.
struct gaImpactBounds {
    float lowest = 0.0f, highest = 0.0f, rear = 0.0f, front = 0.0f;
};

class gaPhysicsImpact : public enAI {
public:
    static constexpr float kLowHeight = 0.7f;   // metres above the lowest point
    static constexpr float kLowInset = 0.2f;    // metres in from either end
    static constexpr float kUpperBand[2] = {0.5f, 1.5f};   // fractions of the height above the lowest point
    static constexpr float kRearBand[2] = {-0.2f, 0.25f};  // fractions of the length from the rear end
    static constexpr float kFrontBand[2] = {0.75f, 1.5f};

    gaPhysicsImpact() : enAI("gaPhysicsImpact") {}
    enAI* create() const override { return new gaPhysicsImpact(); }
    /// Gives the entity's 3D part a new empty impact list and sets "Race/<entity>/NumberOfSmashedWindows" to 0.
    void start(enEgg* egg) override;
    /// Empties the list; when the car's output record reports a contact, appends one record of it.
    void update(enEgg* egg) override;

    /// The weight of a strike at model-space height y and length z: 0 low along the body, 1.0 in the
    /// front or rear band, 0.1 in the upper band, else 0.25.
    static float weightAt(const gaImpactBounds& bounds, float y, float z);
    /// The record of a contact at a world point along a world direction with that strength, in the
    /// model space of an entity placed by `transform`.
    static enImpactRecord record(const enMatrix44& transform, const gaImpactBounds& bounds, const float point[3],
                                 const float direction[3], float strength);
    /// The box of a model's vertices; false (out untouched) without vertices.
    static bool boundsOf(const enModelGeometry& geometry, gaImpactBounds& out);

    int32_t smashedWindows() const { return m_smashedWindows; }

private:
    enName m_windowsKey;
    int32_t m_smashedWindows = 0;
    // The bounds of the geometry last seen: the box is taken once per model, not at every contact.
    const enModelGeometry* m_boundsOf = nullptr;
    int32_t m_boundsVertices = -1;
    gaImpactBounds m_bounds;
};
