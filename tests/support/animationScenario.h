// A figure of many bones and an animation set of several animations over it, built in code; the
// mixer's tests and its benchmark pose the same figure.
#pragma once
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "engine/model/enModel.h"

#include <cmath>
#include <memory>
#include <string>

namespace sfTest {

/// `bones` bones in spines of five: each fifth bone starts a new branch under bone 0, the rest
/// chain below it; offsets hold the rest translations undone.
inline std::unique_ptr<enModel> branchingFigure(int32_t bones) {
    auto m = std::make_unique<enModel>();
    m->skeleton = std::make_unique<enModelSkeleton>();
    enModelSkeleton& s = *m->skeleton;
    s.bindPose.resize(size_t(bones));
    s.offsets.resize(size_t(bones));
    for (int32_t b = 0; b < bones; ++b) {
        enBone& bone = s.bindPose[size_t(b)];
        const bool root = b == 0, branchStart = b % 5 == 1;
        const bool branchEnd = b % 5 == 0 || b + 1 == bones;
        bone.hasChildren = int16_t(root ? (bones > 1) : !branchEnd);
        bone.nextSibling = int16_t(branchStart && b + 5 < bones ? b + 5 : -1);
        s.offsets[size_t(b)].matrix.m[3][1] = -0.1f * float(b);
        s.boneNames.push_back(enName(("bone" + std::to_string(b)).c_str()));
    }
    return m;
}

/// `count` animations ("anim0" ...) over `bones` bones of `frames` frames, a key every fourth
/// frame with angles varying by bone and frame; the later ones drive every other bone when layered.
inline void fillAnimations(enAnimationSet& set, int32_t bones, int32_t frames, int count) {
    set.translations->clear();
    for (int32_t b = 0; b < bones; ++b) set.translations->push_back({0.0f, 0.1f, 0.0f});
    for (int a = 0; a < count; ++a) {
        enAnimTrackSet* t = enAnimTrackSet::create();
        t->name = enName(("anim" + std::to_string(a)).c_str());
        t->frameCount = frames;
        t->boneCount = bones;
        t->looping = 1;
        for (int32_t b = 0; b < bones; ++b) {
            std::vector<enPackedKey> keys;
            for (int32_t f = 0; f < frames; f += 4) {
                const int32_t wave = int32_t(2000.0 * std::sin(0.3 * double(b + a) + 0.2 * double(f)));
                keys.push_back(enPackedKey::pack(wave, wave / 2 + 100 * a, -wave / 3, std::min(3, frames - 1 - f), uint16_t(b), uint16_t(f)));
            }
            t->tracks.push_back(keys);
            t->masks.push_back({0, b % 2});
        }
        set.addTrack(t);
    }
}

/// The four channels on anim0 to anim3 at different times and weights.
inline void fourChannels(enAnimChannelSet& c, float time) {
    const float weights[4] = {1.0f, 0.5f, 0.3f, 0.7f};
    for (int i = 0; i < 4; ++i) {
        c.channels[i].setEnabled(1);
        c.channels[i].setAnimation(enName(("anim" + std::to_string(i)).c_str()));
        c.channels[i].setWeight(weights[i]);
        c.channels[i].setTime(time + 0.13f * float(i));
    }
}

}  // namespace sfTest
