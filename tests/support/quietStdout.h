// Standard output sent to /dev/null for a scope (the model reader prints a line for each landscape
// material and for the sun), for benchmarks that must not flood their report.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"

namespace sfTest {

class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        m_saved = dup(1);
        m_quiet = open("/dev/null", O_WRONLY);
        if (m_quiet >= 0) dup2(m_quiet, 1);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (m_saved >= 0) dup2(m_saved, 1);
        if (m_quiet >= 0) close(m_quiet);
        if (m_saved >= 0) close(m_saved);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_saved = -1, m_quiet = -1;
};

/// The model file read with its printed lines silenced.
inline std::unique_ptr<enModel> readModelQuietly(const std::string& path) {
    QuietStdout quiet;
    return enModelFileReader().read(path.c_str());
}

}  // namespace sfTest
