// wsEditorText2D and wsEditorScreenProjection.
#include "tools/wsEditorShadowViews.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"

// Drives an egg's 2D part through two behaviours: one writes its text a single time, the other
// moves and scales the part on each update to follow the 3D position.
void wsEditorText2D::update(enEgg* egg) {
    en2d* p = egg ? egg->part2d() : nullptr;
    if (!p || m_written || !useText) return;
    p->setScale(scale, scale, 1.0f);
    p->clearIndices();
    p->addText(text.c_str());
    m_written = true;
}

void wsEditorScreenProjection::update(enEgg* egg) {
    en2d* p = egg ? egg->part2d() : nullptr;
    if (!p) return;
    const enView& view = enViewSet::instance().view(0);
    const enVector3 at = egg->part3d()->transform.row(3);
    float screen[2];
    if (!view.projectToScreen(at, screen)) return;
    const enVector3 d = at - view.position();
    const float distance = d.length();
    // With scale 320, a distance of 10 gives 32; at 0.001 or less the division is skipped.
    const float s = distance > 0.001f ? scale / distance : scale;  // nearer shows larger
    p->setPosition(screen[0], screen[1], 0.0f);
    p->setScale(s, s, 1.0f);
}
