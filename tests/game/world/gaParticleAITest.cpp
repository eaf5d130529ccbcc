// The particle emitter behaviour: its property list, start and kill rules, emission rate, points, camera trigger
// and the requests it leaves on its entity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPartObjects.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"
#include "game/world/gaParticleAI.h"

namespace {
class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Eggs, marker lists, particle records and views are held in process-wide instances, so
    // whatever one test leaves there would change the next. It runs on both sides of each test.
    static void reset() {
        enEggManager::instance().clear();
        enMarkerListRegistry::instance().clear();
        enParticleRecords::instance().reset();
        enParticleRecords::instance().clearRequest = 0;  // no clear left pending by an earlier showroom camera
        enViewSet::instance().resetAll();
    }
    // Row 3 of the matrix holds the translation. The rest is left alone, as only the distance to
    // the camera matters here.
    static void placeView(int32_t i, enVector3 p) {
        enMatrix44& m = enViewSet::instance().view(i).transform;
        m.m[3][0] = p.x;
        m.m[3][1] = p.y;
        m.m[3][2] = p.z;
    }
    // Returns the index the table gave the record, which is what an emitter's typeHandle and a
    // request's recordIndex are compared with.
    static int32_t addRecord(const char* name) {
        enParticleRecord rec;
        rec.name = enName(name);
        return enParticleRecords::instance().addOrReplace(rec);
    }
    // Using a name that is already registered replaces the old list, which the test of a replaced
    // list relies on.
    static void addList(const char* name, std::vector<enVector3> points) {
        enMarkerList* list = enMarkerListRegistry::instance().create(enName(name));
        for (const enVector3& p : points) list->append({p.x, p.y, p.z, 0, 1, 0});
    }
    // An emitter that fires on every tick at "Pos" with the camera (view 0 at the origin) well inside its range.
    static gaParticleAI* emitter() {
        // Density 1 gives a countdown of one tick, and the trigger distance has to be above zero
        // because the comparison is strict. With no list named, there is a single point at pos.
        auto* ai = new gaParticleAI();
        ai->density = 1.0f;
        ai->triggerDistance = 100.0f;
        return ai;
    }
    // Setting the behaviour runs its start, which looks up the list and the type. Set posList and
    // type on the emitter before calling this.
    static enEgg* eggWith(gaParticleAI* ai) {
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, ai);
        return egg;
    }
    // Returns a copy, so a result taken earlier does not change with later updates. An egg without
    // a request list gives an empty vector, so callers cannot tell "no list" from "no requests".
    static std::vector<enParticleRequest> requests(enEgg* egg) {
        const enParticleRequestList* list = enParticleRequestList::of(egg);
        return list ? list->requests : std::vector<enParticleRequest>{};
    }
    // Collects the \"N\" attribute of the direct children in document order, so the comparison
    // checks the order of the properties as well as their names.
    static std::vector<std::string> propertyNames(const enXmlNode* e) {
        std::vector<std::string> names;
        for (const enXmlNode* c = e->firstChildNode(); c; c = c->nextSiblingNode())
            names.push_back(c->findAttribute(enName("N")));
        return names;
    }
};

// An attachment of a different kind, used to occupy the place where an emitter would put its
// request list.
struct Other : enPartObject {};
}  // namespace

