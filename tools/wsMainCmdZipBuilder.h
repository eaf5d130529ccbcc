// The Builder menu's archive packer: the files the layout file lists, deflated into "data.sma".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/wsMainCmd.h"

class wsMainCmdZipBuilder : public wsMainCmd {
public:
    wsMainCmdZipBuilder() : wsMainCmd("wsMainCmdZipBuilder") {}
    void execute() override;

    /// The layout's names: lines ended by CR or LF, empty ones skipped, nothing trimmed; a line over
    /// 255 characters is refused with one line naming the layout file, the others are kept.
    static std::vector<std::string> readLayout(const char* bytes, size_t length, const char* fileName);
    /// Writes of the archive fail once this many bytes have gone (tests); negative: never.
    static void setWriteLimit(int64_t bytes);

    std::string archiveName = "data.sma";
    std::string layoutName = "data.sma layout.txt";
    std::vector<std::string> names;
    static constexpr size_t kMaxName = 255;
    static constexpr uint32_t kChunk = 256;
};
