// Every reader of this folder fed each small fixture cut at every length and with a few hundred seeded
// byte changes: each case must answer success or a clean failure (the sanitizers catch the rest).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enXmlNode.h"
#include "engine/data/enArchive.h"
#include "engine/data/enArchiveIndex.h"
#include "engine/data/enBinaryXml.h"
#include "engine/data/enFile.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/tempFolder.h"

namespace {

constexpr int kMutations = 300;

// A small fixed-seed generator so every run feeds the same cases.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : m_state(seed) {}
    uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// One to four bytes replaced, set to an edge value or flipped.
    std::vector<uint8_t> mutate(std::vector<uint8_t> bytes) {
        if (bytes.empty()) return bytes;
        const int changes = 1 + int(next() % 4);
        static const uint8_t edges[] = {0x00, 0xff, 0x7f, 0x80, '<', '>', '"', '/'};
        for (int i = 0; i < changes; ++i) {
            uint8_t& b = bytes[next() % bytes.size()];
            switch (next() % 3) {
                case 0: b = uint8_t(next()); break;
                case 1: b = edges[next() % sizeof edges]; break;
                default: b ^= uint8_t(1u << (next() % 8)); break;
            }
        }
        return bytes;
    }

private:
    uint32_t m_state;
};

// Every truncation, then the mutations, of one fixture.
template <typename Feed>
void feedAll(const std::vector<uint8_t>& fixture, uint32_t seed, Feed feed) {
    for (size_t n = 0; n <= fixture.size(); ++n) feed(std::vector<uint8_t>(fixture.begin(), fixture.begin() + n));
    Mutator m(seed);
    for (int i = 0; i < kMutations; ++i) feed(m.mutate(fixture));
}

std::vector<uint8_t> archiveFixture() {
    sfTest::ArchiveWriter w;
    w.prefix(12);
    w.add("data/pc/config/a.xml", "<Game><V N=\"x\" T=\"I\" V=\"3\"/></Game>", true);
    w.add("pc/graphics/b.dds", std::string(300, 'b'), false, true);
    sfTest::ArchiveMember d;
    d.name = "all/scenes/c.xml";
    d.data.assign(200, 'c');
    d.deflate = true;
    d.dataDescriptor = true;
    w.add(d);
    return w.finish();
}

// Walks the directory and reads every member whole; answers how many members read cleanly.
int readArchive(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<enArchive> a(enArchive::openMemory(bytes.data(), bytes.size()));
    if (!a) return 0;
    enArchiveIndex index(a.get(), 0);
    int good = 0;
    for (int r = a->firstEntry(); r == enArchive::OK; r = a->nextEntry()) {
        uint32_t position = 0, number = 0;
        if (a->entryPosition(position, number) != enArchive::OK) break;
        char name[64];
        enArchive::EntryInfo info;
        if (a->entryInfo(&info, name, sizeof name) != enArchive::OK) break;
        if (a->openMember() != enArchive::OK) continue;
        char chunk[100];
        int n;
        while ((n = a->readMember(chunk, sizeof chunk)) > 0) {
        }
        if (a->closeMember() == enArchive::OK && n == 0) ++good;
        // Reading on moves the entry state along; go back to where the walk was.
        if (a->setEntryPosition(position, number) != enArchive::OK) break;
    }
    index.locate("data/pc/config/a.xml");
    return good;
}

std::vector<uint8_t> textOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(ReaderRobustness, ArchiveReader) {
    const auto fixture = archiveFixture();
    testing::internal::CaptureStdout();
    EXPECT_EQ(readArchive(fixture), 3);
    feedAll(fixture, 0x1234567u, [](const std::vector<uint8_t>& b) { readArchive(b); });
    testing::internal::GetCapturedStdout();
}

namespace {
struct MemberOutcome {
    int code = 0;       // 0 read to the end, else the first failure
    std::string bytes;  // what was delivered (compared only for a clean read)
    int close = 0;
    bool operator==(const MemberOutcome& o) const {
        return code == o.code && close == o.close && (code != 0 || bytes == o.bytes);
    }
};

// Every member of the archive read whole in one call, or in pieces of 100 bytes.
std::vector<MemberOutcome> readMembers(const std::vector<uint8_t>& bytes, bool whole) {
    std::vector<MemberOutcome> outcomes;
    std::unique_ptr<enArchive> a(enArchive::openMemory(bytes.data(), bytes.size()));
    if (!a) return outcomes;
    for (int r = a->firstEntry(); r == enArchive::OK; r = a->nextEntry()) {
        uint32_t position = 0, number = 0;
        if (a->entryPosition(position, number) != enArchive::OK) break;
        MemberOutcome o;
        o.code = a->openMember();
        if (o.code == enArchive::OK) {
            std::vector<char> buffer(whole ? a->currentEntry().uncompressedSize + 16 : 100);
            for (;;) {
                const int n = a->readMember(buffer.data(), uint32_t(buffer.size()));
                if (n <= 0) {
                    o.code = n;
                    break;
                }
                o.bytes.append(buffer.data(), size_t(n));
            }
            o.close = a->closeMember();
        }
        outcomes.push_back(o);
        if (a->setEntryPosition(position, number) != enArchive::OK) break;
    }
    return outcomes;
}
}  // namespace

