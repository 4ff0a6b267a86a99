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

#include "quenlix/output_filter.h"
#include "quenlix/drawing/render.h"

namespace quen::test {

enum class Symbology { Code128, Code39, Interleaved2of5, Codabar, Ean8, Ean13, UpcA, UpcE };

struct Reading {
    std::string data;
    bool gs1 = false;        // zbar: the GS1 modifier (FNC1 in first position)
    std::string identifier;  // ZXing: the symbology identifier, e.g. "]C1"
    std::string type;        // the reader's name for what it found, e.g. "EAN-2"
};

// A zbar setting beyond those read_with_zbar makes for the symbology.
struct ZbarSetting {
    zbar::zbar_symbol_type_t type;
    zbar::zbar_config_t config;
    int value;
};

// The zbar symbol types a symbology needs enabled: zbar finds UPC-A only
// through its EAN-13 decoder.
inline std::vector<zbar::zbar_symbol_type_t> zbar_types(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128: return {zbar::ZBAR_CODE128};
    case Symbology::Code39: return {zbar::ZBAR_CODE39};
    case Symbology::Interleaved2of5: return {zbar::ZBAR_I25};
    case Symbology::Codabar: return {zbar::ZBAR_CODABAR};
    case Symbology::Ean8: return {zbar::ZBAR_EAN8};
    case Symbology::Ean13: return {zbar::ZBAR_EAN13};
    case Symbology::UpcA: return {zbar::ZBAR_EAN13, zbar::ZBAR_UPCA};
    case Symbology::UpcE: return {zbar::ZBAR_UPCE};
    }
    return {};
}

inline ZXing::BarcodeFormat zxing_format(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128: return ZXing::BarcodeFormat::Code128;
    case Symbology::Code39: return ZXing::BarcodeFormat::Code39;
    case Symbology::Interleaved2of5: return ZXing::BarcodeFormat::ITF;
    case Symbology::Codabar: return ZXing::BarcodeFormat::Codabar;
    case Symbology::Ean8: return ZXing::BarcodeFormat::EAN8;
    case Symbology::Ean13: return ZXing::BarcodeFormat::EAN13;
    case Symbology::UpcA: return ZXing::BarcodeFormat::UPCA;
    case Symbology::UpcE: return ZXing::BarcodeFormat::UPCE;
    }
    return ZXing::BarcodeFormat::None;
}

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

// The host bytes of a status-returning encoder's result, called as the
// handlers call it: with a zero-filled buffer of 1024 bytes.
inline std::string host_bytes(long (*encoder)(const char*, char*, long), const std::string& input)
{
    std::vector<char> buffer(1024, '\0');
    encoder(input.c_str(), buffer.data(), 0);
    return host_bytes(std::string_view(buffer.data()));
}

// Every symbol zbar finds in the image, with only the symbology's types
// enabled, no minimum length, then the extra settings.
inline std::vector<Reading> read_with_zbar(const draw::GreyImage& image, Symbology symbology,
                                           const std::vector<ZbarSetting>& extra = {})
{
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const auto type : zbar_types(symbology)) {
        scanner.set_config(type, zbar::ZBAR_CFG_ENABLE, 1);
        scanner.set_config(type, zbar::ZBAR_CFG_MIN_LEN, 0);
    }
    for (const ZbarSetting& setting : extra)
        scanner.set_config(setting.type, setting.config, setting.value);
    zbar::Image picture(image.width, image.height, "Y800", image.pixels.data(), image.pixels.size());
    scanner.scan(picture);

    std::vector<Reading> readings;
    for (auto symbol = picture.symbol_begin(); symbol != picture.symbol_end(); ++symbol) {
        const zbar::zbar_symbol_t* raw = *symbol;
        const bool gs1 = (zbar::zbar_symbol_get_modifiers(raw) & (1u << zbar::ZBAR_MOD_GS1)) != 0;
        readings.push_back({symbol->get_data(), gs1, {}, symbol->get_type_name()});
    }
    return readings;
}

// The symbol ZXing finds in the image, if any, looking for the symbology
// only, with the other hints as given.
inline std::optional<Reading> read_with_zxing(const draw::GreyImage& image, Symbology symbology,
                                              ZXing::DecodeHints hints = {})
{
    hints.setFormats(zxing_format(symbology));
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    const ZXing::ByteArray& bytes = result.bytes();
    return Reading{{bytes.begin(), bytes.end()}, false, result.symbologyIdentifier(), ToString(result.format())};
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
