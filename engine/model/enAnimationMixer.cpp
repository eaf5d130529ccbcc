// The mixer: channel choice, per-bone sampling and weighted blending with sign alignment, the
// local matrices, the hierarchy walk and the palette.
#include "engine/model/enAnimationMixer.h"

#include "engine/core/enPartObjects.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "engine/model/enModel.h"

#include <cmath>
#include <cstdio>

namespace {

// Turns the enabled animation channels into a skeleton pose. mixAnimations calls mixBoneRecords,
// which picks the channels, samples and blends a rotation and translation per bone, and builds
// local matrices; computeWorldMatrices then walks them down the hierarchy, and the offset matrices
// are applied last. A failure at any stage comes back as false and ends in a null pose. The walk
// uses one static matrix stack, so two walks must not overlap.
struct BoneRecord {
    enAnimQuat q;
    float t[3];
};

constexpr float kEpsilon = 1.1920929e-7f;

void normalise(enAnimQuat& q) {
    const float sq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (sq <= kEpsilon) {
        // A zero quaternion makes localMatrix produce no rotation, so a blend that cancels out
        // leaves the bone unrotated instead of dividing by 0.
        q = {0, 0, 0, 0};
        return;
    }
    if (std::fabs(sq - 1.0f) <= kEpsilon) return;
    const float length = std::sqrt(sq);
    q = {q.x / length, q.y / length, q.z / length, q.w / length};
}

void localMatrix(const BoneRecord& r, enMatrix44& m) {
    const float x = r.q.x, y = r.q.y, z = r.q.z, w = r.q.w;
    m.m[0][0] = 1 - 2 * (y * y + z * z), m.m[0][1] = 2 * x * y - 2 * z * w, m.m[0][2] = 2 * x * z + 2 * y * w, m.m[0][3] = 0;
    m.m[1][0] = 2 * x * y + 2 * z * w, m.m[1][1] = 1 - 2 * (x * x + z * z), m.m[1][2] = 2 * y * z - 2 * x * w, m.m[1][3] = 0;
    m.m[2][0] = 2 * x * z - 2 * y * w, m.m[2][1] = 2 * y * z + 2 * x * w, m.m[2][2] = 1 - 2 * (x * x + y * y), m.m[2][3] = 0;
    m.m[3][0] = r.t[0], m.m[3][1] = r.t[1], m.m[3][2] = r.t[2], m.m[3][3] = 1;
}

/// The visiting walk; `visits` bounds it, so a bad hierarchy fails instead of running away.
struct Walk {
    const std::vector<enBone>& bones;
    const std::vector<enMatrix44>& locals;
    std::vector<enMatrix44>& world;
    std::vector<enMatrix44>& stack;
    size_t visits = 0;

    // Handles a bone and its following siblings in a loop and recurses only for children. The
    // stack's top is the parent's world matrix, and a first child is stored directly after its
    // parent.
    bool chain(size_t first) {
        for (size_t b = first;;) {
            // The index is checked before any access, and a sibling loop is caught once the visits
            // outnumber the bones.
            if (b >= locals.size() || b >= bones.size() || ++visits > locals.size()) return false;
            enMatrix44::multiply(locals[b], stack.back(), world[b]);
            if (bones[b].hasChildren) {
                stack.push_back(world[b]);
                const bool ok = chain(b + 1);
                // Popped before the result is tested, so the siblings see their own parent again.
                stack.pop_back();
                if (!ok) return false;
            }
            const int32_t next = bones[b].nextSibling;
            if (next < 0) return true;
            b = size_t(next);
        }
    }
};

std::vector<enMatrix44>& matrixStack() {
    static std::vector<enMatrix44> s = [] {
        std::vector<enMatrix44> v;
        v.reserve(16);
        return v;
    }();
    return s;
}

}  // namespace

bool computeWorldMatrices(const std::vector<enBone>& bones, const std::vector<enMatrix44>& locals, std::vector<enMatrix44>& world) {
    // Bones the walk does not reach keep the identity.
    world.assign(locals.size(), enMatrix44::identity());
    if (locals.empty()) return true;
    std::vector<enMatrix44>& stack = matrixStack();
    stack.clear();
    stack.push_back(enMatrix44::identity());
    Walk w{bones, locals, world, stack};
    const bool ok = w.chain(0);
    stack.clear();
    return ok;
}

