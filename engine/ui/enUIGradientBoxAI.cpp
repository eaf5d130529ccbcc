// enUIGradientBoxAI: the tiled row of lit and unlit boxes, or the background with one image per lit box.
#include "engine/ui/enUIGradientBoxAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"

namespace {
// images past the 16-bit index range cannot be drawn: a cap on the lit boxes keeps the row finite
constexpr int32_t kMaxBoxes = 0xFFFE;

// Gives the width of glyph `image` in the part's font, or 0 when there is no font. With width 0
// the boxes of a tiled row all share one x.
int32_t widthOf(en2d* part, int32_t image) {
    const enFont* font = enUI2dHelper::fontOf(part);
    int32_t w = 0, h = 0;
    if (font) font->glyphSize(uint16_t(image), w, h);
    return w;
}
}  // namespace

enXmlNode* enUIGradientBoxAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Value*", valueKey.id && valueKey.text() ? valueKey.text() : "");
    p.writeInt("Initial X Offset", initialXOffset);
    p.writeInt("X Offset", xOffset);
    p.writeInt("Y Offset", yOffset);
    p.writeInt("X Spacing", xSpacing);
    p.writeBool("Tiled Background", tiledBackground);
    p.writeInt("Max Boxes", maxBoxes);
    return e;
}

void enUIGradientBoxAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    enString s;
    // The key is replaced even when the property is absent or empty, so a reload never keeps an
    // earlier key.
    valueKey = p.readString("Value*", s) && s.length() > 0 ? enName::fromString(s) : enName();
    p.readInt("Initial X Offset", initialXOffset);
    p.readInt("X Offset", xOffset);
    p.readInt("Y Offset", yOffset);
    p.readInt("X Spacing", xSpacing);
    p.readBool("Tiled Background", tiledBackground);
    p.readInt("Max Boxes", maxBoxes);
}

void enUIGradientBoxAI::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    const int32_t n = valueKey.id ? enBroker::instance().getInt(valueKey) : 0;
    // lastValue starts at -1, so a first count of 0 still draws. After that only a changed count
    // rebuilds the row; new offsets alone do not.
    if (n == lastValue) return;
    lastValue = n;
    part->clearIndices();
    if (tiledBackground) {
        const float w = float(widthOf(part, 0));
        const int32_t boxes = maxBoxes < kMaxBoxes ? maxBoxes : kMaxBoxes;
        // The row has maxBoxes boxes spaced by the width of image 0. With xOffset 10, width 20,
        // maxBoxes 5 and n 3 they stand at 10, 30, 50, 70 and 90, the first three with image 1 and
        // the others with image 0. A count above maxBoxes just lights them all.
        for (int32_t i = 0; i < boxes; ++i) {
            part->setPosition(float(xOffset) + float(i) * w, float(yOffset), 0);
            part->appendIndex(i < n ? 1 : 0);
        }
        return;
    }
    part->appendIndex(0);
    // The cap keeps i + 1 within uint16_t for the cast below. A count of 0 or less leaves only the
    // background, image 0.
    const int32_t lit = n < kMaxBoxes ? n : kMaxBoxes;
    for (int32_t i = 0; i < lit; ++i) {
        const float w = float(widthOf(part, i + 1));
        // "X Spacing" counts box widths, not units, and "Initial X Offset" is added to each box
        // but the first. With width 20, xSpacing 1, initialXOffset 5 and xOffset 10 the boxes
        // stand at 30, 55 and 75.
        const float x = float(xSpacing + i) * w + float(i > 0 ? initialXOffset : 0) + float(xOffset);
        part->setPosition(x, float(yOffset), 0);
        part->appendIndex(uint16_t(i + 1));
    }
}
