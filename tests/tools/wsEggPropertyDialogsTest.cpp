// The EGG property dialogs through the scripted UI: the multi editor's no-change and pitch cases,
// priority clamps, the en2d page's file type, and a behaviour's parameters edited in place.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ui/wsUiBackend.h"
#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "tools/wsEditorFileList.h"
#include "tools/wsEggPropertyDialogs.h"

namespace {

struct Tunable : enAI {
    Tunable() : enAI("Tunable", 1) {}
    enAI* create() const override { return new Tunable(); }
    enXmlNode* writeProperties() const override {
        enXmlNode* n = new enXmlNode(enName("Properties"));
        enPropertyList(n).writeFloat("Speed", 2.0f);
        return n;
    }
};

struct DialogFixture : ::testing::Test {
    wsScriptedUi ui;
    wsEditorFileList files[5];
    void SetUp() override {
        wsUiBackend::install(&ui);
        enAIRegistry::instance().add(new Tunable());
    }
    void TearDown() override {
        wsUiBackend::install(nullptr);
        enAIRegistry::instance().clear();
    }
    static enEggDescriptor* egg(enEggDescriptorList& list, float x) {
        enEggDescriptor* d = enEggDescriptor::constructInList(list);
        d->transform3d = enMatrix44::identity();
        d->transform3d.m[0][0] = 0.6f, d->transform3d.m[0][1] = 0.8f;  // a turned rotation
        d->transform3d.m[3][0] = x;
        d->flags3d = EN_EGGD_VISIBLE;
        d->drawPriority = 5;
        d->behaviours[0].className = enName("Kept");
        return d;
    }
};

TEST_F(DialogFixture, MultiEditorCases) {
    struct Case {
        const char* what;
        std::vector<wsUiControlValue> typed;
        float row0[3];
        float x;
        uint8_t drawPriority, tickPriority;
        bool visible;
    };
    const Case cases[] = {
        {"opening values change nothing", {}, {0.6f, 0.8f, 0.0f}, 3.0f, 5, 3, true},
        {"only the pitch: pitch 45, yaw 0, roll 0", {{WS_EGG_ANGLE_PITCH, std::string("45"), std::nullopt}}, {1, 0, 0}, 3.0f, 5, 3, true},
        {"priorities clamp: 40 to 31, 9 to 6",
         {{WS_EGG_DRAW_PRIORITY, std::string("40"), std::nullopt}, {WS_EGG_TICK_PRIORITY, std::string("9"), std::nullopt}},
         {0.6f, 0.8f, 0.0f}, 3.0f, 31, 6, true},
        {"-5 gives 0; an offset and a box",
         {{WS_EGG_POS_X, std::string("1.5"), std::nullopt}, {WS_EGG_DRAW_PRIORITY, std::string("-5"), std::nullopt},
          {WS_EGG_VISIBLE, std::nullopt, 0}},
         {0.6f, 0.8f, 0.0f}, 4.5f, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enEggDescriptorList list;
        enEggDescriptor* d = egg(list, 3.0f);
        wsEggMultiEditor multi(files);
        for (const auto& v : c.typed) ui.controlValues.push_back(v);
        ui.dialogButtons.push_back(WS_EGG_OK);
        ASSERT_TRUE(multi.run());
        multi.apply(*d);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(d->transform3d.m[0][k], c.row0[k], 1e-5f);
        if (std::string(c.what).find("pitch") != std::string::npos) {
            EXPECT_NEAR(d->transform3d.m[1][1], std::cos(0.7853982f), 1e-5f);
        }
        EXPECT_FLOAT_EQ(d->transform3d.m[3][0], c.x);
        EXPECT_EQ(d->drawPriority, c.drawPriority);
        EXPECT_EQ(d->tickPriority, c.tickPriority);
        EXPECT_EQ((d->flags3d & EN_EGGD_VISIBLE) != 0, c.visible);
        EXPECT_STREQ(d->behaviours[0].className.text(), "Kept");
    }
    // Cancel reports not accepted.
    wsEggMultiEditor multi(files);
    ui.dialogButtons.push_back(WS_EGG_CANCEL);
    EXPECT_FALSE(multi.run());
}

TEST_F(DialogFixture, PropertiesDialogPagesSlotsAndParameters) {
    enEggDescriptorList list;
    enEggDescriptor* d = egg(list, 0.0f);
    d->name = enName("Spare crate");  // a name of its own: the model generator interns the material "crate"
    d->use2d = 1;
    d->imageBankIndex = 4;
    wsEggPropertiesDialog dialog(files);
    // Slot 1 takes the registered behaviour; its Speed is edited in the parameter window; the en2d
    // page switches to .gxb, which resets the image number; the egg page priority clamps.
    ui.controlValues.push_back({WS_EGG_SLOT_COMBO + 1, std::string("Tunable"), std::nullopt});
    ui.controlValues.push_back({WS_EGG_DRAW_PRIORITY, std::string("40"), std::nullopt});
    ui.dialogButtons.push_back(WS_EGG_EDIT_SLOT + 1);
    ui.controlValues.push_back({1, std::string("7.5"), std::nullopt});  // the parameter window's Speed edit
    ui.dialogButtons.push_back(1);
    ui.dialogButtons.push_back(WS_EGG_TAB + 2);
    ui.dialogButtons.push_back(WS_EGG_GXB);
    ui.dialogButtons.push_back(WS_EGG_OK);
    ASSERT_TRUE(dialog.run(*d));
    EXPECT_EQ(dialog.dialog().title(), "Editing Egg [Spare crate]");
    const enEggDescriptor& w = dialog.working();
    EXPECT_EQ(w.drawPriority, 31);
    EXPECT_EQ(w.fileType2d, 1);
    EXPECT_EQ(w.imageBankIndex, 0);
    EXPECT_TRUE(dialog.dialog().item(WS_EGG_IMAGE_NO)->enabled);
    ASSERT_STREQ(w.behaviours[1].className.text(), "Tunable");
    ASSERT_NE(w.behaviours[1].properties, nullptr);
    float speed = 0.0f;
    EXPECT_TRUE(enPropertyList(w.behaviours[1].properties.get()).readFloat("Speed", speed));
    EXPECT_FLOAT_EQ(speed, 7.5f);
    // Slot 0's "Kept" is not registered: the combo shows its first entry, "__Redundant_Slot".
    EXPECT_TRUE(w.behaviours[0].className.isNull());
    dialog.apply(*d);
    EXPECT_NEAR(d->transform3d.m[0][0], 0.6f, 1e-6f);  // angles all 999: the rotation stays
}

}  // namespace
