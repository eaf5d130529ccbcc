// The built-in text tables: language-7 rows first, the base table behind them, the font table, and
// the rows that screens, widgets and race messages name.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "engine/ui/gaLocal.h"
#include "engine/ui/gaLocalTables.h"

namespace {
using Pair = std::pair<int, int>;

// Walks a table up to its kEnd row and returns its (group, id) pairs. A pair listed twice is
// reported here, as insert then gives false, so callers can compare sets without looking for
// duplicates. The optional count takes the number of rows walked, which equals the size of the set
// as long as no pair repeats.
std::set<Pair> pairsOf(const gaLocalTextRow* rows, size_t* count = nullptr) {
    std::set<Pair> out;
    size_t n = 0;
    for (; rows->group != gaLocalTables::kEnd; ++rows, ++n) {
        EXPECT_NE(rows->text, nullptr) << rows->group << "/" << rows->id;
        EXPECT_TRUE(out.insert({rows->group, rows->id}).second) << "twice: " << rows->group << "/" << rows->id;
    }
    if (count) *count = n;
    return out;
}

// Searches the base table alone, past the order in which gaLocal asks its tables, and returns the
// first match or null. This shows what the base table says where a lookup is answered by the
// American row.
const char* baseText(int group, int id) {
    for (const gaLocalTextRow* r = gaLocalTables::kBaseTexts; r->group != gaLocalTables::kEnd; ++r)
        if (r->group == group && r->id == id) return r->text;
    return nullptr;
}
}  // namespace

// Checks which table answers a lookup and what a miss gives. The language-7 row wins, the base row
// answers where there is none, and a pair in neither table gives "galocal unknown" and not null.
TEST(gaLocal, LookupsPreferTheLanguageSevenTable) {
    struct Case {
        int group, id;
        const char* text;
        const char* why;
    };
    // The two credit rows show the fallback within one group: (130, 22) is the American end
    // marker, while (130, 23) has no American row and so comes from the base table.
    const Case cases[] = {
        {8, 6, "color select", "the American row wins over \"colour select\""},
        {1, 1, "PRESS SPACE", "a row both tables hold alike"},
        {43, 3, "KM/H", "the base table says KPH"},
        {130, 22, "@@", "the American credits end a section earlier"},
        {130, 23, "The Sornfury team", "past the American credits the base table answers"},
        {122, 5, "", "an empty text is a hit"},
        {0, 0, "galocal unknown", "group 0 is in neither table"},
        {8, 999, "galocal unknown", "an id past its group"},
        {-2, 0, "galocal unknown", "the end row is never a match"},
    };
    gaLocal& local = gaLocal::instance();
    for (const Case& c : cases) EXPECT_STREQ(local.text(c.group, c.id), c.text) << c.why;
    // These two prove that the tables really differ at (8, 6) and (43, 3). If both held the same
    // words, the cases above would pass whichever table was read first.
    EXPECT_STREQ(baseText(8, 6), "colour select");
    EXPECT_STREQ(baseText(43, 3), "KPH");
    // Asking for a language without a table must leave 7 in force, and the lookup after it must
    // still give the American spelling.
    local.setLanguage(3);
    EXPECT_EQ(local.language(), 7) << "only language 7 has a table";
    EXPECT_STREQ(local.text(8, 6), "color select");
}

