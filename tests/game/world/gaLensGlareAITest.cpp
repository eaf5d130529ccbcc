// The lens glare: its sprites, the occlusion decision from the two samples' counts, the easing of its three
// strengths, the flares' places and colours, the sun key it rewrites and the glare value it hands the renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "game/world/gaLensGlareAI.h"

namespace {
using G = gaLensGlareAI;

// View 0 at the eye looking at the target, the screen's x to the right.
void aim(enVector3 eye, enVector3 target) {
    enView& v = enViewSet::instance().view(0);
    const enVector3 f = enVector3::normalizeOrZero(target - eye, 1e-12);
    // The target must not lie straight above or below the eye: the cross product with the world's
    // up would then vanish, and right and up would both come out as zero rows.
    const enVector3 right = enVector3::normalizeOrZero(enVector3::cross({0, 1, 0}, f), 1e-12);
    const enVector3 up = enVector3::cross(f, right);
    enMatrix44& m = v.transform;
    m = enMatrix44::identity();
    // The third row is the backward axis, since the camera looks along its negative z; the fourth
    // is its position.
    const enVector3 rows[4] = {right, up, -f, eye};
    for (int r = 0; r < 4; ++r) m.m[r][0] = rows[r].x, m.m[r][1] = rows[r].y, m.m[r][2] = rows[r].z;
    v.fov = 60.0f;
    v.setViewport(0, 0, 640, 480);
}

// Stands in for the renderer: it keeps the last environment handed over, so the glare reads back
// what it wrote, and counts the writes.
struct Environment : enGraphicsInterface {
    enEnvironment current;
    int sets = 0;
    const enEnvironment* environment() override { return &current; }
    void setEnvironment(const enEnvironment& e) override {
        current = e;
        ++sets;
    }
};

// Sets up a clean world with one glare in it and clears the shared managers again at the end, so
// that no sprite, key or view passes from one case to the next. The view count and the camera are
// set before the behaviour is attached, because its start already looks at the number of views.
struct Glare {
    enEgg* egg = nullptr;
    G* ai = nullptr;
    explicit Glare(int32_t views = 1) {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enViewSet::instance().resetAll();
        enViewSet::instance().activeViews = views;
        aim({0, 0, 0}, {-1928.0f, 6207.0f, -7761.0f});  // toward the sun
        egg = new enEgg();
        ai = new G();
        egg->setBehaviour(0, ai);
    }
    ~Glare() {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enViewSet::instance().resetAll();
    }
    en2d* sprite(const char* name) {
        enEgg* e = enEggManager::instance().findByName(enName(name));
        return e ? e->part2d() : nullptr;
    }
    // Counts from 1, like the flare numbers in the tests, while the array counts from 0. The
    // handle is not checked, so this is for a glare that has made its flares, not for the
    // split-screen case.
    en2d* flare(int n) { return ai->flares[n - 1].get()->part2d(); }
    // Counts as the renderer reports them after the samples' draws.
    void counts(int32_t e, int32_t f) {
        // Both sprites must exist. A count of -1 means that no answer has arrived, which differs
        // from 0, an answer that no pixel was seen.
        sprite("solar sample #1")->visiblePixels = e;
        sprite("solar sample #2")->visiblePixels = f;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) ai->update(egg);
    }
    bool visible(const en2d* p) const { return p->flags2d & EN2D_VISIBLE; }
};
}  // namespace

TEST(gaLensGlareAI, SplitScreenKillsTheGlareBeforeAnySpriteIsMade) {
    Glare g(2);
    EXPECT_TRUE(g.egg->isDead());
    EXPECT_EQ(g.sprite("solar sample #1"), nullptr);
    // The killed egg's behaviour can still be read here, and its empty handle shows that the start
    // ended before the flares were made.
    EXPECT_EQ(g.ai->flares[0].get(), nullptr);
}

TEST(gaLensGlareAI, StartMakesTheOverlayTheFourSunSpritesAndSixFlares) {
    Glare g;
    ASSERT_TRUE(g.egg->part2d());
    EXPECT_EQ(g.egg->drawPriority, 26);
    EXPECT_EQ(g.egg->part2d()->drawMode, 2);
    EXPECT_FALSE(g.visible(g.egg->part2d()));
    EXPECT_EQ(g.egg->part2d()->transform.m[0][0], 60.0f);
    EXPECT_EQ(g.egg->part2d()->transform.m[3][1], -100.0f);
    const struct {
        const char* name;
        int8_t priority;
        bool depth, query, additive;
    } sprites[] = {{"solar sample #1", 6, true, true, false},
                   {"solar sample #2", 2, true, true, true},
                   {"solar rays #1", 1, false, false, true},
                   {"solar rays #2", 0, false, false, true}};
    // The two samples are depth tested and counted, so a wall in front lowers their counts. The
    // rays are not depth tested and would shine through it, so the glare has to hide them on the
    // strength of those counts.
    for (const auto& s : sprites) {
        enEgg* e = enEggManager::instance().findByName(enName(s.name));
        ASSERT_TRUE(e) << s.name;
        EXPECT_EQ(e->drawPriority, s.priority) << s.name;
        EXPECT_EQ(e->part2d()->drawMode, 0) << s.name;
        EXPECT_EQ(bool(e->part2d()->flags2d & EN2D_ZBUFFERED), s.depth) << s.name;
        EXPECT_EQ(bool(e->part2d()->flags2d & EN2D_OCCLUSION_QUERY), s.query) << s.name;
        EXPECT_EQ(bool(e->part2d()->flags2d & EN2D_ADDITIVE), s.additive) << s.name;
    }
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(g.flare(n)->drawMode, 1);
        EXPECT_FALSE(g.flare(n)->flags2d & EN2D_ZBUFFERED);
    }
}