TEST(ReaderRobustness, AMemberReadWholeAnswersWhatReadingItInPiecesAnswers) {
    // Whole reads take the one-pass inflate, reads in pieces the streaming one: every cut and damaged
    // archive must give the same bytes and the same failures either way.
    const auto fixture = archiveFixture();
    testing::internal::CaptureStdout();
    int cases = 0, mismatches = 0;
    feedAll(fixture, 0x5eedu, [&](const std::vector<uint8_t>& b) {
        ++cases;
        if (!(readMembers(b, true) == readMembers(b, false))) ++mismatches;
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(mismatches, 0) << "of " << cases << " archives";
    const auto clean = readMembers(fixture, true);
    ASSERT_EQ(clean.size(), 3u);
    for (const MemberOutcome& o : clean) EXPECT_EQ(o.code, 0);
    EXPECT_EQ(clean[1].bytes, std::string(300, 'b'));
}

TEST(ReaderRobustness, FileObjectOverADamagedArchive) {
    sfTest::TempFolder folder;
    sfTest::CurrentFolderScope scope(folder.path());
    const auto fixture = archiveFixture();
    const char* names[] = {"data/pc/config/a.xml", "D:\\x\\PC\\graphics\\b.dds", "all/scenes/c.xml"};
    testing::internal::CaptureStdout();
    auto feed = [&](const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(sfTest::writeBytes(folder.at("data.sma"), bytes));
        enFile::resetArchive();
        for (const char* name : names) {
            enFile f;
            if (!f.open(name, false, true)) continue;
            std::vector<char> whole(f.size() + 1);
            f.read(whole.data(), f.size());
            f.open(name, false, true);
            char line[16];
            while (f.readLine(line, sizeof line)) {
            }
            f.open(name, false, true);
            char text[40];
            f.readString(text, sizeof text);
            f.close();
        }
    };
    feed(fixture);
    feedAll(fixture, 0xbeefu, feed);
    enFile::resetArchive();
    testing::internal::GetCapturedStdout();
}

TEST(ReaderRobustness, XmlTextReader) {
    const auto fixture = textOf(
        "\xEF\xBB\xBF<Game a=\"1\">\r\n  <!-- note --><Broker>\r\n    <V N=\"Game/Title\" T=\"S\" V=\"Title\"/>\r\n"
        "  </Broker>\r\n  <Egg Name=\"x\"><AI/></Egg>\r\n</Game>\r\n");
    int parsed = 0;
    auto feed = [&](const std::vector<uint8_t>& b) {
        enXmlTextReader reader;
        std::unique_ptr<enXmlNode> root(reader.parse(reinterpret_cast<const char*>(b.data()), b.size()));
        if (!root) return;
        ++parsed;
        std::unique_ptr<char[]> out;
        size_t length = 0;
        testing::internal::CaptureStdout();
        if (enXmlTextWriter::write(root.get(), out, length)) {
            std::unique_ptr<enXmlNode> again(reader.parse(out.get(), length));
            EXPECT_TRUE(again);  // whatever the writer accepts reads back
        }
        testing::internal::GetCapturedStdout();
    };
    feedAll(fixture, 0x51u, feed);
    EXPECT_GT(parsed, 0);
}

TEST(ReaderRobustness, BinaryXmlReader) {
    enXmlTextReader text;
    const std::string source =
        "<Game><Broker><V N=\"Draw Priority\" T=\"I\" V=\"3\" SO=\"F\" SPS=\"T\"/>"
        "<V N=\"m\" T=\"M\" R0=\"1 2 3 4\" R1=\"0 1 0 0\" R2=\"0 0 1 0\" R3=\"0 0 0 1\"/>"
        "<V N=\"s\" T=\"S\" V=\"text\"/><V N=\"v\" T=\"V3\" V=\"1 2 3\"/><Other k=\"v\"/></Broker></Game>";
    std::unique_ptr<enXmlNode> tree(text.parse(source.data(), source.size()));
    ASSERT_TRUE(tree);
    std::unique_ptr<char[]> buffer;
    size_t length = 0;
    ASSERT_TRUE(enBinaryXml::write(tree.get(), buffer, length));
    const std::vector<uint8_t> fixture(buffer.get(), buffer.get() + length);
    int decoded = 0;
    auto feed = [&](std::vector<uint8_t> b) {
        std::unique_ptr<enXmlNode>(enBinaryXml::read(b.data(), b.size()));
        // With the trailer made good again, the decoder itself meets the damaged bytes.
        if (b.size() < enBinaryXml::kTrailerSize) return;
        enBinaryXml::checksum(b.data(), b.size() - enBinaryXml::kTrailerSize);
        std::unique_ptr<enXmlNode> root(enBinaryXml::read(b.data(), b.size()));
        if (root) ++decoded;
    };
    feedAll(fixture, 0x77u, feed);
    EXPECT_GT(decoded, 0);
}
