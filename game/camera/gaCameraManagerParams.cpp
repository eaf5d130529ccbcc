// gaCameraManagerParams: the property names ("FollowCamera %d " + suffix) and the counted reads.
#include "game/camera/gaCameraManagerParams.h"

#include <cstdio>

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
// Each suffix begins with a blank, so a name holds two blanks after the index.
struct Name {
    // The array lives inside the object, so `.text` of a temporary Name stays valid until the end
    // of the full expression, long enough for the property call it is passed to. Longer names
    // would be cut, not overrun.
    char text[96];
    // Index 0 with " FOV" gives "FollowCamera 0  FOV". Writing and reading both build their names
    // here, so a change of format orphans the properties of existing files.
    Name(const char* prefix, int32_t i, const char* suffix) { std::snprintf(text, sizeof text, "%s%d %s", prefix, i, suffix); }
};
constexpr const char* kFollow = "FollowCamera ";
constexpr const char* kFixed = "FixedCamera ";

// Limits how many records are read and leaves the stored count alone: -1 gives 0 without a
// message, 80 gives 64 with one.
int32_t checkedCount(int32_t count, const char* what) {
    if (count < 0) return 0;
    if (count > gaCameraManagerParams::kMostCameras) {
        std::printf("gaCameraManagerParams: %s %d is more than %d; the first %d are read\n", what, count,
                    gaCameraManagerParams::kMostCameras, gaCameraManagerParams::kMostCameras);
        return gaCameraManagerParams::kMostCameras;
    }
    return count;
}
}  // namespace

enXmlNode* gaCameraManagerParams::writeFields() const {
    enXmlNode* node = new enXmlNode(enName(kClassName));
    enPropertyList p(node);
    // The count goes out as stored, neither limited to 64 nor matched to the vector. A negative
    // one is written too, but no records follow it.
    p.writeInt("No Follow Cameras", followCount);
    p.writeInt("No Fixed Cameras", fixedCount);
    for (int32_t i = 0; i < followCount; ++i) {
        // The count decides, not the vector. A new object has count 3 and an empty vector, so
        // three default records are written; records beyond the count are dropped. The size test
        // comes first so the vector is never indexed past its end.
        const Follow f = size_t(i) < follow.size() ? follow[size_t(i)] : Follow{};
        p.writeFloat(Name(kFollow, i, " Dist Front").text, f.distFront);
        p.writeFloat(Name(kFollow, i, " Dist Back").text, f.distBack);
        p.writeFloat(Name(kFollow, i, " Dist Up").text, f.distUp);
        p.writeFloat(Name(kFollow, i, " Min Rot deg").text, f.minRotDeg);
        p.writeFloat(Name(kFollow, i, " Max Rot deg").text, f.maxRotDeg);
        p.writeBool(Name(kFollow, i, " UsePitchSystem").text, f.usePitchSystem);
        p.writeFloat(Name(kFollow, i, " Pitch Limit deg").text, f.pitchLimitDeg);
        p.writeFloat(Name(kFollow, i, " Smooth Camera Multi").text, f.smoothMulti);
        p.writeFloat(Name(kFollow, i, " Body Dir Multi").text, f.bodyDirMulti);
        p.writeFloat(Name(kFollow, i, " FOV").text, f.fov);
        p.writeBool(Name(kFollow, i, " Accel").text, f.accelerate);
    }
    // Fixed cameras number from 0 again; their own prefix keeps them apart from the follow
    // cameras.
    for (int32_t i = 0; i < fixedCount; ++i) {
        const Fixed f = size_t(i) < fixed.size() ? fixed[size_t(i)] : Fixed{};
        p.writeInt(Name(kFixed, i, " Type").text, f.type);
        p.writeFloat(Name(kFixed, i, " Dist forward/back").text, f.distForwardBack);
        p.writeFloat(Name(kFixed, i, " Dist up/down").text, f.distUpDown);
        p.writeFloat(Name(kFixed, i, " Dist right/left").text, f.distRightLeft);
        p.writeBool(Name(kFixed, i, " InvertLook").text, f.invertLook);
        p.writeBool(Name(kFixed, i, " FlattenDir").text, f.flattenDir);
        p.writeFloat(Name(kFixed, i, " FOV").text, f.fov);
    }
    return node;
}

void gaCameraManagerParams::readFields(const enXmlNode* element) {
    // Without an element the counts and lists keep their earlier values.
    if (!element) {
        std::printf("gaCameraManagerParams: no element to read\n");
        return;
    }
    // The property list takes a non-const node; this function only calls its read methods.
    enPropertyList p(const_cast<enXmlNode*>(element));
    p.readInt("No Follow Cameras", followCount);
    p.readInt("No Fixed Cameras", fixedCount);
    // The loops use the limited numbers while followCount and fixedCount keep what was read. After
    // a file with 100 follow cameras the vector holds 64, and writeFields() would write 100
    // records, the last 36 of them defaults.
    const int32_t follows = checkedCount(followCount, "No Follow Cameras");
    const int32_t fixeds = checkedCount(fixedCount, "No Fixed Cameras");
    // Emptied first, so reading again into the same object replaces the records instead of adding
    // to them.
    follow.clear();
    for (int32_t i = 0; i < follows; ++i) {
        Follow f;
        // The suffixes must match those in writeFields() letter for letter, leading blank
        // included, or the value is not found again.
        p.readFloat(Name(kFollow, i, " Dist Front").text, f.distFront);
        p.readFloat(Name(kFollow, i, " Dist Back").text, f.distBack);
        p.readFloat(Name(kFollow, i, " Dist Up").text, f.distUp);
        p.readFloat(Name(kFollow, i, " Min Rot deg").text, f.minRotDeg);
        p.readFloat(Name(kFollow, i, " Max Rot deg").text, f.maxRotDeg);
        p.readBool(Name(kFollow, i, " UsePitchSystem").text, f.usePitchSystem);
        p.readFloat(Name(kFollow, i, " Pitch Limit deg").text, f.pitchLimitDeg);
        p.readFloat(Name(kFollow, i, " Smooth Camera Multi").text, f.smoothMulti);
        p.readFloat(Name(kFollow, i, " Body Dir Multi").text, f.bodyDirMulti);
        p.readFloat(Name(kFollow, i, " FOV").text, f.fov);
        p.readBool(Name(kFollow, i, " Accel").text, f.accelerate);
        // Appending in loop order makes the vector position equal the index in the property name,
        // which writeFields() relies on.
        follow.push_back(f);
    }
    fixed.clear();
    for (int32_t i = 0; i < fixeds; ++i) {
        Fixed f;
        // The type is stored as read, with no range check, so code that chooses by it must cope
        // with any integer.
        p.readInt(Name(kFixed, i, " Type").text, f.type);
        p.readFloat(Name(kFixed, i, " Dist forward/back").text, f.distForwardBack);
        p.readFloat(Name(kFixed, i, " Dist up/down").text, f.distUpDown);
        p.readFloat(Name(kFixed, i, " Dist right/left").text, f.distRightLeft);
        p.readBool(Name(kFixed, i, " InvertLook").text, f.invertLook);
        p.readBool(Name(kFixed, i, " FlattenDir").text, f.flattenDir);
        p.readFloat(Name(kFixed, i, " FOV").text, f.fov);
        fixed.push_back(f);
    }
}
