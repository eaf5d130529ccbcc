// Resource-name normalisation: resources are named by lower-case "\" paths below graphics\, without extension.
#include "engine/core/enResourceRef.h"

#include <cstring>

#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enString.h"

// Reduces the spellings of a resource path to one text, so that they intern to the same id and
// compare equal. Case and slashes are settled before the search, which looks for lower-case
// "graphics\": "Data/Graphics/Cars/Red.tga" becomes "cars\red".
void enResourceRef::normalizePath(const char* path, enString& out) {
    out.assign(path);
    out.toLower();
    out.replaceChar('/', '\\');
    int at = out.indexOf("graphics\\");
    if (at >= 0) out.erase(0, at + int(std::strlen("graphics\\")));
    out.removeExtension();  // the last "." anywhere, folder names included
    if (!out.hasText()) out.assign("");
}

void enResourceRef::setName(const char* path) {
    // Tested before any lower-casing, so "Null" counts as none in this exact spelling only.
    if (!path || !*path || std::strcmp(path, "Null") == 0) {
        m_id = 0;
        return;
    }
    enString normal;
    normalizePath(path, normal);
    m_id = enNamePool::instance().intern(1, normal.c_str());
}

const char* enResourceRef::getName() const { return enNamePool::instance().text(1, m_id); }

enResourceRef enResourceRef::fromPath(const char* path) {
    enResourceRef ref;
    ref.setName(path);
    ref.m_group = enResourceGroupStack::instance().current();
    return ref;
}
