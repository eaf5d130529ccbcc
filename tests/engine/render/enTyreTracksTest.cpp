// Tyre tracks: capacity and fade by the quality, the segment limit, the rings' newest-first chains
// and their overwritten slots, segments cut against a receiver's landscape, fading and drawing with
// one call per texture, points that are skipped, the track boot, and the shadow request's texture name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/aiTrackBoot.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTyreTracks.h"
#include "tests/engine/render/effectFixture.h"

namespace {

// When this key is absent a renderer gets the full capacity of 200, so the tests that depend on
// the default clear the broker first.
const enName kQuality("DirectX/Options/TyretrackQuality");

/// Every surface gives the one track texture.
struct OneTexture : enTyreTrackSurfaces {
    void trackTexture(enName material, enResourceRef& out) const override {
        (void)material;
        out = enResourceRef::fromPath("tracks\\mark");
    }
};

// The side vector is half the track's width: the default 0.1 along z makes a strip 0.2 wide,
// running from z - 0.1 to z + 0.1.
enTyreTrackPoint point(float x, float z, float strength = 1.0f, float sideZ = 0.1f) {
    enTyreTrackPoint p;
    p.position = {x, 0.0f, z};
    p.side = {0.0f, 0.0f, sideZ};
    p.strength = strength;
    return p;
}

// The braces zero the fields that are not set here. The texture is not among those set, because
// the ring tests pass it to add as a separate argument.
enTyreTrackTriangle triangleBorn(int32_t birth) {
    enTyreTrackTriangle t{};
    t.birth = birth;
    for (float& o : t.opacity) o = 1.0f;
    return t;
}

TEST(enTyreTracks, CapacityAndFadeFollowTheQuality) {
    const struct {
        // The live ring holds a fifth of the capacity, rounded down: 66 / 5 gives 13 and 133 / 5
        // gives 26. A quality outside 0 to 3 disables new tracks, yet its fade is 300, so only
        // quality 0 has a fade of 0.
        int quality;  // -1: no key
        int capacity, live, fade;
    } cases[] = {{-1, 200, 40, 200}, {1, 66, 13, 66}, {2, 133, 26, 133}, {3, 200, 40, 200}, {0, 0, 0, 0}, {4, 0, 0, 300}, {-5, 0, 0, 300}};
    for (const auto& c : cases) {
        enBroker::instance().clear();
        if (c.quality != -1) enBroker::instance().setInt(kQuality, c.quality);
        // The manager is one instance shared by the whole process, so the list is compared with
        // its size before the step and not with a fixed number.
        const size_t before = enTyreTrackManager::instance().tracks().size();
        std::unique_ptr<enTyreTracks> t(enTyreTracks::create());
        EXPECT_EQ(t->capacity, c.capacity) << c.quality;
        EXPECT_EQ(t->enabled(), c.capacity > 0);
        EXPECT_EQ(t->liveRing() ? t->liveRing()->capacity() : 0, c.live) << c.quality;
        EXPECT_EQ(enTyreTrackManager::instance().tracks().size(), before + (c.capacity > 0 ? 1 : 0)) << "only enabled ones register";
        // Here -1 stands for a missing key and is not a quality, so it is not passed to fadeFor.
        if (c.quality != -1) {
            EXPECT_EQ(enTyreTrackManager::fadeFor(c.quality), c.fade);
        }
        t->addPoint(point(0, 0), nullptr);
        EXPECT_EQ(t->pointCounter, c.capacity > 0 ? 1 : 0) << "a disabled one ignores its points";
        t.reset();
        EXPECT_EQ(enTyreTrackManager::instance().tracks().size(), before);
    }
    enBroker::instance().clear();
}

TEST(enTyreTracks, DestructionLetsTheLastTakeTheGonesPlace) {
    enBroker::instance().clear();
    std::unique_ptr<enTyreTracks> a(enTyreTracks::create()), b(enTyreTracks::create()), c(enTyreTracks::create());
    const std::vector<enTyreTracks*>& list = enTyreTrackManager::instance().tracks();
    // The index of a is counted from the end, as other renderers may already be listed. The list
    // goes from a, b, c to c, b: removal moves the last entry into the gap, so order is not kept
    // and a stored index may afterwards point at another renderer.
    const size_t at = list.size() - 3;
    a.reset();
    EXPECT_EQ(list[at], c.get());
    EXPECT_EQ(list[at + 1], b.get());
}

TEST(enTyreTracks, TheSegmentLimitStaysOneForTwoPointsThenFollowsTheTurnWithin04And10) {
    enBroker::instance().clear();
    // From the third point on, the limit is 0.02 divided by the length of the difference between
    // the last two step directions, held between 0.4 and 10. Turning straight back gives 0.02 / 2
    // = 0.01, raised to 0.4. The slight bend has a difference of about 0.01 and gives about 2, the
    // one case that lands between the bounds.
    const struct {
        const char* shows;
        std::vector<std::array<float, 2>> points;
        float limit;
    } cases[] = {
        {"one point", {{0, 0}}, 1.0f},
        {"two points, even on a turn", {{0, 0}, {1, 0}}, 1.0f},
        {"a straight line never traps: the limit is at most 10", {{0, 0}, {1, 0}, {2, 0}}, 10.0f},
        {"a turn back on itself is the tightest: at least 0.4", {{0, 0}, {1, 0}, {0, 0}}, 0.4f},
        {"a right angle: 0.02 / sqrt 2 is raised to 0.4", {{0, 0}, {1, 0}, {1, 1}}, 0.4f},
        {"a slight bend: 0.02 / |d1 - d2|", {{0, 0}, {100, 0}, {200, 1}}, 0.02f / std::sqrt(float(std::pow(1.0f - 100.0f / std::sqrt(10001.0f), 2) + 1.0f / 10001.0f))},
        {"repeated points give zero steps: 10", {{0, 0}, {0, 0}, {0, 0}}, 10.0f},
    };
    for (const auto& c : cases) {
        enTyreTracks t;
        for (const auto& p : c.points) t.addPoint(point(p[0], p[1]), nullptr);
        EXPECT_NEAR(t.segmentLimit, c.limit, 1e-4f) << c.shows;
    }
    enTyreTracks ends;
    // A count that skipped ends would still need the limit to start at 1, so both points here are
    // ends and the limit must not have moved.
    ends.endPoint(point(0, 0), nullptr);
    ends.endPoint(point(1, 0), nullptr);
    EXPECT_EQ(ends.segmentLimit, 1.0f) << "ends of trail count as points too";
}

TEST(enTyreTracks, SegmentsCommitPastTheLimitOrOnAStrengthChangeAbove02) {
    enBroker::instance().clear();
    enTyreTracks straight;
    // The step to x = 1 does not commit either: with two points the limit is still 1, and a length
    // of 1 is not above it. The point at x = 2 then raises the limit to 10.
    for (int x = 0; x <= 10; ++x) straight.addPoint(point(float(x), 0), nullptr);
    EXPECT_EQ(straight.last.position.x, 0.0f) << "10 units is not above the limit of 10";
    straight.addPoint(point(11, 0), nullptr);
    EXPECT_EQ(straight.last.position.x, 11.0f) << "committed up to 10 units long";
    EXPECT_NEAR(straight.textureOffset, 0.0f, 1e-6f) << "11 minus its nearest integer";

    const struct {
        float strength;
        bool commits;
    } steps[] = {{0.8f, false}, {0.79f, true}, {0.6f, false}};
    // Each strength is compared with the last committed one, not with the previous point. From
    // 1.0, 0.8 is not more than 0.2 away and stays open; 0.79 is 0.21 away and commits, though it
    // is only 0.01 from the point before; 0.6 is then 0.19 from 0.79 and stays open.
    enTyreTracks strength;
    strength.addPoint(point(0, 0, 1.0f), nullptr);
    for (const auto& s : steps) {
        const float before = strength.last.strength;
        // The position stays within 0.01 of the start, far below the smallest limit of 0.4, so
        // length cannot cause a commit and strength alone decides.
        strength.addPoint(point(0.01f, 0, s.strength), nullptr);
        EXPECT_EQ(strength.last.strength != before, s.commits) << "strength " << s.strength << " after " << before;
    }
    strength.endPoint(point(0.02f, 0), nullptr);
    EXPECT_FALSE(strength.hasLast) << "the end of a trail starts a new one";
    const float offset = strength.textureOffset;
    // The first point of a new trail has no segment behind it, so it has nothing to add to the
    // offset.
    strength.addPoint(point(5, 0), nullptr);
    EXPECT_EQ(strength.textureOffset, offset) << "the texture offset runs on";
}

TEST(enTyreTracks, PointsThatAreNotFiniteAreSkipped) {
    enBroker::instance().clear();
    enTyreTracks t;
    const float nan = std::nanf("");
    // The three calls put the bad value in the position, the strength and the side in turn. The
    // counter staying at 0 shows that such a point is dropped before it is counted, so it can
    // neither age the existing pieces nor become the start of a segment.
    t.addPoint(point(nan, 0), nullptr);
    t.addPoint(point(0, 0, nan), nullptr);
    t.endPoint(point(0, 0, 1.0f, INFINITY), nullptr);
    EXPECT_EQ(t.pointCounter, 0);
    EXPECT_FALSE(t.hasLast);
}

TEST(enTyreTracks, FeedAddsOnlyWhileMarkingWithStrengthAndNoClearance) {
    enBroker::instance().clear();
    // A clearance of 0 or below counts as touching the ground. The strength must be above 0, so a
    // wheel that marks with strength 0 leaves no track.
    const struct {
        bool marking;
        float strength, clearance;
        bool adds;
    } cases[] = {{true, 0.5f, 0.0f, true}, {true, 0.5f, -1.0f, true}, {true, 0.5f, 0.5f, false}, {false, 0.5f, 0.0f, false}, {true, 0.0f, 0.0f, false}};
    for (const auto& c : cases) {
        enTyreTracks t;
        t.feed(point(0, 0, c.strength), nullptr, c.marking, c.clearance);
        EXPECT_EQ(t.hasLast, c.adds) << c.marking << " " << c.strength << " " << c.clearance;
        // The counter goes up in every case: a feed that leaves no mark is still counted, and it
        // leaves no last point for a later segment to join on to.
        EXPECT_EQ(t.pointCounter, 1);
    }
}

TEST(enTyreTrackRing, ChainsRunNewestFirstAndEndAtAnOverwrittenSlot) {
    enTyreTrackRing ring(3);
    const enResourceRef a = enResourceRef::fromPath("tracks\\a"), b = enResourceRef::fromPath("tracks\\b");
    const auto walked = [&] {
        std::vector<std::pair<int32_t, int32_t>> out;  // (texture id, birth)
        ring.walk([&](const enResourceRef& t, const enTyreTrackTriangle& tri) { out.emplace_back(t.id(), tri.birth); });
        return out;
    };
    // The ids are handed out at run time, so which texture comes first is not known here; the
    // expected list is joined in the order of the ids.
    const auto sorted = [&](std::vector<std::pair<int32_t, int32_t>> a0, std::vector<std::pair<int32_t, int32_t>> b0) {
        // Within a texture newest first; textures in key order.
        return a.id() < b.id() ? (a0.insert(a0.end(), b0.begin(), b0.end()), a0) : (b0.insert(b0.end(), a0.begin(), a0.end()), b0);
    };
    ring.add(a, triangleBorn(1));
    ring.add(b, triangleBorn(2));
    ring.add(a, triangleBorn(3));
    EXPECT_EQ(walked(), sorted({{a.id(), 3}, {a.id(), 1}}, {{b.id(), 2}}));
    // The slots now hold 4, 2, 3 and the chain for a runs 4, 3 and then back to the slot that held
    // 1. That slot now holds 4, so the walk must notice that its piece was replaced and stop, or
    // it would go round 4, 3, 4 without end.
    ring.add(a, triangleBorn(4));  // over the slot of 1
    EXPECT_EQ(ring.used(), 3);
    EXPECT_EQ(ring.writeIndex(), 1);
    EXPECT_EQ(walked(), sorted({{a.id(), 4}, {a.id(), 3}}, {{b.id(), 2}}));
    // The newest b piece was in this slot. The chain for b still starts there but now meets a
    // piece of a, so b must yield nothing at all.
    ring.add(a, triangleBorn(5));  // over the slot of 2, the only b
    EXPECT_EQ(walked(), sorted({{a.id(), 5}, {a.id(), 4}, {a.id(), 3}}, {}));
    ring.clear();
    EXPECT_TRUE(walked().empty());
    EXPECT_EQ(ring.serial(), 0);
    // Adding after clear shows that no chain from before survives: b has one piece and no link to
    // an older one.
    ring.add(b, triangleBorn(6));
    EXPECT_EQ(walked(), (std::vector<std::pair<int32_t, int32_t>>{{b.id(), 6}}));
}

TEST(enTyreTrackManager, PiecesFadeByTheirAgeAndAFadeOfZeroShowsNothing) {
    enTyreTrackRing ring(8);
    const enResourceRef a = enResourceRef::fromPath("tracks\\a");
    enTyreTrackTriangle half = triangleBorn(10);
    half.opacity[1] = 0.5f;
    ring.add(a, triangleBorn(0));
    ring.add(a, half);
    // Alpha is opacity x (1 - age / fade) x 255, rounded to nearest, and a piece is written only
    // while that factor is above 0. At clock 43 the newest piece is 33 ticks old, so the factor is
    // 0.5; the older one is 43 ticks old and still has 23 / 66 left, so both are written.
    const struct {
        int32_t clock;
        float fade;
        uint32_t written;
        uint32_t alpha0, alpha1;  // of the newest piece's first two corners
    } cases[] = {
        {10, 66.0f, 2, 255, 128},   // just made: full, the half-opaque corner 127.5 rounds to 128
        {43, 66.0f, 2, 128, 64},    // half way: 0.5 x 255 = 127.5, 63.75
        {66, 66.0f, 1, 39, 19},     // the older piece is 66 ticks old: gone; 10 / 66 of 255 and its half
        {76, 66.0f, 0, 0, 0},       // both gone, though still in the ring
        {10, 0.0f, 0, 0, 0},        // fade 0: nothing has a positive fade
        {10, 300.0f, 2, 255, 128},
    };
    for (const auto& c : cases) {
        // Six vertices are room for both pieces at three corners each. The caller supplies the
        // space, so the array must hold three vertices for every piece in use in the ring.
        enTyreTrackManager::Vertex out[6];
        std::vector<enTyreTrackManager::Group> groups;
        const uint32_t written = enTyreTrackManager::buildRing(ring, c.clock, c.fade, out, groups);
        EXPECT_EQ(written, c.written) << c.clock << " " << c.fade;
        if (written == 0) continue;
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].triangles, written);
        // The ring is walked newest first, so the first two vertices belong to the piece with the
        // half-opaque corner. Alpha is the top byte of the colour.
        EXPECT_EQ(out[0].colour >> 24, c.alpha0) << c.clock;
        EXPECT_EQ(out[1].colour >> 24, c.alpha1) << c.clock;
        EXPECT_EQ(out[0].colour & 0xFFFFFFu, 0xFFFFFFu) << "white";
    }
}

