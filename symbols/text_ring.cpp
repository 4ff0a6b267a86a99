// The substring functions and the ring of working texts they answer in. Kept
// apart from the other helpers, so that a module that never calls them does
// not carry the ring into every thread it runs on.

#include <array>
#include <cstring>

#include "quenlix/text_helpers.h"

namespace quen {
namespace {

using Slot = std::array<char, kRingSlotChars + 1>;
struct Ring {
    std::array<Slot, kRingSlots> slots{};
    int last = 0;
};

// Each thread has a ring of its own, so a result can only be overwritten by
// a later call on the same thread.
char* take_slot()
{
    thread_local Ring ring;
    ring.last = (ring.last + 1) % kRingSlots;
    return ring.slots[ring.last].data();
}

}  // namespace

char* mid(const char* text, int start, int count)
{
    char* slot = take_slot();
    slot[0] = '\0';
    if (text == nullptr || start < 1 || count <= 0)
        return slot;
    const std::size_t length = std::strlen(text);
    if (static_cast<std::size_t>(start) > length)
        return slot;
    const std::size_t available = length - static_cast<std::size_t>(start - 1);
    const std::size_t wanted = static_cast<std::size_t>(count < kRingSlotChars ? count : kRingSlotChars);
    const std::size_t n = wanted < available ? wanted : available;
    std::memcpy(slot, text + start - 1, n);
    slot[n] = '\0';
    return slot;
}

// The trims look at the characters in place: walking a text with mid would
// take a ring slot per character and, past 63 of them, overwrite the very
// text being trimmed when it is itself a ring result.
char* ltrim(const char* text)
{
    int position = 1;
    while (text != nullptr && text[position - 1] == ' ')
        ++position;
    return mid(text, position, kRingSlotChars);
}

char* rtrim(const char* text)
{
    int position = text ? static_cast<int>(std::strlen(text)) : 0;
    while (position >= 1 && text[position - 1] == ' ')
        --position;
    return mid(text, 1, position);
}

int IsNumber(const char* text)
{
    const char* trimmed = rtrim(ltrim(text));
    if (trimmed[0] == '\0')
        return 0;
    // Walked directly: taking a ring slot per character would overwrite the
    // trimmed text itself once it is longer than the ring.
    for (const char* p = trimmed; *p != '\0'; ++p)
        if (!is_digit_char(static_cast<unsigned char>(*p)))
            return 0;
    return 1;
}

}  // namespace quen
