// The Intelligent Mail frame check sequence: a CRC of 11 bits (generator
// polynomial 0xF35, register preset to 0x7FF) over the 102 bits of the
// binary value, most significant bit first. Both the encoder and
// OneCodeFrameCheck compute it from these steps.
#pragma once

#include <cstdint>

namespace quen::onecode {

inline constexpr int kFrameBits = 11;
inline constexpr std::uint16_t kFramePreset = 0x7FF;
inline constexpr std::uint16_t kFramePolynomial = 0xF35;
inline constexpr std::uint16_t kFrameMask = 0x7FF;  // the register's 11 bits
inline constexpr std::uint16_t kFrameTopBit = 0x400;

// The register after one more data bit.
constexpr std::uint16_t frame_step(std::uint16_t frame, bool dataBit)
{
    const bool topBit = (frame & kFrameTopBit) != 0;
    frame = static_cast<std::uint16_t>(frame << 1);
    if (dataBit != topBit)
        frame ^= kFramePolynomial;
    return frame & kFrameMask;
}

// The register after the low count bits of data, most significant first.
constexpr std::uint16_t frame_bits(std::uint16_t frame, unsigned data, int count)
{
    for (int bit = count - 1; bit >= 0; --bit)
        frame = frame_step(frame, ((data >> bit) & 1u) != 0);
    return frame;
}

}  // namespace quen::onecode
