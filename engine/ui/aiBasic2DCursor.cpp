// aiBasic2DCursor: the scaled axes written over the 3D part's transform.
#include "engine/ui/aiBasic2DCursor.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"

void aiBasic2DCursor::update(enEgg* egg) {
    if (!egg) return;
    enMatrix44 axes = enMatrix44::identity();
    enMatrix44::scaled(enMatrix44::identity(), kScale, axes);
    enMatrix44& t = egg->part3d()->transform;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) t.m[i][j] = axes.m[i][j];
    t.m[3][3] = 1.0f;
}
