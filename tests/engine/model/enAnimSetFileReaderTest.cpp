// The animation-set reader: a written file reads back field for field, the header slots it
// overwrites, the header check, a table of bad content, every count damaged, every truncation,
// seeded byte mutations, and the cache's load and message.
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enAnimSetCache.h"
#include "engine/model/enAnimSetFileReader.h"
#include "engine/model/enAnimationSet.h"
#include "tests/support/tempFolder.h"
#include "tools/animgen/anmSetWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

/// Two animations over three bones: "walk" looping with two events, "wave" layered on bone 2.
anmSetDesc sampleSet() {
    anmSetDesc d;
    d.headWord = 77;
    anmTrackSetDesc walk;
    walk.name = "walk";
    // Filler for the header's first word: the reader has to put the real name there whatever the
    // file holds.
    walk.nameSlot = 0xDEADBEEF;
    walk.frameCount = 4;
    walk.looping = 1;
    // Each bone gets two keys of span 1, for frames 0-1 and 2-3, which together cover the 4
    // frames. The key's translation index equals the bone number, so the table below needs three
    // entries; dropping one leaves bone 2 naming a missing one.
    for (int b = 0; b < 3; ++b)
        walk.tracks.push_back({enPackedKey::pack(100 * b, 0, 0, 1, uint16_t(b), 0), enPackedKey::pack(0, 200, -5, 1, uint16_t(b), 2)});
    walk.masks = {{"hips", 0}, {"spine", 0}, {"arm", 0}};
    walk.extras = {{"stride", 3, 0.5f}};
    anmTrackSetDesc wave;
    wave.name = "wave";
    wave.frameCount = 2;
    wave.tracks = {{enPackedKey::pack(0, 0, 0, 1, 0, 0)}, {enPackedKey::pack(0, 0, 0, 1, 1, 0)}, {enPackedKey::pack(0, 0, 4000, 1, 2, 0)}};
    wave.masks = {{"hips", 0}, {"spine", 0}, {"arm", 1}};
    d.trackSets = {walk, wave};
    d.translations = {{0, 1, 0}, {0, 0.5f, 0}, {0.3f, 0.4f, 0}};
    anmEntryDesc we;
    we.name = "walk";
    we.motion[2] = 0.05f;
    we.frameCount = 4;
    we.framesPerSecond = 8;
    we.further = 9;
    we.events = {{"footL", 0.25f}, {"footR", 0.75f}};
    anmEntryDesc wa;
    wa.name = "wave";
    wa.frameCount = 2;
    wa.framesPerSecond = 4;
    d.entries = {we, wa};
    return d;
}

// Gives null when the bytes are refused. Whatever the reader prints is caught either way, and
// handed on only when the test asks for it.
std::unique_ptr<enAnimationSet> readBytes(const std::vector<uint8_t>& bytes, std::string* output = nullptr) {
    testing::internal::CaptureStdout();
    std::unique_ptr<enAnimationSet> set = enAnimSetFileReader().readBytes(bytes.data(), bytes.size(), "walker.dxa");
    const std::string text = testing::internal::GetCapturedStdout();
    if (output) *output = text;
    return set;
}

// Counts line ends, so a message without its final line feed counts as 0.
size_t lines(const std::string& s) { return size_t(std::count(s.begin(), s.end(), '\n')); }

TEST(enAnimSetFileReader, AWrittenSetReadsBackFieldForField) {
    std::string out;
    const std::vector<uint8_t> bytes = anmWriteSetFile(sampleSet());
    std::unique_ptr<enAnimationSet> set = readBytes(bytes, &out);
    ASSERT_NE(set, nullptr) << out;
    EXPECT_EQ(out, "");
    EXPECT_EQ(set->trackSectionWord, 77);
    EXPECT_EQ(set->fileSize, bytes.size());
    ASSERT_EQ(set->tracks.size(), 2u);
    const enAnimTrackSet& walk = *set->tracks[0];
    EXPECT_EQ(walk.name, enName("walk"));  // whatever the header's first word held
    EXPECT_EQ(walk.frameCount, 4);
    EXPECT_EQ(walk.boneCount, 3);
    EXPECT_EQ(walk.looping, 1);
    ASSERT_EQ(walk.tracks.size(), 3u);
    EXPECT_EQ(walk.tracks[2][1].angle2(), 200);
    EXPECT_EQ(walk.tracks[2][1].angle3(), -5);
    EXPECT_EQ(walk.tracks[2][0].t, 2);
    EXPECT_EQ(walk.masks[1].bone, enName("spine").id);
    ASSERT_EQ(walk.extras.size(), 1u);
    EXPECT_EQ(walk.extras[0].name, enName("stride"));
    EXPECT_FLOAT_EQ(walk.extras[0].amount, 0.5f);
    EXPECT_EQ(set->tracks[1]->masks[2].driven, 1);
    int32_t index = -1;
    EXPECT_TRUE(set->findTrack(enName("walk"), index));
    EXPECT_EQ(index, 0);
    ASSERT_EQ(set->translations->size(), 3u);
    EXPECT_FLOAT_EQ((*set->translations)[2][0], 0.3f);
    ASSERT_EQ(set->animations->entries.size(), 2u);
    const enAnimation& e = set->animations->entries[0];
    EXPECT_EQ(e.name, enName("walk"));
    EXPECT_FLOAT_EQ(e.motion[2], 0.05f);
    EXPECT_FLOAT_EQ(e.duration(), 0.5f);
    EXPECT_EQ(e.further, 9);
    ASSERT_NE(e.events(), nullptr);
    ASSERT_EQ(e.events()->size(), 2u);
    EXPECT_FLOAT_EQ(e.eventAt(1).phase, 0.75f);
    // The event is described by its text name and comes back with the name's interned id as its
    // value.
    EXPECT_EQ(e.eventAt(1).value, enName("footR").id);
    EXPECT_EQ(set->animations->entries[1].events(), nullptr) << "an event count of 0 gives no event vector";
}

