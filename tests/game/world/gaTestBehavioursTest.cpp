// The developer test behaviours: the bouncing clipping rectangle, the reflection set-ups, the model renamer,
// the material colours, the hand-driven particle source, the occlusion test's steps and the switch keys.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/render/enParticleRecord.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"
#include "engine/render/enRenderLayerList.h"
#include "game/world/gaTestEn2dClippingAi.h"
#include "game/world/gaTestMaterialManipulatorAi.h"
#include "game/world/gaTestModelRenamerAi.h"
#include "game/world/gaTestOcclusionAi.h"
#include "game/world/gaTestParticleAI.h"
#include "game/world/gaTestReflectionSwitcherAi.h"
#include "game/world/gaTestSwitchesAi.h"

namespace {
std::string sfLower(const char* text) {
    // A null text becomes an empty string, so names can be compared without a check at the call.
    std::string s = text ? text : "";
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// Runs the queued loads against missing files: each fails and ends in the finished list.
void clearFileQueue() {
    enFileRequestQueue& q = enFileRequestQueue::instance();
    // The limit of 16 steps keeps a load that stays in the queue from hanging the test run. The
    // finished entries are removed afterwards, so the next test starts with none.
    for (int i = 0; i < 16 && q.count(enFileRequestQueue::LOADS); ++i) q.process();
    q.deleteFinished();
}

// A keyboard whose pressed and held characters the test sets before each tick.
struct Keys : enKeyboard {
    // Characters are compared as they are, so 'm' and 'M' are two different keys here. Several
    // tests use this to show which case a behaviour asks for.
    std::set<char> pressed, held;
    bool charPressed(char c) override { return pressed.count(c) > 0; }
    // A pressed key also counts as held, so a test that presses a key need not put it in both
    // sets.
    bool charHeld(char c) override { return held.count(c) > 0 || pressed.count(c) > 0; }
};

class TestBehaviours : public ::testing::Test {
protected:
    void SetUp() override {
        // The managers and registries are shared by the whole process. They are emptied before the
        // test as well as after it, so leftovers from elsewhere cannot reach the checks.
        reset();
        enInputManager::instance().setKeyboard(&keys);
    }
    void TearDown() override {
        // The keyboard is a member of the fixture and goes away with it, so the input manager must
        // let go of the pointer first. The same holds for the hooks, which tests point at their
        // own local objects.
        enInputManager::instance().setKeyboard(nullptr);
        enGraphicsHooks::instance().resetToDefaults();
        reset();
    }
    static void reset() {
        clearFileQueue();
        enEggManager::instance().clear();
        enMarkerListRegistry::instance().clear();
        enParticleRecords::instance().reset();
        enRenderLayerList::instance().clear();
        enBroker::instance().clear();
    }
    /// One tick of the behaviour with only these keys pressed.
    static void press(enAI* ai, enEgg* egg, Keys& keys, std::set<char> pressed = {}) {
        keys.pressed = std::move(pressed);
        ai->update(egg);
        // Pressed keys last for this one tick, while the held set is left to the caller. A test
        // that holds a key has to clear it itself.
        keys.pressed.clear();
    }
    static enEgg* eggWith(enAI* ai, const char* model = nullptr) {
        enEgg* egg = new enEgg();
        // The model goes on before the behaviour because setBehaviour starts the behaviour at
        // once. The switch test, for one, reads the model name from the behaviour right after this
        // helper returns.
        if (model) egg->part3d()->setModel(enResourceRef::fromPath(model));
        egg->setBehaviour(0, ai);
        return egg;
    }
    static std::string modelOf(enEgg* egg) { return egg->part3d()->model().getName(); }
    static std::string brokerText(const char* key) {
        const enString* s = enBroker::instance().getStringByKeyText(key);
        // A key that was not set reads as an empty string, so a check against an expected text
        // fails plainly instead of following a null pointer.
        return s ? s->c_str() : "";
    }
    static void addList(const char* name, std::vector<enVector3> points) {
        enMarkerList* list = enMarkerListRegistry::instance().create(enName(name));
        for (const enVector3& p : points) list->append({p.x, p.y, p.z, 0, 1, 0});
    }

    Keys keys;
};

// ---- 2D clipping ----

TEST_F(TestBehaviours, ClippingStartsOnTheOverlayWithTheFullRectangleOfPictureZero) {
    auto* ai = new gaTestEn2dClippingAi();
    const float speeds[4] = {0.01f, -0.01123f, 0.0176576f, -0.00978f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ai->velocity[i], speeds[i]) << i;
    enEgg* egg = eggWith(ai);
    en2d* part = egg->part2d();
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(part->drawMode, 2);
    const en2dEntry& r = part->records().back();
    EXPECT_EQ(sfLower(r.resource.getName()), "frontend\\backgrounds\\racingcar");
    EXPECT_EQ(r.indices, std::vector<uint16_t>{0});
    const float full[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.uvRect[i], full[i]) << i;

    // After one tick u runs from a to b and v from c to d (the part keeps each pair in rising order).
    press(ai, egg, keys);
    ASSERT_EQ(part->records().size(), 1u) << "the indices are cleared, not piled up";
    const en2dEntry& moved = part->records().back();
    EXPECT_EQ(moved.indices, std::vector<uint16_t>{0});
    // The expected values are worked out with the same float sums as the behaviour, so they can be
    // compared exactly. The first tick gives u from 0.01 to 0.98877 and v from 0.0176576 to
    // 0.99022.
    const float a = 0.0f + 0.01f, b = 1.0f - 0.01123f, c = 0.0f + 0.0176576f, d = 1.0f - 0.00978f;
    EXPECT_EQ(moved.uvRect[0], a);
    EXPECT_EQ(moved.uvRect[1], b);
    EXPECT_EQ(moved.uvRect[2], c);
    EXPECT_EQ(moved.uvRect[3], d);
}

TEST_F(TestBehaviours, ClippingValuesStayWithinZeroToOneAndKeepBouncing) {
    auto* ai = new gaTestEn2dClippingAi();
    enEgg* egg = eggWith(ai);
    int flips[4] = {0, 0, 0, 0};
    for (int t = 0; t < 3000; ++t) {
        // The speeds are copied before the tick, since a turn shows only as a change of sign
        // between two ticks.
        float before[4];
        for (int i = 0; i < 4; ++i) before[i] = ai->velocity[i];
        press(ai, egg, keys);
        for (int i = 0; i < 4; ++i) {
            ASSERT_GE(ai->value[i], 0.0f) << "value " << i << " tick " << t;
            ASSERT_LE(ai->value[i], 1.0f) << "value " << i << " tick " << t;
            if (ai->velocity[i] != before[i]) {
                EXPECT_EQ(ai->velocity[i], -before[i]) << "only the sign changes";
                ++flips[i];
            }
        }
        const en2dEntry& r = egg->part2d()->records().back();
        // The two values of a pair move on their own and can pass each other, so value 0 may
        // become the larger one. The record holds the smaller of the pair first, hence the fmin
        // and fmax.
        ASSERT_EQ(r.uvRect[0], std::fmin(ai->value[0], ai->value[1])) << t;
        ASSERT_EQ(r.uvRect[3], std::fmax(ai->value[2], ai->value[3])) << t;
    }
    // 3000 ticks cross the unit range at least 9 times at the slowest speed.
    for (int i = 0; i < 4; ++i) EXPECT_GE(flips[i], 9) << i;
}

TEST_F(TestBehaviours, AValueThatLeavesTheRangeStepsBackByTwiceItsSpeed) {
    // The step moves first and corrects afterwards. 0.995 + 0.01 = 1.005 is past 1, so 2 * 0.01 is
    // taken off, which leaves 0.985, one step inside the starting value, and the sign turns.
    const struct {
        float value, speed, after, speedAfter;
        const char* shows;
    } cases[] = {
        {0.995f, 0.01f, 0.985f, -0.01f, "past 1: back inside, turned"},
        {0.005f, -0.01f, 0.015f, 0.01f, "below 0: back inside, turned"},
        {0.5f, 0.01f, 0.51f, 0.01f, "inside: moved on"},
    };
    for (const auto& c : cases) {
        // The step works on the behaviour's own numbers, so no entity is needed and a plain local
        // object will do.
        gaTestEn2dClippingAi ai;
        for (float& v : ai.value) v = c.value;
        for (float& v : ai.velocity) v = c.speed;
        ai.step();
        EXPECT_NEAR(ai.value[0], c.after, 1e-6f) << c.shows;
        EXPECT_EQ(ai.velocity[0], c.speedAfter) << c.shows;
    }
}

// ---- reflection set-ups ----

TEST_F(TestBehaviours, ReflectionKeyRSwitchesBetweenTheTrackAndNoEntities) {
    auto* ai = new gaTestReflectionSwitcherAi();
    enEgg* egg = eggWith(ai);
    // Only the capital 'R' switches. The lower-case row has to keep the previous state, and later
    // presses go back and forth between the two set-ups.
    const struct {
        std::set<char> keys;
        bool withTrack;
    } ticks[] = {{{}, true}, {{'R'}, false}, {{}, false}, {{'r'}, false}, {{'R'}, true}, {{'R'}, false}};
    int t = 0;
    for (const auto& tick : ticks) {
        if (t++ > 0) press(ai, egg, keys, tick.keys);  // the first row is the start's set-up
        const std::vector<enRenderLayer>& layers = enRenderLayerList::instance().layers();
        // Each switch must replace the layer. If it added one instead, the list would grow with
        // every press.
        ASSERT_EQ(layers.size(), 1u) << "row " << t;
        const enRenderLayer& l = layers[0];
        EXPECT_EQ(l.source, enName("Car0"));
        EXPECT_STREQ(l.targetName.getName(), "reflection0");
        EXPECT_EQ(sfLower(l.depthName.getName()), "reflection0ds");
        EXPECT_EQ(l.fieldOfView, 70.0f);
        EXPECT_EQ(l.size, 256);
        // The comparison covers the order as well as the names: "Layer0" comes before "landscape".
        const std::vector<enName> track = {enName("Layer0"), enName("landscape")};
        EXPECT_EQ(l.entities, tick.withTrack ? track : std::vector<enName>{}) << "row " << t;
    }
}

// ---- model renamer ----

TEST_F(TestBehaviours, RenamerTurnsACompleteModelIntoItsCarModelOnce) {
    // Everything from "complete" to the end of the name is replaced, so the "_lod2" ending goes
    // too. The last two models do not contain the word and keep their names.
    const struct {
        const char* model;
        const char* after;
        const char* type;  // the broker key after the first tick
    } cases[] = {
        {"vehicles\\samplecar\\complete", "vehicles\\samplecar\\car", "car model"},
        {"vehicles\\samplecar\\complete_lod2", "vehicles\\samplecar\\car", "car model"},
        {"vehicles\\samplecar\\car", "vehicles\\samplecar\\car", "car model"},
        {"demo\\crate", "demo\\crate", "car model"},
    };
    for (const auto& c : cases) {
        reset();
        // The placeholder text makes the next check mean something: "car model" can be there only
        // because the start of the behaviour wrote it.
        enBroker::instance().setStringByKeyText("Test/ModelRenamer/ModelType", "untouched");
        auto* ai = new gaTestModelRenamerAi();
        enEgg* egg = eggWith(ai, c.model);
        EXPECT_EQ(brokerText("Test/ModelRenamer/ModelType"), "car model") << "the toggle starts set";
        // The first tick renames without any key. Later ticks wait for 'M', as the next test
        // shows.
        press(ai, egg, keys);
        EXPECT_EQ(modelOf(egg), c.after) << c.model;
        EXPECT_EQ(brokerText("Test/ModelRenamer/ModelType"), c.type) << c.model;
        // A second rename finds no "complete" and changes nothing.
        press(ai, egg, keys, {'M'});
        EXPECT_EQ(modelOf(egg), c.after) << c.model;
        EXPECT_FALSE(gaTestModelRenamerAi::rename(egg)) << c.model;
    }
}

TEST_F(TestBehaviours, RenamerKeyMFlipsTheToggleAndRenamesAModelSetSince) {
    auto* ai = new gaTestModelRenamerAi();
    enEgg* egg = eggWith(ai, "vehicles\\samplecar\\car");
    press(ai, egg, keys);
    EXPECT_TRUE(ai->toggle);
    // The model is set after the first tick has done its renaming, so only a key press can change
    // it now.
    egg->part3d()->setModel(enResourceRef::fromPath("vehicles\\crazybug\\complete"));
    press(ai, egg, keys, {'m'});
    EXPECT_EQ(modelOf(egg), "vehicles\\crazybug\\complete") << "asked for as \"M\" (the test keyboard tells the cases apart)";
    press(ai, egg, keys, {'M'});
    EXPECT_FALSE(ai->toggle);
    EXPECT_EQ(modelOf(egg), "vehicles\\crazybug\\car");
    // With the toggle clear the start would have named the complete model.
    reset();
    // The toggle has to be cleared before start, which is where the text is chosen. Start is
    // called with no entity here and still publishes its text.
    gaTestModelRenamerAi cleared;
    cleared.toggle = false;
    cleared.start(nullptr);
    EXPECT_EQ(brokerText("Test/ModelRenamer/ModelType"), "complete model");
}

// ---- material manipulator ----

struct Material : enModelNamedObject {
    enXmlNode properties{enName("carpaint")};
    // The history is kept, not just the last colour, so the test can tell a colour applied once
    // from the same colour applied on every tick.
    std::vector<std::vector<float>> applied;  // each "vertex colour" given back, in order
    int instanceCopies = 0;
    enXmlNode* propertyNode() override { return &properties; }
    void applyProperties(const enXmlNode& node) override {
        float v[4];
        // The property list takes a pointer it could write through, hence the const_cast, but the
        // node is only read here. A node without a four-value colour adds nothing to the history.
        if (enPropertyList(const_cast<enXmlNode*>(&node)).readVec4("vertex colour", v)) applied.push_back({v[0], v[1], v[2], v[3]});
    }
    void applyInstanceProperties(en3d*, const enXmlNode&) override { ++instanceCopies; }
};
struct MaterialDraw : enGraphicsInterface {
    Material* material = nullptr;
    void* findModelNamedObject(en3d* part, enName name) override {
        // The lookup wants a part and exactly the name "carpaint". While no material is set it
        // returns null, which lets a test play a model whose material is not there yet.
        return part && name == enName("carpaint") ? material : nullptr;
    }
};

TEST_F(TestBehaviours, MaterialKeyCStepsThroughFourColoursAndAppliesEachOnce) {
    Material material;
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // The material needs a four-value "vertex colour" from the start, since the behaviour leaves
    // other materials alone. Grey is none of the four colours, so it cannot be mistaken for an
    // applied one.
    enPropertyList(&material.properties).writeVec4("vertex colour", grey);
    MaterialDraw draw;
    enGraphicsHooks::instance().draw = &draw;
    auto* ai = new gaTestMaterialManipulatorAi();
    enEgg* egg = eggWith(ai, "vehicles\\samplecar\\car");

    press(ai, egg, keys);
    EXPECT_EQ(material.applied.size(), 0u) << "not found yet: retried each tick";
    draw.material = &material;
    // The first tick that finds the material applies white without a key. Each 'C' then moves on
    // through red, green and blue and back to white, while 'c' and quiet ticks apply nothing.
    const struct {
        std::set<char> keys;
        std::vector<float> colour;  // empty: nothing applied this tick
    } ticks[] = {
        {{}, {1, 1, 1, 0}}, {{}, {}},           {{'C'}, {1, 0, 0, 0}}, {{'c'}, {}},
        {{'C'}, {0, 1, 0, 0}}, {{'C'}, {0, 0, 1, 0}}, {{'C'}, {1, 1, 1, 0}}, {{}, {}},
    };
    int row = 0;
    for (const auto& t : ticks) {
        const size_t before = material.applied.size();
        press(ai, egg, keys, t.keys);
        if (t.colour.empty()) {
            EXPECT_EQ(material.applied.size(), before) << "row " << row;
        } else {
            ASSERT_EQ(material.applied.size(), before + 1) << "row " << row;
            EXPECT_EQ(material.applied.back(), t.colour) << "row " << row;
        }
        // The flag stays set after the first application, on quiet ticks too. It is what keeps the
        // colour from being applied again on every tick.
        EXPECT_TRUE(ai->applied) << "row " << row;
        ++row;
    }
    EXPECT_EQ(material.instanceCopies, int(material.applied.size())) << "the drawn copy takes each change";
}

TEST_F(TestBehaviours, MaterialWithoutAFourValueVertexColourIsLeftAlone) {
    const struct {
        const char* shows;
        void (*fill)(enXmlNode*);
    } cases[] = {
        {"no such property", [](enXmlNode*) {}},
        {"three values", [](enXmlNode* n) {
             const float v[3] = {1, 1, 1};
             enPropertyList(n).writeVec3("vertex colour", v);
         }},
        {"another name", [](enXmlNode* n) {
             const float v[4] = {1, 1, 1, 1};
             enPropertyList(n).writeVec4("colour", v);
         }},
    };
    for (const auto& c : cases) {
        Material material;
        c.fill(&material.properties);
        MaterialDraw draw;
        draw.material = &material;
        enGraphicsHooks::instance().draw = &draw;
        gaTestMaterialManipulatorAi ai;
        enEgg* egg = new enEgg();
        // The lookup finds the material each time, so three ticks show that an unsuitable material
        // is not taken up by a later try either.
        for (int t = 0; t < 3; ++t) ai.update(egg);
        EXPECT_FALSE(ai.applied) << c.shows;
        EXPECT_TRUE(material.applied.empty()) << c.shows;
        // The hook is put back inside the loop because the draw object it points to is gone at the
        // end of each round.
        enGraphicsHooks::instance().resetToDefaults();
    }
}

// ---- particles ----

struct ParticleSource {
    gaTestParticleAI* ai = new gaTestParticleAI();
    enEgg* egg = nullptr;
    explicit ParticleSource(float density, const char* list = "") {
        // The values have to be in place before setBehaviour, which runs the start. That is where
        // the marker list is looked up, and an entity whose list is not found is dead when this
        // constructor returns.
        ai->density = density;
        ai->posList = enName(list);
        ai->pos = {1, 2, 3};
        egg = new enEgg();
        egg->setBehaviour(0, ai);
    }
    /// The requests left this tick, taken off the entity.
    std::vector<enParticleRequest> take() {
        enParticleRequestList* list = enParticleRequestList::of(egg);
        // The entity may have no request list yet, which counts as no requests.
        if (!list) return {};
        std::vector<enParticleRequest> out = std::move(list->requests);
        // A moved-from vector may hold anything valid, so it is cleared to make certain that no
        // request is seen again on the next tick.
        list->requests.clear();
        return out;
    }
};

TEST_F(TestBehaviours, ParticleEmissionsComeEveryWholeInverseDensityTicksOnceContinuousIsOn) {
    // The gap is 1 / density with the fraction cut off: 0.3 gives 3.33 and so 3 ticks, and 0.25
    // gives 4. The first emission comes on tick 2 itself, the tick that turns continuous on.
    const struct {
        float density;
        std::vector<int> ticks;  // ticks (from 1) with an emission within 12
    } cases[] = {
        {1.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {0.5f, {2, 4, 6, 8, 10, 12}},
        {0.3f, {2, 5, 8, 11}},
        {0.25f, {2, 6, 10}},
    };
    for (const auto& c : cases) {
        reset();
        ParticleSource s(c.density);
        std::vector<int> got;
        for (int t = 1; t <= 12; ++t) {
            press(s.ai, s.egg, keys, t == 2 ? std::set<char>{'m'} : std::set<char>{});  // continuous from tick 2
            // Requests are taken off after every tick. Left on the entity, one emission would be
            // counted again on each tick that follows.
            if (!s.take().empty()) got.push_back(t);
        }
        EXPECT_EQ(got, c.ticks) << "density " << c.density;
    }
}

TEST_F(TestBehaviours, ParticleDensityZeroOrAMissingListRemovesTheEntity) {
    ParticleSource zero(0.0f);
    EXPECT_FALSE(zero.egg->isDead()) << "alive until its first update";
    ASSERT_TRUE(zero.ai->debugEntity());
    // Continuous emission is asked for in the same tick that removes the entity. The removal has
    // to win, so no request may be left behind.
    press(zero.ai, zero.egg, keys, {'m'});
    EXPECT_TRUE(zero.egg->isDead());
    EXPECT_TRUE(zero.ai->debugEntity()->isDead()) << "its text goes with it";
    EXPECT_TRUE(zero.take().empty());

    // An unknown list is noticed at the start, so this entity is dead without a single update. The
    // zero density above waits for the first one.
    ParticleSource missing(1.0f, "NoSuchList");
    EXPECT_TRUE(missing.egg->isDead());

    // Read from a property list, the density is kept within 0..1.
    const struct {
        float read, kept;
    } clamps[] = {{-2.0f, 0.0f}, {0.4f, 0.4f}, {3.0f, 1.0f}};
    for (const auto& c : clamps) {
        enXmlNode props(enName("gaTestParticleAI"));
        enPropertyList(&props).writeFloat("Density", c.read);
        gaTestParticleAI ai;
        ai.readProperties(nullptr, &props);
        EXPECT_EQ(ai.density, c.kept) << c.read;
    }
}

TEST_F(TestBehaviours, ParticleKeysSTriggerOnceMTogglesPTogglesThePauseAndYOUIMoveTheOffset) {
    ParticleSource s(1.0f);
    press(s.ai, s.egg, keys);
    EXPECT_TRUE(s.take().empty()) << "nothing without continuous emission or a one-shot";
    press(s.ai, s.egg, keys, {'s'});
    // The requests are taken at once, so that the empty check after the next tick speaks of that
    // tick alone.
    std::vector<enParticleRequest> one = s.take();
    ASSERT_EQ(one.size(), 1u);
    press(s.ai, s.egg, keys);
    EXPECT_TRUE(s.take().empty()) << "the one-shot is spent";
    // "s" pressed leaves the other keys of that tick unread.
    press(s.ai, s.egg, keys, {'s', 'm', 'p'});
    EXPECT_EQ(s.take().size(), 1u);
    EXPECT_FALSE(s.ai->continuous);
    EXPECT_FALSE(enBroker::instance().getBool(enName("PauseParticles")));
    press(s.ai, s.egg, keys, {'p'});
    EXPECT_TRUE(enBroker::instance().getBool(enName("PauseParticles")));
    press(s.ai, s.egg, keys, {'p'});
    EXPECT_FALSE(enBroker::instance().getBool(enName("PauseParticles")));

    const struct {
        char key;
        float dx, dz;
    } moves[] = {{'y', -0.2f, 0.0f}, {'o', 0.2f, 0.0f}, {'u', 0.0f, 0.2f}, {'i', 0.0f, -0.2f}};
    for (const auto& m : moves) {
        // The offset adds up over the rows, so each row measures its change from where the row
        // before left it.
        const enVector3 before = s.ai->offset;
        // These keys act while held, and each tick moves the offset by 0.2. Two ticks make 0.4,
        // which rules out a move that happens only on the first press.
        keys.held = {m.key};
        press(s.ai, s.egg, keys);
        press(s.ai, s.egg, keys);
        keys.held.clear();
        EXPECT_FLOAT_EQ(s.ai->offset.x - before.x, 2.0f * m.dx) << m.key;
        EXPECT_FLOAT_EQ(s.ai->offset.z - before.z, 2.0f * m.dz) << m.key;
    }
    s.ai->offset = {0, 0, 0};
    keys.held = {'y', 'u'};
    // This tick moves the offset to (-0.2, 0, 0.2). The next one emits and must not move it
    // further, although both keys are still held.
    press(s.ai, s.egg, keys);
    press(s.ai, s.egg, keys, {'s'});  // "s" leaves the held keys unread this tick
    keys.held.clear();
    EXPECT_FLOAT_EQ(s.ai->offset.x, -0.2f);
    EXPECT_FLOAT_EQ(s.ai->offset.z, 0.2f);
    const std::vector<enParticleRequest> shifted = s.take();
    ASSERT_EQ(shifted.size(), 1u);
    // The source stands at (1, 2, 3), so the emission comes out at 1 - 0.2 = 0.8 and 3 + 0.2 =
    // 3.2, with the height untouched.
    EXPECT_FLOAT_EQ(shifted[0].position[0], 0.8f);
    EXPECT_FLOAT_EQ(shifted[0].position[1], 2.0f);
    EXPECT_FLOAT_EQ(shifted[0].position[2], 3.2f);
}

TEST_F(TestBehaviours, ParticleRequestsCarryThePropertiesAtEachMarkerPlusTheOffset) {
    // The marker list has to exist before the source is made, since the start looks it up by name
    // and would otherwise kill the entity.
    addList("Jets", {{10, 0, 0}, {20, 0, 0}, {30, 1, 0}});
    enParticleRecord rec;
    rec.name = enName("particle/test");
    const int32_t index = enParticleRecords::instance().addOrReplace(rec);
    ParticleSource s(1.0f, "Jets");
    gaTestParticleAI& ai = *s.ai;
    ai.type = enName("particle/test");
    ai.vel = {0, 3, 0};
    ai.dVel = {1, 1, 1};
    ai.rotVel = 0.5f, ai.intensity = 0.7f, ai.minSize = 2.0f, ai.maxSize = 4.0f, ai.sleep = 6.0f, ai.deathSphere = 9.0f;
    ai.offset = {0.5f, 0, -0.5f};
    ai.start(s.egg);  // looks the type up again, now that it is set
    EXPECT_EQ(ai.pointCount, 3);
    press(s.ai, s.egg, keys, {'s'});
    const std::vector<enParticleRequest> r = s.take();
    ASSERT_EQ(r.size(), 3u);
    // Each marker gives one request at its own place plus the offset: 10 + 0.5 = 10.5 in x, and 0
    // - 0.5 in z. The source's own position (1, 2, 3) plays no part once a list is used.
    const float xs[3] = {10.5f, 20.5f, 30.5f}, ys[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[size_t(i)].position[0], xs[i]);
        EXPECT_EQ(r[size_t(i)].position[1], ys[i]);
        EXPECT_EQ(r[size_t(i)].position[2], -0.5f);
        EXPECT_EQ(r[size_t(i)].velocity[1], 3.0f);
        // Some values change their name on the way: dVel arrives as the carrier velocity, rotVel
        // as the spin, minSize and maxSize as the count range, sleep as the sleep offset and
        // deathSphere as the death radius.
        EXPECT_EQ(r[size_t(i)].carrierVelocity[0], 1.0f);
        EXPECT_EQ(r[size_t(i)].spin, 0.5f);
        EXPECT_EQ(r[size_t(i)].intensity, 0.7f);
        EXPECT_EQ(r[size_t(i)].countMin, 2.0f);
        EXPECT_EQ(r[size_t(i)].countMax, 4.0f);
        EXPECT_EQ(r[size_t(i)].sleepOffset, 6.0f);
        EXPECT_EQ(r[size_t(i)].deathRadius, 9.0f);
        EXPECT_EQ(r[size_t(i)].emitter, 0);
        EXPECT_EQ(r[size_t(i)].recordIndex, index);
    }
}

TEST_F(TestBehaviours, ParticleTextShowsAndPublishesTheLiveCount) {
    ParticleSource s(1.0f);
    enEgg* debug = s.ai->debugEntity();
    ASSERT_TRUE(debug);
    en2d* text = debug->part2d();
    ASSERT_TRUE(text);
    // The text part holds several records: the first names the font, and the last carries the
    // position and colour checked below.
    EXPECT_EQ(sfLower(text->records().front().resource.getName()), "fonts\\arial\\arial_16");
    const en2dEntry& r = text->records().back();
    EXPECT_EQ(r.position[0], 160.0f);
    EXPECT_EQ(r.position[1], 20.0f);
    for (float c : r.colour) EXPECT_EQ(c, 1.0f);
    EXPECT_TRUE(text->flags2d & EN2D_VISIBLE);

    // The indices are character codes, so joining them over all records in order gives back the
    // text on the screen. The font record must add no characters of its own.
    const auto shown = [&] {
        std::string out;
        for (const en2dEntry& e : text->records())
            for (uint16_t i : e.indices) out += char(i);
        return out;
    };
    press(s.ai, s.egg, keys);
    EXPECT_EQ(shown(), "Active particles: 0") << "no particle system";
    EXPECT_EQ(enBroker::instance().getInt(enName("ActiveParticles")), 0);
    // A value of 0 could also be what an unset key reads as. This check shows that the key was
    // really written.
    EXPECT_TRUE(enBroker::instance().exists(enName("ActiveParticles")));

    enParticleRecord rec;
    rec.name = enName("particle/test");
    const int32_t index = enParticleRecords::instance().addOrReplace(rec);
    {
        // The behaviour is not handed the system. That one is alive is enough for the count to be
        // picked up, and the block ends its life before the fixture is torn down.
        enParticleSystem system(64);
        enParticleRequest req;
        req.countMin = req.countMax = 5.0f;
        system.emit(req, index);
        // The count is read from the system instead of being taken as the 5 asked for, so the test
        // depends on what was really emitted.
        const int32_t live = system.count();
        ASSERT_GT(live, 0);
        press(s.ai, s.egg, keys);
        EXPECT_EQ(enBroker::instance().getInt(enName("ActiveParticles")), live);
        EXPECT_EQ(shown(), "Active particles: " + std::to_string(live));
    }
}

// ---- occlusion ----

TEST_F(TestBehaviours, OcclusionPickWrapsAnyValueIntoTheList) {
    // In C++ -7 % 3 is -1, so a negative remainder needs the size added: -1 + 3 = 2. For -3 the
    // remainder is 0 and has to stay 0, not become 3. An empty list gives -1, as there is no index
    // to return.
    const struct {
        int32_t value, size, index;
    } cases[] = {{0, 3, 0}, {5, 3, 2}, {-1, 3, 2}, {-3, 3, 0}, {-7, 3, 2}, {9, 1, 0}, {4, 0, -1}, {-4, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(gaTestOcclusionAi::pick(c.value, c.size), c.index) << c.value << " of " << c.size;
}

TEST_F(TestBehaviours, OcclusionLoadsTheSceneClearsGroupZeroBecomesTheLandscapeAndPlacesTheMarker) {
    enFileRequestQueue& files = enFileRequestQueue::instance();
    // The count is taken first, so the check below asks for exactly one new load whatever the
    // queue already held.
    const size_t loadsBefore = files.count(enFileRequestQueue::LOADS);
    // A handle is kept instead of a pointer because this entity is killed and then deleted during
    // the test. It can still be asked about after that, which a raw pointer could not.
    const enEggHandle bystander = (new enEgg())->handle();  // group 0
    enEgg* other = new enEgg();
    other->group = 2;
    auto* ai = new gaTestOcclusionAi();
    ai->raceSceneName = enName("no/such/scene");
    ai->courseModelName = enName("course\\sampletrack\\sampletrack");
    enEgg* egg = new enEgg();
    // Group 1 keeps the entity out of its own clearing of group 0. With group 0 it would kill
    // itself, as a later test shows.
    egg->group = 1;
    egg->setBehaviour(0, ai);
    ASSERT_EQ(files.count(enFileRequestQueue::LOADS), loadsBefore + 1) << "the race scene is asked for";
    EXPECT_NE(sfLower(files.fileNames(enFileRequestQueue::LOADS).back().text()).find("such"), std::string::npos);
    enEgg* marker = ai->marker();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->name(), enName("gaTestOcclusionAiMarkerEntity"));
    EXPECT_EQ(modelOf(marker), "markers\\purple_marker");
    EXPECT_EQ(marker->part3d()->flags3d & 0x21, 0) << "bits 0 and 5 cleared";
    // The flags start at 0x2F, and without bits 0 and 5 they are 0x0E. The two checks together
    // show that the bits were cleared one by one and not by writing a whole new value.
    EXPECT_EQ(marker->part3d()->flags3d & ~0x21, 0x2F & ~0x21) << "the other bits kept";
    // The list and the position key are added after the start, so they have to be looked up while
    // ticking.
    addList("CentreLine", {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}});
    enBroker::instance().setInt(enName("TestMarkerPosition"), -1);

    // The work is spread over ticks in a fixed order: group 0 is cleared on tick 2, the entity
    // takes the landscape name on tick 3, and the marker shows from tick 4. Clearing first means
    // the new landscape is set up after the old entities are dead.
    const struct {
        int tick;
        bool bystanderDead, landscape, markerShown;
    } steps[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, false}, {4, true, true, true}};
    for (const auto& s : steps) {
        enEggManager::instance().update();
        EXPECT_EQ(ai->ticks, s.tick);
        // The bystander passes from alive to killed to deleted. The empty handle has to be tested
        // first, since there is no entity left to ask once it is deleted.
        EXPECT_EQ(bystander.isEmpty() || bystander.get()->isDead(), s.bystanderDead) << "tick " << s.tick;
        EXPECT_FALSE(other->isDead()) << "tick " << s.tick;
        EXPECT_FALSE(egg->isDead()) << "tick " << s.tick;
        EXPECT_EQ(egg->name() == enName("landscape"), s.landscape) << "tick " << s.tick;
        EXPECT_EQ(bool(marker->part3d()->flags3d & EN3D_VISIBLE), s.markerShown) << "tick " << s.tick;
    }
    EXPECT_EQ(modelOf(egg), "course\\sampletrack\\sampletrack");
    EXPECT_TRUE(egg->part3d()->flags3d & EN3D_VISIBLE);
    // Marker -1 of three is the last: diagonal 25, its position, w 1.
    const enMatrix44& t = marker->part3d()->transform;
    // The position sits in the last row of the matrix. The last marker of the list is (3, 0, 3),
    // and the 25 on the diagonal is the scale.
    const float expect[4][4] = {{25, 0, 0, 0}, {0, 25, 0, 0}, {0, 0, 25, 0}, {3, 0, 3, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t.m[r][c], expect[r][c]) << r << "," << c;
    // The matrix is held by reference, so the check after the update reads the new position. 4
    // wraps to index 1, the marker at (2, 0, 2).
    enBroker::instance().setInt(enName("TestMarkerPosition"), 4);
    enEggManager::instance().update();
    EXPECT_EQ(t.m[3][0], 2.0f) << "4 of three is marker 1";
}

TEST_F(TestBehaviours, OcclusionShowsNoMarkerWithoutTheKeyOrWithAMissingOrEmptyCentreLine) {
    const struct {
        const char* shows;
        bool key, list;
        int markers;
    } cases[] = {{"no key", false, true, 3}, {"no list", true, false, 0}, {"an empty list", true, true, 0}};
    for (const auto& c : cases) {
        reset();
        // With zero markers this still registers a list, only one without points. That is a
        // different case from having no list at all.
        if (c.list) addList("CentreLine", std::vector<enVector3>(size_t(c.markers), enVector3{5, 5, 5}));
        if (c.key) enBroker::instance().setInt(enName("TestMarkerPosition"), 7);
        auto* ai = new gaTestOcclusionAi();
        enEgg* egg = new enEgg();
        egg->group = 1;
        egg->setBehaviour(0, ai);
        // Six ticks go past tick 4, on which the marker would have been shown, so a hidden marker
        // cannot just be one that is still waiting.
        for (int t = 0; t < 6; ++t) enEggManager::instance().update();
        EXPECT_EQ(ai->ticks, 6) << c.shows;
        ASSERT_TRUE(ai->marker()) << c.shows;
        EXPECT_FALSE(ai->marker()->part3d()->flags3d & EN3D_VISIBLE) << c.shows;
        // The listed markers stand at 5, 5, 5, so a 0 here shows that the transform was not
        // touched, and not merely that the marker is hidden.
        EXPECT_EQ(ai->marker()->part3d()->transform.m[3][0], 0.0f) << c.shows;
    }
}

TEST_F(TestBehaviours, OcclusionInGroupZeroClearsItselfAndItsMarkerAsWritten) {
    auto* ai = new gaTestOcclusionAi();
    ai->raceSceneName = enName("no/such/scene");
    enEgg* egg = eggWith(ai);
    // Both entities are going to be deleted, so they are followed by handle from here on and the
    // raw pointer is left alone.
    const enEggHandle self = egg->handle();
    const enEggHandle marker = ai->marker()->handle();
    enEggManager::instance().update();
    // The second update is the one that clears group 0, which takes in the entity itself and its
    // marker. Both can still be reached, so their dead flags can be read.
    enEggManager::instance().update();
    ASSERT_TRUE(self.get() && marker.get()) << "killed, not yet deleted";
    EXPECT_TRUE(self.get()->isDead());
    EXPECT_TRUE(marker.get()->isDead());
    EXPECT_NE(self.get()->name(), enName("landscape"));
    // The third update deletes the dead entities instead of ticking them, so the step that would
    // have taken the landscape name is not reached.
    enEggManager::instance().update();
    EXPECT_TRUE(self.isEmpty() && marker.isEmpty()) << "both deleted: nothing ran on to tick 3";
}

// ---- switches ----

struct SwitchTable : enModelSwitchInterface {
    enModelSwitchTable table;
    // Every model gets the same table whatever index is asked for, so a test sets the available
    // switches by filling that one table.
    const enModelSwitchTable* modelSwitches(int32_t) override { return &table; }
};

TEST_F(TestBehaviours, SwitchKeysFiveToZeroStepTheSixNodesInOrder) {
    const char* names[6] = {"screenfront", "screenleft", "screenright", "screenrear", "blight", "rlight"};
    const char keyOf[6] = {'5', '6', '7', '8', '9', '0'};
    // Nodes and keys are two arrays matched by index, so a change in the order of one has to be
    // made in the other as well.
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(gaTestSwitchesAi::kNodes[i], names[i]);
        EXPECT_EQ(gaTestSwitchesAi::kKeys[i], keyOf[i]);
    }
    EXPECT_EQ('5', 53);
    SwitchTable switches;
    // The last number is the count of states, which run from 1 to 3 here. A node left out of the
    // table does not exist for the model.
    for (const char* n : names) switches.table.entries.push_back({enName(n), 0, 3});
    enGraphicsHooks::instance().switches = &switches;
    for (int i = 0; i < 6; ++i) {
        // Each key gets a new entity with all switches at state 1. The reset leaves the graphics
        // hooks alone, so the switch table stays in place for the whole loop.
        reset();
        auto* ai = new gaTestSwitchesAi();
        enEgg* egg = eggWith(ai, "vehicles\\samplecar\\car");
        EXPECT_STREQ(ai->model.getName(), "vehicles\\samplecar\\car");
        // One press moves the matching node from 1 to 2. All six nodes are checked afterwards, so
        // a key that also moved a neighbour would show.
        press(ai, egg, keys, {keyOf[i]});
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(egg->part3d()->findSwitch(enName(names[n]))->state, n == i ? 2 : 1) << keyOf[i] << " " << names[n];
    }
}

TEST_F(TestBehaviours, SwitchStatesWrapToOneAndAMissingNodeIgnoresItsKey) {
    SwitchTable switches;
    switches.table.entries.push_back({enName("screenfront"), 0, 3});
    // A node with a single state wraps straight back to 1, so its key is accepted but changes
    // nothing that can be seen.
    switches.table.entries.push_back({enName("blight"), 0, 1});
    enGraphicsHooks::instance().switches = &switches;
    auto* ai = new gaTestSwitchesAi();
    enEgg* egg = eggWith(ai, "vehicles\\samplecar\\car");
    // The rows run on one entity and carry their state along: "screenfront" goes 2, 3 and back to
    // 1, skipping 0. The four keys without a node are pressed together and change nothing, and the
    // last row shows that '5' still works next to '9'.
    const struct {
        std::set<char> keys;
        int front, light;
    } ticks[] = {{{'5'}, 2, 1}, {{'5'}, 3, 1}, {{'5'}, 1, 1}, {{'9'}, 1, 1}, {{'6', '7', '8', '0'}, 1, 1}, {{}, 1, 1}, {{'5', '9'}, 2, 1}};
    for (const auto& t : ticks) {
        press(ai, egg, keys, t.keys);
        EXPECT_EQ(egg->part3d()->findSwitch(enName("screenfront"))->state, t.front);
        EXPECT_EQ(egg->part3d()->findSwitch(enName("blight"))->state, t.light);
        // A node the model lacks must not be created by pressing its key, so the lookup still has
        // to come back empty after every row.
        EXPECT_FALSE(egg->part3d()->findSwitch(enName("screenleft"))) << "not in the model";
    }
}
}  // namespace