bool mixBoneRecords(const enAnimChannelSet& channels, const enAnimationSet& set, const enModel& model, std::vector<enMatrix44>& world) {
    if (!model.skeleton) return false;
    const enAnimChannel* chosen[enAnimChannelSet::kChannels];
    const enAnimTrackSet* tracks[enAnimChannelSet::kChannels];
    int used = 0;
    bool any = false;
    for (const enAnimChannel& c : channels.channels) {
        // Later channels need a positive weight: enabled weights 0, 0 and 0.5 choose the first and
        // third. The exemption is spent even if the first channel's animation is not found.
        if (!c.enabled || !(c.weight > 0.0f || !any)) continue;
        any = true;  // the first enabled channel is used even at weight 0
        int32_t index = -1;
        if (!set.findTrack(c.animation, index)) {
            const char* name = c.animation.text();
            std::printf("Error: Couldnt find index for animation %s\n", name ? name : "");
            continue;
        }
        const enAnimTrackSet* t = set.tracks[size_t(index)];
        // All tracks are read with the same bone index, so their bone counts must agree.
        if (used > 0 && t->boneCount != tracks[0]->boneCount) {
            std::printf("Error: Mixing animations with different number of bones!\n");
            return false;
        }
        chosen[used] = &c;
        tracks[used] = t;
        ++used;
    }
    if (used == 0) return false;

    const int32_t boneCount = tracks[0]->boneCount;
    if (boneCount < 0) return false;
    const std::vector<std::array<float, 3>>& table = *set.translations;
    std::vector<BoneRecord> records(static_cast<size_t>(boneCount));
    for (int32_t b = 0; b < boneCount; ++b) {
        BoneRecord& r = records[size_t(b)];
        for (int j = 0; j < used; ++j) {
            const enAnimTrackSet& t = *tracks[j];
            // The first chosen channel poses every bone; the others touch only bones their mask
            // marks as driven.
            if (j > 0 && (size_t(b) >= t.masks.size() || t.masks[size_t(b)].driven != 1)) continue;
            // Phase 0.5 of 30 frames gives position 15.
            const float p = enAnimPhase(chosen[j]->time) * float(t.frameCount);
            uint16_t i0 = 0, i1 = 0;
            enAnimQuat q = t.sample(b, p, t.looping != 0, i0, i1);
            const float f = p - std::floor(p);
            float tr[3] = {0, 0, 0};
            // An index past the table leaves the translation at 0.
            if (i0 < table.size() && i1 < table.size())
                for (int k = 0; k < 3; ++k) tr[k] = table[i0][size_t(k)] + f * (table[i1][size_t(k)] - table[i0][size_t(k)]);
            if (j == 0) {
                r.q = q;
                for (int k = 0; k < 3; ++k) r.t[k] = tr[k];
                continue;
            }
            // Each channel is laid over the result so far, and the first one's weight is not used:
            // later weights 0.5 and 0.5 leave shares of 0.25, 0.25 and 0.5.
            const float l = chosen[j]->weight, keep = 1.0f - l;
            q = {q.x * l, q.y * l, q.z * l, q.w * l};
            const enAnimQuat old{r.q.x * keep, r.q.y * keep, r.q.z * keep, r.q.w * keep};
            // Opposite signs of the same rotation would cancel in the sum, so the new one is
            // turned to the old one's side.
            if (q.x * old.x + q.y * old.y + q.z * old.z + q.w * old.w <= 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
            r.q = {old.x + q.x, old.y + q.y, old.z + q.z, old.w + q.w};
            for (int k = 0; k < 3; ++k) r.t[k] = r.t[k] * keep + tr[k] * l;
        }
    }
    std::vector<enMatrix44> locals(static_cast<size_t>(boneCount));
    for (size_t b = 0; b < records.size(); ++b) {
        // A weighted sum of unit quaternions is generally shorter than 1, and localMatrix expects
        // unit length.
        normalise(records[b].q);
        localMatrix(records[b], locals[b]);
    }
    return computeWorldMatrices(model.skeleton->bindPose, locals, world);
}

enBoneMatrices* mixAnimations(const enAnimChannelSet& channels, const enAnimationSet& set, const enModel& model) {
    if (!model.skeleton || !model.skeleton->hasBones()) return nullptr;
    std::vector<enMatrix44> world;
    if (!mixBoneRecords(channels, set, model, world)) return nullptr;
    const enModelSkeleton& s = *model.skeleton;
    // Every bone of the palette needs its world matrix; an animation of fewer bones cannot pose it.
    if (world.size() < s.offsets.size()) return nullptr;
    auto* pose = new enBoneMatrices();
    pose->records.resize(s.offsets.size());
    for (size_t i = 0; i < s.offsets.size(); ++i) {
        // The offset matrix is the first factor and the bone's world matrix the second; both share
        // index i.
        enMatrix44::multiply(s.offsets[i].matrix, world[i], pose->records[i].matrix);
        pose->records[i].bone = i < s.boneNames.size() ? s.boneNames[i] : enName();
    }
    return pose;
}
