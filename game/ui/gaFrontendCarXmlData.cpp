// gaFrontendCarXmlData: ten properties, written and read in one order.
#include "game/ui/gaFrontendCarXmlData.h"

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/ui/gaFrontendXmlFields.h"

// Carries one car's front-end record between its fields and an XML element. Writing and reading
// use the same property names, so a name changed in one method must change in the other, and
// elements already saved under the old name would no longer match.
gaFrontendCarXmlData::gaFrontendCarXmlData() : enXmlData("gaFrontendCarXmlData") {}

enXmlNode* gaFrontendCarXmlData::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    list.writeNameText("Car Name", carName);
    list.writeInt("GaLocal ID", gaLocalId);
    list.writeInt("Car Era", carEra);
    list.writeInt("Colour Year", colourYear);
    list.writeBool("Unlocked", unlocked);
    list.writeInt("GaLocal Year", gaLocalYear);
    list.writeInt("HUD Type", hudType);
    list.writeBool("Special", special);
    list.writeBool("Police", police);
    list.writeInt("Year", year);
    return node;
}

void gaFrontendCarXmlData::readFields(const enXmlNode* element) {
    // The property list takes a non-const node; only read calls go through it here.
    enPropertyList list(const_cast<enXmlNode*>(element));
    // The name goes through the shared helper, while the numbers and flags are read directly by
    // the list.
    gaReadNameField(list, "Car Name", carName);
    list.readInt("GaLocal ID", gaLocalId);
    list.readInt("Car Era", carEra);
    list.readInt("Colour Year", colourYear);
    list.readBool("Unlocked", unlocked);
    list.readInt("GaLocal Year", gaLocalYear);
    list.readInt("HUD Type", hudType);
    list.readBool("Special", special);
    list.readBool("Police", police);
    list.readInt("Year", year);
}