/// A flat receiver 40 by 40 at height 1 (cells of 10), and producers on it.
class enTyreTracksOnALandscape : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the lines below would go on to use a fixture that was never set up.
        if (IsSkipped()) return;
        sfTest::EffectModel* ground = addModel("test\\ground");
        // Four cells of 10 on each axis, starting at -20, put grid lines at -20, -10, 0, 10 and
        // 20. The segment tests choose their coordinates by these lines.
        ground->grid = sfTest::flatGrid(-20, -20, 10, 4, 1.0f, [](int, int) { return false; });
        receiver = sfTest::modelEgg("Ground", "test\\ground", 0, 0, 0);
        // The receiver needs track settings of its own, because the flag that makes it take tracks
        // sits on them. It does not produce any.
        receiver->part3d()->setTrackSettings(enTyreTracks::create())->receivesTracks = true;
        receiver->setDrawPriority(1);
        at0 = new enEgg();
        at0->setDrawPriority(0);
        enEggManager::instance().update();
    }
    enTyreTracks* producer() {
        auto* t = enTyreTracks::create();
        t->producesTracks = true;
        // The fixture owns the producers, so the pointer handed out stays valid until the test
        // ends and each is destroyed with the fixture.
        owned.emplace_back(t);
        return t;
    }
    // Half the cross product of two edges, seen from above. The height is left out, and the
    // absolute value makes the result independent of the winding.
    static float area(const enTyreTrackTriangle& t) {
        const float ax = t.corners[1][0] - t.corners[0][0], az = t.corners[1][2] - t.corners[0][2];
        const float bx = t.corners[2][0] - t.corners[0][0], bz = t.corners[2][2] - t.corners[0][2];
        return 0.5f * std::fabs(ax * bz - az * bx);
    }
    std::vector<enTyreTrackTriangle> pieces(const enTyreTrackRing& ring) {
        std::vector<enTyreTrackTriangle> out;
        ring.walk([&](const enResourceRef&, const enTyreTrackTriangle& t) { out.push_back(t); });
        return out;
    }

    enEgg* receiver = nullptr;
    enEgg* at0 = nullptr;
    std::vector<std::unique_ptr<enTyreTracks>> owned;
    OneTexture surfaces;
};

