// aiEn2dController: the text printed into the 2D part through a sink over it, and the fixed scale.
#include "engine/ui/aiEn2dController.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enTextSink.h"
#include "engine/core/enXmlNode.h"

namespace {
/// The printer's output appended to a 2D part as glyph indices.
class en2dTextSink : public enTextSink {
public:
    explicit en2dTextSink(en2d& part) : m_part(part) {}
    void writeText(const char* text) override { m_part.addText(text); }

private:
    en2d& m_part;
};
}  // namespace

enXmlNode* aiEn2dController::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeBool("UseText", useText);
    p.writeNameText("String", string);
    p.writeFloat("Scale", scale);
    return e;
}

void aiEn2dController::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readBool("UseText", useText);
    p.readStringAsName("String", string);
    p.readFloat("Scale", scale);
}

void aiEn2dController::update(enEgg* egg) {
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    if (!started) {
        const enResourceRef resource = part->records().back().resource;
        if (useText) {
            en2dTextSink sink(*part);
            enTextSink* previous = swapTextSink(&sink);
            // the label starts a fresh unindented line; the debug printer's own line goes on after it
            const enTextSinkState saved = textSinkState();
            textSinkState().indent = 0;
            textSinkState().atLineStart = true;
            part->setModel(resource);
            part->clearIndices();
            // the text is data: a "%" in it is printed, not read as a conversion
            textSinkWrite(string.id ? string.text() : nullptr);
            textSinkState() = saved;
            swapTextSink(previous);
        } else {
            part->setModel(resource);
            part->clearIndices();
            part->appendIndex(0);
        }
        started = true;
        entity = enEggHandle(egg);
    }
    enMatrix44& t = part->transform;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) t.m[i][j] = i == j ? scale : 0.0f;
    t.m[3][3] = 1.0f;
}
