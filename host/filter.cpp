#include "filter.h"

void Filter(char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text) {
        const auto code = static_cast<unsigned char>(*text);
        if (code >= 0x80)
            *text = static_cast<char>(quen::kFilterTable[code - 0x80]);
    }
}
