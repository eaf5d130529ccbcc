// enAnimSetFileReader: the header, the track section (track sets, keys, masks, extras,
// translations) and the entry section (entries and events), each count checked before use.
#include "engine/model/enAnimSetFileReader.h"

#include "engine/core/enByteCursor.h"
#include "engine/data/enFile.h"
#include "engine/model/enAnimSetFileFormat.h"
#include "engine/model/enAnimationSet.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace fmt = enAnimSetFileFormat;

namespace {

// Parses an animation-set file held in memory, front to back with one byte cursor. run checks the
// magic and version, then takes the track sets, the translation table and the entries in file
// order, filling a new set as it goes. A step that finds a fault prints one line through bad and
// returns false; run then returns null, and its unique_ptr frees the partly filled set.
// enAnimSetFileReader::read loads the whole file and passes it to readBytes, which runs this class
// once.
class Reader {
public:
    Reader(const void* data, size_t size, const char* source) : c(data, size, source), m_source(source) {}

    std::unique_ptr<enAnimationSet> run();

private:
    /// One line: the file, where in it, what is wrong; always false.
    bool bad(const char* what, ...) __attribute__((format(printf, 2, 3)));
    bool shortString(std::string& out, const char* field);
    int32_t count(size_t elementBytes, const char* field);
    bool trackSet(enAnimationSet& set, int32_t index);
    bool entry(enAnimationSet& set, int32_t index);

