// Scene files: reading EGG and marker lists with their edge cases, and writing them back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/aiTestCamera.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"
#include "tests/support/eggSceneText.h"

using namespace sfTest;

namespace {
// Answers null when the text does not parse, so callers test the result before using it. The
// caller owns the tree.
std::unique_ptr<enXmlNode> parse(const std::string& text) {
    return std::unique_ptr<enXmlNode>(enXmlTextReader().parse(text.data(), text.size()));
}

// A tree the writer refuses gives a marker text instead of an empty string, so a failed comparison
// shows the cause.
std::string writeText(const enXmlNode* tree) {
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    if (!enXmlTextWriter::write(tree, bytes, length)) return "<unwritable>";
    return std::string(bytes.get(), length);
}

// The EGGs go into one list called "Main", the name that mainList() looks up.
std::string eggLists(const std::string& eggs) { return "<EggLists_Version4>\n" + listXml("Main", eggs) + "</EggLists_Version4>\n"; }
// Takes finished list elements, so one scene can hold several marker lists.
std::string markerLists(const std::string& lists) { return "<MarkerLists>\n" + lists + "</MarkerLists>\n"; }

// The EGG, marker and AI registries are shared by the whole program, so the fixture empties them
// around each test. Tests load text with apply() and then read the result from the registries.
class SceneXmlTest : public ::testing::Test {
protected:
    // Leaves aiTestCamera as the one registered AI class, so any other class name in a scene
    // counts as unregistered. Tests also call this between cases, so that each case counts its
    // EGGs and markers from zero.
    void SetUp() override {
        enEggManager::instance().clear();
        enEggListRegistry::instance().clear();
        enMarkerListRegistry::instance().clear();
        enAIRegistry::instance().clear();
        enAIRegistry::instance().add(new aiTestCamera());
    }
    // Clears the AI class as well, so tests that run later in the same program do not find it.
    void TearDown() override {
        enEggManager::instance().clear();
        enEggListRegistry::instance().clear();
        enMarkerListRegistry::instance().clear();
        enAIRegistry::instance().clear();
    }
    // Null until a scene has created "Main", so a test that dereferences it must have loaded one
    // first.
    enEggDescriptorList* mainList() { return enEggListRegistry::instance().findList(enName("Main")); }
    // Text that does not parse fails the test itself, so a plain false means that the scene was
    // refused. The tree is freed on return, and the tests read the loaded objects after that.
    bool apply(const std::string& text) {
        auto tree = parse(text);
        EXPECT_TRUE(tree) << text;
        return tree && enSceneXml::apply(tree.get());
    }
};
}  // namespace

