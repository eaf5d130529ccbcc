// The built-in text tables: every text the front end, the pause menu, the HUD and the race messages show,
// by group and id, and the font paths by font id.
#pragma once

class gaLocal {
public:
    /// Made on first use, in language 7.
    static gaLocal& instance();
    virtual ~gaLocal() = default;

    /// The text of the first row of (group, id): in language 7 the American table first, then the
    /// base table. Never null: "galocal unknown" when no row matches. The table owns the text.
    virtual const char* text(int group, int id) const;
    /// The path of the first font row with that id, or "galocal unknown".
    virtual const char* fontPath(int font) const;
    /// Language 7 is the only one with a table of its own, so whatever number is passed the table
    /// runs in language 7.
    virtual void setLanguage(int language);
    virtual int language() const { return m_language; }

    static constexpr int kAmerican = 7;
    static constexpr const char* kUnknown = "galocal unknown";

private:
    gaLocal() = default;

    int m_language = kAmerican;
};