TEST_F(enTyreTracksOnALandscape, ASegmentIsCutToTheGroundLiftedAndMapped) {
    enTyreTracks* t = producer();
    // Across a cell corner, so the quad is cut by four triangles of the grid.
    t->addPoint(point(-1, 0, 1.0f), &surfaces);
    t->endPoint(point(1, 0, 0.5f), &surfaces);
    const std::vector<enTyreTrackTriangle> got = pieces(*t->mainRing());
    ASSERT_FALSE(got.empty());
    float total = 0.0f;
    for (const enTyreTrackTriangle& p : got) {
        total += area(p);
        EXPECT_EQ(p.texture, enResourceRef::fromPath("tracks\\mark"));
        // The birth is the count of points so far: the first point made it 1 and the end made it
        // 2. Age is measured on that same counter.
        EXPECT_EQ(p.birth, 2);
        for (int c = 0; c < 3; ++c) {
            const float x = p.corners[c][0], z = p.corners[c][2];
            EXPECT_NEAR(p.corners[c][1], 1.02f, 1e-6f) << "lifted 0.02 above the ground";
            EXPECT_GE(x, -1.0f - 1e-5f);
            EXPECT_LE(x, 1.0f + 1e-5f);
            EXPECT_LE(std::fabs(z), 0.1f + 1e-5f);
            // u is 1 on the new point's plus side and 0 across; v runs 0 to 2 / 0.4 along; the
            // opacity from the old point's 1.0 to the new point's 0.5.
            EXPECT_NEAR(p.uv[c][0], (z + 0.1f) / 0.2f, 1e-4f);
            EXPECT_NEAR(p.uv[c][1], (x + 1.0f) / 0.4f, 1e-4f);
            EXPECT_NEAR(p.opacity[c], 1.0f - 0.25f * (x + 1.0f), 1e-4f);
        }
    }
    EXPECT_NEAR(total, 2.0f * 0.2f, 1e-4f) << "the pieces cover the quad";
}