TEST_F(SceneXmlTest, EdgeCasesOfReading) {
    const EggText plain;
    // Each number lies outside its range: the draw priority 40 has to come back as 31, the tick
    // priority -2 and the group -5 as 0.
    EggText clamped;
    clamped.name = "Clamped";
    clamped.drawPriority = 40;
    clamped.tickPriority = -2;
    clamped.group = -5;
    // The tick priority 5 is a value to recognise later, when the test asks what was read before
    // the missing group.
    EggText noGroup;
    noGroup.name = "NoGroup";
    noGroup.omit = "Egg Group";
    noGroup.tickPriority = 5;
    // Both entries carry a Speed property, so a missing property tree later means that the block
    // was dropped and not that none was given.
    EggText nullAi;
    nullAi.aiList = aiXml(0, "Null", propertyXml("Speed", "FL", "9.00000")) +
                    aiXml(1, "gaNotRegistered", propertyXml("Speed", "FL", "9.00000"));
    // Entries 0 to 3 are Null and entry 4 is the registered class, so a fifth entry that displaced
    // one of the four would show by its name.
    EggText five;
    for (int i = 0; i < 5; ++i) five.aiList += aiXml(i, i == 4 ? "aiTestCamera" : "Null");
    // FOV replaces a default, Bogus is unknown to the class and Speed is left out, which gives one
    // property for each way a merge can go.
    EggText merged;
    merged.aiList = aiXml(0, "aiTestCamera", propertyXml("FOV", "FL", "50.00000") + propertyXml("Bogus", "I", "3"));

    struct Case {
        const char* shows;
        std::string text;
        bool applies;
        size_t eggs;         // descriptors in list "Main"
        size_t markers;      // markers in list "Track"
    };
    // The blocks after the loop pick rows by index (0 and 3 to 7), so a row added or moved must
    // keep those positions or the indexes must change with it.
    const Case cases[] = {
        {"markers only load their lists and no EGGs",
         sceneXml(markerLists(listXml("Track", markerXml(0, "1.00 2.00 3.00", "0.00 0.00 1.00") +
                                                   markerXml(1, "4.00 5.00 6.00", "")))),
         true, 0, 2},
        {"a third child fails the apply after the children before it",
         sceneXml(eggLists(eggXml(plain)) + markerLists(listXml("Track", markerXml(0, "1 2 3", ""))) + "<Props/>\n"),
         false, 1, 1},
        {"a root other than Scene fails", "<Game>\n" + eggLists(eggXml(plain)) + "</Game>\n", false, 0, 0},
        {"priorities and the group are clamped", sceneXml(eggLists(eggXml(clamped))), true, 1, 0},
        {"an EGG without Egg Group stops the list at it, keeping a partly read descriptor",
         sceneXml(eggLists(eggXml(plain) + eggXml(noGroup) + eggXml(plain))), true, 2, 0},
        {"Null and unregistered classes keep their names and no property tree", sceneXml(eggLists(eggXml(nullAi))), true, 1, 0},
        {"a fifth AI entry is ignored", sceneXml(eggLists(eggXml(five))), true, 1, 0},
        {"a block merges into the class defaults", sceneXml(eggLists(eggXml(merged))), true, 1, 0},
    };
    // The row without Egg Group expects 2 of its 3 EGGs: the first whole, the second partly read,
    // the third not reached. The apply still answers true.
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(apply(c.text), c.applies) << c.shows;
        enEggDescriptorList* list = mainList();
        // A list that was not created counts as empty, which is what the rows with 0 expect.
        EXPECT_EQ(list ? list->size() : 0u, c.eggs) << c.shows;
        enMarkerList* track = enMarkerListRegistry::instance().find(enName("Track"));
        EXPECT_EQ(track ? track->size() : 0u, c.markers) << c.shows;
    }

    SetUp();
    apply(cases[0].text);
    const enMarker* m = enMarkerListRegistry::instance().find(enName("Track"))->at(1);
    EXPECT_EQ(m->x, 4.0f);
    EXPECT_EQ(m->dx, 0.0f) << "a marker without MD has direction 0, 0, 0";
    EXPECT_EQ(m->dy, 0.0f);
    EXPECT_EQ(m->dz, 0.0f);

    // The loop checked counts alone, so the row is loaded again to look at the values.
    SetUp();
    apply(cases[3].text);
    const enEggDescriptor& c = *(*mainList())[0];
    EXPECT_EQ(c.drawPriority, 31);
    EXPECT_EQ(c.tickPriority, 0);
    EXPECT_EQ(c.group, 0);

    SetUp();
    apply(cases[4].text);
    // Index 1 is the EGG that stopped the list.
    const enEggDescriptor& partial = *(*mainList())[1];
    EXPECT_EQ(partial.name, enName("NoGroup"));
    EXPECT_EQ(partial.tickPriority, 5) << "what was read before the missing property stays";
    EXPECT_EQ(partial.entityFlags, EN_EGGD_FREEZABLE | EN_EGGD_HITABLE);

    SetUp();
    apply(cases[5].text);
    const enEggDescriptor& n = *(*mainList())[0];
    EXPECT_EQ(n.behaviours[0].className, enName("Null"));
    EXPECT_FALSE(n.behaviours[0].properties);
    EXPECT_EQ(n.behaviours[1].className, enName("gaNotRegistered"));
    EXPECT_FALSE(n.behaviours[1].properties);

    // A fifth entry stored in one of the four slots would put aiTestCamera where Null is expected.
    SetUp();
    apply(cases[6].text);
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*mainList())[0]->behaviours[i].className, enName("Null")) << i;

    SetUp();
    apply(cases[7].text);
    // The descriptor goes on owning this tree, so the pointer must not be used once the lists are
    // cleared again.
    enXmlNode* props = (*mainList())[0]->behaviours[0].properties.get();
    ASSERT_TRUE(props);
    EXPECT_EQ(props->name, enName("Broker"));
    enPropertyList p(props);
    // Both start at 0, which differs from the expected 0.3 and 50, so a read that left its
    // variable alone would be noticed.
    float speed = 0, fov = 0;
    int32_t bogus = 0;
    EXPECT_TRUE(p.readFloat("Speed", speed));
    EXPECT_FLOAT_EQ(speed, 0.3f) << "a property missing from the block takes the class default";
    EXPECT_TRUE(p.readFloat("FOV", fov));
    EXPECT_FLOAT_EQ(fov, 50.0f);
    EXPECT_FALSE(p.readInt("Bogus", bogus)) << "a property the class does not write is dropped";
}