// Checks the path of each font id named here, then the font table itself. Several ids may share
// one path, as 1 and 13 do, but an id may have only one row.
TEST(gaLocal, FontPathsByFontId) {
    struct Case {
        int font;
        const char* path;
    };
    // The last three ids have no font: 9 and 0 are in no row, and -2 is the number of the end row,
    // which must not count as a match.
    const Case cases[] = {
        {1, "fonts/Quagmire_14_BI/Quagmire_14_BI"},  {13, "fonts/Quagmire_14_BI/Quagmire_14_BI"},
        {2, "fonts/HelveticaNeue/HelveticaNeue_16"}, {105, "fonts/HelveticaNeue/HelveticaNeue_16"},
        {3, "fonts/Quagmire_11_BI/Quagmire_11_BI"},  {14, "fonts/Quagmire_11_BI/Quagmire_11_BI"},
        {4, "fonts/HelveticaNeue/HelveticaNeue_12"}, {5, "fonts/HelveticaNeue/HelveticaNeue_22"},
        {16, "fonts/HelveticaNeue/HelveticaNeue_22"}, {6, "fonts/HelveticaNeue/HelveticaNeue_14"},
        {7, "fonts/Title/TitleFont_SF-Quartzite"},   {8, "fonts/Myriad/Myriad_14"},
        {12, "Frontend/Buttons/PS2Buttons"},         {15, "fonts/Quagmire_12_BI/Quagmire_12_BI"},
        {101, "fonts/HUD_Bonus/bonus"},              {102, "fonts/HUD_Position/numbe"},
        {106, "fonts/HUD_Timers/HUD_Timers"},
        {109, "fonts/HUD_Font_Generic_Speed/HUD_Font_Generic_Speed"},
        {110, "fonts/HUD_Font_Generic_Gear/HUD_Font_Generic_Gear"},
        {120, "fonts/SornFont/SornFont"},            {200, "buttons/xbox_buttons_12"},
        {9, "galocal unknown"},                      {0, "galocal unknown"},
        {-2, "galocal unknown"},
    };
    for (const Case& c : cases) EXPECT_STREQ(gaLocal::instance().fontPath(c.font), c.path) << c.font;
    std::set<int> ids;
    for (const gaLocalFontRow* r = gaLocalTables::kFonts; r->font != gaLocalTables::kEnd; ++r) {
        EXPECT_TRUE(ids.insert(r->font).second) << r->font;
        // A row holding the unknown text as its path could not be told from a miss.
        EXPECT_STRNE(r->path, gaLocal::kUnknown);
    }
    // The cases above name 21 ids that have a font; with the three dashboard ids below that makes
    // 24. A new font row needs this number raised.
    EXPECT_EQ(ids.size(), 24u);
    for (int dash : {107, 108, 111}) EXPECT_EQ(ids.count(dash), 1u) << "the dashboard fonts";
}

// The American table must be the base table with some credits left out: no pair of its own, and no
// gap outside group 130. A gap elsewhere would let the base wording through unnoticed.
TEST(gaLocal, AmericanTableHoldsOnlyPairsOfTheBaseTable) {
    size_t baseCount = 0, americanCount = 0;
    const std::set<Pair> base = pairsOf(gaLocalTables::kBaseTexts, &baseCount);
    const std::set<Pair> american = pairsOf(gaLocalTables::kAmericanTexts, &americanCount);
    for (const Pair& p : american) EXPECT_EQ(base.count(p), 1u) << p.first << "/" << p.second;
    for (const Pair& p : base) {
        // The American credits stop earlier, so base rows of group 130 may lack a partner.
        if (p.first == 130) continue;
        EXPECT_EQ(american.count(p), 1u) << "only credits may be missing: " << p.first << "/" << p.second;
    }
    // As pairs do not repeat and the other groups match one to one, the whole difference in row
    // count comes from the credits.
    EXPECT_LT(americanCount, baseCount);
    // A British spelling left in the American table would show through, as it is read first.
    for (const gaLocalTextRow* r = gaLocalTables::kAmericanTexts; r->group != gaLocalTables::kEnd; ++r) {
        // The search is case-sensitive and works on fragments: "olour" finds both "colour" and
        // "Colour", while capitals need "OLOUR". A fragment also hits inside longer words, so a
        // new text with "yre" in it fails even if it is no tyre. The text must not be null, as a
        // string cannot be built from null.
        std::string text = r->text;
        for (const char* british : {"olour", "OLOUR", "yre", "YRE", "Grey"})
            EXPECT_EQ(text.find(british), std::string::npos) << r->group << "/" << r->id << " " << text;
    }
}

