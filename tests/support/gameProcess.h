// The game executable started headless in the source folder, its output in a file; for the test
// program that knows where the executable is (SF_GAME_EXE).
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/tempFolder.h"

namespace sfTest {

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// True when a line of the game's output reports an error ("...rror", "could not", "cannot").
inline bool hasErrorLine(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find("rror") != std::string::npos || line.find("could not") != std::string::npos ||
            line.find("cannot") != std::string::npos)
            return true;
    return false;
}

class GameProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    /// Starts `-loadscene sceneName -nosound` without a display; `gl` draws off screen with OpenGL.
    explicit GameProcess(const std::string& sceneName, bool gl = false)
        : GameProcess(std::vector<std::string>{"-loadscene", sceneName, "-nosound"},
                      gl ? Environment{{"SF_GFX", "gl"}} : Environment{}) {}
    /// Starts the game with these options and these variables set, without a display.
    GameProcess(const std::vector<std::string>& options, const Environment& environment) : m_log(m_folder.at("game.log")) {
        m_pid = fork();
        if (m_pid == 0) {
            if (chdir(SF_SOURCE_DIR) != 0) _exit(120);
            const int fd = open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(121);
            dup2(fd, 1);
            dup2(fd, 2);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("XDG_DATA_HOME", m_folder.at("user").c_str(), 1);  // the player's saves stay with this run
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(SF_GAME_EXE)};
            for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
            argv.push_back(nullptr);
            execv(SF_GAME_EXE, argv.data());
            _exit(122);
        }
    }
    ~GameProcess() {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }
    bool running() {
        int status = 0;
        return waitpid(m_pid, &status, WNOHANG) == 0;
    }
    /// Sends the signal and waits up to ten seconds; the wait status, or -1 when it did not end.
    int stop(int signal) {
        kill(m_pid, signal);
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    std::string output() const { return readWholeFile(m_log); }
    /// The XDG data home the game was given: its saves lie under "Sornfury/".
    std::string dataHome() const { return m_folder.at("user"); }
    /// Waits up to `seconds` for the text in the output (the game writes whole lines as they end); false
    /// when it did not come or the game ended first.
    bool waitForOutput(const std::string& text, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (output().find(text) != std::string::npos) return true;
            if (!running()) return output().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    TempFolder m_folder;
    std::string m_log;
    pid_t m_pid = -1;
    bool m_reaped = false;
};

/// Runs the game headless on the scene for two seconds, then ends it with SIGTERM; checks that it was
/// still running, ended with status 0, said the scene's file had been loaded and printed no error line
/// (its output reaches the file when it ends). Answers what it printed.
inline std::string expectRunsHeadlessUntilSigterm(const std::string& scene) {
    GameProcess game(scene);
    EXPECT_TRUE(game.started());
    if (!game.started()) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_TRUE(game.running()) << "the game ended early\n" << game.output();
    const int status = game.stop(SIGTERM);
    const std::string out = game.output();
    EXPECT_NE(status, -1) << "the game did not end on SIGTERM\n" << out;
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find(scene + ".xml] has been loaded"), std::string::npos) << out;
    EXPECT_FALSE(hasErrorLine(out)) << out;
    return out;
}

}  // namespace sfTest
