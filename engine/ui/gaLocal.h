// The built-in text table: a text by group and id, a font path by font id.
#pragma once

class gaLocal {
public:
    static gaLocal& instance();
    /// The table always runs in language 7, whatever number is passed.
    void setLanguage(int language) {
        (void)language;
        m_language = 7;
    }
    int language() const { return m_language; }

private:
    int m_language = 7;
};
