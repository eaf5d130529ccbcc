// gaLocal: linear scans of the constant tables; there is no index to build or keep.
#include "engine/ui/gaLocal.h"

#include "engine/ui/gaLocalTables.h"

namespace {
// The first row of (group, id) before the end row, or null.
const char* findText(const gaLocalTextRow* row, int group, int id) {
    for (; row->group != gaLocalTables::kEnd; ++row)
        if (row->group == group && row->id == id) return row->text;
    return nullptr;
}
}  // namespace

gaLocal& gaLocal::instance() {
    static gaLocal* table = new gaLocal();
    return *table;
}

const char* gaLocal::text(int group, int id) const {
    if (m_language == kAmerican)
        if (const char* found = findText(gaLocalTables::kAmericanTexts, group, id)) return found;
    const char* found = findText(gaLocalTables::kBaseTexts, group, id);
    return found ? found : kUnknown;
}

const char* gaLocal::fontPath(int font) const {
    for (const gaLocalFontRow* row = gaLocalTables::kFonts; row->font != gaLocalTables::kEnd; ++row)
        if (row->font == font) return row->path;
    return kUnknown;
}

void gaLocal::setLanguage(int language) {
    (void)language;
    m_language = kAmerican;
}
