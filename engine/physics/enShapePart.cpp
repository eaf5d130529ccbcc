// enShapePart: deep copies of every point set.
#include "engine/physics/enShapePart.h"

std::shared_ptr<enShapePart> enShapePart::copy() const {
    auto part = std::make_shared<enShapePart>();
    for (const auto& set : sets) part->add(std::make_shared<enPointSet>(*set));
    return part;
}
