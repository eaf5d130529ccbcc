// wsEditorHelpText: the properties in and out, and the list's lines joined into the 2D part.
#include "tools/wsEditorHelpText.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

// The key strings must stay identical to those in writeProperties, or a saved value is not found
// again on loading.
void wsEditorHelpText::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("FontNo", fontNo);
    p.readStringAsName("Text*", textKey);
    p.readVec3("Colour", colour);
    p.readInt("JustifyX", justifyX);
    p.readInt("JustifyY", justifyY);
    p.readFloat("Scale", scale);
    p.readBool("Eol at space?", eolAtSpace);
    p.readInt("Eol Space No", eolSpaceNo);
    enString key;
    // Goes through a local string so that hotkey keeps its present value when the read reports
    // failure.
    if (p.readString("Display Hotkey", key)) hotkey = key.c_str();
}

enXmlNode* wsEditorHelpText::writeProperties() const {
    enXmlNode* node = new enXmlNode(enName("Properties"));
    enPropertyList p(node);
    p.writeInt("FontNo", fontNo);
    p.writeNameText("Text*", textKey);
    p.writeVec3("Colour", colour);
    p.writeInt("JustifyX", justifyX);
    p.writeInt("JustifyY", justifyY);
    p.writeFloat("Scale", scale);
    p.writeBool("Eol at space?", eolAtSpace);
    p.writeInt("Eol Space No", eolSpaceNo);
    p.writeString("Display Hotkey", enString(hotkey.c_str()));
    return node;
}

// Rebuilds the text only when the broker's counter for textKey differs from the one last seen, so
// ticks without a change cost a single lookup.
void wsEditorHelpText::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const int32_t counter = broker.getCounter(textKey);
    if (counter == m_counter) return;
    m_counter = counter;
    shown.clear();
    // A missing list leaves shown empty, and that empty text still goes to the 2D part below.
    if (const enStringList* lines = broker.getStringList(textKey))
        for (const enString& l : *lines) {
            // The break goes in front of a line once there is text, so "a" and "b" become "a\nb"
            // with no break at the end.
            if (!shown.empty()) shown += "\n";
            shown += l.c_str();
        }
    if (en2d* p = egg ? egg->part2d() : nullptr) {
        // Clearing has to come before addText, which supplies the whole joined text anew and not
        // just the lines that changed.
        p->clearIndices();
        p->addText(shown.c_str());
    }
}
