// What quen tells the user besides the result: the nearest registered names
// to one that is not registered, and notes on standard error where the
// simulator can see that the user may not get what they typed. Nothing here
// changes a result or an exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quensim {

// The registered names nearest to typed, ignoring case and the "Quen_" or
// "Quen-" prefix where typed has none; an adjacent swap counts as one edit.
// None when every name is far from it.
std::vector<std::string> nearest_names(std::string_view typed, const std::vector<std::string>& names);

// "did you mean ...?" with the nearest names, naming the plug-in where the
// prefix differs from the one typed; the empty text when none is near.
std::string suggestion(std::string_view typed, const std::vector<std::string>& names);

// The names of the functions of each plug-in, read from the module at path
// as the host reads them: the current plug-in's as it registers them when
// started, the classic plug-in's from its string table. None when the
// module cannot be loaded.
std::vector<std::string> current_function_names(const std::string& path);
std::vector<std::string> classic_function_names(const std::string& path);

// Notes on a parameter as the current plug-in reads it: each UTF-16 unit's
// low byte, up to the first unit whose low byte is 0, nothing at all beyond
// the function's limit.
std::vector<std::string> current_parameter_notes(std::string_view function, std::u16string_view parameter);
// Notes on a parameter as the classic plug-in gets it: the host's native
// bytes (Windows-1252), read up to a zero byte, refused beyond 255 bytes.
std::vector<std::string> classic_parameter_notes(std::string_view function, std::u16string_view parameter);
// A note when the result is one of the functions' error texts.
std::vector<std::string> result_notes(std::string_view function, std::u16string_view parameter,
                                      std::u16string_view result);

// Each note on standard error, marked "note: ".
void print_notes(const std::vector<std::string>& notes);

// Which interface a module speaks, read from its string table without
// starting it: the classic plug-in names its functions from string 144 on,
// the current plug-in has its prototypes from string 50 on.
enum class Interface { Unknown, Current, Classic };

template <typename Module>
Interface module_interface(const Module& module)
{
    if (module.string(144).starts_with(u"Quen-"))
        return Interface::Classic;
    if (module.string(50).starts_with(u"Quen_"))
        return Interface::Current;
    return Interface::Unknown;
}

// Why a module of the other interface refused to start, and which functions
// it has instead.
std::string other_interface_reason(const std::string& path, Interface found);

}  // namespace quensim
