// quen_read_picture, as the browser and Windows proofs call it: pictures of
// results set in our fonts, other results' bytes, crops and bad usage.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts/font_renderers.h"
#include "fonts/picture_check.h"
#include "command_output.h"

using quen::draw::Font;
using quen::fonts::Variant;

namespace {

using ToolRun = quen::test::CommandRun;

// Runs the tool with arguments (already quoted for the shell); stderr is dropped.
ToolRun read_picture(const std::string& arguments)
{
    const std::string command = std::string(QUEN_READ_PICTURE) + " " + arguments + " 2>/dev/null";
    return quen::test::run_command(command);
}

// Gives two uppercase digits a byte with nothing between them, a form the tool's --bytes option
// takes: the bytes E8 48 become "E848".
std::string hex(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // The cast matters where char is signed: E8 would be -24 there, and shifting that gives a
        // negative index. As unsigned it is 232, and 232 >> 4 is 14, the digit E.
        out += kHex[static_cast<unsigned char>(c) >> 4];
        // No cast is needed here, since masking with 15 leaves 0 to 15 even for a negative char:
        // E8 gives 8.
        out += kHex[c & 15];
    }
    return out;
}

// A result set in its font file at 2 pixels a module, saved as a grey PNG.
std::string saved(const std::string& name, Font font, std::string_view bytes, Variant variant = Variant::Normal)
{
    // Failures in this helper are thrown, because gtest's ASSERT macros cannot be used in a
    // function that returns a value; gtest reports the exception as a failure of the running test.
    const auto& renderer = quen::test::font_renderer(font, variant);
    if (!renderer)
        throw std::runtime_error(renderer.error());
    const auto image = renderer->render(bytes, quen::fonts::pixels_per_em(2));
    if (!image)
        throw std::runtime_error(image.error());
    // The name alone decides the file, so a second call with the same name would overwrite the
    // first picture. The two tests use different names and do not disturb each other.
    const std::string path = (std::filesystem::path(testing::TempDir()) / name).string();
    std::string error;
    if (!quen::draw::write_png(*image, path, &error))
        throw std::runtime_error(error);
    return path;
}

// The same picture as black on a transparent background, in RGBA.
std::string saved_transparent(const std::string& name, const std::string& greyPicture)
{
    const auto grey = quen::test::read_png(greyPicture);
    if (!grey)
        throw std::runtime_error(grey.error());
    std::vector<std::uint8_t> rgba;
    // Darkness becomes opacity: black 0 gets alpha 255, white 255 gets alpha 0, and an edge pixel
    // of 100 gets 155, which laid on white comes out as 100 again. The colour is black throughout,
    // so without its alpha the picture would be one black area.
    for (const std::uint8_t p : grey->pixels)
        rgba.insert(rgba.end(), {0, 0, 0, static_cast<std::uint8_t>(255 - p)});
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(grey->width);
    png.height = static_cast<png_uint_32>(grey->height);
    png.format = PNG_FORMAT_RGBA;
    const std::string path = (std::filesystem::path(testing::TempDir()) / name).string();
    // The zeros ask for no conversion to 8 bits and for rows packed without padding, which is how
    // the vector was filled. A return of 0 means failure, with the reason in png.message.
    if (png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) == 0)
        throw std::runtime_error(png.message);
    return path;
}

// The byte after the text is the check character. Start B counts 104, and the values 40, 69, 76,
// 76, 79 weighted 1 to 5 bring the sum to 1209; modulo 103 that is 76, written as 76 + 32 = 6C
// hex.
const std::string kHello = "\xE8" "Hello" "\x6C\xEB ";    // Quen_Code128("Hello")
const std::string kHellp = "\xE8" "Hellp" "\x6D\xEB ";    // Quen_Code128("Hellp")
// The last digit is the check digit that brings the sum to a multiple of ten: 1+2+3+4+5 is 15, so
// 5. Two frame bars and six digits of five bars make the 32 bars expected below.
const std::string kZip = "(123455)";                       // Quen_Postnet("12345")
// Here the digits sum to 16, so the check digit is 4. The bar count stays at 32, and only the
// heights can tell this symbol from kZip.
const std::string kOtherZip = "(123464)";                  // Quen_Postnet("12346")
const std::string kOneCode = "qqrspprpsrqrsqqrqqsprsrrqqqrrsrssrqpqrqrrrsppprrsssqrpqqqrpsrqqrq";
// Differs from kOneCode in its first letter alone, p for q, so a single bar out of 65 has to be
// enough for a mismatch.
const std::string kOneCodeFullFirst = "pqrspprpsrqrsqqrqqsprsrrqqqrrsrssrqpqrqrrrsppprrsssqrpqqqrpsrqqrq";

}  // namespace