TEST_F(ParticleEmitterTest, PropertiesAreWrittenInOrderAndReadBackWithTheDensityClamped) {
    gaParticleAI ai;
    // The caller owns the node that writeProperties returns, hence the unique_ptr.
    std::unique_ptr<enXmlNode> defaults(ai.writeProperties());
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->name, enName("gaParticleAI"));
    const std::vector<std::string> order = {"Density", "Type", "PosList", "Pos", "Vel", "DVel", "RotVel",
                                            "Intensity", "Min", "Max", "Sleep", "DeathSphere", "TriggerDistance"};
    EXPECT_EQ(propertyNames(defaults.get()), order);

    gaParticleAI set;
    set.type = enName("particle/steam");
    set.posList = enName("Vents");
    set.pos = {1, 2, 3};
    set.vel = {4, 5, 6};
    set.dVel = {7, 8, 9};
    set.rotVel = 0.25f;
    set.intensity = 0.5f;
    set.minSize = 2;
    set.maxSize = 3;
    set.sleep = 0.75f;
    set.deathSphere = 40;
    set.triggerDistance = 60;
    // Densities outside 0..1 come back clamped; inside they are kept.
    const struct {
        float written, read;
    } densities[] = {{0.3f, 0.3f}, {1.0f, 1.0f}, {2.5f, 1.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}};
    // Every pass makes a full round trip into a fresh emitter, so clamping the density is also
    // shown to leave the other properties alone.
    for (const auto& d : densities) {
        set.density = d.written;
        std::unique_ptr<enXmlNode> e(set.writeProperties());
        gaParticleAI back;
        back.readProperties(nullptr, e.get());
        EXPECT_FLOAT_EQ(back.density, d.read) << d.written;
        EXPECT_EQ(back.type, set.type);
        EXPECT_EQ(back.posList, set.posList);
        // One component is checked per vector, a different one each time: z of pos, y of vel and x
        // of dVel.
        EXPECT_FLOAT_EQ(back.pos.z, 3);
        EXPECT_FLOAT_EQ(back.vel.y, 5);
        EXPECT_FLOAT_EQ(back.dVel.x, 7);
        EXPECT_FLOAT_EQ(back.rotVel, 0.25f);
        EXPECT_FLOAT_EQ(back.intensity, 0.5f);
        EXPECT_FLOAT_EQ(back.minSize, 2);
        EXPECT_FLOAT_EQ(back.maxSize, 3);
        EXPECT_FLOAT_EQ(back.sleep, 0.75f);
        EXPECT_FLOAT_EQ(back.deathSphere, 40);
        EXPECT_FLOAT_EQ(back.triggerDistance, 60);
    }

    // The defaults read back as the defaults: "Type" "Null", an empty "PosList".
    gaParticleAI back;
    back.readProperties(nullptr, defaults.get());
    EXPECT_EQ(back.type, enName("Null"));
    EXPECT_STREQ(back.posList.text(), "");
    EXPECT_FLOAT_EQ(back.density, 0);
}

TEST_F(ParticleEmitterTest, StartFindsTheListAttachesARequestListAndLooksTheTypeUp) {
    // A second record, so that the lookup has to tell the two names apart.
    addRecord("particle/a");
    const int32_t steam = addRecord("particle/steam");
    addList("Vents", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});

    gaParticleAI* plain = emitter();
    plain->type = enName("particle/steam");
    enEgg* a = eggWith(plain);
    EXPECT_FALSE(a->isDead());
    EXPECT_EQ(plain->pointCount, 1);
    EXPECT_EQ(plain->typeHandle, steam);
    EXPECT_TRUE(enParticleRequestList::of(a));

    gaParticleAI* listed = emitter();
    listed->posList = enName("Vents");
    // An unknown type is tolerated, unlike an unknown list: the emitter stays alive and carries -1
    // as its handle.
    listed->type = enName("particle/none");
    enEgg* b = eggWith(listed);
    EXPECT_FALSE(b->isDead());
    EXPECT_EQ(listed->pointCount, 3);
    EXPECT_EQ(listed->typeHandle, -1) << "a missing type is handed on as the table's answer";

    gaParticleAI* missing = emitter();
    missing->posList = enName("NoSuchList");
    enEgg* c = eggWith(missing);
    EXPECT_TRUE(c->isDead()) << "a missing marker list kills the entity";

    // An entity that already holds another attached object keeps it, and gets no requests.
    enEgg* d = new enEgg();
    Other* other = new Other();
    // The attachment must be in place before the behaviour is set, because the start is where the
    // emitter would attach its own list.
    d->setAttachment(other);
    d->setBehaviour(0, emitter());
    EXPECT_EQ(d->attachment(), other);
    // Density and camera would allow this update to emit, so it has to cope with having no request
    // list to write to.
    d->behaviour(0)->update(d);
    EXPECT_EQ(d->attachment(), other);
}

TEST_F(ParticleEmitterTest, DensityOfZeroOrLessKillsAtTheFirstUpdate) {
    for (float density : {0.0f, -0.5f}) {
        gaParticleAI* ai = emitter();
        ai->density = density;
        enEgg* egg = eggWith(ai);
        // The start does not look at the density, so the egg is still alive here. The check comes
        // at the first update and ahead of any emission.
        EXPECT_FALSE(egg->isDead()) << density;
        ai->update(egg);
        EXPECT_TRUE(egg->isDead()) << density;
        EXPECT_TRUE(requests(egg).empty()) << density;
    }
}

