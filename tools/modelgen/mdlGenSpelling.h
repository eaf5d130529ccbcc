// Entity names written as the generators spell them. The name table compares without case and keeps the
// first spelling it was given, so a name another generator or a test interned first in other capitals
// (the showroom's "car0", the race's "Car0") would otherwise be written in those capitals, and the files
// would depend on what ran before in the process.
#pragma once
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enName.h"

class enXmlNode;

/// Interns the text and keeps its spelling for mdlSpelledEggList; the first spelling given wins, as it
/// would in a process of the generator's own.
enName mdlSpelledName(const char* text);
/// The engine's EGG list element for the list, each entity named in the spelling mdlSpelledName kept for it
/// (names never given there keep the name table's). The caller owns the element.
enXmlNode* mdlSpelledEggList(enName listName, const enEggDescriptorList& eggs);

/// A generator's whole run: the kept spellings start empty and are dropped at the end, so that one
/// generator's spelling never carries into the next one's.
class mdlSpellingScope {
public:
    mdlSpellingScope();
    ~mdlSpellingScope();
    mdlSpellingScope(const mdlSpellingScope&) = delete;
    mdlSpellingScope& operator=(const mdlSpellingScope&) = delete;
};
