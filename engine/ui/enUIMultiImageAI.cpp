// enUIMultiImageAI: the bank name with its number suffix, the image within it and its justification.
#include "engine/ui/enUIMultiImageAI.h"

#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"

enXmlNode* enUIMultiImageAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Image*", imageKey.id && imageKey.text() ? imageKey.text() : "");
    p.writeBool("Individual Images", individualImages);
    p.writeInt("Num Images Per Bank", imagesPerBank);
    p.writeInt("H Justification", hJustify);
    p.writeInt("V Justification", vJustify);
    return e;
}

void enUIMultiImageAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    enString s;
    imageKey = p.readString("Image*", s) && s.length() > 0 ? enName::fromString(s) : enName();
    p.readBool("Individual Images", individualImages);
    p.readInt("Num Images Per Bank", imagesPerBank);
    p.readInt("H Justification", hJustify);
    p.readInt("V Justification", vJustify);
    // Must stay last: drawing uses the bank size and the justification read above.
    refresh(egg);
}

// Without a key the index is 0. lastIndex starts at -1, so that first 0 still draws; later calls
// with the same index return without touching the part.
void enUIMultiImageAI::refresh(enEgg* egg) {
    const int32_t index = imageKey.id ? enBroker::instance().getInt(imageKey) : 0;
    if (index == lastIndex) return;
    lastIndex = index;
    draw(egg, index);
}

void enUIMultiImageAI::draw(enEgg* egg, int32_t index) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    part->clearIndices();
    if (individualImages) {
        // a scene without the count reads 0: take it as one image a bank rather than divide by zero
        const int32_t perBank = imagesPerBank < 1 ? 1 : imagesPerBank;
        // a negative index has no bank: show image 0 of bank 0
        const int32_t i = index < 0 ? 0 : index;
        // The next bank's name is built from the current one by swapping the number after the last
        // underscore. With 3 images a bank and index 7, "cars_0" becomes "cars_2" (7 / 3) and
        // image 1 (7 % 3) is shown. Earlier underscores survive, and a name without one simply
        // gains the suffix.
        const char* name = part->current().resource.getName();
        std::string bank = name ? name : "";
        const size_t cut = bank.rfind('_');
        if (cut != std::string::npos) bank.resize(cut);
        bank += "_" + std::to_string(i / perBank);
        // The bank is set before the index is appended, since the index counts within the new
        // bank.
        part->setModel(enResourceRef::fromPath(bank.c_str()));
        part->appendIndex(uint16_t(i % perBank));
        return;
    }
    const enFont* font = enUI2dHelper::fontOf(part);
    // Without this range check the cast to uint16_t would wrap, and 65536 would show image 0. The
    // indices are already cleared, so an index out of range shows nothing.
    if (!font || index < 0 || index > 0xFFFF) return;
    int32_t w = 0, h = 0;
    font->glyphSize(uint16_t(index), w, h);
    // 1 centres, 2 puts the far edge at the origin and other values leave the offset at 0. Halving
    // is done in whole numbers: a width of 25 gives -12 for 1 and -25 for 2.
    const float x = hJustify == 1 ? -float(w / 2) : (hJustify == 2 ? -float(w) : 0.0f);
    const float y = vJustify == 1 ? -float(h / 2) : (vJustify == 2 ? -float(h) : 0.0f);
    part->setPosition(x, y, 0);
    part->appendIndex(uint16_t(index));
}

void enUIMultiImageAI::update(enEgg* egg) {
    // The check for open editors guards only this path; readProperties calls refresh directly and
    // draws even then.
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    refresh(egg);
}