TEST(gaLensGlareAI, FlareColoursComeFromTheSevenValueTable) {
    const struct {
        int n;
        float r, g, b;
    } cases[] = {{1, 1.0f, 0.9f, 0.95f}, {4, 0.87f, 0.78f, 0.92f}, {6, 1.0f, 0.88f, 0.86f}};
    for (const auto& c : cases) {
        float rgb[3];
        G::flareColour(c.n, rgb);
        EXPECT_NEAR(rgb[0], c.r, 1e-5f) << c.n;
        EXPECT_NEAR(rgb[1], c.g, 1e-5f) << c.n;
        EXPECT_NEAR(rgb[2], c.b, 1e-5f) << c.n;
    }
}

TEST(gaLensGlareAI, TheEasingsStepDownFastAndCloseInOnTheirTargets) {
    const struct {
        const char* what;
        float (*ease)(float, float);
        float c, t, next;
    } cases[] = {
        {"rays far above: -0.4", G::easeRays, 1.0f, 0.1f, 0.6f},
        {"rays near: halfway, not past", G::easeRays, 0.4f, 0.1f, 0.1f},
        {"rays rising: halfway", G::easeRays, 0.0f, 0.2f, 0.1f},
        {"flares far above: -0.03", G::easeFlares, 0.5f, 0.0f, 0.47f},
        {"flares near: snaps to the target", G::easeFlares, 0.05f, 0.0f, 0.0f},
        {"flares rising: a third", G::easeFlares, 0.2f, 0.5f, 0.3f},
        {"glare above: -0.005", G::easeGlare, 0.05f, 0.0f, 0.045f},
        {"glare rising: a seventh", G::easeGlare, 0.0f, 0.07f, 0.01f},
    };
    // Falling goes by a fixed step, rising by a share of the gap. The flares rise by a third, 0.2
    // + (0.5 - 0.2) / 3 = 0.3, and the glare by a seventh, 0.07 / 7 = 0.01. A rise therefore slows
    // down towards its target, while a falling flare strength lands on it exactly.
    for (const auto& c : cases) EXPECT_NEAR(c.ease(c.c, c.t), c.next, 1e-6f) << c.what;
}

TEST(gaLensGlareAI, OcclusionIsDecidedByFreshCountsAndStaleTicksKeepTheStoredOnes) {
    const struct {
        const char* what;
        bool switchOn;
        int32_t storedE, storedF;  // before the tick
        int32_t e, f;              // this tick's answers (-1: none)
        bool occluded;
        float fraction;
    } cases[] = {
        {"fresh, visible", true, 0, 0, 100, 80, false, 0.8f},
        {"fresh, below 0.35", true, 0, 0, 100, 34, true, 0.34f},
        {"fresh reference 0", true, 50, 50, 0, 0, true, 0.0f},
        {"fresh, switch off", false, 0, 0, 100, 100, true, 0.0f},
        {"stale, stored visible", false, 100, 90, -1, -1, false, 0.9f},
        {"stale, one missing", true, 100, 20, 100, -1, true, 0.2f},
        {"stale, stored reference 0", true, 0, 10, -1, 50, true, 0.0f},
    };
    // The fraction is sample #2's count over sample #1's: 80 / 100 = 0.8 is visible, 34 / 100 =
    // 0.34 falls below 0.35 and is hidden. A reference of 0 counts as hidden with fraction 0, so
    // nothing is divided by zero. A tick is fresh only if both answers are there; otherwise the
    // stored pair decides, and then the switch has no say, as the row with 100 and 90 shows.
    for (const auto& c : cases) {
        // A new glare per row, so that neither stored counts nor eased strengths carry over.
        Glare g;
        g.ai->occlusionSwitch = c.switchOn ? 1 : 0;
        g.ai->storedCount[0] = c.storedE;
        g.ai->storedCount[1] = c.storedF;
        g.counts(c.e, c.f);
        g.tick();
        EXPECT_EQ(g.ai->occluded, c.occluded) << c.what;
        EXPECT_NEAR(g.ai->visibleFraction, c.fraction, 1e-6f) << c.what;
        EXPECT_EQ(g.visible(g.sprite("solar rays #1")), !c.occluded) << c.what;
        EXPECT_FALSE(g.visible(g.sprite("solar rays #2"))) << c.what;
        EXPECT_EQ(g.ai->flareTarget == 0.0f, c.occluded) << c.what;
        // This holds as well where sample #1 alone had answered: its 100 is used up although the
        // tick went by the stored pair. An answer left standing could be taken for fresh again in
        // the next tick.
        EXPECT_EQ(g.sprite("solar sample #1")->visiblePixels, -1) << "an answer is read once";
    }
}