    enByteCursor c;
    // Held as a pointer, so the caller's text must live until run has returned.
    const char* m_source;
    // Moves along with the parse and prefixes each message: "track set 2" at first, then "track
    // set 2 (name)" once the name has been read.
    std::string m_where = "header";
};

// Returning false lets a bool step refuse with "return bad(...)"; run, which returns a pointer,
// adds a comma and nullptr. Text beyond 255 characters is cut off.
bool Reader::bad(const char* what, ...) {
    char text[256];
    va_list args;
    va_start(args, what);
    std::vsnprintf(text, sizeof text, what, args);
    va_end(args);
    std::printf("enAnimSetFileReader: %s: %s: %s (offset %zu)\n", m_source, m_where.c_str(), text, c.offset());
    return false;
}

bool Reader::shortString(std::string& out, const char* field) {
    out.clear();
    // The length is signed, so the bytes FF FF read as -1 and are refused. Zero is valid and
    // leaves the string empty.
    const int16_t n = c.int16();
    if (c.failed()) return bad("%s ends the file", field);
    if (n < 0 || n >= fmt::kShortStringLimit) return bad("%s has a length of %d, not 0 to 255", field, int(n));
    out.resize(size_t(n));
    if (n > 0 && !c.bytes(out.data(), size_t(n))) return bad("%s of %d bytes runs past the end", field, int(n));
    return true;
}

// elementBytes is the smallest size one record can take, such as 14 for a track: a 4-byte key
// count and one 10-byte key. A count too large for the rest of the file is thus refused before a
// caller sizes a vector by it.
int32_t Reader::count(size_t elementBytes, const char* field) {
    // Taken before the count is read, so the figure in the message includes the count's own bytes.
    const size_t left = c.remaining();
    const int32_t n = c.count(elementBytes);
    if (n < 0) {
        bad("%s does not fit in the %zu bytes left", field, left);
        return -1;
    }
    return n;
}

bool Reader::trackSet(enAnimationSet& set, int32_t index) {
    m_where = "track set " + std::to_string(index);
    std::string name;
    if (!shortString(name, "name")) return false;
    m_where += " (" + name + ")";
    uint8_t header[fmt::kTrackHeaderBytes];
    if (!c.bytes(header, sizeof header)) return bad("header runs past the end");
    enAnimTrackSet* t = enAnimTrackSet::create();
    set.addTrack(t);  // the set owns it from here, so a refusal frees it with the set
    t->name = enName(name.c_str());
    // The fields are copied out of a plain byte array, which need not be aligned for them. Their
    // byte order is kept as stored, so this relies on a little-endian host.
    std::memcpy(&t->frameCount, header + fmt::kTrackFrameCount, 4);
    std::memcpy(&t->boneCount, header + fmt::kTrackBoneCount, 4);
    t->looping = header[fmt::kTrackLooping];
    std::memcpy(t->headerRest, header + fmt::kTrackRestFrom, sizeof t->headerRest);
    if (t->boneCount < 0) return bad("bone count %d is negative", int(t->boneCount));

    const int32_t tracks = count(fmt::kMinTrackBytes, "track count");
    if (tracks < 0) return false;
    // The bone count is stored twice, in the header and here. Once they agree, tracks has exactly
    // one element for each bone.
    if (tracks != t->boneCount) return bad("track count %d differs from the bone count %d", int(tracks), int(t->boneCount));
    t->tracks.resize(size_t(tracks));
    for (int32_t b = 0; b < tracks; ++b) {
        const int32_t keys = count(fmt::kKeyBytes, "key count");
        if (keys < 0) return false;
        if (keys == 0) return bad("track %d has no key", int(b));
        std::vector<enPackedKey>& out = t->tracks[size_t(b)];
        out.resize(size_t(keys));
        for (enPackedKey& k : out) {
            k.p = c.uint16();
            k.q = c.uint16();
            k.r = c.uint16();
            k.t = c.uint16();
            k.f = c.uint16();
        }
        // One test after the loop covers the five words of every key in the track.
        if (c.failed()) return bad("keys of track %d run past the end", int(b));
    }

    const int32_t masks = count(fmt::kMinMaskBytes, "mask count");
    if (masks < 0) return false;
    // Surplus masks are allowed: with 20 bones, 22 masks pass and 19 are refused.
    if (masks < t->boneCount) return bad("%d mask records do not cover the %d bones", int(masks), int(t->boneCount));
    t->masks.resize(size_t(masks));
    for (enAnimBoneMask& m : t->masks) {
        std::string bone;
        if (!shortString(bone, "mask bone name")) return false;
        m.bone = enName(bone.c_str()).id;
        m.driven = c.int32();
        if (c.failed()) return bad("mask flag runs past the end");
    }

    const int32_t extras = count(fmt::kMinExtraBytes, "extra record count");
    if (extras < 0) return false;
    t->extras.resize(size_t(extras));
    for (enAnimTrackExtra& e : t->extras) {
        std::string text;
        if (!shortString(text, "extra record name")) return false;
        e.name = enName(text.c_str());
        e.value = c.int32();
        e.amount = c.float32();
        if (c.failed()) return bad("extra record runs past the end");
    }
    return true;
}

bool Reader::entry(enAnimationSet& set, int32_t index) {
    m_where = "entry " + std::to_string(index);
    std::string name;
    if (!shortString(name, "name")) return false;
    m_where += " (" + name + ")";
    uint8_t raw[fmt::kEntryBytes];
    if (!c.bytes(raw, sizeof raw)) return bad("entry runs past the end");
    set.animations->entries.emplace_back();
    // The reference stays valid because nothing else is appended to entries before this function
    // returns.
    enAnimation& a = set.animations->entries.back();
    std::memcpy(a.motion, raw + fmt::kEntryMotion, 12);
    a.name = enName(name.c_str());
    std::memcpy(&a.frameCount, raw + fmt::kEntryFrameCount, 4);
    std::memcpy(&a.framesPerSecond, raw + fmt::kEntryFramesPerSecond, 4);
    std::memcpy(&a.further, raw + fmt::kEntryFurther, 4);
    std::memcpy(a.rest, raw + fmt::kEntryRestFrom, sizeof a.rest);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well; isfinite then catches infinity.
    if (!(a.frameCount >= 1.0f) || !std::isfinite(a.frameCount)) return bad("frame count %g is not 1 or more", double(a.frameCount));
    if (!(a.framesPerSecond > 0.0f) || !std::isfinite(a.framesPerSecond))
        return bad("frames per second %g is not positive", double(a.framesPerSecond));
    const int32_t events = count(fmt::kMinEventBytes, "event count");
    if (events < 0) return false;
    // createEvents is called only when there is something to put in the list.
    if (events == 0) return true;
    std::vector<enAnimEvent>& out = a.createEvents();
    out.resize(size_t(events));
    for (enAnimEvent& e : out) {
        std::string text;
        if (!shortString(text, "event name")) return false;
        e.phase = c.float32();
        // The name's id becomes the event's value, which setTimeWithEvents hands to the handler's
        // fire.
        e.value = enName(text.c_str()).id;
        if (c.failed()) return bad("event phase runs past the end");
    }
    return true;
}

std::unique_ptr<enAnimationSet> Reader::run() {
    // The two declarators are evaluated left to right, so the first word is the magic.
    const int32_t magic = c.int32(), version = c.int32();
    if (c.failed()) {
        bad("the file is shorter than its header");
        return nullptr;
    }
    if (magic != fmt::kMagic || version != fmt::kVersion) {
        bad("magic %d and version %d are not %d and %d", int(magic), int(version), int(fmt::kMagic), int(fmt::kVersion));
        return nullptr;
    }
    auto set = std::make_unique<enAnimationSet>();
    m_where = "track section";
    set->trackSectionWord = c.int32();
    if (c.failed()) return bad("the track section is missing"), nullptr;
    const int32_t sets = count(fmt::kMinTrackSetBytes, "track-set count");
    if (sets < 0) return nullptr;
    set->tracks.reserve(size_t(sets));
    for (int32_t i = 0; i < sets; ++i)
        if (!trackSet(*set, i)) return nullptr;

    m_where = "translation table";
    const int32_t translations = count(fmt::kTranslationBytes, "translation count");
    if (translations < 0) return nullptr;
    set->translations->resize(size_t(translations));
    for (std::array<float, 3>& t : *set->translations) c.vec3(t.data());
    // Keys name their translations; the table comes after the keys, so they are checked now.
    for (size_t i = 0; i < set->tracks.size(); ++i) {
        const enAnimTrackSet& t = *set->tracks[i];
        // T is read as an unsigned word, so only the upper bound needs a test: with 5
        // translations, 0 to 4 pass and 5 is refused.
        for (size_t b = 0; b < t.tracks.size(); ++b)
            for (const enPackedKey& k : t.tracks[b])
                if (k.t >= translations) {
                    // m_where still names the translation table here, so it is rebuilt to point at
                    // the track set at fault.
                    m_where = "track set " + std::to_string(i) + " (" + (t.name.text() ? t.name.text() : "") + ")";
                    return bad("a key of track %zu names translation %d of %d", b, int(k.t), int(translations)), nullptr;
                }
    }

    m_where = "entry section";
    const int32_t entries = count(fmt::kMinEntryBytes, "entry count");
    if (entries < 0) return nullptr;
    // Starting from an empty list makes an entry's index equal to its position in the file.
    set->animations->entries.clear();
    set->animations->entries.reserve(size_t(entries));
    for (int32_t i = 0; i < entries; ++i)
        if (!entry(*set, i)) return nullptr;
    set->fileSize = uint32_t(c.size());
    set->secondWord = 0;
    return set;
}

}  // namespace

// The set keeps no pointer into data, as names are interned and numbers copied, so the caller may
// free the bytes afterwards.
std::unique_ptr<enAnimationSet> enAnimSetFileReader::readBytes(const void* data, size_t size, const char* source) {
    return Reader(data, size, source ? source : "").run();
}

std::unique_ptr<enAnimationSet> enAnimSetFileReader::read(const char* path) {
    if (!path) return nullptr;
    enFile file;
    // A null path or a failed open returns null without a line from this function;
    // enAnimSetCache::load prints its own message for a null result.
    if (!file.open(path, false, true)) return nullptr;
    uint32_t length = 0;
    std::unique_ptr<char[]> bytes = file.readWhole(length);
    file.close();
    if (!bytes) {
        std::printf("enAnimSetFileReader: %s: the file cannot be read\n", path);
        return nullptr;
    }
    return readBytes(bytes.get(), length, path);
}
