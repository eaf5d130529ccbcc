// enAnimTrackSet: key decoding, the halving search, frame sampling and the counted handles.
#include "engine/model/enAnimTrackSet.h"

#include <cmath>

namespace {
// Unpacks the rotation keys of bones and turns a frame position into a quaternion. sample splits a
// time into two neighbouring frames and calls sampleKey for each, which finds the covering key by
// halving, blends its angles towards the next key and converts them through fromAngles;
// enAnimSlerp then joins the two rotations. Translations pass through as table indices for the
// caller to look up. A set starts with one handle, and retain and release must balance.
int32_t signExtend14(uint32_t v) {
    v &= 0x3FFF;
    return (v & 0x2000) ? int32_t(v) - 0x4000 : int32_t(v);
}

// Composes the three half-angle rotations into one unit quaternion: on its own a2 turns about x,
// a1 about y and a3 about z.
enAnimQuat fromAngles(float a1, float a2, float a3) {
    const float c1 = std::cos(a1 * 0.5f), s1 = std::sin(a1 * 0.5f);
    const float c2 = std::cos(a2 * 0.5f), s2 = std::sin(a2 * 0.5f);
    const float c3 = std::cos(a3 * 0.5f), s3 = std::sin(a3 * 0.5f);
    enAnimQuat q;
    q.x = c1 * s2 * c3 - s1 * c2 * s3;
    q.y = c1 * s2 * s3 + s1 * c2 * c3;
    q.z = c1 * c2 * s3 - s1 * s2 * c3;
    q.w = c1 * c2 * c3 + s1 * s2 * s3;
    return q;
}
}  // namespace

// The top two bits sit in P's low bits and the other twelve in Q's high bits. Packing -1 stores
// 0x3FFF, so both parts are all ones, and sign extension gives 16383 - 16384 = -1.
int32_t enPackedKey::angle1() const { return signExtend14(uint32_t(p & 0x3) << 12 | uint32_t(q) >> 4); }
int32_t enPackedKey::angle2() const { return signExtend14(uint32_t(p) >> 2); }
int32_t enPackedKey::angle3() const { return signExtend14(uint32_t(q & 0xF) << 10 | uint32_t(r) >> 6); }

enPackedKey enPackedKey::pack(int32_t a1, int32_t a2, int32_t a3, int32_t span, uint16_t translation, uint16_t frame) {
    const uint32_t u1 = uint32_t(a1) & 0x3FFF, u2 = uint32_t(a2) & 0x3FFF, u3 = uint32_t(a3) & 0x3FFF;
    enPackedKey k;
    k.p = uint16_t(u2 << 2 | u1 >> 12);
    k.q = uint16_t((u1 & 0xFFF) << 4 | u3 >> 10);
    k.r = uint16_t((u3 & 0x3FF) << 6 | (uint32_t(span) & 0x3F));
    k.t = translation;
    k.f = frame;
    return k;
}

enAnimTrackSet* enAnimTrackSet::create() { return new enAnimTrackSet(); }

void enAnimTrackSet::release(enAnimTrackSet* set) {
    // The destructor is private, so a set ends here when its last handle goes.
    if (set && --set->m_count <= 0) delete set;
}

enAnimTrackSet* enAnimTrackSet::retain(enAnimTrackSet* set) {
    if (set) ++set->m_count;
    return set;
}

enAnimQuat enAnimTrackSet::sampleKey(int32_t bone, int32_t frame, uint16_t& translation) const {
    translation = 0;
    if (bone < 0 || size_t(bone) >= tracks.size() || tracks[size_t(bone)].empty()) return enAnimQuat{};
    const std::vector<enPackedKey>& keys = tracks[size_t(bone)];
    // Keys cover their bone's frames without gaps: a frame before the first or after the last
    // key's span ends on that key.
    size_t lo = 0, hi = keys.size() - 1, found = keys.size();
    // A key covers frames f to f + span inclusive. With keys at 0 (span 4) and 5 (span 2), frame 3
    // stops at the first key, as 0 + 4 >= 3.
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const enPackedKey& k = keys[mid];
        if (frame < int32_t(k.f)) hi = mid;
        else if (int32_t(k.f) + k.span() >= frame) {
            found = mid;
            break;
        } else lo = mid + 1;
    }
    // The loop ends untested once one candidate is left, which includes a track of a single key,
    // so that candidate is taken.
    if (found == keys.size()) found = lo;
    const enPackedKey& k = keys[found];
    float a1 = float(k.angle1()) * enPackedKey::kAngleUnit;
    float a2 = float(k.angle2()) * enPackedKey::kAngleUnit;
    float a3 = float(k.angle3()) * enPackedKey::kAngleUnit;
    // With keys at frames 0 and 5, frame 3 blends at u = 3 / 5 = 0.6. The last key has no
    // successor and holds its angles.
    if (frame != int32_t(k.f) && found + 1 < keys.size()) {
        const enPackedKey& n = keys[found + 1];
        const int32_t gap = int32_t(n.f) - int32_t(k.f);
        if (gap != 0) {
            // Plain numbers: an angle near +pi and its neighbour near -pi blend through 0.
            const float u = float(frame - int32_t(k.f)) / float(gap);
            a1 += u * (float(n.angle1()) * enPackedKey::kAngleUnit - a1);
            a2 += u * (float(n.angle2()) * enPackedKey::kAngleUnit - a2);
            a3 += u * (float(n.angle3()) * enPackedKey::kAngleUnit - a3);
        }
    }
    // The index comes from the found key alone; only the angles are blended.
    translation = k.t;
    return fromAngles(a1, a2, a3);
}

enAnimQuat enAnimTrackSet::sample(int32_t bone, float time, bool loop, uint16_t& t0, uint16_t& t1) const {
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    if (time > 65535.0f) time = 65535.0f;  // frames are 16-bit
    const int32_t f = int32_t(time);
    const float u = time - float(f);
    int32_t n = f + 1;
    if (n >= frameCount) {
        if (!loop) {
            const enAnimQuat q = sampleKey(bone, f, t0);
            t1 = t0;
            return q;
        }
        // A looping animation blends its last frame into frame 0: with 30 frames, time 29.25 mixes
        // frames 29 and 0 at 0.25.
        n = 0;
    }
    if (u == 0.0f) {
        const enAnimQuat q = sampleKey(bone, f, t0);
        t1 = t0;
        return q;
    }
    const enAnimQuat q0 = sampleKey(bone, f, t0);
    enAnimQuat q1 = sampleKey(bone, n, t1);
    // q and -q are the same rotation; flipping one keeps the slerp on the shorter arc.
    if (q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w <= 0.0f) q1 = {-q1.x, -q1.y, -q1.z, -q1.w};
    return enAnimSlerp(q0, q1, u);
}

enAnimQuat enAnimSlerp(const enAnimQuat& q0, const enAnimQuat& q1, float u) {
    const float d = q0.x * q1.x + q0.y * q1.y + q0.z * q1.z + q0.w * q1.w;
    const float s = std::sqrt(std::fabs(1.0f - d * d));
    // Nearly equal rotations have a sine near 0, which the divisions below could not take.
    if (std::fabs(s) <= 1.1754944e-14f) return q0;
    const float a = std::atan2(s, d);
    const float k0 = std::sin((1.0f - u) * a) / s, k1 = std::sin(u * a) / s;
    return {q0.x * k0 + q1.x * k1, q0.y * k0 + q1.y * k1, q0.z * k0 + q1.z * k1, q0.w * k0 + q1.w * k1};
}
