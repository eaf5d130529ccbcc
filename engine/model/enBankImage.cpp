// enBankImage: parts, bounds, size and the crop of one part to a window of the picture.
#include "engine/model/enBankImage.h"

#include <algorithm>

void enBankImage::addPart(const enImagePart& part) {
    m_parts.push_back(part);
    boundsComputed = 0;
}

void enBankImage::computeBounds() {
    minX = minY = maxX = maxY = 0;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        enImagePart& p = m_parts[i];
        if (!p.boundsComputed) p.computeBounds();
        if (i == 0) {
            minX = p.minX, minY = p.minY, maxX = p.maxX, maxY = p.maxY;
            continue;
        }
        minX = std::min(minX, p.minX), minY = std::min(minY, p.minY);
        maxX = std::max(maxX, p.maxX), maxY = std::max(maxY, p.maxY);
    }
    boundsComputed = 1;
}

int32_t enBankImage::width() {
    if (!boundsComputed) computeBounds();
    return maxX - minX;
}

int32_t enBankImage::height() {
    if (!boundsComputed) computeBounds();
    return maxY - minY;
}

bool enBankImage::cropPart(enImagePart& out, size_t i, float f0, float f1, float g0, float g1) {
    if (i >= m_parts.size()) return false;
    const enImagePart& p = m_parts[i];
    out = p;
    if (!boundsComputed) computeBounds();
    // The window in pixels, each edge truncated towards zero.
    const float w = float(maxX - minX), h = float(maxY - minY);
    const auto pixel = [](float v) { return int32_t(std::clamp(v, -1.0e9f, 1.0e9f)); };  // in range before truncating
    for (float f : {f0, f1, g0, g1})
        if (f != f) return false;  // not a number: no window
    const int32_t left = pixel(float(minX) + w * f0), right = pixel(float(minX) + w * f1);
    const int32_t top = pixel(float(minY) + h * g0), bottom = pixel(float(minY) + h * g1);
    out.x0 = std::clamp(out.x0, std::min(left, right), std::max(left, right));
    out.x1 = std::clamp(out.x1, std::min(left, right), std::max(left, right));
    out.y0 = std::clamp(out.y0, std::min(top, bottom), std::max(top, bottom));
    out.y1 = std::clamp(out.y1, std::min(top, bottom), std::max(top, bottom));
    if (out.x1 == out.x0 || out.y1 == out.y0) return false;
    // The window's fractions within the part; a part of no width (or height) has none, and keeps
    // its texture rectangle in that direction.
    const auto inUnit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    if (p.x1 != p.x0) {
        const float a = float(left - p.x0) / float(p.x1 - p.x0), b = float(right - p.x0) / float(p.x1 - p.x0);
        if (inUnit(a)) out.tu0 = p.tu0 + a * (p.tu1 - p.tu0);
        if (inUnit(b)) out.tu1 = p.tu0 + b * (p.tu1 - p.tu0);
    }
    if (p.y1 != p.y0) {
        const float c = float(top - p.y0) / float(p.y1 - p.y0), d = float(bottom - p.y0) / float(p.y1 - p.y0);
        if (inUnit(c)) out.tv0 = p.tv0 + c * (p.tv1 - p.tv0);
        if (inUnit(d)) out.tv1 = p.tv0 + d * (p.tv1 - p.tv0);
    }
    return true;
}
