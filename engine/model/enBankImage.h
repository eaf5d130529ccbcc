// One picture of an image bank: its parts in file order and the bounds they cover, with the crop
// of a part to a window of the picture (gauges and bars).
#pragma once
#include "engine/model/enImagePart.h"

#include <cstdint>
#include <vector>

class enBankImage {
public:
    /// Appends a copy; the bounds are computed again when next needed.
    void addPart(const enImagePart& part);
    /// Part i; i must lie within the parts.
    enImagePart& partAt(size_t i) { return m_parts[i]; }
    const enImagePart& partAt(size_t i) const { return m_parts[i]; }
    size_t partCount() const { return m_parts.size(); }
    /// The union of the parts' bounds; all 0 without parts.
    void computeBounds();
    int32_t width();
    int32_t height();
    /// Part i cut to the window given as fractions of the picture's bounds (x f0 to f1, y g0 to
    /// g1); false when the crop leaves an empty rectangle.
    bool cropPart(enImagePart& out, size_t i, float f0, float f1, float g0, float g1);

    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    uint8_t boundsComputed = 0;

private:
    std::vector<enImagePart> m_parts;
};
