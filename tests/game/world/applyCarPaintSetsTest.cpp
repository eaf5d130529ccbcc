// The paint-set applier: only the paint-set properties the model's paint object holds are written, and only
// for the twelve colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "game/world/applyCarPaintSets.h"

namespace {
// Plays the model's paint object: its node says which properties the model has, and each applied
// node is kept as one "first|second" string. A property that is present but empty reads as "", so
// it can't be confused with one left out.
struct Paint : enModelNamedObject {
    enXmlNode properties{enName("carpaint")};
    std::vector<std::string> changes;  // "first|second", "-" for a property left out
    enXmlNode* propertyNode() override { return &properties; }
    void applyProperties(const enXmlNode& node) override {
        enPropertyList list(const_cast<enXmlNode*>(&node));
        enString a, b;
        const bool hasA = list.readString("carpaintset", a), hasB = list.readString("carpaintset2", b);
        changes.push_back(std::string(hasA ? a.c_str() : "-") + "|" + (hasB ? b.c_str() : "-"));
    }
};
struct Draw : enGraphicsInterface {
    Paint* paint = nullptr;
    // A null paint pointer makes this lookup return null, which is how the test plays a model
    // without a paint object.
    void* findModelNamedObject(en3d* part, enName name) override { return part && name == enName("carpaint") ? paint : nullptr; }
};
}  // namespace

// Colours 12 and -1 lie just outside the valid indices 0 to 11. For them nothing is applied,
// although the paint object holds both properties.
TEST(applyCarPaintSets, WritesTheSetsThePaintObjectHoldsForTheTwelveColours) {
    struct Row {
        bool first, second;
        int colour;
        const char* change;  // null: nothing applied
    } rows[] = {
        {true, true, 1, "Paint_Red|Paint_Maroon"},  // the empty second set falls back to row 0's first
        {true, false, 11, "Paint_Black|-"},
        {false, true, 0, "-|Paint_Maroon"},
        {false, false, 3, nullptr},
        {true, true, 12, nullptr},
        {true, true, -1, nullptr},
    };
    Draw draw;
    enGraphicsHooks::instance().draw = &draw;
    for (const Row& r : rows) {
        Paint paint;
        // The list writes straight into the paint's own node, so the seeded entries decide which
        // properties the applier may write.
        enPropertyList held(&paint.properties);
        if (r.first) held.writeText("carpaintset", "Paint_White");
        if (r.second) held.writeText("carpaintset2", "Paint_White");
        draw.paint = &paint;
        enEgg* egg = new enEgg();
        applyCarPaintSets(egg, r.colour);
        if (r.change) EXPECT_EQ(paint.changes, std::vector<std::string>{r.change}) << r.colour;
        else EXPECT_TRUE(paint.changes.empty()) << r.colour;
    }
    // The last row's paint ended with the loop body, so the pointer must be cleared before the
    // hook is used again.
    draw.paint = nullptr;
    applyCarPaintSets(new enEgg(), 2);  // no paint object: nothing, no crash
    applyCarPaintSets(nullptr, 2);
    // The hooks still hold the address of the local draw object and must let go of it before the
    // test returns.
    enGraphicsHooks::instance().resetToDefaults();
    enEggManager::instance().clear();
}
