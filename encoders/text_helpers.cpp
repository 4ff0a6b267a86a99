/*
 * Text and digit helpers in two styles: some copy a piece of text into a shared ring of fixed
 * buffers and return it, the others read or change the caller's own memory. Both trims end in mid,
 * which takes one ring slot a call, so a returned pointer keeps its text only until the ring comes
 * round to that slot again.
 */
#include "quenlix/text_helpers.h"

#include <array>
#include <cmath>
#include <cstring>

namespace quen {
namespace {

using Slot = std::array<char, kRingSlotChars + 1>;
std::array<Slot, kRingSlots> g_ring{};
int g_ringIndex = 0;

// The index moves on before use, so a result stays untouched through the next kRingSlots - 1
// calls.
char* take_slot()
{
    g_ringIndex = (g_ringIndex + 1) % kRingSlots;
    return g_ring[g_ringIndex].data();
}

}  // namespace

char* mid(const char* text, int start, int count)
{
    char* slot = take_slot();
    // Emptied first, so a rejected request returns an empty text, not what the slot held before.
    slot[0] = '\0';
    if (text == nullptr || start < 1 || count <= 0)
        return slot;
    const std::size_t length = std::strlen(text);
    if (static_cast<std::size_t>(start) > length)
        return slot;
    // start counts from 1: mid("12345", 4, 3) has 5 - 3 = 2 characters available and copies "45".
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

int asc(const char* text) { return text ? static_cast<unsigned char>(text[0]) : 0; }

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

char* strupr(char* text)
{
    if (text == nullptr)
        return text;
    for (char* p = text; *p != '\0'; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 32);
    return text;
}

char* strrev(char* text)
{
    if (text == nullptr)
        return text;
    std::size_t left = 0;
    std::size_t right = std::strlen(text);
    // right begins one past the end. "abc" swaps a and c, then stops at left 1, right 2; an empty
    // text never enters, so right cannot drop below 0.
    while (right > left + 1) {
        --right;
        const char held = text[left];
        text[left] = text[right];
        text[right] = held;
        ++left;
    }
    return text;
}

int isdigit(int code) { return is_digit_char(static_cast<unsigned char>(code & 0xFF)) ? 1 : 0; }

// The result takes the dividend's sign, unlike std::remainder: 7 and 4 give 3, not -1.
double remainder(double dividend, double divisor) { return std::fmod(dividend, divisor); }

bool is_number(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    text.remove_prefix(first);
    // Cut after the leading spaces are gone, the same limit ltrim sets for IsNumber, but without
    // using the ring.
    if (text.size() > static_cast<std::size_t>(kRingSlotChars))
        text = text.substr(0, kRingSlotChars);
    text.remove_suffix(text.size() - 1 - text.find_last_not_of(' '));
    for (const char c : text)
        if (!is_digit_char(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Every character is written, but only a digit moves count on, so the next one overwrites a
// non-digit: "1-2" becomes "12". The buffer needs room for text.size() characters; the view
// returned points into it and has no terminating zero.
std::string_view gather_digits(std::string_view text, char* buffer)
{
    std::size_t count = 0;
    for (const char c : text) {
        buffer[count] = c;
        count += is_digit_char(static_cast<unsigned char>(c)) ? 1 : 0;
    }
    return {buffer, count};
}

}  // namespace quen
