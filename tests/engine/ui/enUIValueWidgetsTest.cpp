// The value widgets: stepping and clamping, list entries, numbered banks and the lit-box row.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIGradientBoxAI.h"
#include "engine/ui/enUIMultiImageAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUIValue.h"

namespace {

const enName kIndex("Test/Value/Index");
const enName kList("Test/Value/List");

class ValueWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        egg = new enEgg();
        egg->set2d(new en2d());
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    // Takes n from 0 to 3; a greater n would read past the names. The list is handed over to the
    // broker as a raw pointer and not deleted here.
    void setList(int n) {
        auto* list = new enStringList();
        const char* names[] = {"first", "second", "third"};
        for (int i = 0; i < n; ++i) list->emplace_back(names[i]);
        enBroker::instance().setStringList(kList, list);
    }
    std::string bankShown() {
        // The name can be null when there is no bank, and building a string from null is
        // undefined, so that case becomes an empty string.
        const char* n = egg->part2d()->current().resource.getName();
        return n ? n : "";
    }
    int32_t imageShown() {
        // Stays -1 when the current record holds no image. The tests use this to tell that nothing
        // is drawn.
        int32_t i = -1;
        egg->part2d()->lastIndex(i);
        return i;
    }
    enEgg* egg = nullptr;
};

TEST_F(ValueWidgetTest, ValueStepsClampsAndConsumesTheCodeEveryActiveTick) {
    enUIValue v;
    v.uiNo = 2;
    v.minValue = 1;
    v.maxValue = 5;
    v.indexKey = kIndex;
    enBroker& b = enBroker::instance();
    enUIState& ui = enUIState::instance();
    // The code is read and cleared only by the widget whose number is active.
    ui.setActive(2);
    struct Row { int32_t before, code, after; const char* what; };
    const Row rows[] = {
        {5, EN_UI_UP, 5, "up at the top keeps the top"},
        {3, EN_UI_UP, 4, "up adds one"},
        {3, EN_UI_DOWN, 2, "down subtracts one"},
        {1, EN_UI_DOWN, 1, "down at the bottom keeps the bottom"},
        {9, EN_UI_NONE, 5, "no code still clamps"},
    };
    for (const Row& r : rows) {
        b.setInt(kIndex, r.before);
        ui.setControl(r.code);
        v.update(egg);
        EXPECT_EQ(b.getInt(kIndex), r.after) << r.what;
        // The code is cleared even when the step had no effect at a limit, so no other widget can
        // act on it in the same tick.
        EXPECT_EQ(ui.control(), 0) << r.what;
    }
    // Select passes the focus on to this number. From then on widget 2 is not active and leaves
    // the next code alone.
    v.uiSelect = 7;
    ui.setControl(EN_UI_SELECT);
    v.update(egg);
    EXPECT_EQ(ui.active(), 7);
    ui.setControl(EN_UI_DOWN);
    v.update(egg);  // no longer active: the code stays
    EXPECT_EQ(ui.control(), EN_UI_DOWN);
}

TEST_F(ValueWidgetTest, ListEntriesClampTheIndexIntoTheList) {
    setList(3);
    enUIValue2d v;
    v.indexKey = kIndex;
    v.listKey = kList;
    struct Row { int32_t index; const char* bank; };
    // Three entries allow the indices 0 to 2, so 9 shows entry 2 and -4 shows entry 0. The entry's
    // text is the name of the bank, drawn with its image 0.
    const Row rows[] = {{9, "third"}, {-4, "first"}, {1, "second"}};
    for (const Row& r : rows) {
        enBroker::instance().setInt(kIndex, r.index);
        v.update(egg);
        EXPECT_EQ(bankShown(), r.bank) << r.index;
        EXPECT_EQ(imageShown(), 0);
    }
    // An empty list has no index to clamp to. The image drawn for the earlier list must be
    // removed, not left standing.
    enBroker::instance().setStringList(kList, new enStringList());
    v.update(egg);
    EXPECT_EQ(imageShown(), -1) << "an empty list shows nothing";
}

TEST_F(ValueWidgetTest, Value3dDrawsTheEntryModelOverTheScreenAtItsScale) {
    setList(2);
    egg->set3d(new en3d());
    egg->part3d()->transform.m[3][0] = 12;
    enUIValue3d v;
    v.indexKey = kIndex;
    v.listKey = kList;
    enBroker::instance().setInt(kIndex, 1);
    v.update(egg);
    EXPECT_EQ(egg->part3d()->draw2d, 1);
    // The scale goes on the diagonal, while the translation of 12 set above has to survive it.
    // Building a new matrix from the scale alone would lose the position.
    EXPECT_FLOAT_EQ(egg->part3d()->transform.m[1][1], 100);
    EXPECT_FLOAT_EQ(egg->part3d()->transform.m[3][0], 12);
}