// The rows other parts of the game name, with the text wherever they rely on its words.
TEST(gaLocal, NamedRowsAreThere) {
    struct Row {
        int group, id;
        const char* text;  // null: any text of our own
    };
    // Texts are compared character by character: the two spaces after "main menu" in (101, 5)
    // count, and "\\n" in (25, 31) is a backslash followed by an n, not a line break. Changing the
    // wording of such a row means changing it here too.
    const Row rows[] = {
        {5, 0, "main menu"}, {5, 16, nullptr},
        {6, 3, "Finish 1st In All Amateur Races To Unlock Professional Mode"},
        {11, 1, nullptr}, {11, 2, nullptr},
        {22, 1, nullptr}, {22, 2, nullptr}, {22, 4, nullptr},
        {24, 6, "Finish 1st In All C2 Amateur Arcade Races Or All C2 Amateur Career Races To Unlock Hot Lap Challenge Mode"},
        {24, 10, "Finish 1st In All Arcade Races Or All Career Races To Unlock Mother Road Endurance Mode"},
        {25, 31, "YOU HAVE COMPLETED\\nALL SPECIAL MODES"}, {25, 32, "YOU HAVE YET TO WIN THIS TROPHY"},
        {27, 1, nullptr}, {27, 2, "Game Progress"},
        {28, 3, "None"}, {28, 4, "One"}, {28, 5, "Maximum"},
        {29, 3, "New Points = 0"}, {29, 4, "Total Points = 0"}, {29, 5, "Next Upgrade (Level 0) At 0 Points"},
        {29, 6, "Congratulations, You Have Won Upgrade Level 0"}, {29, 7, "Car Fully Upgraded"},
        {30, 18, nullptr}, {30, 19, nullptr}, {30, 20, nullptr},
        {42, 1, nullptr}, {42, 2, nullptr}, {42, 3, nullptr},
        {43, 2, "MPH"}, {43, 5, "Automatic"}, {43, 6, "Manual"}, {43, 17, "Easy"}, {43, 18, "Medium"}, {43, 19, "Hard"},
        {46, 6, nullptr}, {46, 7, "No Upgrades Won"}, {47, 0, nullptr},
        {51, 4, "Select file to save to."}, {51, 5, "Saving game."}, {51, 6, "Save successful"},
        {51, 7, "Select file to load."}, {51, 9, "Loading game..."}, {51, 11, "Select file to delete."},
        {51, 13, "Deleting game..."}, {51, 16, "Overwriting data..."}, {51, 17, "Overwrite successful"},
        {51, 22, "-EMPTY-"}, {51, 24, "Error saving File."}, {51, 32, "Error overwriting File."},
        {55, 2, ""}, {55, 3, "Game Intro"}, {55, 19, "Mother Road Endurance"}, {55, 27, "Game Complete"},
        {101, 0, "okay"}, {101, 1, "back"}, {101, 2, "confirm"}, {101, 3, "cancel"}, {101, 4, "info"},
        {101, 5, "main menu  "}, {101, 6, "change"}, {101, 7, "delete"},
        {106, 0, "Unplaced"}, {106, 1, "1ST"}, {106, 10, "10TH"}, {107, 0, "ST"}, {107, 15, "TH"},
        {108, 0, "PLAYER 1"}, {108, 1, "PLAYER 2"}, {111, 8, "tire feedback"}, {111, 9, "off"},
        {112, 3, "Yes"}, {112, 4, "No"},
        {113, 1, "KEYBOARD 1"}, {113, 2, "KEYBOARD 2"}, {113, 3, "PLAYER 1"}, {113, 4, "PLAYER 2"},
        {114, 5, nullptr}, {114, 7, nullptr}, {114, 14, "PRESS KEY"}, {114, 15, "MOVE CONTROLLER"},
        {114, 16, "?"}, {114, 17, "OR"}, {115, 0, "BUTTON"}, {115, 1, "AXIS"},
        {116, 0, "PRECISION JOYSTICK"}, {116, 1, "GAMEPAD"}, {116, 2, "STEERING WHEEL"},
        {120, 0, "no finish"}, {120, 1, "1 Lap"}, {120, 3, "3 Laps"}, {120, 5, "5 Laps"}, {120, 6, "10 Laps"},
        {120, 7, "25 Laps"}, {120, 8, "50 Laps"},
        {125, 2, "Trackside Camera"}, {125, 4, "Bumper Camera"}, {125, 13, nullptr},
        {125, 20, "Director Mode"}, {125, 21, "Manual Camera Mode"}, {125, 22, nullptr},
        {131, 0, nullptr},
        {201, 0, "3"}, {201, 1, "2"}, {201, 2, "1"}, {201, 3, "GO!"}, {201, 5, "WAITING"},
        {203, 0, "OFF COURSE"}, {206, 0, "RACE COMPLETE"}, {206, 1, "TIME UP"},
        {208, 0, "NEW LAP RECORD!"}, {208, 1, "FINAL LAP!"}, {208, 2, nullptr}, {208, 5, "WARMUP LAP"},
        {208, 6, "HOT LAP"}, {211, 1, "CHALLENGE FAILED"}, {211, 11, "RECOVERING VEHICLE"},
        {301, 2, "Crazy Bug"}, {302, 4, "Road Trip"}, {310, 0, "Maroon"}, {310, 11, "Black"},
        {315, 0, nullptr}, {315, 5, nullptr},
        {600, 0, "ESCAPE"}, {600, 15, "Q"}, {600, 101, "NUM ENTER"}, {600, 122, "SLEEP"},
        {760, 2, "NO SESSIONS FOUND"}, {760, 7, "Waiting for players"}, {760, 8, "Starting game in"},
        {760, 9, "PREVIOUS SESSION LOST"}, {760, 10, "confirmed"}, {760, 11, "HOST KICKED YOU"},
        {760, 13, "Course:"},
        {762, 0, "CONTINUE"}, {762, 1, "QUIT RACE"}, {762, 8, "RECONNECT SYSTEM LINK CABLE"},
        {762, 9, "SYSTEM LINK GAME PAUSED"}, {762, 12, "RECONNECT XBOX LIVE CONNECTION"},
        {762, 13, "XBOX LIVE GAME PAUSED"}, {762, 18, "RESTART RACE"},
        {763, 0, "HAS QUIT THE GAME"}, {763, 1, "HAS LEFT THE GAME"}, {764, 0, nullptr}, {764, 7, nullptr},
    };
    gaLocal& local = gaLocal::instance();
    for (const Row& r : rows) {
        const char* got = local.text(r.group, r.id);
        // A null text asks only that the row exists, whereas "" as in (55, 2) asks for a row whose
        // text is empty.
        if (r.text) EXPECT_STREQ(got, r.text) << r.group << "/" << r.id;
        else EXPECT_STRNE(got, gaLocal::kUnknown) << r.group << "/" << r.id;
    }
    for (int id = 1; id <= 32; ++id) EXPECT_STRNE(local.text(25, id), gaLocal::kUnknown) << "trophy text " << id;
    for (int id = 1; id <= 27; ++id) EXPECT_STRNE(local.text(55, id), gaLocal::kUnknown) << "movie label " << id;
    // Key names are compared with the empty text and not with kUnknown, because an existing row
    // without characters would leave a key with nothing to show. The ids run from 0 to 122, the
    // last being "SLEEP" above.
    for (int id = 0; id < 123; ++id) EXPECT_STRNE(local.text(600, id), "") << "key name " << id;
    for (int id = 0; id < 69; ++id) EXPECT_STRNE(local.text(122, id), gaLocal::kUnknown) << id;
    // Every screen's name is row (screen id, 0); ids 0, 16, 23 and 26 are no screen.
    for (int screen = 1; screen <= 58; ++screen) {
        if (screen == 16 || screen == 23 || screen == 26) continue;
        EXPECT_STRNE(local.text(screen, 0), gaLocal::kUnknown) << "screen " << screen;
    }
}

