// enHullVertex: positions for vertices made by cuts come from the shared point pool.
#include "engine/physics/enHullVertex.h"

#include "engine/core/enBlockPools.h"

void enHullVertex::takePosition(const float* point) {
    position = enPointPool().takeAs<float>();
    position[0] = point[0];
    position[1] = point[1];
    position[2] = point[2];
}
