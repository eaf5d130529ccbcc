// gaFrontendDriverXmlData: three properties, written and read in one order.
#include "game/ui/gaFrontendDriverXmlData.h"

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/ui/gaFrontendXmlFields.h"

// Carries a driver record to and from an XML element; both directions use the same property names,
// so a change to one must be made in the other.
gaFrontendDriverXmlData::gaFrontendDriverXmlData() : enXmlData("gaFrontendDriverXmlData") {}

enXmlNode* gaFrontendDriverXmlData::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    list.writeNameText("Driver Name", driverName);
    list.writeInt("GaLocal ID", gaLocalId);
    list.writeBool("Enabled", enabled);
    return node;
}

void gaFrontendDriverXmlData::readFields(const enXmlNode* element) {
    // The property list is built on a non-const node, hence the cast; this method only reads
    // through it.
    enPropertyList list(const_cast<enXmlNode*>(element));
    gaReadNameField(list, "Driver Name", driverName);
    list.readInt("GaLocal ID", gaLocalId);
    list.readBool("Enabled", enabled);
}