TEST(gaLensGlareAI, FacingTheSunTheFlaresLineUpThroughTheCentreAndTheGlareReachesTheRenderer) {
    Glare g;
    Environment env;
    enGraphicsHooks::instance().draw = &env;
    const float solar[3] = {0, -1, 0};
    enBroker::instance().setVec3(enName("Lights/Solar/Direction"), solar);
    for (int i = 0; i < 40; ++i) {
        // The counts are given again before each update, because the update consumes them.
        g.counts(100, 100);
        g.tick();
    }
    const float* kept = enBroker::instance().getVec3(enName("Lights/Solar/Direction"));
    // The placeholder (0, -1, 0) has been replaced by the direction in which the light travels,
    // the exact opposite of the direction in which the constructor aims the camera.
    EXPECT_EQ(kept[0], 1928.0f);
    EXPECT_EQ(kept[1], -6207.0f);
    EXPECT_EQ(kept[2], 7761.0f);
    EXPECT_FALSE(g.ai->occluded);
    const float sx = g.ai->sunScreen[0], sy = g.ai->sunScreen[1];
    // The sun point lies a few degrees off the light's direction the camera looks along: left of the middle.
    EXPECT_GT(sx, 200.0f);
    EXPECT_LT(sx, 310.0f);
    EXPECT_GT(sy, 0.0f);
    EXPECT_LT(sy, 480.0f);
    for (int n : {1, 6}) {
        const enMatrix44& m = g.flare(n)->transform;
        const float factor = G::kFlares[n - 1].factor;
        // The factor scales the sun's offset from the screen centre (320, 240), and a negative one
        // puts the flare on the far side. With factors of 0.625 and -0.625 and a sun at x = 280,
        // the offset of -40 gives flares at 295 and 345.
        EXPECT_NEAR(m.m[3][0], (sx - 320.0f) * factor + 320.0f, 1e-3f) << n;
        EXPECT_NEAR(m.m[3][1], (sy - 240.0f) * factor + 240.0f, 1e-3f) << n;
        EXPECT_EQ(m.m[0][0], G::kFlares[n - 1].scale) << n;
        EXPECT_TRUE(g.visible(g.flare(n)));
    }
    // A third of the gap closes in a tick, so after 40 ticks less than a ten-millionth of it is
    // left.
    EXPECT_NEAR(g.ai->flareStrength, 0.5f, 1e-4f);
    EXPECT_GT(g.ai->glareStrength, 0.07f);
    EXPECT_EQ(env.current.carried1[3], g.ai->glareStrength);
    // One write to the renderer per tick, even once the glare has settled.
    EXPECT_EQ(env.sets, 40);
    // The hook holds a plain pointer to the local env, so it has to let go before env goes out of
    // scope.
    enGraphicsHooks::instance().resetToDefaults();
}

TEST(gaLensGlareAI, TurningAwayKeepsTheSunsLastPlaceAndFadesTheFlares) {
    Glare g;
    for (int i = 0; i < 30; ++i) {
        g.counts(100, 100);
        g.tick();
    }
    const float sx = g.ai->sunScreen[0];
    ASSERT_NEAR(g.ai->flareStrength, 0.5f, 1e-3f);
    aim({0, 0, 0}, {1928.0f, -6207.0f, 7761.0f});  // away from the sun
    // The samples still report a fully visible sun, so the fade that follows comes from the
    // camera's direction and not from occlusion.
    g.counts(100, 100);
    g.tick();
    EXPECT_NEAR(g.ai->flareStrength, 0.47f, 1e-3f);
    EXPECT_EQ(g.ai->sunScreen[0], sx);
    // Starts at 1 because the tick that brought the strength from 0.5 to 0.47 has already been
    // made.
    int ticks = 1;
    while (g.ai->flareStrength > 0.0005f && ticks < 100) {
        g.counts(100, 100);
        g.tick();
        ++ticks;
    }
    // Fifteen steps of 0.03 take 0.45 off the 0.5, and the sixteenth tick snaps the remaining 0.05
    // to 0.
    EXPECT_EQ(ticks, 16) << "0.03 a tick down to 0.05, then one snap to 0";
    EXPECT_FALSE(g.visible(g.flare(1)));
}

TEST(gaLensGlareAI, WithoutTheSunKeyTheDefaultDirectionIsUsedAndNothingIsWritten) {
    Glare g;
    g.tick();
    EXPECT_FALSE(enBroker::instance().exists(enName("Lights/Solar/Direction")));
    // The default direction has x = -2 and y = 1 before it is normalised by sqrt(6), so the values
    // expected are about -0.816 and 0.408.
    const float l = std::sqrt(6.0f);
    EXPECT_NEAR(g.ai->sunDirection.x, -2.0f / l, 1e-6f);
    EXPECT_NEAR(g.ai->sunDirection.y, 1.0f / l, 1e-6f);
}
