// What a plug-in writes to standard output by itself (the classic EAN-8
// function's refusal, for one) would land on the line of the result. While a
// PlugInOutput lives, standard output goes to a temporary file; when it ends,
// standard output is restored and what the plug-in wrote is copied to standard
// error, each line marked "plug-in: ". The module shares the simulator's C
// runtime (the same libc, or the same msvcrt.dll on Windows), so redirecting
// descriptor 1 catches its writes too.
#pragma once

#include <string>

namespace quensim {

class PlugInOutput {
public:
    PlugInOutput();
    ~PlugInOutput();
    PlugInOutput(const PlugInOutput&) = delete;
    PlugInOutput& operator=(const PlugInOutput&) = delete;

    // Restores standard output and answers what was written meanwhile; a
    // second call answers the empty text. Nothing is caught when no temporary
    // file could be made.
    std::string release();

private:
    int saved_ = -1;    // the descriptor standard output had
    int capture_ = -1;  // the temporary file
};

// Each line of text marked as the plug-in's, for standard error.
std::string marked_as_plugin_output(const std::string& text);

}  // namespace quensim