TEST(gaLocal, CreditsEndWithTheMarkerInBothLanguages) {
    // The credits screen reads group 130 from id 0 until "@@"; the American list is the shorter one.
    auto markerAt = [](const gaLocalTextRow* rows) {
        // Each id is searched from the top of the table, so the rows of group 130 need not stand
        // in order. The limit of 1000 ends the search in a list that has no marker.
        for (int id = 0; id < 1000; ++id) {
            const gaLocalTextRow* r = rows;
            while (r->group != gaLocalTables::kEnd && !(r->group == 130 && r->id == id)) ++r;
            // The gap's id is returned as a negative number, shifted by one so that id 0 is
            // negative too: a gap at 0 gives -1, one at 5 gives -6. The checks for a result above
            // 0 then fail on any gap.
            if (r->group == gaLocalTables::kEnd) return -id - 1;  // a gap before the marker
            if (std::strcmp(r->text, "@@") == 0) return id;
        }
        return -1;
    };
    // The tables are searched directly, as a lookup through gaLocal would fill American gaps from
    // the base table. The lookup test has "@@" at (130, 22), so the American result can be 22 at
    // most.
    const int base = markerAt(gaLocalTables::kBaseTexts), american = markerAt(gaLocalTables::kAmericanTexts);
    EXPECT_GT(base, 0);
    EXPECT_GT(american, 0);
    EXPECT_LT(american, base);
    EXPECT_EQ(gaLocal::instance().text(130, 0)[0], '@') << "the list opens with a heading";
}