TEST_F(ParticleEmitterTest, EmitsEveryOneOverDensityTicksTruncated) {
    // The countdown starts at 0, so the first update emits; it is then reloaded with 1/density truncated.
    const struct {
        float density;
        int32_t reload;
        std::vector<int> emittingTicks;  // of ticks 0 to 9
    } rows[] = {
        {1.0f, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0.5f, 2, {0, 2, 4, 6, 8}},
        {0.3f, 3, {0, 3, 6, 9}},
        {0.26f, 3, {0, 3, 6, 9}},
        {0.1f, 10, {0}},
    };
    for (const auto& row : rows) {
        gaParticleAI* ai = emitter();
        ai->density = row.density;
        enEgg* egg = eggWith(ai);
        EXPECT_EQ(ai->countdown, 0);
        std::vector<int> ticks;
        for (int t = 0; t < 10; ++t) {
            // Nothing consumes the requests in this test, so they pile up and a longer list marks
            // a tick that emitted.
            const size_t before = requests(egg).size();
            ai->update(egg);
            if (t == 0) {
                EXPECT_EQ(ai->countdown, row.reload) << row.density;
            }
            if (requests(egg).size() > before) ticks.push_back(t);
        }
        EXPECT_EQ(ticks, row.emittingTicks) << row.density;
    }
}

