// Running a shell command from a test and keeping what it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

// What a command wrote to standard output and to standard error, kept apart.
struct ApartRun {
    int status;
    std::string out;
    std::string err;
};

// Standard error goes to a file of this call's own, so that tests running at
// the same time never read each other's messages.
inline ApartRun run_command_apart(const std::string& command)
{
    std::string errFile = "/tmp/quen-test-stderr-XXXXXX";
    const int fd = mkstemp(errFile.data());
    if (fd < 0)
        return {-1, {}, {}};
    close(fd);
    const CommandRun run = run_command(command + " 2>'" + errFile + "'");
    std::ifstream in(errFile, std::ios::binary);
    std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(errFile.c_str());
    return {run.status, run.out, err};
}

}  // namespace quen::test