TEST_F(enTyreTracksOnALandscape, WithQualityOneAProducerKeeps66PiecesAndEachFades66TicksAfterItWasMade) {
    // The key must be set before producer() runs, since the capacity is read once, when the
    // renderer is made.
    enBroker::instance().setInt(kQuality, 1);
    enTyreTracks* t = producer();
    ASSERT_EQ(t->capacity, 66);
    // A trail inside one cell: each committed segment is two pieces of one triangle or a few.
    for (int i = 0; i < 200; ++i) t->addPoint(point(-9.5f + 0.06f * float(i), -5, (i % 2) ? 1.0f : 0.7f), &surfaces);
    const std::vector<enTyreTrackTriangle> kept = pieces(*t->mainRing());
    EXPECT_EQ(kept.size(), 66u);
    EXPECT_EQ(t->mainRing()->used(), 66);
    const int32_t newest = kept.front().birth;
    std::vector<enTyreTrackManager::Vertex> out(3 * 66);
    std::vector<enTyreTrackManager::Group> groups;
    // One tick before the end the newest piece still has 1 / 66 of its opacity and is written. One
    // tick later its factor is 0, and so is that of every older piece.
    EXPECT_GT(enTyreTrackManager::buildRing(*t->mainRing(), newest + 65, 66.0f, out.data(), groups), 0u);
    EXPECT_EQ(enTyreTrackManager::buildRing(*t->mainRing(), newest + 66, 66.0f, out.data(), groups), 0u) << "still in the ring, but faded";
}