TEST(enAnimSetFileReader, TheHeaderMustMatch) {
    struct Case {
        int32_t magic, version;
    };
    // Versions 2 and 4 are both refused, so a higher number is not read as if it were compatible.
    // The third row has a different magic, and zeros in both words do not pass as a blank header.
    for (const Case c : {Case{53261, 2}, Case{53261, 4}, Case{61441, 3}, Case{0, 0}}) {
        anmSetDesc d = sampleSet();
        d.magic = c.magic;
        d.version = c.version;
        std::string out;
        EXPECT_EQ(readBytes(anmWriteSetFile(d), &out), nullptr) << c.version;
        EXPECT_EQ(lines(out), 1u) << out;
    }
}

TEST(enAnimSetFileReader, BadContentIsRefusedWithOneLineNamingIt) {
    struct Case {
        const char* what;
        std::function<void(anmSetDesc&)> damage;
        const char* expected;  // a piece of the line
    };
    // The description is damaged before it is written, so the file's layout still holds together
    // and only the rules on its content can refuse it. Sampling and timing rest on those rules:
    // each bone has a track, each track a key, each key a translation in the table, and a duration
    // divides by the frame rate.
    const Case cases[] = {
        {"more tracks than bones", [](anmSetDesc& d) { d.trackSets[0].boneCount = 2; }, "track set 0 (walk): track count 3 differs from the bone count 2"},
        {"a track without keys", [](anmSetDesc& d) { d.trackSets[1].tracks[1].clear(); }, "track set 1 (wave): track 1 has no key"},
        {"masks short of the bones", [](anmSetDesc& d) { d.trackSets[1].masks.pop_back(); }, "2 mask records do not cover the 3 bones"},
        {"a key's translation past the table", [](anmSetDesc& d) { d.translations.pop_back(); }, "track set 0 (walk): a key of track 2 names translation 2 of 2"},
        {"an entry of no frames", [](anmSetDesc& d) { d.entries[1].frameCount = 0; }, "entry 1 (wave): frame count 0 is not 1 or more"},
        {"an entry at 0 frames per second", [](anmSetDesc& d) { d.entries[0].framesPerSecond = 0; }, "entry 0 (walk): frames per second 0 is not positive"},
        {"negative frames per second", [](anmSetDesc& d) { d.entries[0].framesPerSecond = -30; }, "frames per second -30 is not positive"},
        {"frames per second not a number", [](anmSetDesc& d) { d.entries[0].framesPerSecond = std::nanf(""); }, "is not positive"},
    };
    for (const Case& c : cases) {
        anmSetDesc d = sampleSet();
        // The NaN of the last row is neither above nor below 0, so a check for 0 or less would let
        // it through; the reader has to ask whether the rate is above 0.
        c.damage(d);
        std::string out;
        EXPECT_EQ(readBytes(anmWriteSetFile(d), &out), nullptr) << c.what;
        EXPECT_EQ(lines(out), 1u) << c.what << ": " << out;
        EXPECT_NE(out.find("walker.dxa"), std::string::npos) << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.what << ": " << out;
    }
}

