// The compiled-in text and font tables that gaLocal reads: plain arrays ended by a row of group -2.
#pragma once

struct gaLocalTextRow {
    int group;
    int id;
    const char* text;  // never null before the end row
};

struct gaLocalFontRow {
    int font;
    const char* path;
};

namespace gaLocalTables {
/// The group (or font id) of the row that ends a table.
constexpr int kEnd = -2;

extern const gaLocalTextRow kBaseTexts[];
extern const gaLocalTextRow kAmericanTexts[];
extern const gaLocalFontRow kFonts[];
}  // namespace gaLocalTables