TEST_F(enTyreTracksOnALandscape, EveryReceiverDrawsEveryProducersRingsOneCallPerTextureAndQualityZeroHidesThem) {
    texel("tracks\\mark", 0xFF202020);
    enTyreTracks* a = producer();
    enTyreTracks* b = producer();
    enTyreTracks* idle = producer();
    // The idle renderer gets the same points as the other two, so the draw counts below show that
    // the flag alone keeps its pieces out.
    idle->producesTracks = false;
    for (enTyreTracks* t : {a, b, idle}) {
        t->addPoint(point(-5, 5), &surfaces);
        // A step of 1 is not above the two-point limit of 1, so this segment is not committed and
        // shows up only in the live ring.
        t->addPoint(point(-4, 5), &surfaces);  // the live ring's piece
    }
    a->endPoint(point(-3, 5), &surfaces);  // a's main ring; its live ring emptied
    const auto draws = [&](std::vector<enEgg*> eggs) {
        // The log is emptied before the frame, so the count covers the draws of that one frame.
        log().clear();
        frame(eggs);
        return log().matching("DRAW ").size();
    };
    EXPECT_EQ(draws({receiver, at0}), 2u) << "a's main ring and b's live ring; the idle producer draws nothing";
    enEgg* second = sfTest::modelEgg("Ground2", "test\\ground", 0, 0, 0);
    second->part3d()->setTrackSettings(enTyreTracks::create())->receivesTracks = true;
    second->setDrawPriority(1);
    enEggManager::instance().update();
    EXPECT_EQ(draws({receiver, second, at0}), 4u) << "two receivers draw every track twice";
    enBroker::instance().setInt(kQuality, 0);
    EXPECT_EQ(draws({receiver, at0}), 0u) << "fade 0 hides every track at once";
    // The pieces come back with the new quality because hiding them only skipped the drawing; the
    // rings kept them. The fade is looked up for each frame, while the capacity was fixed at
    // creation.
    enBroker::instance().setInt(kQuality, 2);
    EXPECT_EQ(draws({receiver, at0}), 2u);
    EXPECT_EQ(a->capacity, 200) << "the capacity stays what it was made with";
    second->kill();
}

