// The editor cursor and views: idle while its editor is closed, the move speed's bounds, the
// editor behaviours of shadow entities, the marker view's primitives and the shortest arc.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/en3d.h"
#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "tools/wsEditorCursor.h"
#include "tools/wsEditorShadowViews.h"

namespace {

// Drives an EGG editor cursor and the views it builds one update at a time, with a fake keyboard
// whose pressed characters stay down until a test changes them. Descriptors placed in a registered
// list become shadow entities on rebuild, and the tests look into the shadows' slots to see which
// behaviour was chosen and what it read. The marker view is judged by the primitives it leaves in
// the shared debug draw store, so that store is cleared before each draw. The rotation helpers
// need no fixture and are compared with expected directions.
struct Keys : enKeyboard {
    std::string pressed;
    bool charPressed(char c) override { return pressed.find(c) != std::string::npos; }
};

// The broker, entity manager and list registry are shared by the whole process, so they are
// cleared both before and after a test. The input manager is given the address of keys, hence its
// reset in TearDown, while that member still exists.
struct CursorFixture : ::testing::Test {
    Keys keys;
    void SetUp() override {
        enBroker::instance().clear();
        enEggManager::instance().clear();
        enEggListRegistry::instance().clear();
        enInputManager::instance().setKeyboard(&keys);
    }
    void TearDown() override {
        enInputManager::instance().resetToDefaults();
        enEggManager::instance().clear();
        enEggListRegistry::instance().clear();
        enBroker::instance().clear();
    }
};

TEST_F(CursorFixture, AClosedCursorIsIdleEvenOnItsFirstTick) {
    wsEggEditorCursor cursor;
    enEgg& egg = *new enEgg();  // the manager owns it
    // The key is already down for the closed tick: a cursor that read it there would show speed 2
    // at the first check instead of 1.
    keys.pressed = "2";
    cursor.update(&egg);
    EXPECT_EQ(cursor.counter(), 0);
    EXPECT_EQ(cursor.moveSpeed(), 1);
    cursor.startEditing();
    cursor.update(&egg);
    EXPECT_EQ(cursor.counter(), 1);
    EXPECT_EQ(cursor.moveSpeed(), 2);
    cursor.stopEditing();
}

TEST_F(CursorFixture, MoveSpeedStaysWithinOneToFifty) {
    wsEggEditorCursor cursor;
    enEgg& egg = *new enEgg();  // the manager owns it
    cursor.startEditing();
    keys.pressed = "2";
    // Steps of 1, as from 1 to 2 in the test above, need 49 ticks to reach 50; the other 31 press
    // against the upper bound.
    for (int i = 0; i < 80; ++i) cursor.update(&egg);
    EXPECT_EQ(cursor.moveSpeed(), 50);
    keys.pressed = "1";
    // The run starts from 50, so ending at 1 shows that the ticks went all the way down and
    // stopped there.
    for (int i = 0; i < 80; ++i) cursor.update(&egg);
    EXPECT_EQ(cursor.moveSpeed(), 1);
    EXPECT_LE(cursor.distance(), -1.0f);
    cursor.stopEditing();
}

// An editor behaviour that records the properties it was given.
struct EditControllerX : enAI {
    EditControllerX() : enAI("EditControllerX") {}
    enAI* create() const override { return new EditControllerX(); }
    // The descriptor's own entries and the three the cursor adds arrive in one element, so all
    // four are read here by name.
    void readProperties(enEgg*, enXmlNode* element) override {
        enPropertyList p(element);
        p.readName("eggListName", list);
        p.readName("eggName", egg);
        p.readInt("aiSlot", slot);
        p.readInt("Own", own);
    }
    enName list, egg;
    // Neither start value equals an expected one (slot 2, Own 7), so a property that never arrived
    // is noticed.
    int32_t slot = -1, own = 0;
};

TEST_F(CursorFixture, ShadowEntitiesCarryOnlyEditorBehavioursWithTheirThreeProperties) {
    // The name passed to the enAI constructor ties this prototype to a descriptor: class X in a
    // slot is matched with EditControllerX, and create supplies the instance.
    enAIRegistry::instance().add(new EditControllerX());
    enEggDescriptorList* list = enEggListRegistry::instance().createList(enName("Shown"));
    enEggDescriptor* d = enEggDescriptor::constructInList(*list);
    d->name = enName("Crate1");
    d->behaviours[2].className = enName("X");
    d->behaviours[2].properties = std::make_unique<enXmlNode>(enName("Properties"));
    enPropertyList(d->behaviours[2].properties.get()).writeInt("Own", 7);
    d->behaviours[1].className = enName("GameOnlyBehaviour");  // no editor counterpart
    wsEggEditorCursor cursor;
    cursor.setList(enName("Shown"));
    cursor.rebuild();
    ASSERT_EQ(cursor.shadows().size(), 1u);
    enEgg* shadow = cursor.shadows()[0].get();
    ASSERT_NE(shadow, nullptr);
    // The slot without a counterpart stays empty and the other behaviour keeps its index 2, so
    // aiSlot still points at the right descriptor slot.
    EXPECT_EQ(shadow->behaviour(1), nullptr);
    auto* x = dynamic_cast<EditControllerX*>(shadow->behaviour(2));
    ASSERT_NE(x, nullptr);
    EXPECT_STREQ(x->list.text(), "Shown");
    EXPECT_STREQ(x->egg.text(), "Crate1");
    EXPECT_EQ(x->slot, 2);
    EXPECT_EQ(x->own, 7);
    EXPECT_STREQ(shadow->name().text(), "Crate1");
    // The selection shows only shadows up to the smaller count, and focus past the list does nothing.
    cursor.setSelection(std::vector<bool>(5, true));
    cursor.focus(2, 3);
    cursor.removeShadows();
    EXPECT_TRUE(cursor.shadows().empty());
    // The fixture leaves the behaviour registry alone, so the prototype added above is removed
    // here.
    enAIRegistry::instance().clear();
}

TEST(wsMarkerGfxView, KindsDrawTheirPrimitivesAndOneMarkerDrawsNothing) {
    struct Case {
        const char* what;
        int32_t kind;
        int markers;
        size_t primitives;
        float alpha;
    };
    // Three markers make 3 lines when closed and 2 when open. Seven markers give two triangles
    // with one marker unused; six give one quad, drawn as two triangles, with two unused.
    const Case cases[] = {{"one marker", 1, 1, 0, 0}, {"closed loop", 1, 3, 3, 1.0f}, {"open line", 2, 3, 2, 1.0f},
                          {"triangles", 3, 7, 2, 0.5f}, {"six markers: one quad", 4, 6, 2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enMarkerList* list = enMarkerListRegistry::instance().create(enName("ViewList"));
        // The points lie on the parabola z = x * x, where no three are in line, so the triangles
        // have an area.
        for (int i = 0; i < c.markers; ++i) list->append({float(i), 0, float(i * i), 0, 0, 0});
        enDebugDraw::instance().clear();
        wsMarkerGfxView view;
        view.list = enName("ViewList");
        view.kind = c.kind;
        view.update(nullptr);
        const auto& p = enDebugDraw::instance().primitives();
        ASSERT_EQ(p.size(), c.primitives);
        // The single marker leaves no primitive, and p[0] may not be read then.
        if (!p.empty()) {
            EXPECT_EQ(p[0].colour[3], c.alpha);
            // Alpha doubles as the key to the expected type: 1.0 for the line kinds, 0.5 for the
            // filled ones.
            EXPECT_EQ(p[0].kind, c.alpha == 1.0f ? EN_DEBUG_LINE : EN_DEBUG_TRIANGLE);
        }
        enMarkerListRegistry::instance().remove(enName("ViewList"));
    }
    enDebugDraw::instance().clear();
}

TEST(wsShortestArc, TurnsUpOntoTheTargetIncludingTheOppositeVector) {
    const enVector3 up{0, 1, 0};
    // The second target is the hard one: opposite vectors have a zero cross product, which gives
    // no axis to turn about. The first needs no turn at all, the last one 45 degrees.
    const enVector3 targets[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0.70710677f, 0.70710677f}};
    for (const enVector3& t : targets) {
        const enMatrix44 r = wsShortestArc(up, t);
        // Vectors are rows here, so (0, 1, 0) times the matrix is simply row 1.
        const enVector3 got = r.row(1);
        EXPECT_NEAR(got.x, t.x, 1e-5f);
        EXPECT_NEAR(got.y, t.y, 1e-5f);
        EXPECT_NEAR(got.z, t.z, 1e-5f);
        // Row 1 alone could be right in a matrix that flattens space; a unit row 0 rules out that
        // axis collapsing.
        EXPECT_NEAR(r.row(0).length(), 1.0f, 1e-5f);  // still a rotation
    }
}

TEST(wsEditorCursor, CameraDirectionsLookAtTheItem) {
    // The view looks along minus row 2; each direction's camera must look back at the item.
    struct Case {
        float yaw, pitch;
        enVector3 offset;
    };
    // The offset is where the camera stands relative to the item. In the first case it is 10
    // above, so row 2 must be (0, 1, 0) and the look direction (0, -1, 0).
    const Case cases[] = {{0, 1.5707964f, {0, 10, 0}}, {0, -1.5707964f, {0, -10, 0}}, {0, 0, {0, 0, 10}},
                          {-3.1415927f, 0, {0, 0, -10}}, {1.5707964f, 0, {-10, 0, 0}}, {-1.5707964f, 0, {10, 0, 0}}};
    for (const Case& c : cases) {
        const enVector3 look = -wsEditorCursor::cameraRotation(c.yaw, c.pitch).row(2);
        EXPECT_NEAR(look.x, -c.offset.x / 10.0f, 1e-5f);
        EXPECT_NEAR(look.y, -c.offset.y / 10.0f, 1e-5f);
        EXPECT_NEAR(look.z, -c.offset.z / 10.0f, 1e-5f);
    }
}

}  // namespace

