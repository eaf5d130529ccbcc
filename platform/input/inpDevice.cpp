// Our own fixed GUIDs of the system keyboard and mouse, and the name helper of the back-ends.
#include "platform/input/inpDevice.h"

#include <cstring>

const inpGuid& inpSystem::sysKeyboardGuid() {
    static const inpGuid guid{0x4B455942, 0x0001, 0x0000, {'s', 'y', 's', 'k', 'e', 'y', 0x00, 0x01}};
    return guid;
}

const inpGuid& inpSystem::sysMouseGuid() {
    static const inpGuid guid{0x4D4F5553, 0x0001, 0x0000, {'s', 'y', 's', 'm', 'o', 'u', 0x00, 0x01}};
    return guid;
}

void inpCopyName(char* out, size_t outSize, const char* text) {
    if (!out || outSize == 0) return;
    if (!text) text = "";
    std::strncpy(out, text, outSize - 1);
    out[outSize - 1] = 0;
}
