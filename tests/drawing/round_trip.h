// Round trips: a result drawn in its font, rendered, and read back by zbar
// and ZXing; and the check characters the readers must see, worked out here
// from the symbologies' own rules.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/round_trip_picture.h"
#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"
#include "random_text.h"
#include "scanners.h"

namespace quen::test {

// What the readers must report. zbar: every symbol it finds, as "type data",
// in any order. ZXing: the data and symbology identifier of its symbol, or
// nothing.
struct Expected {
    std::vector<std::string> zbar;
    std::optional<std::string> zxing;
    std::string identifier;
};

inline Expected both(const std::string& zbarType, const std::string& data, const std::string& identifier)
{
    return {{zbarType + ' ' + data}, data, identifier};
}

// Settings beyond reading the symbology alone.
struct Readers {
    std::vector<ZbarSetting> zbar;
    ZXing::DecodeHints zxing;
};

inline Readers add_on_readers()
{
    Readers readers{{{zbar::ZBAR_EAN2, zbar::ZBAR_CFG_ENABLE, 1}, {zbar::ZBAR_EAN5, zbar::ZBAR_CFG_ENABLE, 1}}, {}};
    readers.zxing.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    return readers;
}

inline Readers itf_check_readers()
{
    Readers readers;
    readers.zxing.setValidateITFCheckSum(true);
    return readers;
}

inline Readers code39_check_readers()
{
    Readers readers;
    readers.zxing.setValidateCode39CheckSum(true);
    return readers;
}

inline std::string listed(std::vector<std::string> readings)
{
    std::ranges::sort(readings);
    std::string out;
    for (const std::string& reading : readings)
        out += (out.empty() ? "" : " | ") + shown(reading);
    return "[" + out + "]";
}

// Draws bytes in font, renders them at 2 pixels a module (or sets them in
// the font file, see round_trip_picture) and compares what both readers make
// of the picture with what is expected.
inline testing::AssertionResult reads_as(const std::string& bytes, quen::draw::Font font, Symbology symbology,
                                         const Expected& expected, const Readers& readers = {})
{
    const auto drawing = quen::draw::draw(bytes, font);
    if (!drawing)
        return testing::AssertionFailure() << "cannot draw " << shown(bytes) << ": " << drawing.error();
    const auto image = round_trip_picture(bytes, font, *drawing, 2);
    if (!image)
        return testing::AssertionFailure() << "cannot set " << shown(bytes) << ": " << image.error();

    std::vector<std::string> zbar;
    for (const auto& reading : read_with_zbar(*image, symbology, readers.zbar))
        zbar.push_back(reading.type + ' ' + reading.data);
    if (listed(zbar) != listed(expected.zbar))
        return testing::AssertionFailure() << "zbar read " << listed(zbar) << " in " << shown(bytes) << ", expected "
                                           << listed(expected.zbar);

    const auto zxing = read_with_zxing(*image, symbology, readers.zxing);
    const std::optional<std::string> data = zxing ? std::optional(zxing->data) : std::nullopt;
    if (data != expected.zxing || (zxing && zxing->identifier != expected.identifier))
        return testing::AssertionFailure() << "ZXing read \"" << shown(data.value_or("(nothing)")) << "\" "
                                           << (zxing ? zxing->identifier : "") << " in " << shown(bytes)
                                           << ", expected \"" << shown(expected.zxing.value_or("(nothing)")) << "\" "
                                           << expected.identifier;
    return testing::AssertionSuccess();
}

// The digits the EAN/UPC font prints under a result.
inline std::string printed(const std::string& bytes)
{
    const auto drawing = quen::draw::draw(bytes, quen::draw::Font::EanUpc);
    return drawing ? drawing->text : "(no drawing: " + drawing.error() + ")";
}

// The modulo-10 check digit of EAN, UPC and Interleaved 2 of 5: weights 3
// and 1 from the rightmost digit.
inline char gs1_check(const std::string& digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight)
        sum += (*it - '0') * weight;
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The Code 39 modulo-43 check character, the space given as itself.
inline char mod43_check(const std::string& text)
{
    static constexpr std::string_view kByValue = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    std::size_t sum = 0;
    for (const char c : text)
        sum += kByValue.find(c);
    return kByValue[sum % 43];
}

inline std::string upper(std::string text)
{
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

inline constexpr std::string_view kDigits = "0123456789";

}  // namespace quen::test