namespace {

// The same three descriptors are shown by two cursors, one per edit method, and the chosen view
// lands in slot 0 of the shadow. A descriptor that does not belong to a method still gets a
// shadow, with slot 0 empty, so shadow indices match the descriptor order.
TEST_F(CursorFixture, TwoDimensionalShadowsTakeTheTextOrTheProjectionBehaviour) {
    enEggDescriptorList* list = enEggListRegistry::instance().createList(enName("Flat"));
    enEggDescriptor* text = enEggDescriptor::constructInList(*list);
    text->use2d = 1;
    text->behaviours[1].className = enName("aiEn2dController");
    text->behaviours[1].properties = std::make_unique<enXmlNode>(enName("Properties"));
    enPropertyList(text->behaviours[1].properties.get()).writeBool("UseText", true);
    enEggDescriptor* plain = enEggDescriptor::constructInList(*list);
    plain->use2d = 1;  // no 2D controller: the defaults
    enEggDescriptor* projected = enEggDescriptor::constructInList(*list);
    projected->flags3d = EN_EGGD_DRAW2D;
    projected->behaviours[3].className = enName("SomeBehaviour");
    projected->behaviours[3].properties = std::make_unique<enXmlNode>(enName("Properties"));
    // Scale sits in slot 3 under a class this test does not register, yet the projection view in
    // slot 0 is expected to pick up the 64.
    enPropertyList(projected->behaviours[3].properties.get()).writeFloat("Scale", 64.0f);

    wsEggEditorCursor en2dCursor;
    en2dCursor.setList(enName("Flat"));
    en2dCursor.setEditMethod(1);
    en2dCursor.rebuild();
    ASSERT_EQ(en2dCursor.shadows().size(), 3u);
    auto* t0 = dynamic_cast<wsEditorText2D*>(en2dCursor.shadows()[0].get()->behaviour(0));
    auto* t1 = dynamic_cast<wsEditorText2D*>(en2dCursor.shadows()[1].get()->behaviour(0));
    ASSERT_TRUE(t0 && t1);
    EXPECT_TRUE(t0->useText);
    EXPECT_EQ(t0->text, "Default");  // no "String": the default stays
    EXPECT_EQ(t0->scale, 1.0f);
    EXPECT_FALSE(t1->useText);
    EXPECT_EQ(en2dCursor.shadows()[2].get()->behaviour(0), nullptr);
    en2dCursor.removeShadows();

    wsEggEditorCursor en3dCursor;
    // No setEditMethod call here: the projection view comes with the cursor's initial method.
    en3dCursor.setList(enName("Flat"));
    en3dCursor.rebuild();
    auto* p = dynamic_cast<wsEditorScreenProjection*>(en3dCursor.shadows()[2].get()->behaviour(0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->scale, 64.0f);
    EXPECT_EQ(en3dCursor.shadows()[0].get()->behaviour(0), nullptr);
    en3dCursor.removeShadows();
}

}  // namespace
