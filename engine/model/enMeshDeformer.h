// Damage deformation: impacts harder than a threshold push the nearby vertices of an instance's
// private copy of its model's mesh along the impact and darken them; settings from the broker.
#pragma once
#include "engine/core/enImpactRecord.h"
#include "engine/render/enModelDeformer.h"

#include <cstdint>
#include <vector>

class enEgg;
class enModel;
class enModelGeometry;

class enMeshDeformer : public enModelDeformer {
public:
    struct Settings {
        float thresholdSpeed = 4.0f;
        float radiusSquared = 0.04f;  // around the impact vertex
        bool moveVerts = true;
        float maxMovePerImpact = 0.2f;
        float maxTotalMoveSquared = 0.16f;  // from the undeformed position
        bool darkenVerts = true;
        float darkenStrength = 0.5f;
        bool removeEnvMap = false;        // read and kept
        float envMapFadeStrength = 8.0f;  // read and kept
    };

    /// The broker's "DirectX/Damage/" values; a key that does not exist, or a value that is not a
    /// finite number (or a radius of 0 or less), keeps the current setting.
    void readSettings();
    /// True when the list's highest speed exceeds the threshold (an empty list has speed 0).
    bool shouldDeform(const std::vector<enImpactRecord>* impacts) const;
    /// Applies every impact not yet handled to the geometry the model holds now (an instance's
    /// private copy, swapped in); false without a model, a list or geometry.
    bool deform(const enModelGeometry* undeformed, enModel* model, const std::vector<enImpactRecord>* impacts, enEgg* entity);
    /// The nearest vertex of the deformed geometry (the first wins ties); unchanged without vertices.
    void snapToVertex(float point[3]) const;
    /// One impact at strength factor `strength` and move scale `scale`; the greatest strength at any vertex.
    float applyImpact(const enImpactRecord& impact, float strength, float scale);

    /// The renderer's sequence for a part with impacts: settings, the test, the private copy, then
    /// deforming it swapped in and binding it again.
    void deformPart(en3d& part, enEgg* egg) override;

    Settings settings;

private:
    enModelGeometry* m_deformed = nullptr;
    const enModelGeometry* m_undeformed = nullptr;
    std::vector<uint32_t>* m_colours = nullptr;
    enEgg* m_entity = nullptr;
};
