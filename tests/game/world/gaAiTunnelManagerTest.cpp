// The tunnel manager: the strict sphere test, change-only key writes, cars without output records and the
// tunnels' registration with the "TunnelManager" entity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enVector3.h"
#include "engine/core/enXmlNode.h"
#include "game/world/gaAiTunnelManager.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Values that ordinary comparisons can't reject reliably: each ordered comparison with a NaN is
// false, and an infinite radius would take in every finite point.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Gives each test a freshly reset race. Tests that need keys or cars call begin() first; the
// sphere tests use a bare manager with no host.
class TunnelTest : public ::testing::Test {
protected:
    // Reset on both sides of a test, because the broker is one shared instance and keys left there
    // would be seen by the next test.
    void SetUp() override { resetRaceRules(); }
    void TearDown() override { resetRaceRules(); }
    enBroker& broker() { return enBroker::instance(); }
    // Makes the cars first, then names the host, then attaches the manager. Attaching starts it,
    // so the car count must already be known by then. The name is what tunnels look the host up
    // by.
    gaAiTunnelManager* begin(int32_t n) {
        cars = makeMemoryCars(n);
        host = new enEgg();
        host->setName(enName("TunnelManager"));
        auto* manager = new gaAiTunnelManager();
        host->setBehaviour(0, manager);
        return manager;
    }
    // Only the position matters to the sphere test, so the other two arguments stay the same for
    // each car.
    void placeCar(int32_t i, const enVector3& p) { cars[size_t(i)]->place(p, {1, 0, 0}, 10.0f); }
    bool key(int32_t car) { return carBool("Race/Car%d/InTunnel", car); }
    enName keyName(int32_t car) { return enName(("Race/Car" + std::to_string(car) + "/InTunnel").c_str()); }

    enEgg* host = nullptr;
    std::vector<std::unique_ptr<MemoryCar>> cars;
};
}  // namespace

// The comparison is on squared distances and excludes the surface. With radius 4 the limit is 16:
// x = 13.99 gives about 15.92 and is inside, x = 14 gives exactly 16 and is outside. The second
// sphere's limit is 4, so x = 31.9 (3.61) is inside and x = 32 (4) is not.
TEST_F(TunnelTest, InsideOnlyStrictlyWithinASphere) {
    gaAiTunnelManager m;
    EXPECT_FALSE(m.inside({0, 0, 0})) << "no spheres";
    ASSERT_TRUE(m.addSphere({10, 2, -5}, 4.0f));
    ASSERT_TRUE(m.addSphere({30, 0, 0}, 2.0f));
    EXPECT_EQ(m.sphereCount(), 2);
    struct Case {
        enVector3 p;
        bool in;
        const char* what;
    } cases[] = {
        {{10, 2, -5}, true, "the first centre"},
        {{13.99f, 2, -5}, true, "just inside along x"},
        {{14, 2, -5}, false, "on the surface along x"},
        {{10, 6, -5}, false, "on the surface along y"},
        {{10, 2, -1}, false, "on the surface along z"},
        {{12, 4, -3}, true, "diagonal, squared distance 12 below 16"},
        {{31.9f, 0, 0}, true, "inside the second sphere"},
        {{32, 0, 0}, false, "on the second sphere's surface"},
        {{20, 0, 0}, false, "between the spheres"},
    };
    for (const Case& c : cases) EXPECT_EQ(m.inside(c.p), c.in) << c.what;
}

// A refused sphere returns false and leaves the count alone. Minus infinity is tried too because
// its square is plus infinity, which would pass a squared-distance test for every finite point.
TEST_F(TunnelTest, ANonFiniteRadiusOrCentreAddsNoSphere) {
    gaAiTunnelManager m;
    struct Case {
        enVector3 centre;
        float radius;
    } cases[] = {{{0, 0, 0}, kNaN}, {{0, 0, 0}, kInf}, {{0, 0, 0}, -kInf}, {{kNaN, 0, 0}, 5.0f}, {{0, kInf, 0}, 5.0f}};
    for (const Case& c : cases) EXPECT_FALSE(m.addSphere(c.centre, c.radius));
    EXPECT_EQ(m.sphereCount(), 0);
    EXPECT_FALSE(m.inside({0, 0, 0}));
}

// Follows three cars through start, entry, standing still and exit. Start must write the keys even
// though nothing has changed yet, so that readers find a value from the beginning.
TEST_F(TunnelTest, StartWritesFalseForEveryCarAndUpdatesWriteOnlyOnChange) {
    gaAiTunnelManager* m = begin(3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(broker().exists(keyName(i))) << i;
        EXPECT_FALSE(key(i)) << i;
    }
    EXPECT_FALSE(broker().exists(keyName(3))) << "only the racing cars";
    ASSERT_TRUE(m->addSphere({0, 0, 0}, 10.0f));
    placeCar(0, {50, 0, 0});
    placeCar(1, {5, 0, 0});
    placeCar(2, {10, 0, 0});  // on the surface

    // A key the manager does not write keeps the int put there.
    auto mark = [&] {
        // The manager writes booleans, so a 7 that is still there after an update proves the key
        // was left alone.
        for (int32_t i = 0; i < 3; ++i) broker().setInt(keyName(i), 7);
    };
    mark();
    m->update(host);
    EXPECT_EQ(broker().getInt(keyName(0)), 7) << "car 0 stays outside: not written";
    EXPECT_TRUE(key(1)) << "car 1 entered: written";
    EXPECT_EQ(broker().getInt(keyName(2)), 7) << "car 2 on the surface is outside";
    EXPECT_TRUE(m->inTunnel(1));

    // Car 1 is still inside here. Its key must stay untouched all the same, because only a change
    // of state is written, not the state itself.
    mark();
    m->update(host);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(broker().getInt(keyName(i)), 7) << i << ": nothing changed";

    // Both directions of change happen in one update: car 1 at 20 is beyond the radius of 10, and
    // car 0 at -9 has a squared distance of 81 against 100.
    placeCar(1, {20, 0, 0});
    placeCar(0, {-9, 0, 0});
    m->update(host);
    EXPECT_FALSE(key(1)) << "car 1 left: written false";
    EXPECT_TRUE(key(0)) << "car 0 entered";
}