TEST_F(ParticleEmitterTest, EmitsAtPosOrAtEveryMarkerInListOrder) {
    addList("Three", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    addList("One", {{9, 0, 0}});
    addList("Empty", {});
    // The marker of \"One\" lies at 9 and pos at -4, so the result tells which of them was used. A
    // list that exists but holds no markers gives no requests and does not fall back to pos.
    const struct {
        const char* list;
        std::vector<float> xs;  // of the requests, in order
    } rows[] = {
        {"", {-4}},
        {"Three", {1, 2, 3}},
        {"One", {-4}},  // one point means "Pos", whatever the marker says
        {"Empty", {}},
    };
    for (const auto& row : rows) {
        gaParticleAI* ai = emitter();
        ai->posList = enName(row.list);
        ai->pos = {-4, 0, 0};
        enEgg* egg = eggWith(ai);
        ai->update(egg);
        std::vector<float> xs;
        for (const enParticleRequest& r : requests(egg)) xs.push_back(r.position[0]);
        EXPECT_EQ(xs, row.xs) << row.list;
    }
}

TEST_F(ParticleEmitterTest, AListReplacedOrRemovedAfterStartIsFoundAgainByName) {
    addList("Vents", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    gaParticleAI* ai = emitter();
    ai->posList = enName("Vents");
    enEgg* egg = eggWith(ai);  // started: three points
    // The start counted three points, yet the update must emit two, so it has to go by the length
    // of the list it finds now.
    addList("Vents", {{7, 0, 0}, {8, 0, 0}});  // a later load replaces the list
    ai->update(egg);
    std::vector<float> xs;
    for (const enParticleRequest& r : requests(egg)) xs.push_back(r.position[0]);
    EXPECT_EQ(xs, (std::vector<float>{7, 8}));
    enMarkerListRegistry::instance().remove(enName("Vents"));
    ai->update(egg);
    // The two requests are those of the earlier update. With the list gone, this one adds none,
    // although a density of 1 makes it due.
    EXPECT_EQ(requests(egg).size(), 2u);
}

TEST_F(ParticleEmitterTest, EmitsOnlyWhenAnActiveViewIsStrictlyNearerThanTheTriggerDistance) {
    // The view at (3, 4, 0) is exactly 5 from the origin, so trigger distances of 5 and 5.001 fall
    // on either side of the strict comparison. For the same reason a distance of 0 never fires,
    // even with the camera on the point.
    const struct {
        const char* what;
        float triggerDistance;
        int32_t activeViews;
        enVector3 view0, view1;
        bool emits;
    } rows[] = {
        {"inside", 10, 1, {0, 0, 4}, {0, 0, 0}, true},
        {"exactly at the distance", 5, 1, {3, 4, 0}, {0, 0, 0}, false},
        {"just inside", 5.001f, 1, {3, 4, 0}, {0, 0, 0}, true},
        {"trigger distance 0, camera on the point", 0, 1, {0, 0, 0}, {0, 0, 0}, false},
        {"outside", 10, 1, {0, 0, 50}, {0, 0, 0}, false},
        {"second view of two inside", 10, 2, {0, 0, 50}, {0, 2, 0}, true},
        {"second view inside but not active", 10, 1, {0, 0, 50}, {0, 2, 0}, false},
        {"both views of two outside", 10, 2, {0, 0, 50}, {50, 0, 0}, false},
    };
    for (const auto& row : rows) {
        // Undoes the active view count and the positions of the previous row.
        enViewSet::instance().resetAll();
        enViewSet::instance().activeViews = row.activeViews;
        placeView(0, row.view0);
        placeView(1, row.view1);
        gaParticleAI* ai = emitter();
        ai->triggerDistance = row.triggerDistance;
        // Asks the distance test directly first, then through a whole update, so a failure shows
        // which of the two is wrong.
        EXPECT_EQ(ai->cameraNear({0, 0, 0}), row.emits) << row.what;
        enEgg* egg = eggWith(ai);
        ai->update(egg);
        EXPECT_EQ(requests(egg).size(), row.emits ? 1u : 0u) << row.what;
    }

    // With a list, each marker is tested on its own.
    enViewSet::instance().resetAll();
    // The far marker stands between two near ones: at 20 it is skipped, and the one at 1 after it
    // must still emit, so a marker out of range must not end the loop.
    addList("Row", {{0, 0, 0}, {20, 0, 0}, {1, 0, 0}});
    gaParticleAI* ai = emitter();
    ai->posList = enName("Row");
    ai->triggerDistance = 5;
    enEgg* egg = eggWith(ai);
    ai->update(egg);
    std::vector<float> xs;
    for (const enParticleRequest& r : requests(egg)) xs.push_back(r.position[0]);
    EXPECT_EQ(xs, (std::vector<float>{0, 1}));
}

TEST_F(ParticleEmitterTest, FillsTheRequestFromItsPropertiesAndTheSizeFactor) {
    const int32_t steam = addRecord("particle/steam");
    gaParticleAI* ai = emitter();
    ai->type = enName("particle/steam");
    ai->pos = {1, 2, 3};
    ai->vel = {4, 5, 6};
    ai->dVel = {0.1f, 0.2f, 0.3f};
    ai->rotVel = 0.7f;
    ai->intensity = 0.8f;
    ai->minSize = 0.5f;
    ai->maxSize = 1.5f;
    ai->sleep = 2.0f;
    ai->deathSphere = 30.0f;
    enEgg* egg = eggWith(ai);
    // Set after the start and still effective, since the factor is applied when the request is
    // filled: 0.5 * 2 = 1 and 1.5 * 2 = 3.
    ai->sizeFactor = 2.0f;
    ai->update(egg);
    const std::vector<enParticleRequest> got = requests(egg);
    ASSERT_EQ(got.size(), 1u);
    const enParticleRequest& r = got[0];
    const float position[] = {1, 2, 3}, velocity[] = {4, 5, 6}, spread[] = {0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(r.position[i], position[i]);
        EXPECT_FLOAT_EQ(r.velocity[i], velocity[i]);
        // The values of dVel travel in the request's carrierVelocity field.
        EXPECT_FLOAT_EQ(r.carrierVelocity[i], spread[i]);
    }
    EXPECT_FLOAT_EQ(r.intensity, 0.8f);
    EXPECT_FLOAT_EQ(r.size, 1.0f) << "left at its default";
    EXPECT_FLOAT_EQ(r.spin, 0.7f);
    EXPECT_FLOAT_EQ(r.countMin, 1.0f) << "\"Min\" times the size factor";
    EXPECT_FLOAT_EQ(r.countMax, 3.0f) << "\"Max\" times the size factor";
    EXPECT_FLOAT_EQ(r.sleepOffset, 2.0f);
    EXPECT_FLOAT_EQ(r.deathRadius, 30.0f);
    EXPECT_EQ(r.emitter, 0);
    EXPECT_EQ(r.recordIndex, steam);
}

TEST_F(ParticleEmitterTest, RequestsBecomeParticlesAtTheNextParticleTick) {
    enParticleRecord rec;
    rec.name = enName("particle/still");
    rec.spawnOffset = 0;
    rec.birthDecayP = 0;
    enParticleRecords::instance().addOrReplace(rec);
    addList("Three", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    gaParticleAI* ai = emitter();
    ai->type = enName("particle/still");
    ai->posList = enName("Three");
    // Equal bounds of 1 fix the number of particles per request at one, so three markers must give
    // a count of exactly 3.
    ai->minSize = ai->maxSize = 1.0f;
    enEgg* egg = eggWith(ai);
    enEggManager::instance().update();  // joins its tick list and runs its first update
    enParticleRenderer renderer;
    // The egg manager has to update first, because the renderer only turns requests that are
    // already waiting into particles.
    renderer.tick();
    EXPECT_EQ(renderer.system().count(), 3);
    // The tick also empties the list; otherwise the same requests would spawn again at the next
    // one.
    EXPECT_TRUE(requests(egg).empty());
}
