// enImagePart: the bounds of the position rectangle with the texture values at them.
#include "engine/model/enImagePart.h"

void enImagePart::computeBounds() {
    minX = maxX = x0;
    uAtMinX = uAtMaxX = tu0;
    minY = maxY = y0;
    vAtMinY = vAtMaxY = tv0;
    if (x1 < minX) minX = x1, uAtMinX = tu1;
    if (x1 > maxX) maxX = x1, uAtMaxX = tu1;
    if (y1 < minY) minY = y1, vAtMinY = tv1;
    if (y1 > maxY) maxY = y1, vAtMaxY = tv1;
    boundsComputed = 1;
}