// The scene is loaded, written, loaded again and written again, and the two texts must match.
// Comparing text covers every written property without listing them.
TEST_F(SceneXmlTest, WrittenSceneReadsBackEqual) {
    EggText camera;
    camera.name = "Camera";
    camera.tickPriority = 6;
    camera.x = 1.5f;
    camera.aiList = aiXml(0, "aiTestCamera", propertyXml("Speed", "FL", "0.75000"));
    EggText sprite;
    sprite.name = "Sprite";
    sprite.use2d = true;
    sprite.aiList = aiXml(0, "Null") + aiXml(1, "gaNotRegistered");
    // The last two marker lists have names the writer leaves out, so they load but must be missing
    // from the written text.
    const std::string text =
        sceneXml(eggLists(eggXml(camera) + eggXml(sprite)) +
                 markerLists(listXml("StartArea", markerXml(0, "1.00 2.00 3.00", "0.00 0.00 1.00")) +
                             listXml("MarkerViewCopyBufferName", markerXml(0, "9 9 9", "")) +
                             listXml("CentreLineNormals", markerXml(0, "8 8 8", ""))));
    ASSERT_TRUE(apply(text));
    std::unique_ptr<enXmlNode> first(enSceneXml::makeTree());
    const std::string written = writeText(first.get());
    EXPECT_EQ(written.find("MarkerViewCopyBufferName"), std::string::npos);
    EXPECT_EQ(written.find("CentreLineNormals"), std::string::npos);
    // An element with a block ends its start tag with a bare ">", so the name followed directly by
    // a quote and ">" would mean that a block was written.
    EXPECT_EQ(written.find("gaNotRegistered\">"), std::string::npos) << "no block for a class without a prototype";

    // Without this the EGGs of the first load would still be in "Main" and the size below would
    // not be 2.
    SetUp();
    ASSERT_TRUE(apply(written));
    std::unique_ptr<enXmlNode> second(enSceneXml::makeTree());
    EXPECT_EQ(writeText(second.get()), written);
    const enEggDescriptorList& list = *mainList();
    ASSERT_EQ(list.size(), 2u);
    // The x of the EGG's position is stored in row 3, column 0 of the matrix.
    EXPECT_EQ(list[0]->transform3d.m[3][0], 1.5f);
    EXPECT_EQ(list[1]->use2d, 1);
    // The camera was given one AI entry and the sprite two, yet 2 EGGs times 4 slots makes 8, so
    // empty slots are written too.
    int aiCount = 0;
    for (size_t at = written.find("<AI No="); at != std::string::npos; at = written.find("<AI No=", at + 1)) ++aiCount;
    EXPECT_EQ(aiCount, 8) << "every written EGG has four AI elements";
}

// A copy needs its own property tree, because a shared one would let an edit of the copy change
// the original.
TEST_F(SceneXmlTest, DescriptorCopiesAreDeepAndForgetTheHatchedEntity) {
    EggText camera;
    camera.aiList = aiXml(0, "aiTestCamera", propertyXml("FOV", "FL", "40.00000"));
    ASSERT_TRUE(apply(sceneXml(eggLists(eggXml(camera)))));
    enEggDescriptor copy;
    copy.assign(*(*mainList())[0]);
    ASSERT_TRUE(copy.behaviours[0].properties);
    EXPECT_NE(copy.behaviours[0].properties.get(), (*mainList())[0]->behaviours[0].properties.get());
    EXPECT_TRUE(copy.hatched.isEmpty());
    enEggDescriptor* joined = new enEggDescriptor(true);  // joins the first list, which owns it
    // One loaded EGG plus the joined one makes 2: the descriptor "copy", built without the
    // argument, joined no list.
    EXPECT_EQ(mainList()->size(), 2u);
    EXPECT_EQ(mainList()->back().get(), joined);
}