// Losing the output record must not count as leaving the tunnel: both the manager's own state and
// the broker key stay true.
TEST_F(TunnelTest, ACarWithoutOutputDataKeepsItsLastState) {
    gaAiTunnelManager* m = begin(2);
    ASSERT_TRUE(m->addSphere({0, 0, 0}, 10.0f));
    placeCar(1, {1, 0, 0});
    m->update(host);
    ASSERT_TRUE(key(1));
    // Overwriting the key with an int takes the record out of the broker's reach, while the car
    // object itself lives on in the fixture.
    broker().setInt(enName("Car1"), 0);  // the record is gone
    m->update(host);
    EXPECT_TRUE(m->inTunnel(1));
    EXPECT_TRUE(key(1));
}

// Start limits the count to 0 to 16: -3 becomes 0 and 40 becomes 16. It may be called again on a
// running manager, and it drops the spheres of the run before.
TEST_F(TunnelTest, StartBoundsTheCarCountAndClearsTheSpheres) {
    gaAiTunnelManager* m = begin(1);
    ASSERT_TRUE(m->addSphere({0, 0, 0}, 10.0f));
    struct Case {
        int32_t numCars, expected;
    } cases[] = {{-3, 0}, {0, 0}, {5, 5}, {16, 16}, {40, 16}};
    for (const Case& c : cases) {
        broker().setInt(enName("Race/NumCars"), c.numCars);
        m->start(host);
        EXPECT_EQ(m->cars(), c.expected) << c.numCars;
        EXPECT_EQ(m->sphereCount(), 0);
    }
}

// A tunnel only carries its radius and position to the manager. Once attached it has done its
// work, so its entity is marked dead whether or not the sphere was accepted.
TEST_F(TunnelTest, ATunnelRegistersItsSphereWithTheManagerAndDies) {
    gaAiTunnelManager* m = begin(1);
    struct Case {
        const char* radius;  // null: the default
        bool added;
        float inside, outside;  // x distances from the centre
    } cases[] = {{nullptr, true, 9.9f, 10.0f}, {"3.5", true, 3.4f, 3.5f}, {"nan", false, 0, 0}, {"inf", false, 0, 0}};
    for (const Case& c : cases) {
        // Restarting empties the sphere list, so the count after each case is 0 or 1 and does not
        // add up over the cases.
        m->start(host);
        auto* tunnel = new gaAiTunnel();
        // The default: what a fresh tunnel writes (the editor's element).
        std::unique_ptr<enXmlNode> element(gaAiTunnel().writeProperties());
        // Replaces the default element with one that holds just the radius. The strings "nan" and
        // "inf" become the non-finite floats through strtof.
        if (c.radius) {
            element = std::make_unique<enXmlNode>(tunnel->className);
            enPropertyList p(element.get());
            p.writeFloat("Radius", std::strtof(c.radius, nullptr));
        }
        enEgg* egg = new enEgg();
        // Row 3 of the transform is the position. It has to be set before the behaviour is
        // attached, because the sphere's centre is taken from it at that moment.
        egg->part3d()->transform.m[3][0] = 100.0f;
        tunnel->readProperties(egg, element.get());
        egg->setBehaviour(0, tunnel);
        EXPECT_EQ(egg->flags & EN_EGG_DEAD, EN_EGG_DEAD) << "the tunnel entity dies in any case";
        EXPECT_EQ(m->sphereCount(), c.added ? 1 : 0) << (c.radius ? c.radius : "default");
        if (!c.added) continue;
        // The two distances bracket the radius: for 3.5, a point 3.4 from the centre is inside and
        // one at 3.5 is on the surface, so outside. The default pair 9.9 and 10 pins the default
        // radius to 10 in the same way.
        EXPECT_TRUE(m->inside({100.0f + c.inside, 0, 0})) << (c.radius ? c.radius : "default");
        EXPECT_FALSE(m->inside({100.0f + c.outside, 0, 0})) << (c.radius ? c.radius : "default");
    }
    // Without a manager the tunnel still dies.
    host->setName(enName("Elsewhere"));
    // The host no longer answers to the name the tunnel looks for, so there is nothing to register
    // with.
    enEgg* lone = new enEgg();
    lone->setBehaviour(0, new gaAiTunnel());
    EXPECT_EQ(lone->flags & EN_EGG_DEAD, EN_EGG_DEAD);
}
