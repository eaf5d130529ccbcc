// Skeletal animation mixing: up to four channels sampled from an animation set, blended per bone,
// walked down the model's bone hierarchy and multiplied by the offset matrices into a pose.
#pragma once
#include "engine/core/enMatrix44.h"

#include <vector>

class enAnimChannelSet;
class enAnimationSet;
class enModel;
struct enBone;
struct enBoneMatrices;

/// The new pose of the model under the channels (the caller owns it), or null when the model has
/// no skeleton or the mix fails.
enBoneMatrices* mixAnimations(const enAnimChannelSet& channels, const enAnimationSet& set, const enModel& model);
/// Chooses and blends the channels into local bone matrices and walks them to world matrices, one
/// per bone of the first chosen animation; false when no channel mixes or the bones disagree.
bool mixBoneRecords(const enAnimChannelSet& channels, const enAnimationSet& set, const enModel& model, std::vector<enMatrix44>& world);
/// World matrices of the locals down the hierarchy of `bones` (depth first, the first child next),
/// indexed by bone; false when the hierarchy reaches a bone past the locals or is not a tree.
bool computeWorldMatrices(const std::vector<enBone>& bones, const std::vector<enMatrix44>& locals, std::vector<enMatrix44>& world);
