// One slot of the broker: a typed, owned payload with change counter, save flags, scope and group.
#pragma once
#include <xmmintrin.h>

#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enString.h"
#include "engine/core/enVector3.h"

class enXmlData;

enum enBrokerType : int32_t {
    EN_BT_BOOL = 0,
    EN_BT_FLOAT = 1,
    EN_BT_INT = 2,
    EN_BT_MATRIX = 3,
    EN_BT_STRING = 4,
    EN_BT_VEC4 = 5,
    EN_BT_VEC3 = 6,
    EN_BT_VEC2 = 7,
    EN_BT_NAME = 8,
    EN_BT_STRINGLIST = 9,
    EN_BT_OBJECT = 10,
    EN_BT_FILENAME = 11,
    EN_BT_EMPTY = 12,
};

enum enBrokerFlags : uint8_t {
    EN_BF_PERSISTENT = 1 << 0,
    EN_BF_PLAYER_STATE = 1 << 1,  // "SPS"
    EN_BF_OPTIONS = 1 << 2,       // "SO"
};

using enStringList = std::vector<enString>;

class enBrokerValue {
public:
    enBrokerValue() { reset(); }
    enBrokerValue(enBrokerValue&& other) noexcept { assign(other); }
    enBrokerValue& operator=(enBrokerValue&& other) noexcept {
        if (this != &other) {
            freePayload();
            assign(other);
        }
        return *this;
    }
    enBrokerValue(const enBrokerValue&) = delete;
    enBrokerValue& operator=(const enBrokerValue&) = delete;
    ~enBrokerValue() { freePayload(); }

    // Getters answer the shared default when the value is of another type; none changes the value.
    bool getBool() const { return m_type == EN_BT_BOOL && m_payload.b != 0; }
    float getFloat() const { return m_type == EN_BT_FLOAT ? m_payload.f : 0.0f; }
    int32_t getInt() const { return m_type == EN_BT_INT ? m_payload.i : 0; }
    const enName* getName() const;
    const enName* getFileName() const;
    /// Sixteen floats, row-major.
    const float* getMatrix() const;
    const enString* getString() const;
    const float* getVec2() const;
    const float* getVec3() const;
    const float* getVec4() const;
    enXmlData* getObject() const { return m_type == EN_BT_OBJECT ? static_cast<enXmlData*>(m_payload.p) : nullptr; }
    enStringList* getStringList() const { return m_type == EN_BT_STRINGLIST ? static_cast<enStringList*>(m_payload.p) : nullptr; }

    /// The tag of a type code ("B", "FL", ...), "?" for any other code.
    static const char* typeTag(int32_t type);
    const char* typeTag() const { return typeTag(m_type); }

    // Copied values: an equal value is no change; another type restarts counter, scope and group.
    void setBool(bool value);
    void setFloat(float value);
    void setInt(int32_t value);
    void setMatrix(const float* matrix16);
    /// setMatrix of the rows (x, 0), (y, 0), (z, 0), (origin, 1), written in place: no sixteen-float copy to
    /// build first and read back.
    void setAxesMatrix(const enVector3& x, const enVector3& y, const enVector3& z, const enVector3& origin);
    void setString(const enString& value);
    void setVec2(const float* value);
    void setVec3(const float* value);
    void setVec4(const float* value);
    void setName(enName value);
    void setFileName(enName value);
    /// Takes ownership of the vector (made by the caller).
    void setStringList(enStringList* list);
    /// Takes ownership of the record (made by the caller).
    void setObject(enXmlData* object);
    void setEmptyString();

    /// Empties the value: key 0, payload released, type 12, flag bits 0-2 cleared.
    void clear();
    /// Brings a never-set value to the empty state without freeing anything.
    void reset();
    void freePayload();
    /// A move: takes the other's payload; the other is left empty without releasing it.
    void assign(enBrokerValue& other);
    /// A deep copy (records are cloned); the counter is copied, not raised.
    void copyFrom(const enBrokerValue& other);

    bool isEmpty() const { return m_type == EN_BT_EMPTY; }
    int32_t type() const { return m_type; }
    enName key() const { return m_key; }
    void setKey(enName key) { m_key = key; }
    uint8_t flags() const { return m_flags; }
    void setFlag(uint8_t bit, bool on) { m_flags = on ? uint8_t(m_flags | bit) : uint8_t(m_flags & ~bit); }
    int32_t counter() const { return m_counter; }
    void setCounter(int32_t counter) { m_counter = counter; }
    int32_t scope() const { return m_scope; }
    void setScope(int32_t scope) { m_scope = scope; }
    enName group() const { return m_group; }
    void setGroup(enName group) { m_group = group; }

    /// The default group of new values, "__NO_SAVE".
    static enName noSaveGroup();

private:
    void becomeType(int32_t type);
    void setAxesMatrixOfOtherType(const enVector3& x, const enVector3& y, const enVector3& z, const enVector3& origin);
    template <typename T> void setCopied(int32_t type, const T& value);
    void setFloats(int32_t type, const float* values, int count);
    void setOwned(int32_t type, void* pointer);

    enName m_key;
    union Payload {
        uint8_t b;
        float f;
        int32_t i;
        void* p;
    } m_payload;
    int32_t m_type;
    uint8_t m_flags;
    int32_t m_counter;
    int32_t m_scope;
    enName m_group;
};

// Inline, so that the rows go from the caller's registers into the stored matrix.
inline void enBrokerValue::setAxesMatrix(const enVector3& x, const enVector3& y, const enVector3& z,
                                         const enVector3& origin) {
    if (m_type != EN_BT_MATRIX) {
        setAxesMatrixOfOtherType(x, y, z, origin);
        return;
    }
    // setFloats' rule (an equal matrix, -0 equal to 0 and NaN to nothing, is no change) four floats at a time:
    // a matrix built in a local array and read back in vector loads waits for the array's single-float stores.
    float* s = static_cast<float*>(m_payload.p);
    const __m128 r0 = _mm_setr_ps(x.x, x.y, x.z, 0.0f), r1 = _mm_setr_ps(y.x, y.y, y.z, 0.0f);
    const __m128 r2 = _mm_setr_ps(z.x, z.y, z.z, 0.0f), r3 = _mm_setr_ps(origin.x, origin.y, origin.z, 1.0f);
    const __m128 same =
        _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(_mm_loadu_ps(s), r0), _mm_cmpeq_ps(_mm_loadu_ps(s + 4), r1)),
                   _mm_and_ps(_mm_cmpeq_ps(_mm_loadu_ps(s + 8), r2), _mm_cmpeq_ps(_mm_loadu_ps(s + 12), r3)));
    if (_mm_movemask_ps(same) == 0xF) return;
    _mm_storeu_ps(s, r0), _mm_storeu_ps(s + 4, r1), _mm_storeu_ps(s + 8, r2), _mm_storeu_ps(s + 12, r3);
    ++m_counter;
}