TEST_F(enTyreTracksOnALandscape, ATrailOnASurfaceWithoutARegisteredTextureDrawsWithTheFallback) {
    enTyreTracks* t = producer();
    // Unlike the test before, no texel is registered for the track's path, so the lookup has no
    // image to give.
    t->addPoint(point(-5, 5), &surfaces);
    t->endPoint(point(-3, 5), &surfaces);
    log().clear();
    frame({receiver, at0});
    ASSERT_EQ(log().matching("DRAW ").size(), 1u);
    // The last texture set on stage 0 before the draw is the lookup's fallback, not none.
    const int draw = log().find(log().matching("DRAW ")[0]);
    std::string texture;
    for (int i = 0; i < draw; ++i)
        if (log().lines[size_t(i)].rfind("TEX 0 ", 0) == 0) texture = log().lines[size_t(i)];
    EXPECT_NE(texture, "") << "a texture is bound";
    EXPECT_NE(texture, "TEX 0 0") << "the texture lookup's fallback";
}

TEST_F(enTyreTracksOnALandscape, DegenerateSegmentsAndReceiversWithoutALandscapeGiveNothing) {
    enTyreTracks* t = producer();
    // With a zero side vector both edges of the strip coincide and the quad has no area. The trail
    // is closed with endPoint, so the next pair does not join on to it.
    t->addPoint(point(-5, 5, 1.0f, 0.0f), &surfaces);
    t->endPoint(point(-3, 5, 1.0f, 0.0f), &surfaces);  // no width
    t->addPoint(point(-2, 5), &surfaces);
    t->endPoint(point(-2, 5), &surfaces);  // no length
    EXPECT_EQ(t->mainRing()->used(), 0);
    // The same producer and a segment of normal size are used here, so the missing landscape is
    // the only reason left for the ring staying empty.
    receiver->part3d()->setModel(enResourceRef::fromPath("test\\nothing"));
    t->addPoint(point(-5, 5), &surfaces);
    t->endPoint(point(-3, 5), &surfaces);
    EXPECT_EQ(t->mainRing()->used(), 0) << "a receiver whose model cannot be had receives nothing";
}