// Status 0 means the picture shows the given bytes, 1 that it does not. What was read is printed
// in both cases, but the "match:" line appears only with status 0.
TEST(ReadPicture, SaysWhatItReads)
{
    const std::string hello = saved("hello.png", Font::Code128, kHello);
    const std::string zip = saved("zip.png", Font::Postnet, kZip, Variant::InkSpread);
    const std::string oneCode = saved("onecode.png", Font::Universal, kOneCode);
    struct Case {
        std::string arguments;
        int status;
        std::string out;
        const char* why;
    };
    const Case cases[] = {
        {hello + " --function Quen_Code128 --bytes " + hex(kHello), 0,
         "zbar:  CODE-128 \"Hello\"\nZXing: Code128 ]C0 \"Hello\"\nmatch: " + hello +
             " shows the barcode of Quen_Code128\n",
         "what both scanners read"},
        {"--bytes " + hex(kHello) + " " + hello + " --function quen_code128", 0, "",
         "options in any order, the name in any case"},
        {hello + " --function Quen_Code128 --bytes 'E8 48 65 6C 6C 6F 6C EB 20'", 0, "", "spaces between the bytes"},
        {hello + " --function Quen_Code128 --bytes " + hex(kHellp), 1,
         "zbar:  CODE-128 \"Hello\"\nZXing: Code128 ]C0 \"Hello\"\n", "another result's bytes"},
        {hello + " --function Quen_Code39 --bytes 2A41422A", 1, "zbar:  nothing\nZXing: nothing\n",
         "another symbology"},
        {hello + " --function Quen_Code128 --bytes " + hex(kHello) + " --crop 0,0,120,136", 1, "",
         "a crop that cuts the symbol"},
        {hello + " --function Quen_Code128 --bytes " + hex(kHello) + " --crop 10,10,220,116", 0, "",
         "a crop of the symbol with half its quiet zones"},
        {zip + " --function Quen_Postnet --bytes " + hex(kZip), 0,
         "bars:  32 measured, 32 drawn\nreach: FSSSFFSSFSFSSFFSSFSSFSFSFSSFSFSF (F full, A ascender, D descender, T "
         "tracker, S short)\nmatch: " + zip + " shows the barcode of Quen_Postnet\n",
         "POSTNET bars measured, ink-spread font"},
        {zip + " --function Quen-Postnet --bytes " + hex(kZip), 0, "", "the classic function draws in the same font"},
        {zip + " --function Quen_Postnet --bytes " + hex(kOtherZip), 1, "", "other digits: other heights"},
        {zip + " --function Quen_Postnet --bytes " + hex("(1234555)"), 1, "", "one digit more: other positions"},
        {oneCode + " --function Quen_Uni_OneCode --bytes " + hex(kOneCode), 0, "", "4-state bars"},
        {oneCode + " --function Quen_Uni_OneCode --bytes " + hex(kOneCodeFullFirst), 1, "",
         "one ascender drawn as a full bar"},
        {saved_transparent("hello-rgba.png", hello) + " --function Quen_Code128 --bytes " + hex(kHello), 0, "",
         "black on transparent RGBA, laid on white"},
    };
    for (const Case& c : cases) {
        const ToolRun r = read_picture(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.why;
        // An empty out means the output is not compared, only the status.
        if (!c.out.empty()) {
            EXPECT_EQ(r.out, c.out) << c.why;
        }
    }
}

// Status 2 is kept for a wrong command line; a picture that cannot be opened gives 1, like a
// mismatch.
TEST(ReadPicture, BadUsage)
{
    const std::string hello = saved("usage.png", Font::Code128, kHello);
    struct Case {
        std::string arguments;
        int status;
        const char* why;
    };
    // The byte 41 is no result for this picture, so a tool that overlooked the bad option and went
    // on to compare would not end with 2.
    const Case cases[] = {
        {"", 2, "nothing"},
        {hello + " --function Quen_Code128", 2, "no bytes"},
        {hello + " --bytes " + hex(kHello), 2, "no function"},
        {"--function Quen_Code128 --bytes " + hex(kHello), 2, "no picture"},
        {hello + " " + hello + " --function Quen_Code128 --bytes " + hex(kHello), 2, "two pictures"},
        {hello + " --function Quen_Code128 --bytes E84", 2, "an odd number of digits"},
        {hello + " --function Quen_Code128 --bytes E8XY", 2, "not hexadecimal"},
        {hello + " --function Quen_Code128HR --bytes 41", 2, "a function whose result is text"},
        {hello + " --function Quen_Nothing --bytes 41", 2, "no such function"},
        {hello + " --function Quen_Code128 --bytes 41 --crop 1,2,3", 2, "three numbers"},
        {hello + " --function Quen_Code128 --bytes 41 --crop 0,0,0,10", 2, "an empty box"},
        {hello + " --function Quen_Code128 --bytes 41 --crop 0,0,10000,10", 2, "a box outside the picture"},
        {hello + " --function Quen_Code128 --bytes 41 --zoom 2", 2, "an unknown option"},
        {"/nonexistent/picture.png --function Quen_Code128 --bytes 41", 1, "no such picture"},
    };
    for (const Case& c : cases) {
        const ToolRun r = read_picture(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.why;
        // Empty output shows that the tool gave up before reporting a reading, which also sets the
        // missing picture apart from the mismatches above.
        EXPECT_EQ(r.out, "") << c.why;
    }
}
