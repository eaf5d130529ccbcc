// Entity names written as the generator spells them. The name table compares without case and keeps the
// first spelling it was given, so a name another generator or a test interned first in other capitals
// (the showroom's "car0") would otherwise be written in those capitals, and the files would depend on the run.
#pragma once
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enName.h"

class enXmlNode;

/// Interns the text and keeps its spelling for gaSpelledEggList; the first spelling given here wins.
enName gaSpelledName(const char* text);
/// The engine's EGG list element for the list, each entity named in the spelling gaSpelledName kept for it
/// (names it was never given keep the name table's). The caller owns the element.
enXmlNode* gaSpelledEggList(enName listName, const enEggDescriptorList& eggs);
