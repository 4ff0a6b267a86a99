/*
 * Supplies the program's arguments in UTF-8 and readies its output streams, converting on Windows
 * and passing argv through elsewhere.
 */
#include "console.h"

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#  include <windows.h>

#  include <cstdio>

#  include "unicode.h"
#endif

namespace quensim {

#if defined(_WIN32)

std::vector<std::string> program_arguments(int /*argc*/, char** /*argv*/)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Null means the command line could not be split; the result is then empty.
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const std::wstring argument(wide[i]);
        arguments.push_back(utf16_to_utf8(std::u16string(argument.begin(), argument.end())));
    }
    LocalFree(wide);
    return arguments;
}

void prepare_console()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

#else

// With argc 0 the range is empty, not reversed.
std::vector<std::string> program_arguments(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

void prepare_console() {}

#endif

}  // namespace quensim
