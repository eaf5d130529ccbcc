// Interned names: every key, class, property, element and entity name is a small integer id.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class enString;
class enBumpAllocator;

/// A pool-0 name id. Id 0 is "Null" and doubles as "no name". Compared as an integer.
struct enName {
    int32_t id = 0;

    constexpr enName() = default;
    /// Interns the text (null gives 0). Used for the constant names at namespace scope.
    explicit enName(const char* text) { intern(text); }
    static constexpr enName fromId(int32_t id) {
        enName n;
        n.id = id;
        return n;
    }

    /// Interns a zero-terminated text in pool 0, keeps the id and returns it.
    int32_t intern(const char* text);
    /// The text of the id, or null when the id is negative or not given yet.
    const char* text() const;
    /// Interns the string's text (the empty text when it has none).
    static enName fromString(const enString& string);

    constexpr bool isNull() const { return id == 0; }
    constexpr bool operator==(const enName& other) const = default;
};

/// Bucket index of a text: ASCII letters hash alike in either case.
uint32_t nameHash(uint32_t modulus, const char* text);

/// Bump blocks of 32,768 bytes, used in turn; space passed over is never used again.
class enBlockAllocator {
public:
    static constexpr size_t kBlockSize = 32768;
    enBlockAllocator();
    ~enBlockAllocator();
    /// Adds blocks until there are at least bytes / 32768 (rounded up).
    void reserve(size_t bytes);
    void* allocate(size_t n);
    size_t blockCount() const { return m_blocks.size(); }
    size_t currentBlock() const { return m_current; }

private:
    std::vector<std::unique_ptr<enBumpAllocator>> m_blocks;
    std::vector<void*> m_oversized;  // entries larger than one block
    size_t m_current = 0;
};

/// One case-insensitive intern table. Entries never move or die.
class enNameTable {
public:
    struct Entry {
        int32_t id;
        Entry* next;
        char text[1];  // the text as first interned, zero-terminated
    };

    enNameTable(uint32_t buckets, size_t reservedIds, size_t reservedTextBytes);
    int32_t intern(const char* text);
    const char* text(int32_t id) const;
    Entry* find(const char* text) const;
    void link(Entry* entry);
    int32_t addText(const char* text);
    /// Walks every id and every chain; reports nothing. Answers the longest chain for tests.
    size_t stats() const;

    size_t size() const { return m_texts.size(); }
    size_t blockCount() const { return m_blocks.blockCount(); }
    uint32_t bucketCount() const { return m_bucketCount; }

private:
    enBlockAllocator m_blocks;
    std::vector<const char*> m_texts;
    uint32_t m_modulus;
    uint32_t m_bucketCount;
    std::vector<Entry*> m_buckets;
};

/// The two intern tables: pool 0 for all names, pool 1 for resource names.
class enNamePool {
public:
    static enNamePool& instance();
    /// Pool 1 selects the resource table, any other value the main one.
    int32_t intern(int pool, const char* text);
    const char* text(int pool, int32_t id) const;
    size_t stats(int pool) const;
    enNameTable& table(int pool) { return pool == 1 ? m_resources : m_names; }

private:
    enNamePool();
    enNameTable m_names;
    enNameTable m_resources;
};
