// The program's command line and standard streams, the same everywhere: the
// arguments in UTF-8 and the output written byte for byte.
#pragma once

#include <string>
#include <vector>

namespace quensim {

// The arguments after the program name, in UTF-8. On Windows they are read
// from the system's UTF-16 command line, not from argv.
std::vector<std::string> program_arguments(int argc, char** argv);
// On Windows: standard output and error without newline translation.
void prepare_console();

}  // namespace quensim
