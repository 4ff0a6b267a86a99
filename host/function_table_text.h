// The texts that follow from the function table and are kept as files: the
// Windows resource script's string table and the README's function table.
#pragma once

#include <string>

namespace quen {

// host/string_table.inc, whole: one QUEN_STRING(number, "text") line a string.
std::string string_table_text();

// The README's function table, from its header row to its last row.
std::string readme_function_table();

}  // namespace quen
