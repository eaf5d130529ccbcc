// An entity's 2D part: draw records of glyphs or images, colour, UV rectangle, transform and flags.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enEggHandle.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enPartObjects.h"
#include "engine/core/enResourceRef.h"

class enEgg;
class enDrawableImageBank;

enum en2dFlags : uint8_t {
    EN2D_VISIBLE = 1 << 0,
    EN2D_ZBUFFERED = 1 << 1,
    EN2D_INTERPOLATED = 1 << 2,
    EN2D_TRANSFORM_TYPE = 1 << 3,
    EN2D_OCCLUSION_QUERY = 1 << 4,
    EN2D_ADDITIVE = 1 << 5,
    EN2D_DRAW_RECORDS = 1 << 7,  // clear: the disc is drawn instead
};

/// One run of glyphs or images drawn with the same settings.
struct en2dEntry {
    std::vector<uint16_t> indices;
    enResourceRef resource;
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float colour[4] = {1, 1, 1, 1};
    uint16_t frame = 0;
    float uvRect[4] = {0, 1, 0, 1};  // u-min, u-max, v-min, v-max
    uint8_t continues = 0;           // glyphs start where the previous record's ended
};

class en2d {
public:
    en2d();
    virtual ~en2d();
    en2d(const en2d&) = delete;
    en2d& operator=(const en2d&) = delete;

    virtual void hook() {}
    /// Appends one index per byte (0 to 255) to the current record; answers the new content revision.
    virtual int32_t addText(const char* text);

    /// One default record, identity transform, default colour, disc and flags; drops the draw object.
    void reset();
    /// Keeps only the first record, with its settings and no indices.
    void clearIndices();
    int32_t appendIndex(uint16_t index);
    /// The current record's last index; -1 and false when it has none.
    bool lastIndex(int32_t& out) const;

    // Setters of the current record. A record that already holds indices keeps its settings: the
    // setter starts a new record that continues from it.
    void setModel(const enResourceRef& ref);
    void setFrame(uint16_t value);
    void setRecordColour(float r, float g, float b, float a);
    void setScale(float x, float y, float z);
    void setPosition(float x, float y, float z);
    /// Ignored unless all four lie within 0 to 1; each pair is stored in ascending order.
    void setUVRect(float uA, float uB, float vA, float vB);

    /// The colour of the whole part.
    void setColour(float r, float g, float b, float a);
    void setDrawObject(enEggObject* object) { m_drawObject.reset(object); }
    enEggObject* drawObject() const { return m_drawObject.get(); }
    enDrawableImageBank* getImageObject();

    /// The entity whose 3D part's interpolator gives the drawn matrix while the interpolated flag is
    /// set. It is held by handle and looked up at each draw, so an owner deleted since reads as none.
    void setInterpolatorOwner(const enEgg* owner) { m_interpolatorOwner = enEggHandle(owner); }
    /// The owner's interpolator now; null when none is set or the owner has been deleted.
    enInterpolator* interpolator() const;

    const std::vector<en2dEntry>& records() const { return m_records; }
    en2dEntry& current() { return m_records.back(); }

    float colour[4] = {1, 1, 1, 1};
    float discCentreUV[2] = {0.5f, 0.5f};
    float discTextureRadius = 0.5f;
    float discRadius = 10.0f;
    float discCentre[2] = {0, 0};
    enResourceRef discTexture;
    enMatrix44 transform;
    int32_t drawMode = 1;                    // 0 in the 3D scene, 1 screen space, 2 global overlay
    int32_t justify = 0;
    int32_t worldParams[2] = {0, 0};
    uint8_t flags2d = 0x85;
    int32_t contentRevision = -2;
    int32_t settingsRevision = -2;
    int32_t visiblePixels = 0;

private:
    /// The record a setter changes; `started` tells whether it had to begin a new one.
    en2dEntry& takeRecord(bool& started);

    std::vector<en2dEntry> m_records;
    std::unique_ptr<enEggObject> m_drawObject;
    enEggHandle m_interpolatorOwner;
};
