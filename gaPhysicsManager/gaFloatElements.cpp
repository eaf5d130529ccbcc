// gaFloatElements: the shared body of the tyre and modifications records.
#include "gaPhysicsManager/gaFloatElements.h"

#include "engine/core/enName.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaRecordReader.h"

// With a count of 3, indices 0 to 2 give a name, while -1 and 3 give null.
const char* gaFloatElements::name(int32_t index) const { return index >= 0 && index < count ? names[index] : nullptr; }

int32_t gaFloatElements::find(const char* name) const {
    // A null name ends the loop before its first comparison, so it falls through to -1; of
    // duplicate names the lowest index wins.
    for (int32_t i = 0; name && i < count; ++i)
        if (enTextEqualsNoCase(names[i], name)) return i;
    return -1;
}

enXmlNode* gaFloatElements::write(const float* values) const {
    enXmlNode* node = new enXmlNode(enName(recordName));
    enPropertyList list(node);
    for (int32_t i = 0; i < count; ++i) list.writeFloat(names[i], values[i]);
    return node;
}

bool gaFloatElements::read(const enXmlNode* element, float* values) const {
    gaRecordReader reader(recordName, element);
    // No early exit on a bad element: the later values are still read, and the reader's verdict is
    // asked once at the end.
    for (int32_t i = 0; i < count; ++i) reader.readFloat(names[i], values[i]);
    return reader.ok();
}
