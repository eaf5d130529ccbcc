// enBroker: slot growth in steps of 1024, scope clearing, merge and replace, groups and defaults.
#include "engine/core/enBroker.h"

#include "engine/core/enXmlData.h"

// Stores values in a vector indexed directly by name id, so a lookup needs no search and the table
// grows in blocks to reach high ids. Setters fetch the slot by key and change it in place; bulk
// operations walk the slots and pass over empty ones. Growth can move the whole vector, so a
// reference to a value must not be kept while another key is being accessed.
enBroker& enBroker::instance() {
    static enBroker* broker = new enBroker();
    return *broker;
}

enBrokerValue& enBroker::grow(enName key) {
    // An id that no name has (negative, or beyond the name table) has no slot: it reads as
    // empty and its writes are dropped, so a stray id can neither crash nor allocate gigabytes.
    if (key.id < 0 || size_t(key.id) >= enNamePool::instance().table(0).size()) {
        // One scratch value serves every invalid id and is emptied on each call, so nothing
        // written to it lasts.
        static enBrokerValue scratch;
        scratch.clear();
        return scratch;
    }
    // Rounds up to the next multiple of 1024 above the id: 1023 gives 1024 slots, 1024 gives 2048.
    // Call this only for ids beyond the present slots, as a smaller length would cut off existing
    // values.
    size_t length = (size_t(key.id) + 1024) / 1024 * 1024;
    m_values.resize(length);  // new slots are reset values; old ones move with their payloads
    enBrokerValue& v = m_values[key.id];
    v.setKey(key);
    return v;
}

void enBroker::setString(enName key, const char* text) {
    enString copy(text);
    value(key).setString(copy);
}

enName enBroker::setGroup(enName key, enName group) {
    enBrokerValue& v = value(key);
    v.setGroup(group);
    return v.group();
}

enBrokerValue& enBroker::setScope(enName key, int32_t scope) {
    enBrokerValue& v = value(key);
    v.setScope(scope);
    return v;
}

enBrokerValue& enBroker::setPersistent(enName key, bool on) {
    enBrokerValue& v = value(key);
    v.setFlag(EN_BF_PERSISTENT, on);
    return v;
}

enBrokerValue& enBroker::setSavePlayerState(enName key, bool on) {
    enBrokerValue& v = value(key);
    v.setFlag(EN_BF_PLAYER_STATE, on);
    return v;
}

enBrokerValue& enBroker::setSaveWithOptions(enName key, bool on) {
    enBrokerValue& v = value(key);
    v.setFlag(EN_BF_OPTIONS, on);
    return v;
}

void enBroker::clearScope(int32_t scope) {
    for (enBrokerValue& v : m_values)
        if (!v.isEmpty() && v.scope() == scope) v.clear();
}

void enBroker::clearValueAt(int32_t index) {
    // Slot 0 is left alone, and an index out of range is ignored.
    if (index > 0 && size_t(index) < m_values.size()) m_values[index].clear();
}

void enBroker::clear() {
    // The slot count is kept, so known keys need no new growth; the group list is not touched.
    size_t length = m_values.size();
    m_values.clear();
    m_values.resize(length);
}

void enBroker::destroy() {
    m_values.clear();
    m_values.shrink_to_fit();
    m_groups.clear();
    m_groups.shrink_to_fit();
}

void enBroker::mergeFrom(const enBroker& other) {
    for (const enBrokerValue& v : other.m_values) {
        // Skipping empty slots lets values that exist only here survive the merge; a key present
        // in both takes the other's value.
        if (v.isEmpty()) continue;
        value(v.key()).copyFrom(v);
    }
}

void enBroker::replaceFrom(const enBroker& other) {
    // The old values go before the other's are read, so the argument must be a different broker.
    m_values.clear();
    m_values.resize(other.m_values.size());
    for (const enBrokerValue& v : other.m_values) {
        if (v.isEmpty()) continue;
        value(v.key()).copyFrom(v);
    }
}

void enBroker::addGroup(enName group) {
    const char* text = group.text();
    // Names are compared by id first and then by text without case, so "Audio" and "audio" count
    // as one group and the first spelling stays.
    for (enName g : m_groups)
        if (g == group || enTextEqualsNoCase(g.text(), text)) return;
    m_groups.push_back(group);
}

void enBroker::collectGroups() {
    for (const enBrokerValue& v : m_values)
        if (!v.isEmpty()) addGroup(v.group());
}

void enBroker::renameGroup(enName oldGroup, enName newGroup) {
    addGroup(newGroup);
    const char* oldText = oldGroup.text();
    for (enBrokerValue& v : m_values) {
        if (v.isEmpty()) continue;
        // The text comparison also catches values whose group differs from the old name only in
        // case.
        if (v.group() == oldGroup || enTextEqualsNoCase(v.group().text(), oldText)) v.setGroup(newGroup);
    }
}

void enBroker::setDefaults() {
    static const enName debugWindow("DebugWindow/Enabled"), displaySize("Display/Size"),
        windowed("Display/Windowed"), startScene("Game/StartScene"), title("Game/Title"),
        menues("Menues/Enabled"), hatch("Scene/HatchEggsOnLoad"), resetOnLoad("Scene/ResetSceneOnLoad");
    // These overwrite values already set, so stored settings must be loaded afterwards to take
    // effect.
    setBool(debugWindow, true);
    setString(displaySize, "640x480");
    setBool(windowed, true);
    setString(startScene, "NoScene");
    setString(title, "NoTitle");
    setBool(menues, true);
    setBool(hatch, true);
    setBool(resetOnLoad, true);
}

bool enBroker::keyStartsWithSavedGame(enName key) {
    static const enString prefix("FileInfo/SavedGameData");
    enString copy(key.text());
    // A key shorter than the 22-character prefix cannot match. A longer one is cut to that length,
    // so "fileinfo/savedgamedata3" matches without regard to case or to what follows.
    if (copy.length() < prefix.length()) return false;
    copy.truncate(prefix.length());
    return copy.equalsNoCase(prefix.text());
}
