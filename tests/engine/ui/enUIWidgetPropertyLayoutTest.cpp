// The property names and type tags that the slider, the screen-helper movement and the scroller write,
// in the order scene files hold them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/enUIScreenHelperAI.h"
#include "engine/ui/enUIScrollerAI.h"
#include "engine/ui/enUISimpleSliderAI.h"
#include "tests/support/propertyLayout.h"

namespace {

// Each row pairs a freshly built widget with the list its propertyLayout must equal entry for
// entry, so a property that is added, dropped, renamed, retyped or moved fails its row. An entry
// is the text before the colon, any * or # included, and the type tag after it.
TEST(enUIWidgets, WriteTheirPropertiesInTheSceneOrder) {
    const struct {
        std::unique_ptr<enAI> widget;
        std::vector<std::string> layout;
    } rows[] = {
        {std::make_unique<enUISimpleSliderAI>(),
         {"Button ID:I", "Max Entries:I", "Min Value:FL", "Max Value:FL", "Value*:S", "Spacing:I", "Force Update*:S",
          "On Colour:V4", "Off Colour:V4", "Clamp Colour:V4", "Drop Shadow Offset:V2", "Min Clamp:FL", "Max Clamp:FL",
          "Entity To Follow*:S", "Follow Offset:V3"}},
        {std::make_unique<enUIScreenHelperMovementAI>(),
         {"Change Enabled*:S", "Change Occurred*:S", "X Distance:I", "X Speed:FL", "Y Distance:I", "Y Speed:FL",
          "Change Instantly*:S"}},
        {std::make_unique<enUIScrollerAI>(),
         {"Scroll Speed:FL", "Text*:S", "Font ID#:I", "Text Changed*:S", "Extra Spacing:I", "Disabled*:S"}},
    };
    // The rows are taken by reference because a unique_ptr cannot be copied. A mismatch lets the
    // loop go on, and the class name tells which widget differed.
    for (const auto& r : rows) EXPECT_EQ(propertyLayout(*r.widget), r.layout) << r.widget->className.text();
}

}  // namespace
