/*
 * Swaps descriptor 1 for a temporary file and later puts the real one back, through small wrappers
 * that hide the Windows and POSIX calls. The constructor keeps a duplicate of the original
 * descriptor; release restores it and reads the file back. Both descriptors at -1 mean that
 * nothing is being caught, which makes a repeated release harmless.
 */
#include "plugin_output.h"

#include <array>
#include <cstdio>
#include <iostream>

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#  include <windows.h>
#else
#  include <unistd.h>
#endif

namespace quensim {
namespace {

constexpr int kStandardOutput = 1;

#if defined(_WIN32)

// A temporary file the system deletes when its last descriptor closes.
int temporary_file()
{
    std::array<wchar_t, MAX_PATH + 1> folder{};
    std::array<wchar_t, MAX_PATH + 1> name{};
    if (GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()) == 0 ||
        GetTempFileNameW(folder.data(), L"qun", 0, name.data()) == 0)
        return -1;
    // GetTempFileNameW has already created the file, so no create flag is needed.
    return _wopen(name.data(), _O_RDWR | _O_BINARY | _O_TEMPORARY | _O_TRUNC);
}

int duplicate(int fd) { return _dup(fd); }
int duplicate_onto(int fd, int target) { return _dup2(fd, target); }
void close_fd(int fd) { _close(fd); }
void rewind_fd(int fd) { _lseek(fd, 0, SEEK_SET); }
long read_fd(int fd, char* buffer, unsigned size) { return _read(fd, buffer, size); }

#else

int temporary_file()
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        return -1;
    const int fd = dup(fileno(file));  // outlives the stream, which deletes the file
    std::fclose(file);
    return fd;
}

int duplicate(int fd) { return dup(fd); }
int duplicate_onto(int fd, int target) { return dup2(fd, target); }
void close_fd(int fd) { close(fd); }
void rewind_fd(int fd) { lseek(fd, 0, SEEK_SET); }
long read_fd(int fd, char* buffer, unsigned size) { return static_cast<long>(read(fd, buffer, size)); }

#endif

}  // namespace

PlugInOutput::PlugInOutput()
{
    // Text still buffered belongs to the real output and must leave before the switch.
    std::cout.flush();
    std::fflush(stdout);
    capture_ = temporary_file();
    if (capture_ < 0)
        return;
    saved_ = duplicate(kStandardOutput);
    if (saved_ < 0 || duplicate_onto(capture_, kStandardOutput) < 0) {
        if (saved_ >= 0)
            close_fd(saved_);
        close_fd(capture_);
        saved_ = capture_ = -1;
    }
}

PlugInOutput::~PlugInOutput()
{
    const std::string text = release();
    if (!text.empty())
        std::cerr << marked_as_plugin_output(text) << std::flush;
}

std::string PlugInOutput::release()
{
    if (capture_ < 0)
        return {};
    // Flushed while descriptor 1 is still the file; later, the plug-in's buffered text would reach
    // the real output.
    std::fflush(stdout);
    duplicate_onto(saved_, kStandardOutput);
    close_fd(saved_);
    // The writes left the shared file position at the end.
    rewind_fd(capture_);
    std::string text;
    std::array<char, 4096> buffer;
    for (long n; (n = read_fd(capture_, buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<std::size_t>(n));
    close_fd(capture_);
    saved_ = capture_ = -1;
    return text;
}

std::string marked_as_plugin_output(const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    // "a\n\nb" gives three marked lines, the middle one empty; a final newline adds no extra line.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        out += "plug-in: " + text.substr(start, stop - start) + "\n";
        start = stop + 1;
    }
    return out;
}

}  // namespace quensim