// The index is split by the count: 7 with 4 images a bank is bank 7 / 4 = 1 and image 7 % 4 = 3. A
// count of 0 would divide by zero and is taken as 1, so index 5 gives bank 5, image 0. A number
// already at the end of the model's name is replaced: "digits_3" becomes "digits_0" for index 2.
TEST_F(ValueWidgetTest, MultiImageNumberedBanksTakeACountBelowOneAsOne) {
    struct Row { bool withCount; int32_t count, index; const char* model; const char* bank; int32_t image; };
    const Row rows[] = {
        {false, 0, 7, "digits", "digits_7", 0},
        {true, 4, 7, "digits", "digits_1", 3},
        {true, 0, 5, "digits", "digits_5", 0},
        {true, 4, 2, "digits_3", "digits_0", 2},
    };
    for (const Row& r : rows) {
        // The egg is shared by the rows, so the records of the row before are dropped before the
        // next model is set.
        egg->part2d()->reset();
        egg->part2d()->setModel(enResourceRef::fromPath(r.model));
        enBroker::instance().setInt(kIndex, r.index);
        enXmlNode node{enName("enUIMultiImageAI")};
        enPropertyList p(&node);
        p.writeText("Image*", "Test/Value/Index");
        p.writeBool("Individual Images", true);
        // The first row leaves the property out, which tests the count a widget has without it:
        // one image a bank.
        if (r.withCount) p.writeInt("Num Images Per Bank", r.count);
        enUIMultiImageAI m;
        m.readProperties(egg, &node);  // draws at once
        EXPECT_EQ(bankShown(), r.bank) << r.model << " " << r.index;
        EXPECT_EQ(imageShown(), r.image) << r.model << " " << r.index;
    }
}

TEST_F(ValueWidgetTest, MultiImageRedrawsOnlyWhenTheIndexChanges) {
    egg->part2d()->setModel(enResourceRef::fromPath("digits"));
    enUIMultiImageAI m;
    m.imageKey = kIndex;
    m.individualImages = true;
    enBroker::instance().setInt(kIndex, 2);
    m.update(egg);
    EXPECT_EQ(bankShown(), "digits_2");
    // Emptying the record by hand makes a redraw visible: if the update with the same index drew
    // again, the image would be back and not -1.
    egg->part2d()->clearIndices();
    m.update(egg);
    EXPECT_EQ(imageShown(), -1);
    enBroker::instance().setInt(kIndex, 3);
    m.update(egg);
    EXPECT_EQ(bankShown(), "digits_3");
}

TEST_F(ValueWidgetTest, GradientBoxRedrawsOnlyWhenTheValueChanges) {
    enUIGradientBoxAI g;
    g.valueKey = kIndex;
    // In this mode each of the four boxes gets its own record, with image 1 when lit and 0 when
    // not. A value of 2 lights the first two.
    g.tiledBackground = true;
    g.maxBoxes = 4;
    g.yOffset = 9;
    enBroker::instance().setInt(kIndex, 2);
    g.update(egg);
    const auto& recs = egg->part2d()->records();
    ASSERT_EQ(recs.size(), 4u);
    const int lit[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(recs[size_t(i)].indices.size(), 1u);
        EXPECT_EQ(recs[size_t(i)].indices[0], lit[i]) << i;
        EXPECT_FLOAT_EQ(recs[size_t(i)].position[1], 9);
    }
    egg->part2d()->clearIndices();
    g.update(egg);
    // The records are still there but empty, so the update with the same value has not drawn
    // again.
    EXPECT_EQ(egg->part2d()->records()[0].indices.size(), 0u);
    enBroker::instance().setInt(kIndex, 3);
    g.update(egg);
    // Still 4 and not 8: a redraw replaces the old records and does not add to them. The third box
    // is now lit.
    EXPECT_EQ(egg->part2d()->records().size(), 4u);
    EXPECT_EQ(egg->part2d()->records()[2].indices[0], 1);
}

TEST_F(ValueWidgetTest, GradientBoxBackgroundThenOneImagePerLitBox) {
    enUIGradientBoxAI g;
    g.valueKey = kIndex;
    enBroker::instance().setInt(kIndex, 3);
    g.update(egg);
    const auto& recs = egg->part2d()->records();
    ASSERT_EQ(recs.size(), 4u);
    // Without the tiled background, record 0 is a single background image. The boxes follow with a
    // different image each, so a value of 3 gives images 0, 1, 2, 3, and unlit boxes get no
    // record.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(recs[size_t(i)].indices[0], i) << i;
}

}  // namespace
