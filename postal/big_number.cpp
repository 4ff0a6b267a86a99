// Arithmetic on the 13-byte value of an Intelligent Mail barcode, and its
// frame check sequence.
//
// The value is worked on in 16-bit words from the least significant end:
// bytes 11-12, 9-10, ..., 1-2 (counting from 0), with byte 0 on its own.

#include <cstdint>

#include "frame_check.h"
#include "quenlix/onecode.h"

using quen::onecode::BigNumber;
using quen::onecode::frame_bits;
using quen::onecode::kFramePreset;

namespace {

constexpr std::uint32_t kWordBase = 0x10000;

// Index of the high byte of each word, least significant word first.
constexpr std::array<std::size_t, 6> kWordsFromLow = {11, 9, 7, 5, 3, 1};

std::uint32_t word_at(const BigNumber& value, std::size_t high)
{
    return static_cast<std::uint32_t>(value[high]) << 8 | value[high + 1];
}

void set_word(BigNumber& value, std::size_t high, std::uint32_t word)
{
    value[high] = static_cast<std::uint8_t>(word >> 8);
    value[high + 1] = static_cast<std::uint8_t>(word);
}

// The frame check takes the 6 low bits of byte 0 and every bit after them.
constexpr int kFirstByteBits = 6;
constexpr int kByteBits = 8;

}  // namespace

void BigMultiply(BigNumber& value, std::uint16_t factor)
{
    std::uint32_t carry = 0;
    for (const std::size_t high : kWordsFromLow) {
        // At most 0xFFFF * 0xFFFF + 0xFFFF: fits in 32 bits.
        const std::uint32_t product = word_at(value, high) * factor + carry;
        set_word(value, high, product % kWordBase);
        carry = product / kWordBase;
    }
    value[0] = static_cast<std::uint8_t>(value[0] * factor + carry);
}

void BigAdd(BigNumber& value, std::uint16_t addend)
{
    const std::uint32_t sum = word_at(value, 11) + addend;
    set_word(value, 11, sum % kWordBase);
    if (sum < kWordBase)
        return;
    for (std::size_t i = 11; i-- > 0;)
        if (++value[i] != 0)
            break;
}

std::uint16_t BigDivide(BigNumber& value, std::uint16_t divisor)
{
    if (divisor == 0)
        return 0;
    std::uint32_t remainder = value[0] % divisor;
    value[0] = static_cast<std::uint8_t>(value[0] / divisor);
    for (std::size_t high = 1; high < value.size(); high += 2) {
        // remainder < divisor <= 0xFFFF, so this fits in 32 bits.
        const std::uint32_t x = remainder * kWordBase + word_at(value, high);
        set_word(value, high, x / divisor);
        remainder = x % divisor;
    }
    return static_cast<std::uint16_t>(remainder);
}

std::uint16_t OneCodeFrameCheck(const BigNumber& value)
{
    std::uint16_t frame = frame_bits(kFramePreset, value[0], kFirstByteBits);
    for (std::size_t i = 1; i < value.size(); ++i)
        frame = frame_bits(frame, value[i], kByteBits);
    return frame;
}
