// The field reads the front-end records share: an "S" property taken as a name.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enPropertyList.h"

/// The property's text as a name; a record whose file lacks it gets no name (id 0).
inline void gaReadNameField(enPropertyList& list, const char* property, enName& out) {
    if (!list.readStringAsName(property, out)) out = enName();
}
