// A keyboard script read from a text file: which keys are held at each tick, so that a whole run of the
// game (SF_INPUT=script:<file>) can be played without a keyboard.
//
// The format, one change a line:
//   # a comment; blank lines are skipped
//   <tick> <key> <key> ...
// From keyboard read <tick> (0 is the first) the listed keys are held, and nothing else, until the line
// with the next tick; a tick alone releases every key. Ticks rise strictly from line to line. A key is its
// display name with "_" for each space (RETURN, UP, LEFT_CTRL, A, 1, NUMPAD_7) or its code as 0x1C; names
// ignore case. After the last line its keys stay held. A bad line is skipped with one line naming the file
// and the line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/inpDevice.h"

class inpKeyScript {
public:
    /// Reads the file; false (with one line) when it cannot be read. Bad lines are skipped, each told.
    bool load(const char* path);
    /// Reads the script from text; `source` names it in messages.
    void parse(const std::string& text, const char* source);
    /// The keys held at the tick: those of the last line at or before it, none before the first.
    void keysAt(int64_t tick, inpKeyState& out) const;
    size_t stepCount() const { return m_steps.size(); }
    /// The key code of a script name, or -1.
    static int keyCode(const std::string& name);

private:
    struct Step {
        int64_t tick = 0;
        std::vector<uint8_t> keys;
    };
    std::vector<Step> m_steps;
};
