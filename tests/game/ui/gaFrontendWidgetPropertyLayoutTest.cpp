// The property names and type tags that the indicator, colour, title and upgrade widgets write, in the
// order scene files hold them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/gaFrontendArrowAI.h"
#include "game/ui/gaFrontendColourMultistateAI.h"
#include "game/ui/gaFrontendTitleAI.h"
#include "tests/support/propertyLayout.h"

namespace {

// Builds one default widget per row and compares the name-and-type strings that propertyLayout
// returns for it with the list written beside it. A property that is renamed, retyped, added,
// dropped or moved therefore fails its row. The table owns the widgets through pointers to the
// enAI base, which lets unrelated widget classes share one loop.
TEST(gaFrontendWidgets, WriteTheirPropertiesInTheSceneOrder) {
    const struct {
        std::unique_ptr<enAI> widget;
        std::vector<std::string> layout;
    } rows[] = {
        {std::make_unique<gaFrontendArrowAI>(),
         {"Arrow Status*:S", "Arrow Type:I", "Button ID:I", "Group Visibility*:S", "Entity To Follow:S",
          "Follow Offset:V3", "Use Follow Alpha:B"}},
        {std::make_unique<gaFrontendBackgroundFaderAI>(),
         {"Fade Time:FL", "Fade Offset:FL", "Colour Start:V4", "Colour End:V4", "Active*:S"}},
        {std::make_unique<gaFrontendDisablerAI>(),
         {"Broker Value1*:S", "Broker Value2*:S", "Broker Value3*:S", "True Value:I", "False Value:I"}},
        {std::make_unique<gaFrontendColourMultistateAI>(),
         {"Button ID:I", "Car Year*:S", "Value*:S", "CurrentText*:S", "Offset:FL", "Num To Display:I", "Colour*:S",
          "Model To Colour*:S", "Model2 To Colour*:S", "Left-Right Multistate:B", "Multistate Changed*:S",
          "Choose EnvMap:B", "Car Select Type:B"}},
        {std::make_unique<gaFrontendTitleAI>(), {"Image*:S", "Image ID:I"}},
        {std::make_unique<gaFrontendUpgradeButtonAI>(), {}},
        {std::make_unique<gaFrontendUpgradeButtonManagerAI>(), {}},
    };
    // The comparison covers order and length as well as content, so the two rows with an empty
    // list pass only while their widgets yield no entry. A failed row doesn't stop the loop, and
    // the class name in the message tells which widget it was.
    for (const auto& r : rows) EXPECT_EQ(propertyLayout(*r.widget), r.layout) << r.widget->className.text();
}

}  // namespace
