// The global key/value store: a flat array of typed values indexed directly by the key's name id.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enBrokerValue.h"

class enBroker {
public:
    enBroker() = default;
    ~enBroker() { destroy(); }
    enBroker(const enBroker&) = delete;
    enBroker& operator=(const enBroker&) = delete;

    static enBroker& instance();

    /// The key's slot, created (empty) when needed. Valid only until the array grows.
    enBrokerValue& value(enName key) {
        if (uint32_t(key.id) < m_values.size()) {
            enBrokerValue& v = m_values[key.id];
            v.setKey(key);
            return v;
        }
        return grow(key);
    }

    bool getBool(enName key) { return value(key).getBool(); }
    float getFloat(enName key) { return value(key).getFloat(); }
    int32_t getInt(enName key) { return value(key).getInt(); }
    const enName* getName(enName key) { return value(key).getName(); }
    const enName* getFileName(enName key) { return value(key).getFileName(); }
    const float* getMatrix(enName key) { return value(key).getMatrix(); }
    const enString* getString(enName key) { return value(key).getString(); }
    const enString* getStringByKeyText(const char* key) { return getString(enName(key)); }
    enStringList* getStringList(enName key) { return value(key).getStringList(); }
    /// The record when the value holds one, else null; the class name plays no part.
    enXmlData* getObject(enName key, enName expectedClass) {
        (void)expectedClass;
        return value(key).getObject();
    }
    const float* getVec2(enName key) { return value(key).getVec2(); }
    const float* getVec3(enName key) { return value(key).getVec3(); }
    const float* getVec4(enName key) { return value(key).getVec4(); }
    bool exists(enName key) { return !value(key).isEmpty(); }

    void setBool(enName key, bool v) { value(key).setBool(v); }
    void setFloat(enName key, float v) { value(key).setFloat(v); }
    void setInt(enName key, int32_t v) { value(key).setInt(v); }
    void setName(enName key, const enName* v) { value(key).setName(v ? *v : enName()); }
    void setFileName(enName key, const enName* v) { value(key).setFileName(v ? *v : enName()); }
    void setMatrix(enName key, const float* m16) { value(key).setMatrix(m16); }
    /// setMatrix of the rows (x, 0), (y, 0), (z, 0), (origin, 1).
    void setAxesMatrix(enName key, const enVector3& x, const enVector3& y, const enVector3& z,
                       const enVector3& origin) {
        value(key).setAxesMatrix(x, y, z, origin);
    }
    void setVec2(enName key, const float* v) { value(key).setVec2(v); }
    void setVec3(enName key, const float* v) { value(key).setVec3(v); }
    void setVec4(enName key, const float* v) { value(key).setVec4(v); }
    void setString(enName key, const char* text);
    void setStringFrom(enName key, const enString& text) { value(key).setString(text); }
    void setStringByKeyText(const char* key, const char* text) { setString(enName(key), text); }
    void setStringByKeyTextFrom(const char* key, const enString& text) { setStringFrom(enName(key), text); }
    void setStringByKeyStr(const enString& key, const char* text) { setString(enName::fromString(key), text); }
    void setStringByKeyStrFrom(const enString& key, const enString& text) { setStringFrom(enName::fromString(key), text); }
    /// Takes ownership of the vector.
    void setStringList(enName key, enStringList* list) { value(key).setStringList(list); }
    /// Takes ownership of the record.
    void setObject(enName key, enXmlData* object) { value(key).setObject(object); }

    enName setGroup(enName key, enName group);
    enName group(enName key) { return value(key).group(); }
    enBrokerValue& setScope(enName key, int32_t scope);
    enBrokerValue& setPersistent(enName key, bool on);
    enBrokerValue& setSavePlayerState(enName key, bool on);
    enBrokerValue& setSaveWithOptions(enName key, bool on);
    int32_t getCounter(enName key) { return value(key).counter(); }
    void setCounter(enName key, int32_t counter) { value(key).setCounter(counter); }

    /// Empties every non-empty value whose scope equals the argument.
    void clearScope(int32_t scope);
    /// Empties one slot when 0 < index < length.
    void clearValueAt(int32_t index);
    /// Empties every value; keeps the length and the group list.
    void clear();
    /// Empties every value and frees the array and the group list.
    void destroy();
    void mergeFrom(const enBroker& other);
    void replaceFrom(const enBroker& other);

    void addGroup(enName group);
    void collectGroups();
    void renameGroup(enName oldGroup, enName newGroup);
    const std::vector<enName>& groups() const { return m_groups; }

    void setDefaults();
    static bool keyStartsWithSavedGame(enName key);

    size_t length() const { return m_values.size(); }
    /// Slot by index without creating anything (for whole-store walks); null past the end.
    const enBrokerValue* slot(size_t index) const { return index < m_values.size() ? &m_values[index] : nullptr; }
    enBrokerValue* slot(size_t index) { return index < m_values.size() ? &m_values[index] : nullptr; }

private:
    enBrokerValue& grow(enName key);

    std::vector<enBrokerValue> m_values;
    std::vector<enName> m_groups;
};
