// Animation channels, entries, track sets and the phase rule: which setters make a pose stale,
// which events a time step fires, key decoding, the key search, frame sampling and slerp.
#include "engine/core/en3d.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimEventRegistry.h"
#include "engine/model/enAnimationSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

namespace {

/// A 3D part whose animation list is the given set, and a channel set installed in it.
struct ChannelRig : enGraphicsInterface {
    // The rig registers itself as the drawing hook, which answers for a part's animation set, then
    // links channels and part both ways: the part gets the channel set, and owner leads back to
    // the part whose pose flag the setters clear. The hook is global, so only one rig can be in
    // use at a time.
    ChannelRig() {
        enGraphicsHooks::instance().draw = this;
        channels = new enAnimChannelSet();
        part.setAnimationObject(channels);
        channels->owner = &part;
    }
    // Without the reset the global hook would keep pointing at a destroyed rig.
    ~ChannelRig() override { enGraphicsHooks::instance().resetToDefaults(); }
    enAnimationSet* animationSetObject(en3d* p) override { return p == &part ? &set : nullptr; }

    void makeValid() { part.flags3d |= EN3D_POSE_VALID; }
    bool valid() const { return (part.flags3d & EN3D_POSE_VALID) != 0; }

    en3d part;
    enAnimationSet set;
    enAnimChannelSet* channels;
};

/// Counts the events fired per index.
struct Recorder : enAnimEventHandler {
    // The set keeps one copy of each value, so it shows which events fired but neither their order
    // nor a repeat.
    void fire(en3d* part, int32_t value) override {
        (void)part;
        values.insert(value);
    }
    std::set<int32_t> values;
};

TEST(enAnimChannel, SettersClearThePoseOnlyOnARealChange) {
    struct Case {
        const char* what;
        std::function<void(enAnimChannel&)> set;
        bool staysValid;
    };
    // A new channel starts with weight 0, disabled, without an animation and at time 0, which is
    // why these arguments count as unchanged. The last row goes from time 0 to 1, both of phase 0,
    // and the pose still has to go stale.
    const Case cases[] = {
        {"weight unchanged", [](enAnimChannel& c) { c.setWeight(0.0f); }, true},
        {"weight changed", [](enAnimChannel& c) { c.setWeight(0.5f); }, false},
        {"enabled unchanged", [](enAnimChannel& c) { c.setEnabled(0); }, true},
        {"enabled changed", [](enAnimChannel& c) { c.setEnabled(1); }, false},
        {"animation unchanged", [](enAnimChannel& c) { c.setAnimation(enName()); }, true},
        {"animation changed", [](enAnimChannel& c) { c.setAnimation(enName("walk")); }, false},
        {"time unchanged", [](enAnimChannel& c) { c.setTime(0.0f); }, true},
        {"time changed", [](enAnimChannel& c) { c.setTime(0.25f); }, false},
        {"time with events off, unchanged", [](enAnimChannel& c) { c.setTimeWithEvents(0.0f); }, true},
        {"time with events on, new time same phase", [](enAnimChannel& c) { c.eventsOn = 1, c.setTimeWithEvents(1.0f); }, false},
    };
    for (const Case& c : cases) {
        ChannelRig rig;
        rig.makeValid();
        c.set(rig.channels->channels[1]);
        EXPECT_EQ(rig.valid(), c.staysValid) << c.what;
    }
}

TEST(enAnimChannel, AChannelWithoutAPartStoresItsValues) {
    enAnimChannelSet set;
    set.channels[0].setWeight(0.75f);
    set.channels[0].eventsOn = 1;
    EXPECT_TRUE(set.channels[0].setTimeWithEvents(0.5f));  // events considered, no part to ask
    EXPECT_FLOAT_EQ(set.channels[0].weight, 0.75f);
    EXPECT_FLOAT_EQ(set.channels[0].time, 0.5f);
    set.reset();
    EXPECT_EQ(set.channels[0].weight, 0.0f);
    // reset clears the values but leaves the channel linked to the set that holds it.
    EXPECT_EQ(set.channels[0].set, &set);
}

TEST(enAnimChannel, TimeStepsFireTheEventsTheyPassOver) {
    const float phases[] = {0.05f, 0.2f, 0.3f, 0.4f, 0.5f, 0.95f};
    struct Case {
        const char* what;
        float from, to;
        std::set<int32_t> fired;  // event indices
        bool stored;
    };
    // Times are reduced to phases and the window lies between the two. From 0.9 to 1.1 the phases
    // are 0.9 and 0.1: time runs forward while the phase falls, so the step passed the loop point
    // and hits 0.95 and 0.05. Taken as a plain window, 0.1 to 0.9 would fire events 1 to 4
    // instead.
    const Case cases[] = {
        {"0.9 to 1.1 wraps: above 0.9 and below 0.1", 0.9f, 1.1f, {0, 5}, true},
        {"0.2 to 0.4: inclusive window", 0.2f, 0.4f, {1, 2, 3}, true},
        {"0.4 back to 0.2: the same window", 0.4f, 0.2f, {1, 2, 3}, true},
        {"1.1 back to 0.9 wraps the other way", 1.1f, 0.9f, {0, 5}, true},
        {"0.5 to 1.5: same phase, nothing", 0.5f, 1.5f, {}, false},
        {"-0.25 to -0.15: phases 0.75 to 0.85", -0.25f, -0.15f, {}, true},
    };
    for (const Case& c : cases) {
        ChannelRig rig;
        enAnimation walk;
        walk.name = enName("walk");
        std::vector<enAnimEvent>& events = walk.createEvents();
        for (int i = 0; i < 6; ++i) events.push_back({phases[i], 100 + i});
        // The entry is stored as a copy, so the events have to be in place before this line.
        rig.set.animations->entries.push_back(walk);
        Recorder recorder;
        // Must equal the owner number the recorder is registered under, or its events are not
        // found.
        rig.channels->eventOwner = 7;
        for (int i = 0; i < 6; ++i) enAnimEventRegistry::instance().add(7, enName("walk"), i, &recorder);
        enAnimEventRegistry::instance().add(8, enName("walk"), 4, &recorder);  // another owner: never asked
        enAnimChannel& ch = rig.channels->channels[0];
        ch.setAnimation(enName("walk"));
        // Written straight into the field, before events are switched on, so that reaching the
        // start of the step fires nothing.
        ch.time = c.from;
        ch.eventsOn = 1;
        const bool considered = ch.setTimeWithEvents(c.to);
        // The registry holds the recorder's address and the recorder dies with this pass of the
        // loop, so it has to be taken out here. The size check after the loop shows that one call
        // removes all its registrations, under both owners.
        enAnimEventRegistry::instance().remove(&recorder);
        std::set<int32_t> fired;
        for (int32_t v : recorder.values) fired.insert(v - 100);
        EXPECT_EQ(fired, c.fired) << c.what;
        EXPECT_EQ(considered, c.stored) << c.what;
        // When both times have the same phase the new time is not stored: 0.5 to 1.5 leaves the
        // channel at 0.5.
        EXPECT_FLOAT_EQ(ch.time, c.stored ? c.to : c.from) << c.what;
    }
    EXPECT_EQ(enAnimEventRegistry::instance().size(), 0u);
}

TEST(enAnimChannel, EventsNeedTheEntryAndItsEvents) {
    ChannelRig rig;
    enAnimChannel& ch = rig.channels->channels[0];
    ch.eventsOn = 1;
    ch.setAnimation(enName("absent"));
    EXPECT_TRUE(ch.setTimeWithEvents(0.3f));  // no entry: considered, nothing fires
    // This entry is found but has no event list, since createEvents was not called. True still
    // comes back, because it tells that events were considered, not that one fired.
    enAnimation still;
    still.name = enName("still");
    rig.set.animations->entries.push_back(still);
    ch.setAnimation(enName("still"));
    EXPECT_TRUE(ch.setTimeWithEvents(0.6f));
    EXPECT_EQ(rig.set.animations->indexOf(enName("still")), 0);
    EXPECT_EQ(rig.set.animations->indexOf(enName("absent")), -1);
}

TEST(enAnimPhase, FractionRule) {
    struct Case {
        float time, phase;
    };
    // A negative time counts back from 1: -1.75 has the fraction 0.75 and gives 1 - 0.75 = 0.25.
    // NaN and infinity have no usable fraction and give 0.
    const Case cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 0.0f}, {2.5f, 0.5f}, {-0.25f, 0.75f}, {-1.75f, 0.25f},
        {-1.0f, 0.99999f},  // 1 less a zero fraction is 1, which becomes 0.99999
        {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(enAnimPhase(c.time), c.phase) << c.time;
}

TEST(enAnimation, LengthsAndMotion) {
    enAnimation a;
    a.frameCount = 45.0f;
    a.framesPerSecond = 30.0f;
    a.motion[2] = 0.1f;
    EXPECT_FLOAT_EQ(a.duration(), 1.5f);
    // 45 frames at 30 per second last 1.5 seconds, so one tick moves the phase by about 0.0333 /
    // 1.5 = 0.0222. Motion is per frame: 0.1 over 45 frames makes the 4.5 below.
    EXPECT_FLOAT_EQ(a.stepPerTick(), 1.0f / 1.5f * 0.033333335f);
    float total[3];
    a.totalMotion(total);
    EXPECT_FLOAT_EQ(total[2], 4.5f);
    EXPECT_EQ(a.events(), nullptr);
    a.createEvents().push_back({0.5f, 3});
    const enAnimation copy = a;  // a copy owns its own events
    a.destroyEvents();
    ASSERT_NE(copy.events(), nullptr);
    EXPECT_EQ(copy.eventAt(0).value, 3);
}

// Compares the four numbers as they are, so q and -q, the same rotation, do not match: the sign of
// a result counts too. A NaN fails, as each comparison with it is false.
bool near(const enAnimQuat& q, float x, float y, float z, float w, float eps = 1e-5f) {
    return std::fabs(q.x - x) < eps && std::fabs(q.y - y) < eps && std::fabs(q.z - z) < eps && std::fabs(q.w - w) < eps;
}

TEST(enPackedKey, AnglesAreFourteenBitSigned) {
    struct Case {
        int32_t a1, a2, a3;
    };
    const Case cases[] = {{0, 0, 0}, {1, -1, 8191}, {-8192, 8191, -1}, {4096, -4096, 123}, {-5, 77, -8192}};
    for (const Case& c : cases) {
        // Fourteen signed bits reach from -8192 to 8191, and both ends are in the table. The other
        // three fields are non-zero and checked for each row, so bits that spill from an angle
        // into a neighbour show.
        const enPackedKey k = enPackedKey::pack(c.a1, c.a2, c.a3, 63, 9, 40);
        EXPECT_EQ(k.angle1(), c.a1);
        EXPECT_EQ(k.angle2(), c.a2);
        EXPECT_EQ(k.angle3(), c.a3);
        EXPECT_EQ(k.span(), 63);
        EXPECT_EQ(k.t, 9);
        EXPECT_EQ(k.f, 40);
    }
    // The bit layout itself: angle 2 is P's high fourteen bits, so P = 0xFFFC is -1 there.
    enPackedKey raw;
    raw.p = 0xFFFC;
    EXPECT_EQ(raw.angle2(), -1);
    EXPECT_EQ(raw.angle1(), 0);
}

struct TrackRig {
    TrackRig() : set(enAnimTrackSet::create()) {}
    ~TrackRig() { enAnimTrackSet::release(set); }
    enAnimTrackSet* set;
};

TEST(enAnimTrackSet, KeyDecodesToTheQuaternionOfItsAngles) {
    TrackRig r;
    enPackedKey zero;
    zero.f = 5;
    // 8192 units are pi, so 4096 is a quarter turn. A quaternion holds half the angle, here pi /
    // 4, whose sine and cosine are both 0.7071; angle 2 lands in x.
    const enPackedKey quarter = enPackedKey::pack(0, 4096, 0, 0, 3, 6);  // a2 = pi / 2
    r.set->tracks = {{zero, quarter}};
    uint16_t t = 99;
    EXPECT_TRUE(near(r.set->sampleKey(0, 5, t), 0, 0, 0, 1));  // zeros except F: the identity
    EXPECT_EQ(t, 0);
    EXPECT_TRUE(near(r.set->sampleKey(0, 6, t), 0.70710677f, 0, 0, 0.70710677f));
    EXPECT_EQ(t, 3);
    EXPECT_TRUE(near(r.set->sampleKey(3, 5, t), 0, 0, 0, 1));  // no such bone
}

TEST(enAnimTrackSet, HalvingSearchAndInterpolationWithinAKey) {
    TrackRig r;
    // Frames 0-3, 4-9, 10: angle 1 of 0, 1000 and 2000 units.
    r.set->tracks = {{enPackedKey::pack(0, 0, 0, 3, 0, 0), enPackedKey::pack(1000, 0, 0, 5, 1, 4), enPackedKey::pack(2000, 0, 0, 0, 2, 10)}};
    struct Case {
        int32_t frame;
        float angle1Units;
        uint16_t translation;
    };
    // The weight is the distance from the key's first frame over the distance to the next key's
    // first frame, which is one more than the span: frame 7 gives (7 - 4) / (10 - 4) = 0.5 and so
    // 1500 units. The translation is the found key's index and is not blended, so frame 2 still
    // gives 0.
    const Case cases[] = {
        {0, 0.0f, 0},      {2, 500.0f, 0},  // halfway from frame 0 to the next key's frame 4
        {4, 1000.0f, 1},   {7, 1500.0f, 1}, {10, 2000.0f, 2},
        {30, 2000.0f, 2},  // past the last key's span: the last key, not interpolated
    };
    for (const Case& c : cases) {
        uint16_t t = 0;
        const enAnimQuat q = r.set->sampleKey(0, c.frame, t);
        const float half = c.angle1Units * enPackedKey::kAngleUnit * 0.5f;
        EXPECT_TRUE(near(q, 0, std::sin(half), -0.0f, std::cos(half))) << c.frame;
        EXPECT_EQ(t, c.translation) << c.frame;
    }
}

TEST(enAnimTrackSet, AnglesInterpolateWithoutWrapping) {
    TrackRig r;
    r.set->tracks = {{enPackedKey::pack(8000, 0, 0, 1, 0, 0), enPackedKey::pack(-8000, 0, 0, 0, 0, 2)}};
    uint16_t t;
    // Halfway between +8000 and -8000 units is 0 (the long way round), not the half turn.
    EXPECT_TRUE(near(r.set->sampleKey(0, 1, t), 0, 0, 0, 1));
}

TEST(enAnimTrackSet, SamplingBetweenFramesAndAtTheLoop) {
    TrackRig r;
    r.set->frameCount = 3;
    // Frames 0, 1 and 2 turn about angle 1 by 0, 4096 (a quarter turn) and 0 units.
    r.set->tracks = {{enPackedKey::pack(0, 0, 0, 0, 0, 0), enPackedKey::pack(4096, 0, 0, 0, 1, 1), enPackedKey::pack(2048, 0, 0, 0, 2, 2)}};
    uint16_t t0 = 0, t1 = 0;
    const enAnimQuat half = r.set->sample(0, 0.5f, true, t0, t1);
    // Position 0.5 lies midway between frames 0 and 1, so the turn is 2048 units, pi / 4, and the
    // quaternion holds pi / 8. Both frames turn about the same axis, so slerp gives the same as
    // halving the angle.
    const float eighth = 0.5f * 4096 * enPackedKey::kAngleUnit * 0.5f;  // half of a quarter turn, halved
    EXPECT_TRUE(near(half, 0, std::sin(eighth), 0, std::cos(eighth)));
    EXPECT_EQ(t0, 0);
    EXPECT_EQ(t1, 1);
    // The last frame of a looping animation with u > 0 heads for frame 0.
    const enAnimQuat loop = r.set->sample(0, 2.5f, true, t0, t1);
    // The key at frame 2 holds 2048 units and the one at frame 0 none, so halfway back to the
    // start leaves 1024.
    const float a = 0.5f * 2048 * enPackedKey::kAngleUnit * 0.5f;
    EXPECT_TRUE(near(loop, 0, std::sin(a), 0, std::cos(a)));
    EXPECT_EQ(t0, 2);
    EXPECT_EQ(t1, 0);
    // Without looping it stays on the last frame.
    const enAnimQuat held = r.set->sample(0, 2.5f, false, t0, t1);
    EXPECT_TRUE(near(held, 0, std::sin(2048 * enPackedKey::kAngleUnit * 0.5f), 0, std::cos(2048 * enPackedKey::kAngleUnit * 0.5f)));
    EXPECT_EQ(t1, 2);
    // Times that are not frame positions are taken as frame 0.
    EXPECT_TRUE(near(r.set->sample(0, std::numeric_limits<float>::quiet_NaN(), true, t0, t1), 0, 0, 0, 1));
}

TEST(enAnimSlerp, EndsAndMiddle) {
    const enAnimQuat id{0, 0, 0, 1};
    const enAnimQuat turn{0.70710677f, 0, 0, 0.70710677f};
    // Equal inputs have no angle between them, and the usual slerp weights would divide by its
    // sine, 0; the first input is returned instead.
    EXPECT_TRUE(near(enAnimSlerp(id, id, 0.3f), 0, 0, 0, 1));  // s = 0: the first
    EXPECT_TRUE(near(enAnimSlerp(id, turn, 0.0f), 0, 0, 0, 1));
    EXPECT_TRUE(near(enAnimSlerp(id, turn, 1.0f), 0.70710677f, 0, 0, 0.70710677f));
    EXPECT_TRUE(near(enAnimSlerp(id, turn, 0.5f), 0.38268343f, 0, 0, 0.9238795f));
}

TEST(enAnimationSet, HandlesAndTrackLookup) {
    enAnimTrackSet* walk = enAnimTrackSet::create();
    walk->name = enName("walk");
    enAnimTrackSet* kept = enAnimTrackSet::retain(walk);
    EXPECT_EQ(walk->handleCount(), 2);
    {
        enAnimationSet set;
        enAnimTrackSet* wave = enAnimTrackSet::create();
        wave->name = enName("wave");
        set.addTrack(wave);
        // addTrack takes over the handle it is given: walk goes in with the one from create, and
        // the one from retain stays with this test. The count is therefore 1 once the set is gone,
        // and that last handle has to be released here.
        set.addTrack(walk);
        int32_t index = -1;
        EXPECT_TRUE(set.findTrack(enName("walk"), index));
        EXPECT_EQ(index, 1);
        EXPECT_FALSE(set.findTrack(enName("run"), index));
        EXPECT_TRUE(set.translations && set.translations->empty());
    }
    EXPECT_EQ(kept->handleCount(), 1);  // the set released its handle, ours lives on
    enAnimTrackSet::release(kept);
}

}  // namespace
