// The shapes every calculation function handler takes. A handler reads its one
// parameter as host text, narrows it to 8 bits, splits off its options where
// it has any, calls its encoder and hands the result back as native text.
//
//   A  dedicated font, encoder returns its own result area     (filtered)
//   B  dedicated font, encoder fills our buffer, answers status (filtered)
//   C  Universal font, the whole text is the data
//   D  Universal font, data | option
//   E  Universal font, data | ratio | long option
//   F  Universal font, data | ratio | start | stop
//
// No exception leaves a handler: the host would not survive it. A host error
// during the call is answered with a nonzero error code instead.
#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "filter.h"
#include "fmx/fmx.h"
#include "quenlix/onecode.h"
#include "quenlix/universal.h"

namespace quen::handlers {

using BufferEncoder = char* (*)(const char* input);
using StatusEncoder = long (*)(const char* input, char* result, long reserved);
using LongOptionEncoder = long (*)(const char* input, long option, char* result, long reserved);
using RatioEncoder = long (*)(const char* input, double ratio, long option, char* result, long reserved);
using StartStopEncoder = long (*)(const char* input, double ratio, const char* start, const char* stop, char* result,
                                  long reserved);

// Answers to the host when a call could not be completed.
inline constexpr fmx::errcode kErrorMemory = 2;
inline constexpr fmx::errcode kErrorUnknown = -1;

// Parameter limits, in UTF-16 code units.
inline constexpr std::size_t kLimitShort = 255;
inline constexpr std::size_t kLimitDedicated = 512;
inline constexpr std::size_t kLimitUniversal = 2048;

// A Universal parameter is at most this many fields cut at "|": the data and
// up to three options.
inline constexpr std::size_t kMostFields = 4;

// What an empty or missing option field stands for.
inline constexpr double kDefaultRatio = 2.0;    // wide to narrow
inline constexpr char kDefaultStart = 'A';      // Codabar start character
inline constexpr char kDefaultStop = 'B';       // Codabar stop character

// The plug-in's version as the version function answers it: 7.03.
inline constexpr fmx::int32 kVersionNumber = 703;
// The precision, in digits, of the number the version function answers.
inline constexpr fmx::int32 kNumberPrecision = 16;

// Runs a handler body; turns whatever it throws into an error code.
template <typename Body>
fmx::errcode guarded(Body&& body) noexcept
{
    try {
        body();
        return 0;
    } catch (const std::bad_alloc&) {
        return kErrorMemory;
    } catch (...) {
        return kErrorUnknown;
    }
}

// Hands bytes to the host as the function result (native encoding, text).
inline void set_text_result(const fmx::DataVect& parms, fmx::Data& result, fmx::Text& out, std::string_view bytes)
{
    out.AssignWithLength(bytes.data(), static_cast<fmx::uint32>(bytes.size()), fmx::kEncodingNative);
    result.SetAsText(out, parms.At(0).GetLocale(), fmx::kDTText);
}

// Parameter 1 as a zero-terminated 8-bit text: each UTF-16 unit keeps its low
// 8 bits; a unit whose low byte is 0 ends the text.
template <std::size_t Limit>
class NarrowText {
public:
    // false when the parameter is longer than Limit.
    bool read(const fmx::DataVect& parms)
    {
        const fmx::Text& parameter = parms.AtAsText(0);
        const fmx::uint32 size = parameter.GetSize();
        if (size > Limit)
            return false;
        parameter.GetUnicode(units_.data(), 0, size);
        for (std::size_t i = 0; i < size; ++i)
            narrow_[i] = static_cast<char>(units_[i] & kLowByte);
        narrow_[size] = '\0';
        return true;
    }

    const char* c_str() const { return narrow_.data(); }

    // The text cut at "|" into fields; field n (1-based) as a text of its
    // own, with its length. The cut is made in place: each bar that ends a
    // field is overwritten by a terminator, so the text is read as fields
    // from then on. A field the text does not reach is the empty text.
    // Copying the text and measuring the data field again took about 35
    // instructions a call more (measured).
    class Fields {
    public:
        const char* operator[](std::size_t n) const { return starts_[n - 1]; }
        bool empty(std::size_t n) const { return sizes_[n - 1] == 0; }
        std::size_t size(std::size_t n) const { return sizes_[n - 1]; }

    private:
        friend NarrowText;
        std::array<const char*, kMostFields> starts_;
        std::array<std::size_t, kMostFields> sizes_;
    };

