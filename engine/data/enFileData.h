// A shared block of file bytes: the content a load delivered or a save is to write.
#pragma once
#include <cstddef>
#include <memory>

class enFileData {
public:
    /// Takes the bytes over.
    enFileData(std::unique_ptr<char[]> bytes, size_t length) : m_bytes(std::move(bytes)), m_length(length) {}
    /// A copy of the bytes.
    static std::shared_ptr<enFileData> copyOf(const void* bytes, size_t length);

    const char* bytes() const { return m_bytes.get(); }
    char* bytes() { return m_bytes.get(); }
    size_t length() const { return m_length; }

private:
    std::unique_ptr<char[]> m_bytes;
    size_t m_length;
};
