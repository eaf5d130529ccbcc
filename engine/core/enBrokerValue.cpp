// enBrokerValue: the type-switch and change-count rules of one broker slot.
#include "engine/core/enBrokerValue.h"

#include <cstring>

#include "engine/core/enXmlData.h"

namespace {
// Shared defaults handed out by getters of another type; callers only read through them.
const enName kZeroName;
// Sixteen floats cover the largest reader, getMatrix; the vector getters answer the same array, of
// which two to four floats are meant.
const float kZeroFloats[16] = {};
const enString kEmptyString;

// Floats held by each float-array type, used by copyFrom to size its copy. The numbers must match
// the counts that setMatrix and setVec2 to setVec4 pass to setFloats.
int floatCount(int32_t type) {
    switch (type) {
        case EN_BT_MATRIX: return 16;
        case EN_BT_VEC4: return 4;
        case EN_BT_VEC3: return 3;
        case EN_BT_VEC2: return 2;
        default: return 0;
    }
}
}  // namespace

// Built on the first call, so a value constructed during static initialisation of another source
// file still gets its group.
enName enBrokerValue::noSaveGroup() {
    static const enName group("__NO_SAVE");
    return group;
}

// Names and file names are separate types, so a slot set by setFileName answers the zero name
// here. The pointer leads into the payload: a later setName writes to the same object, while a
// change of type or a clear deletes it.
const enName* enBrokerValue::getName() const {
    return m_type == EN_BT_NAME ? static_cast<const enName*>(m_payload.p) : &kZeroName;
}
const enName* enBrokerValue::getFileName() const {
    return m_type == EN_BT_FILENAME ? static_cast<const enName*>(m_payload.p) : &kZeroName;
}
const float* enBrokerValue::getMatrix() const {
    return m_type == EN_BT_MATRIX ? static_cast<const float*>(m_payload.p) : kZeroFloats;
}
const enString* enBrokerValue::getString() const {
    return m_type == EN_BT_STRING ? static_cast<const enString*>(m_payload.p) : &kEmptyString;
}
const float* enBrokerValue::getVec2() const { return m_type == EN_BT_VEC2 ? static_cast<const float*>(m_payload.p) : kZeroFloats; }
const float* enBrokerValue::getVec3() const { return m_type == EN_BT_VEC3 ? static_cast<const float*>(m_payload.p) : kZeroFloats; }
const float* enBrokerValue::getVec4() const { return m_type == EN_BT_VEC4 ? static_cast<const float*>(m_payload.p) : kZeroFloats; }

// The order of the tags must follow enBrokerType, since the code is the index: 5 gives "V4", 11
// gives "XF". EN_BT_EMPTY is 12, just past the table, and gives "?".
const char* enBrokerValue::typeTag(int32_t type) {
    static const char* const tags[] = {"B", "FL", "I", "M", "S", "V4", "V3", "V2", "MLN", "SL", "XD", "XF"};
    return (type >= 0 && type < 12) ? tags[type] : "?";
}

// The payload goes first, because freePayload picks the matching delete from the old m_type. Key
// and flags survive the change, and the payload is left null for the caller to fill.
void enBrokerValue::becomeType(int32_t type) {
    freePayload();
    m_type = type;
    m_counter = 0;
    m_scope = 1;
    m_group = noSaveGroup();
}

// Serves payloads held as a single heap object with an == of its own. T must be the class that
// freePayload and copyFrom cast to for this type code.
template <typename T>
void enBrokerValue::setCopied(int32_t type, const T& value) {
    if (m_type == type) {
        T* stored = static_cast<T*>(m_payload.p);
        if (*stored == value) return;
        *stored = value;
        ++m_counter;
        return;
    }
    becomeType(type);
    m_payload.p = new T(value);
}

// An int slot with counter 5 set to true becomes a bool with counter 0; true again leaves 0, and
// false then makes it 1.
void enBrokerValue::setBool(bool value) {
    uint8_t byte = value ? 1 : 0;
    if (m_type == EN_BT_BOOL) {
        if ((m_payload.b != 0) != value) {
            m_payload.b = byte;
            ++m_counter;
        }
        return;
    }
    becomeType(EN_BT_BOOL);
    m_payload.b = byte;
}

