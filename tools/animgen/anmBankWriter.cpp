// anmBankWriter: header, code map and pictures, field by field.
#include "tools/animgen/anmBankWriter.h"

#include "tools/modelgen/mdlFileWriter.h"

// The layout goes out in one pass: magic, version, the code pairs behind their count, then the
// pictures, each behind its own part count. An empty bank still writes both counts, as 0.
std::vector<uint8_t> anmWriteBankFile(const anmBankDesc& bank, std::vector<anmField>* fields) {
    mdlBytes b;
    // Records the buffer's present end as the offset, so it must be called right before the value
    // it names is written.
    const auto field = [&](const std::string& name, bool text) {
        if (fields) fields->push_back({name, b.bytes.size(), text});
    };
    b.i32(bank.magic);
    b.i32(bank.version);
    field("pair count", false);
    b.i32(int32_t(bank.codes.size()));
    for (const auto& [code, picture] : bank.codes) {
        b.i32(code);
        field("picture index of code " + std::to_string(code), false);
        b.i32(picture);
    }
    field("picture count", false);
    b.i32(int32_t(bank.pictures.size()));
    for (size_t i = 0; i < bank.pictures.size(); ++i) {
        field("picture " + std::to_string(i) + " part count", false);
        b.i32(int32_t(bank.pictures[i].size()));
        for (const anmBankPart& p : bank.pictures[i]) {
            b.floats(p.tex, 4);
            for (int32_t v : p.rect) b.i32(v);
            field("picture " + std::to_string(i) + " texture name", false);
            b.countedString(p.texture);
        }
    }
    return b.bytes;
}
