// Small services every 2D widget uses: safe changes of an entity's 2D part, text justification,
// and the loaded glyph table of a 2D part's current resource.
#pragma once
#include <cstdint>

class enEgg;
class en2d;
struct enFont;

class enUI2dHelper {
public:
    static enUI2dHelper& instance();
    // Each operation does nothing when the entity is null or has no 2D part.
    bool has2d(const enEgg* egg) const;
    /// Sets the part's colour and raises its change counter.
    void setColour(enEgg* egg, float r, float g, float b, float a) const;
    /// Sets or clears the visible bit only.
    void setVisible(enEgg* egg, bool on) const;
    /// The position row becomes (x, y, old z, 1).
    void setPosition(enEgg* egg, float x, float y) const;

    /// The glyph table of the bank the part's current record shows; null when none is loaded.
    static const enFont* fontOf(en2d* part);

private:
    enUI2dHelper() = default;
};

class enUIJustify {
public:
    static enUIJustify& instance();
    /// Mode 0 puts the box at 0, 1 centres it (each term halved towards zero), 2 puts it at the far
    /// edge; any other mode leaves the out value as it was.
    void justify(int32_t& x, int32_t& y, int32_t w, int32_t h, int32_t hMode, int32_t vMode, int32_t aw, int32_t ah) const;
    void justifyAtOrigin(int32_t& x, int32_t& y, int32_t w, int32_t h, int32_t hMode, int32_t vMode) const {
        justify(x, y, w, h, hMode, vMode, 0, 0);
    }

private:
    enUIJustify() = default;
};
