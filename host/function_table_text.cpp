/*
 * Builds each text afresh from the compile-time tables of function_table.h, keeping no state
 * between calls.
 */
#include "function_table_text.h"

#include "function_table.h"

namespace quen {

std::string string_table_text()
{
    std::string text =
        "// The plug-in's string table, as the Windows resource script (Quenlix.rc)\n"
        "// includes it. Printed from host/function_table.h by\n"
        "// quen_function_table --string-table: change the table, not this file.\n"
        "// QUEN_STRING(number, text)\n";
    for (const StringResource& string : kStringTable) {
        // Texts go in unescaped, so they must hold no quote or backslash; id 0 gives
        // QUEN_STRING(50, "Quen_PluginVersion( parameter )").
        text += "QUEN_STRING(" + std::to_string(string.number) + ", \"";
        text += string.text;
        text += "\")\n";
    }
    return text;
}

std::string readme_function_table()
{
    std::string text =
        "| id | function | font | works |\n"
        "|---|---|---|---|\n";
    // The printed id is the row's index in kFunctions, so moving a row renumbers it and its
    // prototype string.
    for (std::size_t id = 0; id < kFunctions.size(); ++id) {
        text += "| " + std::to_string(id) + " | `";
        text += kFunctions[id].name;
        text += "` | ";
        text += kFunctions[id].font;
        text += " | yes |\n";  // every function of the table has its handler
    }
    return text;
}

}  // namespace quen
