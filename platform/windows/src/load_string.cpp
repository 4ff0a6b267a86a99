/*
 * Finds a string by id in the table its module exports, scanning from the start, and copies it
 * into the caller's buffer.
 */
#include <dlfcn.h>

#include "windows_standin.h"

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0)
        return 0;
    // A failed lookup thus leaves an empty string, not stale text.
    buffer[0] = u'\0';
    if (module == nullptr)
        return 0;
    const auto* table = static_cast<const StandInStringResource*>(dlsym(module, kStringTableSymbol));
    if (table == nullptr)
        return 0;
    for (; table->text != nullptr; ++table) {
        if (table->id != id)
            continue;
        int n = 0;
        while (n < capacity - 1 && table->text[n] != u'\0') {
            buffer[n] = table->text[n];
            ++n;
        }
        buffer[n] = u'\0';
        return n;
    }
    return 0;
}
