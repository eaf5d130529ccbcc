// enUIScaler: the highlight timer, the pivot measured from the 2D part's images and the anchored scale.
#include "engine/ui/enUIScaler.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"

namespace {
// The 2D part wins when the entity has both; null means there is nothing to scale.
enMatrix44* transformOf(enEgg* egg) {
    if (!egg) return nullptr;
    if (egg->part2d()) return &egg->part2d()->transform;
    if (egg->part3d()) return &egg->part3d()->transform;
    return nullptr;
}
}  // namespace

enXmlNode* enUIScaler::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeFloat("Scale From", scaleFrom);
    p.writeFloat("Scale To", scaleTo);
    p.writeInt("Start Time", startTime);
    p.writeInt("Finish Time", finishTime);
    p.writeBool("Pulse on Active", pulseOnActive);
    p.writeBool("IS GXP", isGxp);
    p.writeBool("Use First Image in 2D", useFirstImage);
    p.writeBool("Tag at Bottom-Left 2D", tagBottomLeft);
    p.writeBool("Tag at Bottom-Right 2D", tagBottomRight);
    p.writeBool("Tag at Top-Left 2D", tagTopLeft);
    p.writeBool("Tag at Top-Right 2D", tagTopRight);
    p.writeBool("Test", test);
    return e;
}

void enUIScaler::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    p.readFloat("Scale From", scaleFrom);
    p.readFloat("Scale To", scaleTo);
    p.readInt("Start Time", startTime);
    p.readInt("Finish Time", finishTime);
    p.readBool("Pulse on Active", pulseOnActive);
    p.readBool("IS GXP", isGxp);
    p.readBool("Use First Image in 2D", useFirstImage);
    p.readBool("Tag at Bottom-Left 2D", tagBottomLeft);
    p.readBool("Tag at Bottom-Right 2D", tagBottomRight);
    p.readBool("Tag at Top-Left 2D", tagTopLeft);
    p.readBool("Tag at Top-Right 2D", tagTopRight);
    p.readBool("Test", test);
}

void enUIScaler::start(enEgg* egg) {
    scale = scaleFrom;
    pivot[0] = pivot[1] = 0;
    // equal times leave no range to scale over: the scaler stays at "Scale From"
    scaleStep = finishTime != startTime ? (scaleTo - scaleFrom) / float(finishTime - startTime) : 0.0f;
    // base and lastWritten start out equal to the current position, so the first apply does not
    // mistake it for a move by something else.
    if (const enMatrix44* t = transformOf(egg)) {
        for (int i = 0; i < 3; ++i) base[i] = lastWritten[i] = t->m[3][i];
    }
    // The images are measured once, in the first update that gets past the editor check, not here.
    measurePending = true;
}

// Each early return leaves the pivot at 0, and the entity then scales about its own origin.
void enUIScaler::measure(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    int32_t last = -1;
    if (!part->lastIndex(last)) return;
    const enFont* bank = enUI2dHelper::fontOf(part);
    if (!bank) return;
    int32_t w = 0, h = 0;
    bank->glyphSize(0, w, h);
    if (useFirstImage) {
        pivot[0] = float(w);
        pivot[1] = float(h);
    } else {
        const en2dEntry& first = part->records().front();
        const en2dEntry& back = part->records().back();
        pivot[0] = first.position[0] - back.position[0] + float(w);
        pivot[1] = first.position[1] - back.position[1] + float(h);
    }
    // Halving moves the pivot from the full extent to the middle: a 40 by 20 image gives 20 and
    // 10.
    if (useFirstImage || last == 0) {
        pivot[0] *= 0.5f;
        pivot[1] *= 0.5f;
    }
}

// Writes the scale and a shifted position into the transform. base is the unscaled position;
// lastWritten is what this method stored last, which lets it tell its own shift from a move made
// elsewhere.
void enUIScaler::apply(enMatrix44& t) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(t.m[3][i] - lastWritten[i]) > 0.000001f) {
            // something else moved the entity: its position is the new base
            for (int j = 0; j < 3; ++j) base[j] = t.m[3][j];
            break;
        }
    }
    const float s = scale;
    const float b = s - 1.0f;
    // Keeps the point base + pivot still while the size changes. With base 100, pivot 20 and scale
    // 1.5, x becomes 90, and 90 + 1.5 * 20 is again 120.
    float x = base[0] - b * pivot[0], y = base[1] - b * pivot[1];
    // A tag replaces the pivot shift with half of the scale change, as for an item one unit wide:
    // scale 1.5 moves it by 0.25. The first tag set wins, in the order of these tests, and isGxp
    // matters only for the bottom-left one.
    if (tagBottomLeft && isGxp) { x = base[0] + b / 2; y = base[1] - b / 2; }
    else if (tagBottomLeft) { x = base[0] + b / 2; y = base[1] + b / 2; }
    else if (tagBottomRight) { x = base[0] - b / 2; y = base[1] + b / 2; }
    else if (tagTopLeft) { x = base[0] + b / 2; y = base[1] - b / 2; }
    else if (tagTopRight) { x = base[0] - b / 2; y = base[1] - b / 2; }
    // The matrix is rebuilt from identity, so a rotation or scale set by others is lost on each
    // update; only the position carries over.
    t = enMatrix44::identity();
    t.m[0][0] = t.m[1][1] = t.m[2][2] = s;
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = base[2];
    for (int i = 0; i < 3; ++i) lastWritten[i] = t.m[3][i];
}

void enUIScaler::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (measurePending) {
        measurePending = false;
        measure(egg);
    }
    // The timer moves one step per update between 0 and finishTime, so both times count updates.
    timer.run(enUIWidgetHighlighted(uiNo), pulseOnActive, finishTime);
    // Below startTime the scale keeps its last value, which makes startTime a delay. From 1 to 1.5
    // between 10 and 20 the step is 0.05, so a timer of 15 gives 1.25.
    if (timer.value >= startTime) scale = float(timer.value - startTime) * scaleStep + scaleFrom;
    if (enMatrix44* t = transformOf(egg)) apply(*t);
    if (test) {
        // Test mode selects the widget at 0 and deselects it at finishTime, so the timer runs up
        // and down by itself as long as the widget is not also the active one.
        if (timer.value == 0) enUIState::instance().setSelected(uiNo, true);
        if (timer.value == finishTime) enUIState::instance().setSelected(uiNo, false);
    }
}
