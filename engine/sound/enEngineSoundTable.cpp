// enEngineSoundTable: the section reader. Sections run from "[Name]" to "[End]"; the first two lines of a
// section are its header lines, the next up to four its sample lines; every line must end with a line feed.
#include "engine/sound/enEngineSoundTable.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/data/enFile.h"

namespace {
constexpr int kLineLimit = 255;  // a line this long or longer ends the file

// The name rule of every line: cut at the first ".", "__None" is no sample, else the text after the first
// "\" (a name without one is taken whole).
void sampleName(const char* field, std::string& out, bool& has) {
    std::string name(field);
    if (size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    if (name == "__None") {
        out.clear();
        has = false;
        return;
    }
    if (size_t slash = name.find('\\'); slash != std::string::npos) name.erase(0, slash + 1);
    out = name;
    has = true;
}

// "[Name]" split at every bracket, empty pieces dropped; exactly one piece or none.
bool sectionPiece(const char* line, std::string& piece) {
    int pieces = 0;
    std::string current;
    for (const char* c = line;; ++c) {
        if (*c == '[' || *c == ']' || *c == '\0') {
            if (!current.empty()) {
                ++pieces;
                piece = current;
                current.clear();
            }
            if (*c == '\0') break;
        } else {
            current += *c;
        }
    }
    return pieces == 1;
}

void clearSection(enEngineSoundType& section) { section = enEngineSoundType(); }
}  // namespace

enEngineSoundTable::enEngineSoundTable() {
    enEngineSoundType invalid;
    invalid.name = enName("Invalid");
    m_types.push_back(invalid);
}

const enEngineSoundType& enEngineSoundTable::find(enName name) const {
    for (size_t i = 1; i < m_types.size(); ++i)
        if (m_types[i].name == name) return m_types[i];
    return m_types[0];
}

void enEngineSoundTable::add(const enEngineSoundType& type) {
    for (size_t i = 1; i < m_types.size(); ++i)
        if (m_types[i].name == type.name) {
            m_types[i] = type;
            return;
        }
    m_types.push_back(type);
}

template <typename NextLine> void enEngineSoundTable::readLines(NextLine next, const char* fileName) {
    char line[kLineLimit];
    bool open = false;
    int linesInSection = 0, lineNumber = 0;
    enEngineSoundType section;
    while (next(line)) {
        ++lineNumber;
        if (line[0] == '#' || line[0] == '\0') continue;
        if (line[0] == '[') {
            std::string piece;
            if (!sectionPiece(line, piece)) continue;
            if (open && strcasecmp(piece.c_str(), "End") == 0) {
                add(section);
                open = false;
                continue;
            }
            clearSection(section);  // a section still open is dropped
            section.name = enName(piece.c_str());
            open = true;
            linesInSection = 0;
            continue;
        }
        if (!open || section.sampleCount >= 4) continue;
        char name[kLineLimit];
        int flag = 0;
        if (linesInSection == 0) {
            enEngineSoundLine& l = section.firstLine;
            std::sscanf(line, "%254s %d %f %f", name, &flag, &l.values[0], &l.values[1]);
            bool has = false;
            sampleName(name, l.name, has);
            l.flag = uint8_t(flag != 0);
        } else if (linesInSection == 1) {
            enEngineSoundLine& l = section.secondLine;
            std::sscanf(line, "%254s %d %f %f %f %f", name, &flag, &l.values[0], &l.values[1], &l.values[2], &l.values[3]);
            bool has = false;
            sampleName(name, l.name, has);
            l.flag = uint8_t(flag != 0);
        } else {
            const int k = section.sampleCount;
            enEngineSample s = enEngineSample();
            float* a = section.curveA[k];
            float* b = section.curveB[k];
            const int read = std::sscanf(
                line,
                "%254s %d %f %d %f %f %f %f %f %f * %f %f %f %f %f %f %f %f %f * %f %f %f %f %f %f %f %f %f", name,
                &flag, &s.gain, &s.spare, &s.low, &s.fadeInEnd, &s.fadeOutStart, &s.high, &s.pitchLow, &s.pitchHigh,
                &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &b[0], &b[1], &b[2], &b[3], &b[4], &b[5],
                &b[6], &b[7], &b[8]);
            if (read < 28) {
                std::printf("enEngineSoundTable: %s line %d: a sample line needs 28 fields, %d read; skipped\n", fileName,
                            lineNumber, read < 0 ? 0 : read);
                for (int i = 0; i < 9; ++i) a[i] = b[i] = 0.0f;
                ++linesInSection;
                continue;
            }
            sampleName(name, s.sample, s.hasSample);
            s.enabled = uint8_t(flag != 0);
            section.samples[k] = s;
            ++section.sampleCount;
        }
        ++linesInSection;
    }
}

void enEngineSoundTable::read(enFile& file, const char* fileName) {
    readLines([&file](char* line) { return file.readLine(line, kLineLimit); }, fileName);
}

void enEngineSoundTable::readText(const char* text, size_t length, const char* fileName) {
    size_t at = 0;
    readLines(
        [&](char* line) {
            int stored = 0;
            while (at < length) {
                const char c = text[at++];
                if (c == '\r') continue;
                if (c == '\n') {
                    line[stored] = '\0';
                    return true;
                }
                if (stored >= kLineLimit - 1) return false;  // the line does not fit
                line[stored++] = c;
            }
            return false;  // an unterminated last line is not read
        },
        fileName);
}
