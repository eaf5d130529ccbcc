// The impostors of one crowd key: a small render target per figure model, animation and phase
// showing that figure, the colour variants over them, and the runs of each crowd node's figures
// by impostor texture; updated every tick by the crowd behaviours.
#pragma once
#include "engine/model/enCrowdBatch.h"
#include "engine/render/enCrowd.h"

#include <cstdint>
#include <string>
#include <vector>

class enCrowdNode;

/// To the crowd sprite batcher it is the crowd whose frame table is the colour variants: the
/// variant's impostor, its mirrored flag and its packed colour as the frame word.
class enCrowdImpostorBatch : public enCrowdBatch, public enCrowd {
public:
    static constexpr int32_t kTargetWidth = 64, kTargetHeight = 128;
    static constexpr int32_t kTargetFormat = 3;
    static constexpr float kFieldOfView = 30.0f;

    struct Variant {
        int32_t impostor = 0;
        int32_t mirrored = 0;
        uint32_t colour = 0xFFFFFFFF;  // A, R, G, B from the high byte down
    };
    struct Impostor {
        enName entity;
        enResourceRef model;
        enName target;
        enResourceRef animationSet;
        enName animation;
        float speed = 1.0f;
        float phase = 0.0f;
        enResourceRef texture;
        bool animated() const { return !animationSet.isEmpty() && !animation.isNull(); }
    };

    /// Removes every impostor's render target.
    ~enCrowdImpostorBatch() override;
    void reset() override;
    void buildIfNeeded(en3d* part) override;
    void update() override;
    /// Appends the node unless it is in the list (the model's first finish does).
    void addNode(enCrowdNode* node);

    /// The impostor texture of a variant, or none for a variant outside the list.
    enResourceRef variantTexture(int32_t variant) const;
    enResourceRef frameTexture(int32_t frame) const override { return variantTexture(frame); }
    bool frameEntry(int32_t frame, Frame& out) const override;
    enName crowdName() const override { return name; }

    std::vector<Variant> variants;
    std::vector<Impostor> impostors;
    std::vector<enCrowdNode*> nodes;
    uint8_t built = 0;
    uint8_t firstUpdateDone = 0;

private:
    void build();
    void assignFigures(enCrowdNode& node) const;
};
