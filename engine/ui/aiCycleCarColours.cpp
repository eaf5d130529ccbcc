// aiCycleCarColours: the paint-set table and the countdown that walks it.
#include "engine/ui/aiCycleCarColours.h"

#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
// The car line's factory paints, alphabetical: names under "envmaps/carpaint/" that a paint object takes.
const char* const kPaintSets[aiCycleCarColours::kPaintSetCount] = {
    "Adobe_Black", "Adobe_Blue", "Adobe_Bronze", "Adobe_Copper", "Adobe_Gold", "Adobe_Green", "Adobe_Grey",
    "Adobe_Red", "Arroyo_Black", "Arroyo_Blue", "Arroyo_Bronze", "Arroyo_Copper", "Arroyo_Gold", "Arroyo_Green",
    "Arroyo_Grey", "Arroyo_Red", "Badlands_Black", "Badlands_Blue", "Badlands_Bronze", "Badlands_Copper",
    "Badlands_Gold", "Badlands_Green", "Badlands_Grey", "Badlands_Red", "Bayou_Black", "Bayou_Blue", "Bayou_Bronze",
    "Bayou_Copper", "Bayou_Gold", "Bayou_Green", "Bayou_Grey", "Bayou_Red", "Butte_Black", "Butte_Blue",
    "Butte_Bronze", "Butte_Copper", "Butte_Gold", "Butte_Green", "Butte_Grey", "Butte_Red", "Cactus_Black",
    "Cactus_Blue", "Cactus_Bronze", "Cactus_Copper", "Cactus_Gold", "Cactus_Green", "Cactus_Grey", "Cactus_Red",
    "Canyon_Black", "Canyon_Blue", "Canyon_Bronze", "Canyon_Copper", "Canyon_Gold", "Canyon_Green", "Canyon_Grey",
    "Canyon_Red", "Cimarron_Black", "Cimarron_Blue", "Cimarron_Bronze", "Cimarron_Copper", "Cimarron_Gold",
    "Cimarron_Green", "Cimarron_Grey", "Cimarron_Red", "Coyote_Black", "Coyote_Blue", "Coyote_Bronze",
    "Coyote_Copper", "Coyote_Gold", "Coyote_Green", "Coyote_Grey", "Coyote_Red", "Dune_Black", "Dune_Blue",
    "Dune_Bronze", "Dune_Copper", "Dune_Gold", "Dune_Green", "Dune_Grey", "Dune_Red", "Gulch_Black", "Gulch_Blue",
    "Gulch_Bronze", "Gulch_Copper", "Gulch_Gold", "Gulch_Green", "Gulch_Grey", "Gulch_Red", "Juniper_Black",
    "Juniper_Blue", "Juniper_Bronze", "Juniper_Copper", "Juniper_Gold", "Juniper_Green", "Juniper_Grey",
    "Juniper_Red", "Lariat_Black", "Lariat_Blue", "Lariat_Bronze", "Lariat_Copper", "Lariat_Gold", "Lariat_Green",
    "Lariat_Grey", "Lariat_Red", "Mesa_Black", "Mesa_Blue", "Mesa_Bronze", "Mesa_Copper", "Mesa_Gold", "Mesa_Green",
    "Mesa_Grey", "Mesa_Red", "Paint_Black", "Paint_Cream", "Paint_Green", "Paint_Maroon", "Paint_Navy",
    "Paint_Orange", "Paint_Purple", "Paint_Red", "Paint_SkyBlue", "Paint_Teal", "Paint_White", "Paint_Yellow",
    "Pecos_Black", "Pecos_Blue", "Pecos_Bronze", "Pecos_Copper", "Pecos_Gold", "Pecos_Green", "Pecos_Grey",
    "Pecos_Red", "Prairie_Black", "Prairie_Blue", "Prairie_Bronze", "Prairie_Copper", "Prairie_Gold",
    "Prairie_Green", "Prairie_Grey", "Prairie_Red", "Primer_Grey", "Rawhide_Black", "Rawhide_Blue",
    "Rawhide_Bronze", "Rawhide_Copper", "Rawhide_Gold", "Rawhide_Green", "Rawhide_Grey", "Rawhide_Red",
    "Rust_Bucket", "Sagebrush_Black", "Sagebrush_Blue", "Sagebrush_Bronze", "Sagebrush_Copper", "Sagebrush_Gold",
    "Sagebrush_Green", "Sagebrush_Grey", "Sagebrush_Red", "Showroom_Chrome", "Sierra_Black", "Sierra_Blue",
    "Sierra_Bronze", "Sierra_Copper", "Sierra_Gold", "Sierra_Green", "Sierra_Grey", "Sierra_Red",
    "Tumbleweed_Black", "Tumbleweed_Blue", "Tumbleweed_Bronze", "Tumbleweed_Copper", "Tumbleweed_Gold",
    "Tumbleweed_Green", "Tumbleweed_Grey", "Tumbleweed_Red", "Yucca_Black", "Yucca_Blue", "Yucca_Bronze",
    "Yucca_Copper", "Yucca_Gold", "Yucca_Green", "Yucca_Grey", "Yucca_Red",
};
}  // namespace

// The range check makes an index of -1 or 183 give null instead of reading past the table.
const char* aiCycleCarColours::paintSetName(int32_t index) {
    return index >= 0 && index < kPaintSetCount ? kPaintSets[index] : nullptr;
}

// Returns the name at the current position and then steps on, so m_tablePosition stays within
// 0..182 and needs no check here. After 182 it goes back to 0.
const char* aiCycleCarColours::nextName() {
    const char* name = kPaintSets[m_tablePosition];
    m_tablePosition = m_tablePosition + 1 < kPaintSetCount ? m_tablePosition + 1 : 0;
    return name;
}

// Works in two stages: first it finds the paint object and checks that it holds both properties,
// and only then takes names from the table. Each early return therefore leaves the table position
// as it was.
void aiCycleCarColours::update(enEgg* egg) {
    // The countdown starts at 0, so the first call gets -1 and goes on. After a reset to 250, the
    // next 249 calls return here and the 250th reaches 0.
    if (--m_countdown > 0) return;
    // Reset before the lookups, so a model without the paint object is tried again only after
    // another full interval, not on every tick.
    m_countdown = kInterval;
    en3d* part = egg ? egg->part3d() : nullptr;
    if (!part) return;
    // The cast is unchecked: the object found under this name has to be an enModelNamedObject.
    auto* paint = static_cast<enModelNamedObject*>(enGraphicsHooks::instance().draw->findModelNamedObject(part, m_paintObject));
    if (!paint) return;
    enXmlNode* current = paint->propertyNode();
    if (!current) return;
    enPropertyList read(current);
    enName first, second;
    // The two values read are not used; the reads only test that both properties are present.
    if (!read.readStringAsName("carpaintset", first) || !read.readStringAsName("carpaintset2", second)) return;

    // Two separate statements fix the order of the names. The table has an odd length, so the
    // pairs shift on each pass: the first change takes entries 0 and 1, the 92nd takes 182 and 0,
    // and the 93rd takes 1 and 2.
    const char* set1 = nextName();
    const char* set2 = nextName();
    // A node holding just the two paint sets, so no other property is passed on. It lives on the
    // stack and is gone when update() returns.
    enXmlNode change(m_paintObject);
    enPropertyList write(&change);
    write.writeText("carpaintset", set1);
    write.writeText("carpaintset2", set2);
    paint->applyProperties(change);
}
