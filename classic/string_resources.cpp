// The string table as the module's string resources, for builds outside
// Windows (on Windows the resource script carries it).

#include "windows_standin.h"

extern "C" __attribute__((visibility("default"))) const StandInStringResource QuenStringResources[] = {
#define QUEN_STRING(number, text) {number, u"" text},
#include "string_table.inc"
#undef QUEN_STRING
    {0, nullptr},
};