void enBrokerValue::setFloat(float value) {
    if (m_type == EN_BT_FLOAT) {
        if (!(m_payload.f == value)) {  // -0 equals 0 (bits kept); NaN differs from everything
            m_payload.f = value;
            ++m_counter;
        }
        return;
    }
    becomeType(EN_BT_FLOAT);
    m_payload.f = value;
}

void enBrokerValue::setInt(int32_t value) {
    if (m_type == EN_BT_INT) {
        if (m_payload.i != value) {
            m_payload.i = value;
            ++m_counter;
        }
        return;
    }
    becomeType(EN_BT_INT);
    m_payload.i = value;
}

// Shared by the matrix and vector setters. Once the type matches, the stored array already has
// count floats, so it is overwritten in place and pointers from the getters stay valid.
void enBrokerValue::setFloats(int32_t type, const float* values, int count) {
    static const float zeros[16] = {};
    // A null argument stands for zeros: setVec3(nullptr) on a stored (0, 0, 0) is no change, on
    // (1, 0, 0) it stores zeros and raises the counter.
    if (!values) values = zeros;
    if (m_type == type) {
        float* stored = static_cast<float*>(m_payload.p);
        bool same = true;
        // Compared as floats and not as bytes, so -0 matches 0, and a NaN anywhere makes each set
        // count as a change.
        for (int i = 0; i < count; ++i) same = same && stored[i] == values[i];
        if (same) return;
        std::memcpy(stored, values, sizeof(float) * count);
        ++m_counter;
        return;
    }
    becomeType(type);
    float* stored = new float[count];
    std::memcpy(stored, values, sizeof(float) * count);
    m_payload.p = stored;
}

void enBrokerValue::setMatrix(const float* matrix16) { setFloats(EN_BT_MATRIX, matrix16, 16); }

// Reached from setAxesMatrix only while the slot holds another type, so setFloats allocates a new
// array and the counter starts at 0. The row layout must stay equal to the one in the inline path.
void enBrokerValue::setAxesMatrixOfOtherType(const enVector3& x, const enVector3& y, const enVector3& z,
                                             const enVector3& origin) {
    const float m[16] = {x.x, x.y, x.z, 0.0f, y.x,      y.y,      y.z,      0.0f,
                         z.x, z.y, z.z, 0.0f, origin.x, origin.y, origin.z, 1.0f};
    setFloats(EN_BT_MATRIX, m, 16);
}

void enBrokerValue::setVec2(const float* value) { setFloats(EN_BT_VEC2, value, 2); }
void enBrokerValue::setVec3(const float* value) { setFloats(EN_BT_VEC3, value, 3); }
void enBrokerValue::setVec4(const float* value) { setFloats(EN_BT_VEC4, value, 4); }

void enBrokerValue::setString(const enString& value) {
    if (m_type == EN_BT_STRING) {
        enString* stored = static_cast<enString*>(m_payload.p);
        // A missing text on either side counts as a change.
        if (stored->text() && value.text() && std::strcmp(stored->text(), value.text()) == 0) return;
        *stored = value;
        // With strcmp kept away from null, a value whose text() is null raises the counter even
        // when the stored text is null too.
        ++m_counter;
        return;
    }
    becomeType(EN_BT_STRING);
    m_payload.p = new enString(value);
}

void enBrokerValue::setName(enName value) { setCopied(EN_BT_NAME, value); }
void enBrokerValue::setFileName(enName value) { setCopied(EN_BT_FILENAME, value); }

// Contents are not compared: handing over a pointer counts as a change each time, even the one
// already stored.
void enBrokerValue::setOwned(int32_t type, void* pointer) {
    if (m_type == type) {
        // Setting the stored pointer again must not free it, or the slot would keep a deleted
        // object.
        if (pointer != m_payload.p) freePayload();
        m_payload.p = pointer;
        ++m_counter;
        return;
    }
    becomeType(type);
    m_payload.p = pointer;
    // becomeType left 0, but an owned payload starts at 1, unlike the copied types.
    m_counter = 1;
}

void enBrokerValue::setStringList(enStringList* list) { setOwned(EN_BT_STRINGLIST, list); }
void enBrokerValue::setObject(enXmlData* object) { setOwned(EN_BT_OBJECT, object); }

