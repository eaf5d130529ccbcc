// The solid leaf's clip: the whole piece lies in solid space.
#include "engine/physics/enBspSolidLeaf.h"

#include "engine/core/enLineTest.h"
#include "engine/physics/enPackedPlaneSet.h"

void enBspSolidLeaf::clipSegment(const enLineTest& piece, std::vector<enLineTest*>& out) const {
    out.push_back(pooledCopy(piece));
}
