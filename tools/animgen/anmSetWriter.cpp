// anmSetWriter: header, track section and entry section, field by field.
#include "tools/animgen/anmSetWriter.h"

#include "engine/model/enAnimSetFileFormat.h"
#include "tools/modelgen/mdlFileWriter.h"

namespace fmt = enAnimSetFileFormat;

namespace {
// Serialises an animation-set description front to back into one growing byte list: three head
// words, the track sets, the translations shared by the whole set, then the entries. Out ties that
// list to the caller's optional field list, and count and text note the current size as a field's
// offset before they append the field. Nothing is patched afterwards, so the order of the
// statements in anmWriteSetFile is the file's layout.
struct Out {
    mdlBytes b;
    std::vector<anmField>* fields;
    void count(const std::string& name, int32_t n) {
        if (fields) fields->push_back({name, b.bytes.size(), false});
        b.i32(n);
    }
    void text(const std::string& name, const std::string& s) {
        if (fields) fields->push_back({name, b.bytes.size(), true});
        b.shortString(s);
    }
};
}  // namespace

std::vector<uint8_t> anmWriteSetFile(const anmSetDesc& set, std::vector<anmField>* fields) {
    Out o{{}, fields};
    o.b.i32(set.magic);
    o.b.i32(set.version);
    o.b.i32(set.headWord);
    o.count("track-set count", int32_t(set.trackSets.size()));
    for (size_t i = 0; i < set.trackSets.size(); ++i) {
        const anmTrackSetDesc& t = set.trackSets[i];
        const std::string at = "track set " + std::to_string(i) + " ";
        o.text(at + "name", t.name);
        uint8_t header[fmt::kTrackHeaderBytes] = {};
        // A description may state a bone count that differs from its tracks: with two tracks, -1
        // writes 2 and 5 writes 5. The track count after the header is still the real number.
        const int32_t bones = t.boneCount >= 0 ? t.boneCount : int32_t(t.tracks.size());
        for (int k = 0; k < 4; ++k) {
            // The words go in low byte first whatever the host's byte order: a frame count of 300
            // (0x12C) becomes 2C 01 00 00. Header bytes that no field covers stay zero.
            header[fmt::kTrackNameSlot + size_t(k)] = uint8_t(t.nameSlot >> (8 * k));
            header[fmt::kTrackFrameCount + size_t(k)] = uint8_t(uint32_t(t.frameCount) >> (8 * k));
            header[fmt::kTrackBoneCount + size_t(k)] = uint8_t(uint32_t(bones) >> (8 * k));
        }
        header[fmt::kTrackLooping] = t.looping;
        o.b.raw(header, sizeof header);
        o.count(at + "track count", int32_t(t.tracks.size()));
        for (size_t b = 0; b < t.tracks.size(); ++b) {
            o.count(at + "track " + std::to_string(b) + " key count", int32_t(t.tracks[b].size()));
            for (const enPackedKey& k : t.tracks[b]) {
                o.b.u16(k.p);
                o.b.u16(k.q);
                o.b.u16(k.r);
                o.b.u16(k.t);
                o.b.u16(k.f);
            }
        }
        o.count(at + "mask count", int32_t(t.masks.size()));
        for (const anmTrackSetDesc::Mask& m : t.masks) {
            // The recorded name has no mask index, so several masks in one track set give fields
            // of the same name, told apart by offset.
            o.text(at + "mask bone name", m.bone);
            o.b.i32(m.driven);
        }
        o.count(at + "extra count", int32_t(t.extras.size()));
        for (const anmTrackSetDesc::Extra& e : t.extras) {
            o.text(at + "extra name", e.name);
            o.b.i32(e.value);
            o.b.f32(e.amount);
        }
    }
    o.count("translation count", int32_t(set.translations.size()));
    for (const std::array<float, 3>& t : set.translations) o.b.vec3(t.data());
    o.count("entry count", int32_t(set.entries.size()));
    for (size_t i = 0; i < set.entries.size(); ++i) {
        const anmEntryDesc& e = set.entries[i];
        const std::string at = "entry " + std::to_string(i) + " ";
        o.text(at + "name", e.name);
        o.b.floats(e.motion, 3);
        o.b.u32(0);  // the name slot
        o.b.f32(e.frameCount);
        o.b.f32(e.framesPerSecond);
        o.b.i32(e.further);
        o.b.u32(0);
        o.b.u32(0);
        o.b.u32(0xFFFFFFFF);  // the events slot: the reader puts none there whatever it holds
        o.count(at + "event count", int32_t(e.events.size()));
        for (const anmEntryDesc::Event& v : e.events) {
            o.text(at + "event name", v.name);
            o.b.f32(v.phase);
        }
    }
    return o.b.bytes;
}