TEST_F(SceneXmlTest, CutAndMangledFilesNeverCrash) {
    EggText camera;
    camera.aiList = aiXml(0, "aiTestCamera", propertyXml("FOV", "FL", "40.00000")) + aiXml(1, "Null");
    const std::string good = sceneXml(eggLists(eggXml(camera) + eggXml(EggText{})) +
                                      markerLists(listXml("Track", markerXml(0, "1 2 3", "0 0 1"))));
    // Every cut of the text, and every tag or value swapped for something of the wrong kind.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        // The cuts are 0, 7, 14 and so on, and each starts from empty registries so that leftovers
        // of the previous cut play no part.
        SetUp();
        auto tree = parse(good.substr(0, cut));
        if (tree) enSceneXml::apply(tree.get());
        // Hatching puts the half-read descriptors to use, so damage that loading lets through is
        // met here.
        enEggListRegistry::instance().hatchAll();
    }
    // The pairs give a property another type, a number too large for 64 bits, or an element or
    // attribute name the reader does not expect.
    const char* swaps[][2] = {{"T=\"I\"", "T=\"FL\""}, {"T=\"B\"", "T=\"XD\""}, {"T=\"M\"", "T=\"V4\""},
                              {"V=\"3\"", "V=\"99999999999999999999\""}, {"T=\"V3\"", "T=\"V2\""},
                              {"<AI No", "<Other No"}, {"AI Name", "AI Nam"}, {"Name=", "Id="}};
    // Each swap starts from the good text again, so one kind of damage is tried at a time, at
    // every place it occurs.
    for (const auto& swap : swaps) {
        std::string text = good;
        for (size_t at = text.find(swap[0]); at != std::string::npos; at = text.find(swap[0], at + 1))
            text.replace(at, std::strlen(swap[0]), swap[1]);
        SetUp();
        auto tree = parse(text);
        if (tree) enSceneXml::apply(tree.get());
        enEggListRegistry::instance().hatchAll();
    }
    // No values are compared: getting this far without a crash is the result.
    SUCCEED();
}

TEST_F(SceneXmlTest, AListThatStopsAtABadElementKeepsWhatCameBeforeAndNamesTheElementOnce) {
    // "Lost" stands for the bad element, and "After" is a good EGG behind it that must not be
    // loaded.
    EggText first, second;
    first.name = "Kept";
    second.name = "Lost";
    second.omit = "Hitable";  // an EGG that stops half way through
    EggText after;
    after.name = "After";
    // A bad element in an EGG list leaves its own descriptor behind, hence 2 with "Kept", even for
    // the Car. A marker without a position leaves nothing, hence 1.
    const struct {
        const char* shows;
        std::string text;
        std::string line;
        size_t eggs;     // descriptors in "Main" (a failed EGG leaves its half-read descriptor)
        size_t markers;  // markers in "Track"
    } rows[] = {
        {"an EGG missing a property", sceneXml(eggLists(eggXml(first) + eggXml(second) + eggXml(after))),
         "<Egg Name=\"Lost\">", 2, 0},
        {"an element that is no EGG", sceneXml(eggLists(eggXml(first) + "<Car Name=\"Lost\"/>\n" + eggXml(after))),
         "<Car Name=\"Lost\">", 2, 0},
        {"a marker without its position",
         sceneXml(markerLists(listXml("Track", markerXml(0, "1 2 3", "") + markerXml(1, "", "") + markerXml(2, "4 5 6", "")))),
         "<M N=\"1\">", 0, 1},
        {"a list without a name", sceneXml(markerLists("<List>\n" + markerXml(0, "1 2 3", "") + "</List>\n")),
         // A tag is printed in the spelling the name table kept first (the binary table's "list" may come first).
         "<" + std::string(enName("List").text()) + ">", 0, 0},
    };
    for (const auto& row : rows) {
        SetUp();
        auto tree = parse(row.text);
        ASSERT_TRUE(tree) << row.shows;
        testing::internal::CaptureStdout();
        // Calls the loader directly because the message has to carry the file name, which the
        // apply() helper does not pass.
        EXPECT_TRUE(enSceneXml::apply(tree.get(), "data/pc/scenes/partial.xml")) << row.shows << ": the load goes on";
        // The full output is compared, so a second message, for instance about the element after
        // the bad one, would fail the row.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "enSceneXml: data/pc/scenes/partial.xml stops at " + row.line + "; what comes before it is loaded\n")
            << row.shows;
        const enEggDescriptorList* eggs = mainList();
        EXPECT_EQ(eggs ? eggs->size() : 0u, row.eggs) << row.shows;
        if (row.eggs) {
            EXPECT_EQ((*eggs)[0]->name, enName("Kept")) << row.shows;
        }
        const enMarkerList* track = enMarkerListRegistry::instance().find(enName("Track"));
        EXPECT_EQ(track ? track->size() : 0u, row.markers) << row.shows;
    }
    testing::internal::CaptureStdout();
    EXPECT_TRUE(apply(sceneXml(eggLists(eggXml(first)))));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a whole file prints nothing";
}