    Fields fields()
    {
        char* const text = narrow_.data();
        char* const end = text + std::strlen(text);
        Fields f;
        char* from = text;
        std::size_t n = 0;
        while (n < kMostFields) {
            f.starts_[n] = from;
            char* bar = static_cast<char*>(std::memchr(from, '|', static_cast<std::size_t>(end - from)));
            if (bar == nullptr)
                bar = end;
            f.sizes_[n++] = static_cast<std::size_t>(bar - from);
            if (bar == end)
                break;
            *bar = '\0';
            from = bar + 1;
        }
        for (; n < kMostFields; ++n) {
            f.starts_[n] = end;  // the terminator: the empty text
            f.sizes_[n] = 0;
        }
        return f;
    }

private:
    static constexpr fmx::unichar16 kLowByte = 0xFF;

    // Filled before use (and terminated), so not cleared first.
    std::array<fmx::unichar16, Limit + 1> units_;
    std::array<char, Limit + 1> narrow_;
};

// An option field of one to nine digits and nothing else, as its value; -1
// for any other field. Such plain numbers are what the option fields nearly
// always hold, and reading them here instead of with the C library saves
// most of the handler's own cost (Quen_Uni_I2of5 with "|2|1": 771 to 272
// instructions besides the encoder, measured).
inline long plain_number(const char* field)
{
    constexpr std::size_t kMostDigits = 9;  // below the int range
    long value = 0;
    std::size_t n = 0;
    for (; n < kMostDigits && field[n] >= '0' && field[n] <= '9'; ++n)
        value = value * 10 + (field[n] - '0');
    return n == 0 || field[n] != '\0' ? -1 : value;
}

// Option conversions: whole numbers as atoi reads them, ratios as atof reads
// them, kept in single precision. Out-of-range values saturate (atoi to the
// int range, a ratio beyond single precision to infinity) instead of being
// left to undefined conversions. A plain number reads the same either way.
inline long long_option(const char* field, long fallback)
{
    if (field[0] == '\0')
        return fallback;
    if (const long plain = plain_number(field); plain >= 0)
        return plain;
    const long long value = std::strtoll(field, nullptr, 10);
    return static_cast<long>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

inline double ratio_option(const char* field)
{
    if (field[0] == '\0')
        return kDefaultRatio;
    if (const long plain = plain_number(field); plain >= 0)
        return static_cast<double>(static_cast<float>(plain));
    const double value = std::atof(field);
    if (value > FLT_MAX)
        return HUGE_VAL;
    if (value < -FLT_MAX)
        return -HUGE_VAL;
    return static_cast<double>(static_cast<float>(value));  // NaN stays NaN
}

// Shared frame of every text-returning pattern: read the parameter (an
// overlong one gives the empty text), produce the bytes, hand them over.
template <std::size_t Limit, typename Produce>
fmx::errcode run_text_pattern(const fmx::DataVect& parms, fmx::Data& result, Produce&& produce)
{
    return guarded([&] {
        fmx::TextAutoPtr out;
        NarrowText<Limit> text;
        std::string_view bytes;
        if (text.read(parms))
            bytes = produce(text);
        set_text_result(parms, result, *out, bytes);
    });
}

// Calls a status-returning encoder with a zero-filled buffer; the empty text
// when it answers a nonzero status. Dedicated-font results are filtered. The
// encoders write no terminator, so the buffer is cleared as far as the
// encoder can write for this input and one byte beyond (all of it when the
// caller does not say): clearing all 3 KB of a Universal buffer took about
// 3,000 instructions a call, more than most Universal encoders.
template <std::size_t Capacity, bool Filtered>
class StatusResult {
public:
    template <typename Call>
    std::string_view take(Call&& call, std::size_t reach = Capacity)
    {
        std::memset(buffer_.data(), 0, std::min(reach, Capacity) + 1);
        if (call(buffer_.data()) != 0)
            return {};
        if constexpr (Filtered)
            return {buffer_.data(), filter_measured(buffer_.data())};
        return {buffer_.data(), std::strlen(buffer_.data())};
    }

private:
    std::array<char, Capacity + 1> buffer_;  // cleared by take() as far as it is read
};

// The most a Universal encoder writes for data of length characters when it
// writes at most glyphs glyphs a character (the function table gives each
// function's; Code 128, six: a set switch and the character, three glyphs
// each): no encoder writes more than sixteen glyphs besides (Code 39: start,
// check and stop, five glyphs each), and the 4-state code writes a fixed
// count.
inline constexpr std::size_t kMostGlyphsPerCharacter = 6;
inline constexpr std::size_t kMostGlyphsBesides = 16;

constexpr std::size_t universal_reach(std::size_t length, std::size_t glyphs)
{
    return std::max(glyphs * length + kMostGlyphsBesides, onecode::kMaxResult);
}

static_assert(std::max({universal::kMaxCode128, universal::kMaxCode128HR, universal::kMaxCode39,
                        universal::kMaxI2of5, universal::kMaxMsi, universal::kMaxCodabar, universal::kMaxPostal}) <=
              universal_reach(universal::kMaxInput, kMostGlyphsPerCharacter));

template <std::size_t Limit>
fmx::errcode PatternA(const fmx::DataVect& parms, fmx::Data& result, BufferEncoder encode)
{
    return run_text_pattern<Limit>(parms, result, [&](NarrowText<Limit>& text) {
        char* encoded = encode(text.c_str());
        return std::string_view(encoded, filter_measured(encoded));
    });
}

template <std::size_t Limit, std::size_t Capacity>
fmx::errcode PatternB(const fmx::DataVect& parms, fmx::Data& result, StatusEncoder encode)
{
    StatusResult<Capacity, true> out;
    return run_text_pattern<Limit>(parms, result, [&](NarrowText<Limit>& text) {
        return out.take([&](char* buffer) { return encode(text.c_str(), buffer, 0); });
    });
}

template <std::size_t Capacity, std::size_t Limit = kLimitUniversal>
fmx::errcode PatternC(const fmx::DataVect& parms, fmx::Data& result, StatusEncoder encode, std::size_t glyphs)
{
    StatusResult<Capacity, false> out;
    return run_text_pattern<Limit>(parms, result, [&](NarrowText<Limit>& text) {
        return out.take([&](char* buffer) { return encode(text.c_str(), buffer, 0); },
                        universal_reach(std::strlen(text.c_str()), glyphs));
    });
}

template <std::size_t Capacity, std::size_t Limit = kLimitUniversal>
fmx::errcode PatternD(const fmx::DataVect& parms, fmx::Data& result, LongOptionEncoder encode, long optionDefault,
                      std::size_t glyphs)
{
    StatusResult<Capacity, false> out;
    return run_text_pattern<Limit>(parms, result, [&](NarrowText<Limit>& text) {
        const auto fields = text.fields();
        const long option = long_option(fields[2], optionDefault);
        return out.take([&](char* buffer) { return encode(fields[1], option, buffer, 0); },
                        universal_reach(fields.size(1), glyphs));
    });
}

template <std::size_t Capacity, std::size_t Limit = kLimitUniversal>
fmx::errcode PatternE(const fmx::DataVect& parms, fmx::Data& result, RatioEncoder encode, long optionDefault,
                      std::size_t glyphs)
{
    StatusResult<Capacity, false> out;
    return run_text_pattern<Limit>(parms, result, [&](NarrowText<Limit>& text) {
        const auto fields = text.fields();
        const double ratio = ratio_option(fields[2]);
        const long option = long_option(fields[3], optionDefault);
        return out.take([&](char* buffer) { return encode(fields[1], ratio, option, buffer, 0); },
                        universal_reach(fields.size(1), glyphs));
    });
}

template <std::size_t Capacity, std::size_t Limit = kLimitUniversal>
fmx::errcode PatternF(const fmx::DataVect& parms, fmx::Data& result, StartStopEncoder encode, std::size_t glyphs)
{
    StatusResult<Capacity, false> out;
    return run_text_pattern<Limit>(parms, result, [&](NarrowText<Limit>& text) {
        const auto fields = text.fields();
        const double ratio = ratio_option(fields[2]);
        const char start[2] = {fields.empty(3) ? kDefaultStart : fields[3][0], '\0'};
        const char stop[2] = {fields.empty(4) ? kDefaultStop : fields[4][0], '\0'};
        return out.take([&](char* buffer) { return encode(fields[1], ratio, start, stop, buffer, 0); },
                        universal_reach(fields.size(1), glyphs));
    });
}

// The version function: the number 703.
inline fmx::errcode Version(fmx::Data& result)
{
    return guarded([&] {
        fmx::FixPtAutoPtr number(0, kNumberPrecision);
        number->AssignInt(kVersionNumber);
        result.SetAsNumber(*number, fmx::kDTNumber);
    });
}

}  // namespace quen::handlers
