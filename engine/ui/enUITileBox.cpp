// enUISimpleTileBox and enUITileBox: laying out corner, edge and centre tiles into draw records.
#include "engine/ui/enUITileBox.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIFollowAI.h"
#include "engine/ui/enUIState.h"

namespace {
// sizes past this would make more records than any screen holds; data asking for more are cut
constexpr int32_t kMaxTiles = 1024;

// Bounds a tile count to 0..1024: -3 becomes 0 and 5000 becomes 1024.
int32_t clampTiles(int32_t n) { return n < 0 ? 0 : (n > kMaxTiles ? kMaxTiles : n); }

// Measures image 0 of whatever model the part has now, so the bank must be set first. Without a
// font both sizes are 0 and tiles placed by them would all land on one spot.
void image0Size(en2d* part, int32_t& w, int32_t& h) {
    w = h = 0;
    if (const enFont* font = enUI2dHelper::fontOf(part)) font->glyphSize(0, w, h);
}

// Gives the property writer an empty text in place of a null pointer.
const char* nameText(enName n) { return n.id && n.text() ? n.text() : ""; }
const char* refText(const enResourceRef& r) { return r.getName() ? r.getName() : ""; }
}  // namespace

enXmlNode* enUISimpleTileBox::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeInt("Width", width);
    p.writeInt("Height", height);
    p.writeVec2("Offset", offset);
    p.writeBool("Bottom Up", bottomUp);
    p.writeText("Entity To Follow", nameText(entityToFollow));
    p.writeVec3("Follow Offset", followOffset);
    return e;
}

void enUISimpleTileBox::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    p.readInt("Width", width);
    p.readInt("Height", height);
    p.readVec2("Offset", offset);
    p.readBool("Bottom Up", bottomUp);
    enString s;
    entityToFollow = p.readString("Entity To Follow", s) && s.length() > 0 ? enName::fromString(s) : enName();
    p.readVec3("Follow Offset", followOffset);
    // Drops the entity found under the old name, so that following starts afresh with the name
    // just read.
    followed = enEggHandle();
}

// Width and height count the inner tiles alone; the border comes on top. Width 3 and height 1 make
// 5 columns by 3 rows, 15 tiles, and 0 by 0 still gives the four corners. The tiles are laid once
// here, and update merely moves the box.
void enUISimpleTileBox::start(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    int32_t w = 0, h = 0;
    image0Size(part, w, h);
    part->clearIndices();
    const int32_t cols = clampTiles(width), rows = clampTiles(height);
    const bool b = bottomUp;
    for (int32_t i = 0; i <= rows + 1; ++i) {
        // 0 top, 1 middle, 2 bottom band of the nine images
        const int band = i == 0 ? (b ? 2 : 0) : (i == rows + 1 ? (b ? 0 : 2) : 1);
        // With tiles 16 high and no offset, rows go to y -16, -32, -48 from the top down, or 0,
        // 16, 32 from the bottom up. The band choice flips along with it, so the bottom images
        // stay lowest.
        const float y = b ? float(i) * float(h) + offset[1] : -float(i + 1) * float(h) + offset[1];
        for (int32_t j = 0; j <= cols + 1; ++j) {
            const int column = j == 0 ? 0 : (j == cols + 1 ? 2 : 1);
            part->setPosition(float(j) * float(w) + offset[0], y, 0);
            // The bank holds its images row by row, three to a band: the right edge of the middle
            // band is 1 * 3 + 2 = 5.
            part->appendIndex(uint16_t(band * 3 + column));
        }
    }
}

void enUISimpleTileBox::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    enUIFollowEntity(egg, entityToFollow, followed, followOffset, true);
}

enXmlNode* enUITileBox::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeText("ImageBank", refText(imageBank));
    p.writeText("ImageBankActive", refText(imageBankActive));
    p.writeInt("Width", width);
    p.writeInt("Height", height);
    p.writeInt("Num Source Horizontal Tiles", sourceH);
    p.writeInt("Num Source Vertical Tiles", sourceV);
    p.writeBool("Test", test);
    return e;
}

void enUITileBox::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    enString s;
    imageBank = enResourceRef::fromPath(p.readString("ImageBank", s) ? s.c_str() : "");
    enString a;
    imageBankActive = enResourceRef::fromPath(p.readString("ImageBankActive", a) ? a.c_str() : "");
    p.readInt("Width", width);
    p.readInt("Height", height);
    p.readInt("Num Source Horizontal Tiles", sourceH);
    p.readInt("Num Source Vertical Tiles", sourceV);
    p.readBool("Test", test);
}

// Here width and height are the full size, edges included, unlike in the simple box. A size of 0
// returns before anything is cleared and keeps the old tiles, while an empty bank clears them
// first.
void enUITileBox::build(enEgg* egg, int32_t w, int32_t h, const enResourceRef& bank) const {
    if (!egg || !egg->part2d()) return;
    w = clampTiles(w);
    h = clampTiles(h);
    if (w == 0 || h == 0) return;
    en2d* part = egg->part2d();
    part->clearIndices();
    // Must come before image0Size, which measures the bank set on the part.
    part->setModel(bank);
    if (bank.isEmpty()) return;
    int32_t iw = 0, ih = 0;
    image0Size(part, iw, ih);
    const int32_t nh = sourceH, nv = sourceV;
    // Sets one position per row and lets the appended images run on from it. With 3 source columns
    // and w = 5 it appends `first`, three times `first + 1`, then `first + 2`. With 2 source
    // columns just the two ends are drawn, and with 1 a single image, whatever the width.
    auto row = [&](float y, int32_t first) {
        part->setPosition(0, y, 0);
        part->appendIndex(uint16_t(first));
        if (nh > 2)
            for (int32_t k = 0; k < w - 2; ++k) part->appendIndex(uint16_t(first + 1));
        if (nh != 1) part->appendIndex(uint16_t(first + nh - 1));
    };
    // Rows are placed upwards from y 0. For h = 4, tiles 16 high and a 3 by 3 source, the top row
    // is at 48 with images from 0, the middle rows at 16 and 32 with images from 3, and the bottom
    // row at 0 with images from 6.
    row(float(h - 1) * float(ih), 0);
    if (nv >= 3)
        for (int32_t m = 1; m <= h - 2; ++m) row(float(m) * float(ih), nh);
    if (nv > 1) row(0, (nv - 1) * nh);
}

void enUITileBox::start(enEgg* egg) { build(egg, width, height, imageBank); }

void enUITileBox::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    if (part->flags2d & EN2D_VISIBLE) {
        // Without an active bank the highlighted box keeps its normal look.
        const bool active = enUIState::instance().active() == uiNo && !imageBankActive.isEmpty();
        const enResourceRef& bank = active ? imageBankActive : imageBank;
        // The bank on the last record tells what is drawn now, so the tiles are rebuilt when the
        // highlight changes and not at every update.
        if (!(part->records().back().resource == bank)) build(egg, width, height, bank);
    }
    // Test mode builds a random size at every 45th update that gets here, visible or not. The
    // random size is not stored, so the next change of bank returns to `width` and `height`.
    if (test && ++testCounter % 45 == 0) {
        enRandom& r = enRandom::instance();
        const int32_t w = r.nextInt(0, 50);  // the width is drawn first
        const int32_t h = r.nextInt(0, 30);
        build(egg, w, h, imageBank);
    }
}