// On a slot that is already a string the counter stays as it was, unlike in setString.
void enBrokerValue::setEmptyString() {
    if (m_type == EN_BT_STRING) {
        static_cast<enString*>(m_payload.p)->assign(nullptr);
        return;
    }
    becomeType(EN_BT_STRING);
    m_payload.p = new enString();
}

// The payload is a bare void pointer, so m_type must still name what was stored when this runs.
// The type itself is left unchanged; callers set it afterwards.
void enBrokerValue::freePayload() {
    switch (m_type) {
        case EN_BT_BOOL:
        case EN_BT_FLOAT:
        case EN_BT_INT:
        case EN_BT_EMPTY: break;
        case EN_BT_STRING: delete static_cast<enString*>(m_payload.p); break;
        case EN_BT_STRINGLIST: delete static_cast<enStringList*>(m_payload.p); break;
        case EN_BT_OBJECT: delete static_cast<enXmlData*>(m_payload.p); break;
        case EN_BT_NAME:
        case EN_BT_FILENAME: delete static_cast<enName*>(m_payload.p); break;
        // The matrix and vector types, which setFloats and copyFrom allocate with new float[].
        default: delete[] static_cast<float*>(m_payload.p); break;
    }
    // Null lets a second call, such as the destructor's, delete nothing.
    m_payload.p = nullptr;
}

void enBrokerValue::clear() {
    freePayload();
    m_key = enName();
    m_type = EN_BT_EMPTY;
    m_flags = uint8_t(m_flags & ~(EN_BF_PERSISTENT | EN_BF_PLAYER_STATE | EN_BF_OPTIONS));
    m_counter = 0;
    m_scope = 1;
    m_group = noSaveGroup();
}

// The constructor runs this on members that hold no values yet, so it must not look at the old
// type or payload. On a slot that owns a payload it would lose the pointer; clear is the call for
// that.
void enBrokerValue::reset() {
    m_key = enName();
    m_payload.p = nullptr;
    m_type = EN_BT_EMPTY;
    m_flags = 0;
    m_counter = 0;
    m_scope = 1;
    m_group = noSaveGroup();
}

// Overwrites this slot without freeing, so its payload must be released or not yet set, as both
// move operations ensure.
void enBrokerValue::assign(enBrokerValue& other) {
    m_key = other.m_key;
    m_payload = other.m_payload;
    m_type = other.m_type;
    m_flags = other.m_flags;
    m_counter = other.m_counter;
    m_scope = other.m_scope;
    m_group = other.m_group;
    // The pointer now has one owner; otherwise both destructors would delete it. The other's key,
    // flags, counter, scope and group keep their values.
    other.m_payload.p = nullptr;
    other.m_type = EN_BT_EMPTY;
}

void enBrokerValue::copyFrom(const enBrokerValue& other) {
    // Without this a self-copy would free the payload before reading it.
    if (&other == this) return;
    freePayload();
    m_key = other.m_key;
    m_type = other.m_type;
    m_flags = other.m_flags;
    m_counter = other.m_counter;
    m_scope = other.m_scope;
    m_group = other.m_group;
    m_payload.p = nullptr;
    switch (other.m_type) {
        case EN_BT_BOOL:
        case EN_BT_FLOAT:
        case EN_BT_INT: m_payload = other.m_payload; break;
        case EN_BT_EMPTY: break;
        case EN_BT_STRING: m_payload.p = new enString(*static_cast<const enString*>(other.m_payload.p)); break;
        case EN_BT_STRINGLIST: m_payload.p = new enStringList(*static_cast<const enStringList*>(other.m_payload.p)); break;
        case EN_BT_OBJECT: {
            const enXmlData* object = static_cast<const enXmlData*>(other.m_payload.p);
            // setObject may have stored null, which is copied as null.
            m_payload.p = object ? object->clone() : nullptr;
            break;
        }
        case EN_BT_NAME:
        case EN_BT_FILENAME: m_payload.p = new enName(*static_cast<const enName*>(other.m_payload.p)); break;
        default: {
            int n = floatCount(other.m_type);
            float* stored = new float[n];
            std::memcpy(stored, other.m_payload.p, sizeof(float) * n);
            m_payload.p = stored;
            break;
        }
    }
}
