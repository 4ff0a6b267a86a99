// quen_read_picture IMAGE.png --function NAME --bytes HEX [--crop X,Y,W,H]
//
// Checks that a picture (a screenshot, a picture drawn by another text
// renderer) shows the barcode that a function's result makes. HEX is the
// result as the host receives it, two hexadecimal digits a byte. zbar and
// ZXing must read from the picture exactly what they read from the drawing
// library's own picture of the same bytes; POSTNET, PLANET, 4-state and MSI
// bars, which neither reads, are measured and compared with the drawing's.
// Exits 0 when the picture matches, 1 when it does not (or cannot be read),
// 2 on bad usage.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture_check.h"

namespace {

constexpr int kExitMatch = 0;
constexpr int kExitNoMatch = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage = "usage: quen_read_picture IMAGE.png --function NAME --bytes HEX [--crop X,Y,W,H]";

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Arguments {
    std::string image;
    std::string function;
    std::string bytes;
    std::optional<Box> crop;
};

[[noreturn]] void usage_error(const std::string& message)
{
    std::cerr << "quen_read_picture: " << message << "\n" << kUsage << "\n";
    std::exit(kExitUsage);
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Two hexadecimal digits a byte; spaces between bytes are allowed.
std::string parse_hex(std::string_view text)
{
    std::string bytes;
    std::string digits;
    for (const char c : text) {
        if (c == ' ')
            continue;
        if (hex_digit(c) < 0)
            usage_error("--bytes takes hexadecimal digits, not \"" + std::string(text) + "\"");
        digits += c;
    }
    if (digits.empty() || digits.size() % 2 != 0)
        usage_error("--bytes takes two hexadecimal digits for each byte of the result, not \"" + std::string(text) +
                    "\"");
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>(hex_digit(digits[i]) * 16 + hex_digit(digits[i + 1]));
    return bytes;
}

Box parse_box(const std::string& text)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0' || value < 0 || value > 1000000)
            usage_error("--crop takes X,Y,W,H in pixels, not \"" + text + "\"");
        numbers.push_back(static_cast<int>(value));
        start = comma + 1;
    }
    if (numbers.size() != 4 || numbers[2] == 0 || numbers[3] == 0)
        usage_error("--crop takes X,Y,W,H in pixels, W and H not 0, not \"" + text + "\"");
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

Arguments parse(int argc, char** argv)
{
    Arguments a;
    std::optional<std::string> hex;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--function")
            a.function = value();
        else if (arg == "--bytes")
            hex = value();
        else if (arg == "--crop")
            a.crop = parse_box(value());
        else if (arg.rfind("--", 0) == 0)
            usage_error("unknown option " + arg);
        else if (a.image.empty())
            a.image = arg;
        else
            usage_error("one picture at a time");
    }
    if (a.image.empty())
        usage_error("no picture given");
    if (a.function.empty())
        usage_error("no function given (--function NAME)");
    if (!hex)
        usage_error("no result given (--bytes HEX)");
    a.bytes = parse_hex(*hex);
    return a;
}

}  // namespace

int main(int argc, char** argv)
{
    const Arguments arguments = parse(argc, argv);
    const auto check = quen::test::check_for_function(arguments.function);
    if (!check)
        usage_error(arguments.function + " is no function whose result is a barcode in one of our fonts");

    auto image = quen::test::read_png(arguments.image);
    if (image && arguments.crop) {
        const Box& b = *arguments.crop;
        image = quen::test::cropped(*image, b.x, b.y, b.width, b.height);
        if (!image)
            usage_error(image.error());
    }
    if (!image) {
        std::cerr << "quen_read_picture: " << image.error() << "\n";
        return kExitNoMatch;
    }

    const quen::test::Verdict verdict = quen::test::check_picture(*image, *check, arguments.bytes);
    for (const std::string& line : verdict.lines)
        std::cout << line << "\n";
    if (!verdict.matches) {
        std::cerr << "quen_read_picture: " << arguments.image << " does not show the barcode of "
                  << arguments.function << ": " << verdict.failure << "\n";
        return kExitNoMatch;
    }
    std::cout << "match: " << arguments.image << " shows the barcode of " << arguments.function << "\n";
    return kExitMatch;
}