TEST(aiTrackBoot, GivesAPartWithoutTrackSettingsARendererWithItsFlagsEvenWhenBothAreFalse) {
    enBroker::instance().clear();
    const struct {
        bool produces, receives, alreadyHasOne;
    } cases[] = {{true, false, false}, {false, true, false}, {false, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        // The flags travel as properties: they are written to an element here, and readProperties
        // has to find them under the same two names.
        enXmlNode element(enName("aiTrackBoot"));
        enPropertyList p(&element);
        p.writeBool("Produces tracks", c.produces);
        p.writeBool("Receives tracks", c.receives);
        enEgg* e = new enEgg();
        enTyreTracks* before = c.alreadyHasOne ? static_cast<enTyreTracks*>(e->part3d()->setTrackSettings(enTyreTracks::create())) : nullptr;
        aiTrackBoot boot;
        boot.readProperties(e, &element);
        // The part hands back its settings by their base type, so the cast also checks that the
        // boot made a renderer of this kind.
        const auto* t = dynamic_cast<const enTyreTracks*>(e->part3d()->trackSettings());
        ASSERT_NE(t, nullptr);
        if (c.alreadyHasOne) {
            EXPECT_EQ(t, before) << "an existing renderer stays";
            // The element asks for a producer, yet the flag stays false: the boot does not write
            // its flags into a renderer that was there before.
            EXPECT_FALSE(t->producesTracks);
            continue;
        }
        EXPECT_EQ(t->producesTracks, c.produces);
        EXPECT_EQ(t->receivesTracks, c.receives);
        EXPECT_EQ(t->owner, e->part3d());
    }
    {
        aiTrackBoot boot;
        boot.receivesTracks = true;
        std::unique_ptr<enXmlNode> written(boot.writeProperties());
        enPropertyList p(written.get());
        // Both variables start as the opposite of what is expected, so a read that leaves them
        // alone cannot pass.
        bool produces = true, receives = false;
        EXPECT_TRUE(p.readBool("Produces tracks", produces));
        EXPECT_TRUE(p.readBool("Receives tracks", receives));
        EXPECT_FALSE(produces);
        EXPECT_TRUE(receives);
    }
    enEggManager::instance().clear();
}

TEST(enShadowRequest, TheTextureIsNamedAfterTheEntityOnlyWithTheProjectedFlag) {
    enEgg* egg = new enEgg();
    egg->setName(enName("Car5"));
    // The first argument holds the flags and the second whether shadows are received. Flags 3 and
    // 1 differ only in the bit of value 2, so that bit decides whether the texture gets a name:
    // Car5 plus the suffix here, and an empty name for the plain request.
    std::unique_ptr<enShadowRequest> named(enShadowRequest::create(3, 0, egg, 5.0f));
    std::unique_ptr<enShadowRequest> plain(enShadowRequest::create(1, 1, egg, 2.0f));
    EXPECT_EQ(named->textureName, enResourceRef::fromPath("Car5_renderToTexture"));
    EXPECT_TRUE(plain->textureName.isEmpty());
    EXPECT_EQ(plain->receivesShadows, 1);
    EXPECT_EQ(plain->maxDistance, 2.0f);
    // The request was made with flags 1 and receiving 1, so both zeros below are the work of reset
    // and not starting values.
    EXPECT_EQ(plain->reset(), 0);
    EXPECT_EQ(plain->flags, 0) << "reset: casts nothing";
    EXPECT_EQ(plain->receivesShadows, 0) << "and receives nothing";
    enEggManager::instance().clear();
}

}  // namespace
