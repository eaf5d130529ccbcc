// The writer of image-bank files from a description, in the layout the image-bank reader takes;
// it can also list where each count and length field lies, so tests can damage them.
#pragma once
#include "tools/animgen/anmSetWriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct anmBankPart {
    float tex[4] = {0, 0, 1, 1};  // tu0, tv0, tu1, tv1
    int32_t rect[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
    std::string texture;  // relative to the bank's folder; empty for none
};

struct anmBankDesc {
    int32_t magic = 61441;
    int32_t version = 8;
    std::vector<std::pair<int32_t, int32_t>> codes;  // code, picture index
    std::vector<std::vector<anmBankPart>> pictures;
};

/// The file's bytes; `fields`, when given, receives every count and string length in file order.
std::vector<uint8_t> anmWriteBankFile(const anmBankDesc& bank, std::vector<anmField>* fields = nullptr);
