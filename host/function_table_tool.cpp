// Prints the texts that follow from the function table:
//   quen_function_table --string-table > host/string_table.inc
//   quen_function_table --readme        (the README's function table)

#include <cstdio>
#include <cstring>

#include "function_table_text.h"

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--string-table") == 0) {
        std::fputs(quen::string_table_text().c_str(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--readme") == 0) {
        std::fputs(quen::readme_function_table().c_str(), stdout);
        return 0;
    }
    std::fputs("usage: quen_function_table --string-table | --readme\n", stderr);
    return 2;
}
