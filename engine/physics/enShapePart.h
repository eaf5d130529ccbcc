// An ordered list of point sets held by reference; the first set gives a hull its corner points.
#pragma once
#include <memory>
#include <vector>

#include "engine/physics/enPointSet.h"

class enShapePart {
public:
    void add(std::shared_ptr<enPointSet> set) { sets.push_back(std::move(set)); }
    /// The first point set, or null when there is none.
    enPointSet* first() const { return sets.empty() ? nullptr : sets.front().get(); }
    /// A part holding copies of every point set.
    std::shared_ptr<enShapePart> copy() const;
    void transform(const float* rotation, const float* translation) {
        for (const auto& set : sets) set->transform(rotation, translation);
    }

    std::vector<std::shared_ptr<enPointSet>> sets;
};
