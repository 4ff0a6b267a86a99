// Reading rendered symbols back with two independent scanners, zbar and
// ZXing-C++, and giving the host bytes of a dedicated-font encoder's result.
#pragma once

// zbar first: ZXing defines macros that clash with zbar's C++ classes.
#include <zbar.h>

#include <ZXing/ReadBarcode.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filter.h"
#include "quenlix/drawing/render.h"

namespace quen::test {

enum class Symbology { Code128, Code39 };

struct Reading {
    std::string data;
    bool gs1 = false;        // zbar: the GS1 modifier (FNC1 in first position)
    std::string identifier;  // ZXing: the symbology identifier, e.g. "]C1"
};

// A dedicated-font encoder's result as the host receives it.
inline std::string host_bytes(std::string_view encoderResult)
{
    std::string bytes(encoderResult);
    for (char& c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80)
            c = static_cast<char>(quen::kFilterTable[code - 0x80]);
    }
    return bytes;
}

// Every symbol zbar finds in the image.
inline std::vector<Reading> read_with_zbar(const draw::GreyImage& image, Symbology symbology)
{
    const auto type = symbology == Symbology::Code128 ? zbar::ZBAR_CODE128 : zbar::ZBAR_CODE39;
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(type, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image picture(image.width, image.height, "Y800", image.pixels.data(), image.pixels.size());
    scanner.scan(picture);

    std::vector<Reading> readings;
    for (auto symbol = picture.symbol_begin(); symbol != picture.symbol_end(); ++symbol) {
        const zbar::zbar_symbol_t* raw = *symbol;
        const bool gs1 = (zbar::zbar_symbol_get_modifiers(raw) & (1u << zbar::ZBAR_MOD_GS1)) != 0;
        readings.push_back({symbol->get_data(), gs1, {}});
    }
    return readings;
}

// The symbol ZXing finds in the image, if any.
inline std::optional<Reading> read_with_zxing(const draw::GreyImage& image, Symbology symbology)
{
    ZXing::DecodeHints hints;
    hints.setFormats(symbology == Symbology::Code128 ? ZXing::BarcodeFormat::Code128 : ZXing::BarcodeFormat::Code39);
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return Reading{{bytes.begin(), bytes.end()}, false, result.symbologyIdentifier()};
}

// Bytes shown as text with the unprintable ones in hexadecimal, for messages.
inline std::string shown(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F && code != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 15];
        }
    }
    return out;
}

}  // namespace quen::test
