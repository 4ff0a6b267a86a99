// Running a shell command from a test and keeping what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace quen::test {

struct CommandRun {
    int status;       // the exit status; -1 when the command did not exit
    std::string out;  // what it wrote to standard output

    friend bool operator==(const CommandRun&, const CommandRun&) = default;
};

inline CommandRun run_command(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, {}};
    std::string out;
    std::array<char, 4096> chunk;
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        out.append(chunk.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace quen::test
