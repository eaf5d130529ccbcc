// A crowd of impostor figures (node type 11): the figure records as read, and the runs of figures
// the crowd impostor batch that adopted the node draws.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enNode.h"

class enCrowdImpostorBatch;

class enCrowdNode : public enNode {
public:
    static constexpr size_t kFigureBytes = 36;

    enNode* clone() const override;
    enCrowdNode* asCrowdNode() override { return this; }
    /// Hands each run to the render system's crowd batcher with the batch, figures and instance.
    void traverse(enModelInstance* instance) override;
    void addRun(int32_t first, int32_t count) { runs.emplace_back(first, count); }
    int32_t figureCount() const { return int32_t(figures.size() / kFigureBytes); }

    enName crowdName;
    std::vector<uint8_t> figures;  // 36 bytes per figure; the last int is its variant
    std::vector<std::pair<int32_t, int32_t>> runs;
    enCrowdImpostorBatch* crowdBatch = nullptr;  // the impostor batch that owns the runs, not owned
};
