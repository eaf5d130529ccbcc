// en2d: text appended before a setting change keeps its old settings.
#include "engine/core/en2d.h"

#include <cstring>

#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"

// Builds the list of draw records that make up a 2D part. Text and indices go to the last record,
// and the record setters go through one shared step that either edits that record while it is
// still empty or opens a new one with copied settings. The list must hold at least one record,
// because the last one is read without a check; construction and reset both establish that. Two
// revision counters mark changes, one for the content and one for the colour of the whole part.
en2d::en2d() : transform(enMatrix44::identity()) {
    discTexture = enResourceRef::fromPath(nullptr);
    reset();
}

en2d::~en2d() = default;

void en2d::reset() {
    m_records.clear();
    m_records.emplace_back();
    m_records.back().resource = enResourceRef::fromPath(nullptr);
    transform = enMatrix44::identity();
    for (float& c : colour) c = 1.0f;
    discCentreUV[0] = discCentreUV[1] = 0.5f;
    discTextureRadius = 0.5f;
    discRadius = 10.0f;
    discCentre[0] = discCentre[1] = 0.0f;
    drawMode = 1;
    justify = 0;
    worldParams[0] = worldParams[1] = 0;
    // 0x85 is 0x80 + 0x04 + 0x01: draw records, interpolated and visible.
    flags2d = 0x85;
    m_interpolatorOwner.reset();
    visiblePixels = 0;
    m_drawObject.reset();
    // The counter goes on instead of restarting, so a reset also shows as a change; a newly
    // constructed part goes from -2 to -1.
    ++contentRevision;
}

void en2d::clearIndices() {
    if (m_records.empty()) return;
    // Shrinking to one record keeps the settings of the first, not those of the latest.
    m_records.resize(1);
    m_records[0].indices.clear();
    ++contentRevision;
}

int32_t en2d::appendIndex(uint16_t index) {
    current().indices.push_back(index);
    return ++contentRevision;
}

bool en2d::lastIndex(int32_t& out) const {
    const std::vector<uint16_t>& indices = m_records.back().indices;
    if (indices.empty()) {
        out = -1;
        return false;
    }
    // The cast makes index 65535 read as -1, so only the returned bool tells it from an empty
    // record.
    out = int16_t(indices.back());
    return true;
}

int32_t en2d::addText(const char* text) {
    if (!text) return contentRevision;
    std::vector<uint16_t>& indices = current().indices;
    size_t n = std::strlen(text);
    indices.reserve(indices.size() + n);
    // Going through uint8_t stops a signed char from being sign-extended: byte 0xE4 becomes 228,
    // not 0xFFE4.
    for (size_t i = 0; i < n; ++i) indices.push_back(uint16_t(uint8_t(text[i])));
    return ++contentRevision;
}

// Finds the record a setter may change without altering glyphs already added. After addText("AB"),
// a colour change and addText("C"), there are two records: AB keeps the old colour and C has the
// new one. Opening a record can reallocate the list, so references to earlier records must not be
// kept across a setter.
en2dEntry& en2d::takeRecord(bool& started) {
    en2dEntry& last = m_records.back();
    started = !last.indices.empty();
    if (!started) return last;
    // Indices and the continues mark are left at their defaults; each setter decides the mark for
    // itself.
    en2dEntry next;
    next.resource = last.resource;
    std::memcpy(next.position, last.position, sizeof next.position);
    std::memcpy(next.scale, last.scale, sizeof next.scale);
    std::memcpy(next.colour, last.colour, sizeof next.colour);
    next.frame = last.frame;
    std::memcpy(next.uvRect, last.uvRect, sizeof next.uvRect);
    m_records.push_back(std::move(next));  // `last` is stale from here on
    ++contentRevision;
    return m_records.back();
}

void en2d::setModel(const enResourceRef& ref) {
    bool started;
    en2dEntry& r = takeRecord(started);
    r.resource = ref;
    if (started) r.continues = 1;
}

void en2d::setFrame(uint16_t value) {
    bool started;
    en2dEntry& r = takeRecord(started);
    r.frame = value;
    if (started) r.continues = 1;
}

void en2d::setRecordColour(float red, float green, float blue, float alpha) {
    bool started;
    en2dEntry& r = takeRecord(started);
    r.colour[0] = red;
    r.colour[1] = green;
    r.colour[2] = blue;
    r.colour[3] = alpha;
    if (started) r.continues = 1;
}

void en2d::setScale(float x, float y, float z) {
    bool started;
    en2dEntry& r = takeRecord(started);
    r.scale[0] = x;
    r.scale[1] = y;
    r.scale[2] = z;
    if (started) r.continues = 1;
}

void en2d::setPosition(float x, float y, float z) {
    bool started;
    en2dEntry& r = takeRecord(started);
    r.position[0] = x;
    r.position[1] = y;
    r.position[2] = z;
    // An explicit position ends the run, so this is cleared whether or not a new record was begun.
    r.continues = 0;
}

void en2d::setUVRect(float uA, float uB, float vA, float vB) {
    auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };  // NaN fails too
    if (!unit(uA) || !unit(uB) || !unit(vA) || !unit(vB)) return;
    bool started;
    en2dEntry& r = takeRecord(started);
    r.uvRect[0] = uA < uB ? uA : uB;
    r.uvRect[1] = uA < uB ? uB : uA;
    r.uvRect[2] = vA < vB ? vA : vB;
    r.uvRect[3] = vA < vB ? vB : vA;
    r.continues = 1;
}

void en2d::setColour(float r, float g, float b, float a) {
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
    ++settingsRevision;
}

enInterpolator* en2d::interpolator() const {
    // The handle is resolved on each call, and an owner without a 3D part also gives null.
    const enEgg* owner = m_interpolatorOwner.get();
    return owner && owner->part3d() ? owner->part3d()->interpolator() : nullptr;
}

enDrawableImageBank* en2d::getImageObject() { return enGraphicsHooks::instance().draw->imageObject(this, 0); }
