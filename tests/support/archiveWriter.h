// Builds data archives in memory for tests and benchmarks: standard and altered headers, stored and
// deflated members, data descriptors, leading bytes and damaged CRCs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sfTest {

struct ArchiveMember {
    std::string name;
    std::vector<uint8_t> data;
    bool deflate = false;
    bool altered = false;         // this member's central entry and local header in the altered form
    bool dataDescriptor = false;  // flag bit 3: zero sizes in the local header, a descriptor after the data
    bool badCrc = false;          // both headers carry a CRC-32 that does not match the data
};

class ArchiveWriter {
public:
    /// Bytes of other data before the archive (a stub the reader must skip).
    void prefix(size_t count, uint8_t fill = 0xAB) { m_prefix.assign(count, fill); }
    void add(ArchiveMember member) { m_members.push_back(std::move(member)); }
    void add(const std::string& name, const std::string& text, bool deflate = false, bool altered = false);
    /// The end record in the altered form.
    bool alteredEnd = false;
    std::vector<uint8_t> finish() const;

private:
    std::vector<uint8_t> m_prefix;
    std::vector<ArchiveMember> m_members;
};

/// Raw deflate (no header), level 9, as the archive stores members.
std::vector<uint8_t> rawDeflate(const std::vector<uint8_t>& data);
/// Bytes of text that compress like data files do (repeated words and numbers), seeded.
std::vector<uint8_t> sampleBytes(size_t count, uint32_t seed);
/// Rewrites a standard archive in place into the altered form: every signature, compressed size
/// and local-header offset; false (bytes unchanged) when its records do not lie within the bytes.
bool alterArchive(std::vector<uint8_t>& bytes);
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool writeText(const std::string& path, const std::string& text);
std::vector<uint8_t> readBytes(const std::string& path);

}  // namespace sfTest