TEST(enAnimSetFileReader, EveryCountAndLengthIsChecked) {
    // The writer fills this list with the place of each count and length it records, so a field
    // added to the format is damaged here only once the writer records it too.
    std::vector<anmField> fields;
    const std::vector<uint8_t> good = anmWriteSetFile(sampleSet(), &fields);
    // With an empty list the loop below would pass without testing a thing.
    ASSERT_GT(fields.size(), 20u);
    for (const anmField& f : fields) {
        // For the wide fields, 1 << 24 is a valid positive number of about 16.8 million, yet far
        // more records than this small file can hold, so a check of the sign alone is not enough.
        const std::vector<int32_t> values = f.shortString ? std::vector<int32_t>{-1, 256, 0x7FFF} : std::vector<int32_t>{-1, 0x7FFFFFFF, 1 << 24};
        for (int32_t v : values) {
            std::vector<uint8_t> bytes = good;
            if (f.shortString) {
                // Only two bytes are replaced; a four-byte copy would also damage what follows the
                // length, and a refusal would no longer show that the length itself is checked. -1
                // becomes 65535 here.
                const uint16_t w = uint16_t(v);
                std::memcpy(&bytes[f.offset], &w, 2);
            } else {
                std::memcpy(&bytes[f.offset], &v, 4);
            }
            std::string out;
            EXPECT_EQ(readBytes(bytes, &out), nullptr) << f.name << " = " << v;
            EXPECT_EQ(lines(out), 1u) << f.name << " = " << v << ": " << out;
        }
    }
}

TEST(enAnimSetFileReader, EveryTruncationIsRefused) {
    const std::vector<uint8_t> good = anmWriteSetFile(sampleSet());
    // Each shorter prefix is tried, from no bytes to all but the last, so the end of the file has
    // to be read as well. At n = 0 the vector is empty and its data() may be null.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string out;
        const std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        EXPECT_EQ(readBytes(cut, &out), nullptr) << n;
        EXPECT_EQ(lines(out), 1u) << n << ": " << out;
    }
}

TEST(enAnimSetFileReader, SeededMutationsNeverReadOutsideTheFile) {
    const std::vector<uint8_t> good = anmWriteSetFile(sampleSet());
    uint32_t state = 12345;
    // Steps the state modulo 2 to the 32nd, then drops its lowest 8 bits, which repeat with short
    // periods in a generator of this kind and would skew next() % 4. The fixed seed makes a
    // failure repeatable.
    const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes = good;
        const int flips = 1 + int(next() % 4);
        // Position and value come from separate draws. The same byte can be hit twice or be given
        // its old value, so a round may change nothing.
        for (int k = 0; k < flips; ++k) bytes[next() % bytes.size()] = uint8_t(next());
        std::string out;
        std::unique_ptr<enAnimationSet> set = readBytes(bytes, &out);
        // A mutation may land in data that has no wrong value, such as a key's angle, and then the
        // set still loads. Only refusals are held to one line.
        if (!set) {
            ++refused;
            EXPECT_EQ(lines(out), 1u) << out;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(enAnimSetFileReader, TheCacheReadsByNameAndReportsWhatFails) {
    sfTest::TempFolder folder;
    enPathManager paths(folder.path().c_str());
    enPathManager::setInstance(&paths);
    const std::vector<uint8_t> bytes = anmWriteSetFile(sampleSet());
    ASSERT_TRUE(folder.write("data/all/graphics/figures/walker.dxa", std::string(bytes.begin(), bytes.end())));
    // The first 40 bytes alone: this file is found but its content is refused, unlike the missing
    // one.
    ASSERT_TRUE(folder.write("data/all/graphics/figures/broken.dxa", std::string(bytes.begin(), bytes.begin() + 40)));
    enFile log;
    enAnimSetCache cache(&log);
    testing::internal::CaptureStdout();
    // The reference leaves out the graphics folder and the extension; the lookup has to supply
    // both to reach the file written above.
    enAnimationSet* walker = cache.get(enResourceRef::fromPath("figures\\walker"));
    enAnimationSet* missing = cache.get(enResourceRef::fromPath("figures\\nothere"));
    enAnimationSet* broken = cache.get(enResourceRef::fromPath("figures\\broken"));
    const std::string out = testing::internal::GetCapturedStdout();
    // Taken out before the ASSERT below, which returns at once on failure and would leave the
    // global instance pointing at a destroyed object.
    enPathManager::setInstance(nullptr);
    ASSERT_NE(walker, nullptr) << out;
    EXPECT_EQ(walker->tracks.size(), 2u);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(out.find("Cannot load cached AnimSet: ["), std::string::npos) << out;
    EXPECT_NE(out.find("nothere.dxa]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("enAnimSetFileReader: "), std::string::npos) << out;
    EXPECT_NE(out.find("broken.dxa]\n"), std::string::npos) << out;
    EXPECT_EQ(lines(out), 3u) << out;  // the broken file's reason, then one line per failed set
}

}  // namespace
