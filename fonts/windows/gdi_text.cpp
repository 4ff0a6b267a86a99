// gdi_text: sets a function result in one of our barcode fonts with Windows'
// own text output, as the host shows a result: the bytes read as
// Windows-1252 text, the font loaded for this process only and selected by
// its family name, the text drawn by GDI into a 24-bit picture with a white
// margin around it, saved as a BMP.
//
//   gdi_text FONT.ttf FAMILY PIXELS_PER_EM OUT.bmp HEXBYTES [aa|mono] [wide|ansi]
//   gdi_text --cases LIST
//
// LIST holds one case a line, fields separated by tabs:
//   FONT.ttf  FAMILY  PIXELS_PER_EM  aa|mono  wide|ansi  OUT.bmp  HEXBYTES
// (empty lines and lines starting with '#' are skipped). Every case gets one
// line on standard output: "ok OUT ..." with what was measured in the
// picture, or "fail OUT: why". The exit status is 0 when every case was
// drawn, 1 when one failed, 2 for bad usage.

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Given to MultiByteToWideChar by number, so the wide text does not depend on the machine's own
// ANSI code page. draw_text() compares GetACP() with it before it hands over raw bytes.
constexpr UINT kHostCodePage = 1252;
// A module is a sixteenth of an em in our fonts.
constexpr int kModulesPerEm = 16;
// The margin on each side of the text, in modules; render() turns it into pixels and rounds up.
constexpr int kQuietZoneModules = 10;
// Any whole number of pixels per em from half a pixel a module: fractions of
// a pixel a module too, to find the smallest size a font reads at.
constexpr int kSmallestPixelsPerEm = kModulesPerEm / 2;
constexpr int kLargestPixelsPerEm = 1024;
// GDI selects a font by at most this many characters of its family name.
constexpr std::size_t kFaceNameLength = LF_FACESIZE - 1;
// A pixel darker than this counts as ink.
constexpr int kInkThreshold = 128;

constexpr const char* kUsage =
    "usage: gdi_text FONT.ttf FAMILY PIXELS_PER_EM OUT.bmp HEXBYTES [aa|mono] [wide|ansi]\n"
    "       gdi_text --cases LIST   (one case a line: FONT FAMILY PIXELS_PER_EM aa|mono wide|ansi OUT HEXBYTES,"
    " tab-separated)\n";

enum class Quality { Antialiased, Monochrome };
// ExtTextOutW of the Windows-1252 text made wide, or TextOutA of the bytes
// themselves in the system's ANSI code page.
enum class Method { Wide, Ansi };

// One picture to draw. case_of() fills it and throws on a field it cannot accept, so render() can
// rely on a non-empty family, a size within the limits and at least one byte.
struct Case {
    std::wstring fontPath;
    std::wstring family;
    int pixelsPerEm = 0;
    Quality quality = Quality::Antialiased;
    Method method = Method::Wide;
    std::wstring outPath;
    std::string bytes;
};

// What a drawn picture holds, in pixels; y grows downwards.
struct Measures {
    int width = 0;
    int height = 0;
    int advance = 0;   // the text's width as GDI lays it out
    int baseline = 0;  // the row the glyphs stand on
    RECT ink{};        // the dark pixels' bounding box, right and bottom exclusive
    long inkPixels = 0;
};

// Thrown with a message for the user. run_case() catches it for a single case so that the others
// go on, read_cases() stores it with its line, and what is left ends in wmain().
class Failure {
public:
    explicit Failure(std::string why) : why_(std::move(why)) {}
    const std::string& why() const { return why_; }

private:
    std::string why_;
};

// ------------------------------------------------------------ text helpers

std::string narrow(std::wstring_view text)
{
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures and the second converts. As the length is passed explicitly, no
    // terminating null is counted or written.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring widen(std::string_view bytes, UINT codePage)
{
    // As in narrow(), a length of 0 would make the conversion fail.
    if (bytes.empty())
        return {};
    // Measures first, then converts into a string of exactly that size. The caller picks the code
    // page: 1252 for the bytes to draw, UTF-8 for lines of the list.
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

std::string hex_byte(unsigned value)
{
    // Four characters and the terminating null fit in 8. The mask keeps the value to two digits.
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "0x%02X", value & 0xFFu);
    return text.data();
}

std::string hex_unit(unsigned value)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", value & 0xFFFFu);
    return text.data();
}

std::string last_error(std::string_view call)
{
    // Reads the thread's last error, so this must be called right after the call that failed,
    // before another Windows call can overwrite it.
    return std::string(call) + " failed (error " + std::to_string(GetLastError()) + ")";
}

std::optional<int> hex_digit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    // An empty result rather than an exception, so that parse_hex() can quote the whole text in
    // its message.
    return std::nullopt;
}

// Turns pairs of hex digits into bytes, high digit first: "7E41" gives 7 * 16 + 14 = 126 and 4 *
// 16 + 1 = 65. Spaces or a 0x prefix are refused.
std::string parse_hex(std::wstring_view text)
{
    // An odd length is refused before the loop, which reads text[i + 1] without a check of its
    // own.
    if (text.empty() || text.size() % 2 != 0)
        throw Failure("HEXBYTES needs an even, nonzero number of hex digits, not \"" + narrow(text) + "\"");
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto high = hex_digit(text[i]);
        const auto low = hex_digit(text[i + 1]);
        if (!high || !low)
            throw Failure("HEXBYTES holds a character that is no hex digit: \"" + narrow(text) + "\"");
        bytes.push_back(static_cast<char>(*high * 16 + *low));
    }
    return bytes;
}

int parse_pixels_per_em(std::wstring_view text)
{
    int value = 0;
    for (wchar_t c : text) {
        // Testing value before it grows keeps the sum from overflowing: at most 10000 gets past
        // here, so the next line yields 100009 at the highest.
        if (c < L'0' || c > L'9' || value > 10000)
            throw Failure("PIXELS_PER_EM is a whole number of pixels, not \"" + narrow(text) + "\"");
        value = value * 10 + (c - L'0');
    }
    // Empty text skips the loop and leaves value at 0. Sizes from 1025 up that got through the
    // loop are refused here too.
    if (text.empty() || value < kSmallestPixelsPerEm || value > kLargestPixelsPerEm)
        throw Failure("PIXELS_PER_EM must be from " + std::to_string(kSmallestPixelsPerEm) + " to " +
                      std::to_string(kLargestPixelsPerEm) + " (16 is a pixel a module), not \"" + narrow(text) +
                      "\"");
    return value;
}

Quality parse_quality(std::wstring_view text)
{
    if (text == L"aa")
        return Quality::Antialiased;
    if (text == L"mono")
        return Quality::Monochrome;
    throw Failure("quality is aa or mono, not \"" + narrow(text) + "\"");
}

Method parse_method(std::wstring_view text)
{
    if (text == L"wide")
        return Method::Wide;
    if (text == L"ansi")
        return Method::Ansi;
    throw Failure("method is wide or ansi, not \"" + narrow(text) + "\"");
}

// The fields are views into line, so the characters behind it must outlive them. Neighbouring
// separators give an empty field and there is always at least one field: "a", tab, tab, "b" splits
// into "a", "" and "b".
std::vector<std::wstring_view> split(std::wstring_view line, wchar_t separator)
{
    std::vector<std::wstring_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        // For the last field end is npos, and npos - start is still at least as long as the rest,
        // so substr stops at the end of the line.
        fields.push_back(line.substr(start, end - start));
        if (end == std::wstring_view::npos)
            return fields;
        start = end + 1;
    }
}

// ------------------------------------------------------------ fonts

// Loads each font file once, for this process only, and unloads them all at
// the end.
class PrivateFonts {
public:
    PrivateFonts() = default;
    // A copy would unload the same files a second time, so there is none.
    PrivateFonts(const PrivateFonts&) = delete;
    PrivateFonts& operator=(const PrivateFonts&) = delete;
    ~PrivateFonts()
    {
        // A font resource is removed with the same path and flags it was added with. load() adds a
        // path once, so one removal each is enough.
        for (const auto& [path, faces] : loaded_)
            RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr);
    }

    void load(const std::wstring& path)
    {
        // The path is compared as it is spelled. Cases that repeat a font take this return.
        if (loaded_.contains(path))
            return;
        // Asked first so that a wrong path gets a message of its own, as AddFontResourceExW
        // answers 0 for a missing file and an unusable one alike.
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            throw Failure("font file " + narrow(path) + " not found");
        const int faces = AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr);
        if (faces == 0)
            throw Failure("font file " + narrow(path) + " cannot be loaded (AddFontResourceExW added no font)");
        // Recorded only after the load succeeded, so the destructor does not try to remove a font
        // that was never added.
        loaded_.emplace(path, faces);
    }

private:
    std::map<std::wstring, int> loaded_;
};

// A GDI object that is deleted with its owner.
template <typename Handle>
class GdiObject {
public:
    // Takes over the handle; the caller must not delete it as well.
    explicit GdiObject(Handle handle) : handle_(handle) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject()
    {
        // GDI does not delete a font that is still selected into a device context, so the owner
        // must have it deselected by then. render() arranges this with Restore.
        if (handle_)
            DeleteObject(handle_);
    }
    Handle get() const { return handle_; }

private:
    Handle handle_;
};

class MemoryDc {
public:
    // A null argument makes the context compatible with the screen.
    MemoryDc() : dc_(CreateCompatibleDC(nullptr))
    {
        // When a constructor throws its destructor does not run, so DeleteDC never sees a null
        // handle.
        if (!dc_)
            throw Failure(last_error("CreateCompatibleDC"));
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() { DeleteDC(dc_); }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Returns a font the caller has to delete. GDI answers a family it does not have with another font
// instead of an error, so success here does not prove the right font; check_family_selected() does
// that.
HFONT create_font(const Case& c)
{
    LOGFONTW lf{};
    // A negative height sets the em itself to that many pixels. A positive one would set the
    // cell's height, ascent plus descent, and the modules would come out at another size.
    lf.lfHeight = -c.pixelsPerEm;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // Both choices name the smoothing outright, so the user's ClearType setting does not put
    // coloured edges into the picture.
    lf.lfQuality = c.quality == Quality::Antialiased ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // GDI knows a family by its first 31 characters; the full name is
    // checked once the font is selected.
    const std::wstring face = c.family.substr(0, kFaceNameLength);
    // lf was zeroed and face has at most 31 of the 32 characters, so the terminating null stays in
    // place.
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    HFONT font = CreateFontIndirectW(&lf);
    if (!font)
        throw Failure(last_error("CreateFontIndirectW"));
    return font;
}

// Asks for the family GDI really selected, which may differ from the one requested. The answer is
// cut to fit LF_FACESIZE.
std::wstring text_face(HDC dc)
{
    std::array<wchar_t, LF_FACESIZE> face{};
    if (GetTextFaceW(dc, static_cast<int>(face.size()), face.data()) == 0)
        throw Failure(last_error("GetTextFaceW"));
    return face.data();
}

// Font tables store numbers high byte first: 0x01, 0x02 reads as 0x0102 = 258. name_table_family()
// does its reads through here, so an offset or length that points past the table ends in a Failure
// instead of a read out of bounds.
std::uint16_t big_endian_u16(const std::vector<std::uint8_t>& data, std::size_t at)
{
    if (at + 2 > data.size())
        throw Failure("the selected font's name table is cut short");
    return static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
}

// The family name in the selected font's own name table (Windows platform,
// Unicode, American English preferred), as long as it is: GDI's own answers
// stop at 31 characters.
std::wstring name_table_family(HDC dc)
{
    // GetFontData takes the table's tag with its first letter in the lowest byte, the reverse of
    // the order used for numbers inside the font.
    constexpr DWORD kNameTable = 'n' | 'a' << 8 | 'm' << 16 | 'e' << 24;
    constexpr std::uint16_t kWindowsPlatform = 3, kUnicodeBmp = 1, kFamilyName = 1, kAmericanEnglish = 0x409;
    // With no buffer the call returns the table's size, which the second call must then deliver in
    // full.
    const DWORD size = GetFontData(dc, kNameTable, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0)
        throw Failure("the selected font has no name table (GetFontData)");
    std::vector<std::uint8_t> data(size);
    if (GetFontData(dc, kNameTable, 0, data.data(), size) != size)
        throw Failure(last_error("GetFontData"));
    // The header is 6 bytes: a format, the number of records and the offset of the string storage.
    // The 12-byte records follow, so with 2 records the loop visits 6 and 18 and stops at 30.
    const std::uint16_t count = big_endian_u16(data, 2);
    const std::uint16_t strings = big_endian_u16(data, 4);
    std::optional<std::wstring> found;
    for (std::size_t record = 6; record < 6 + count * 12u; record += 12) {
        if (big_endian_u16(data, record) != kWindowsPlatform || big_endian_u16(data, record + 2) != kUnicodeBmp ||
            big_endian_u16(data, record + 6) != kFamilyName)
            continue;
        // The length counts bytes, not characters, and the record's offset counts from the string
        // storage rather than from the start of the table.
        const std::size_t length = big_endian_u16(data, record + 8);
        const std::size_t offset = strings + big_endian_u16(data, record + 10);
        std::wstring name;
        // Two bytes make one UTF-16 unit; an odd last byte is left out.
        for (std::size_t i = 0; i + 1 < length; i += 2)
            name.push_back(static_cast<wchar_t>(big_endian_u16(data, offset + i)));
        // The first match is kept as a fallback, and a later one replaces it only if it is in
        // American English.
        if (!found || big_endian_u16(data, record + 4) == kAmericanEnglish)
            found = name;
    }
    if (!found)
        throw Failure("the selected font's name table has no Windows family name");
    return *found;
}

void check_family_selected(HDC dc, const std::wstring& family)
{
    const std::wstring face = text_face(dc);
    const std::wstring wanted = family.substr(0, kFaceNameLength);
    // The comparison ignores case and takes both strings up to their terminating null. The wanted
    // name is cut to 31 characters first, because the name GDI reports is no longer than that.
    if (CompareStringOrdinal(face.c_str(), -1, wanted.c_str(), -1, TRUE) != CSTR_EQUAL)
        throw Failure("family \"" + narrow(family) + "\" not selected: GDI chose \"" + narrow(face) + "\"");
    // Two families that share their first 31 characters pass the check above, so the full name
    // from the font's own table has to settle which one was selected.
    const std::wstring full = name_table_family(dc);
    if (CompareStringOrdinal(full.c_str(), -1, family.c_str(), -1, TRUE) != CSTR_EQUAL)
        throw Failure("family \"" + narrow(family) + "\" not selected: GDI chose \"" + narrow(full) +
                      "\", the same family to GDI, which knows a family by its first " +
                      std::to_string(kFaceNameLength) + " characters (\"" + narrow(face) + "\")");
}

void check_glyphs_present(HDC dc, const std::string& bytes, const std::wstring& text, const std::wstring& family)
{
    // One character per byte is required, because the loop below uses the same index for the
    // glyph, the byte and the character in its message.
    if (text.size() != bytes.size())
        throw Failure("Windows-1252 made " + std::to_string(text.size()) + " characters of " +
                      std::to_string(bytes.size()) + " bytes");
    std::vector<WORD> glyphs(text.size());
    // With this flag GDI marks a missing character with 0xFFFF. Without the check it would draw
    // the font's default glyph, and the result would look like a successful picture.
    if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        throw Failure(last_error("GetGlyphIndicesW"));
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i] == 0xFFFF)
            throw Failure("byte " + hex_byte(static_cast<unsigned char>(bytes[i])) + " at " + std::to_string(i) +
                          " (" + hex_unit(text[i]) + ") has no glyph in \"" + narrow(family) + "\"");
}

// ------------------------------------------------------------ picture

// A top-down 24-bit DIB section selected into a memory DC.
class Picture {
public:
    // The picture borrows dc and stays selected into it for its whole life, so dc must outlive it.
    Picture(HDC dc, int width, int height) : dc_(dc), width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory, so row(0) is the top of the picture.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (!bitmap_ || !bits_)
            throw Failure(last_error("CreateDIBSection"));
        // The bitmap that was selected before is kept, because it has to go back before this one
        // can be deleted.
        previous_ = SelectObject(dc, bitmap_);
        // Filling with 0xFF makes all pixels white. measure_ink() and margin_is_white() take
        // anything darker for a mark of the text.
        std::fill_n(static_cast<std::uint8_t*>(bits_), static_cast<std::size_t>(stride() * height), 0xFF);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture()
    {
        // The order matters: a bitmap still selected into a device context is not deleted.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows of a DIB are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in
    // (15 + 3) / 4 * 4 = 16.
    int stride() const { return (width_ * 3 + 3) / 4 * 4; }
    // Points straight into GDI's memory, so drawing must be flushed before it is read, and the
    // pointer ends with the picture.
    const std::uint8_t* row(int y) const { return static_cast<const std::uint8_t*>(bits_) + y * stride(); }

    // Grey level of a pixel, 0 black to 255 white.
    int grey(int x, int y) const
    {
        // The three colour bytes count equally, so their order does not matter.
        const std::uint8_t* p = row(y) + x * 3;
        return (p[0] + p[1] + p[2]) / 3;
    }

private:
    HDC dc_;
    int width_;
    int height_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

// BMP fields are stored low byte first, whatever the machine's own order: 0x1234 becomes 0x34,
// 0x12.
void put_u16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put_u32(std::string& out, std::uint32_t value)
{
    // The low half goes first, so all four bytes end up in rising order.
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

// A plain bottom-up 24-bit BMP.
void save_bmp(const Picture& picture, const std::wstring& path)
{
    const auto imageSize = static_cast<std::uint32_t>(picture.stride() * picture.height());
    // The file header of 14 bytes and the information header of 40, so the pixels begin at byte
    // 54. The calls below must add up to exactly that.
    constexpr std::uint32_t kHeaders = 14 + 40;
    std::string out;
    out += "BM";
    // After the signature the file header holds the file's size, 4 reserved bytes and the offset
    // of the pixels.
    put_u32(out, kHeaders + imageSize);
    put_u32(out, 0);
    put_u32(out, kHeaders);
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(picture.width()));
    // A positive height declares the rows as bottom-up, the opposite of the picture in memory, so
    // the loop below has to write them from the last to the first.
    put_u32(out, static_cast<std::uint32_t>(picture.height()));
    put_u16(out, 1);
    put_u16(out, 24);
    put_u32(out, BI_RGB);
    put_u32(out, imageSize);
    put_u32(out, 2835);  // 72 dpi
    put_u32(out, 2835);
    put_u32(out, 0);
    put_u32(out, 0);
    // The rows in memory already have the padding that a BMP asks for, so each one is copied
    // whole.
    for (int y = picture.height() - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(picture.row(y)), static_cast<std::size_t>(picture.stride()));
    std::ofstream file(path.c_str(), std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Flushing here brings a failed write to light before the case is reported as ok. A file that
    // could not be opened is caught too, as the stream is already in a failed state.
    if (!file.flush())
        throw Failure("cannot write " + narrow(path));
}

void measure_ink(const Picture& picture, Measures& m)
{
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first dark pixel sets all four. Without ink it stays so, and inkPixels is what tells.
    m.ink = {picture.width(), picture.height(), 0, 0};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.grey(x, y) < kInkThreshold) {
                ++m.inkPixels;
                m.ink.left = std::min<LONG>(m.ink.left, x);
                m.ink.top = std::min<LONG>(m.ink.top, y);
                // One past the pixel, as the box excludes its right and bottom edges: a single
                // dark pixel at (5, 7) gives 5 7 6 8.
                m.ink.right = std::max<LONG>(m.ink.right, x + 1);
                m.ink.bottom = std::max<LONG>(m.ink.bottom, y + 1);
            }
}

// Any mark at all, faint anti-aliased edges included, in the margin; the
// text's cell may reach `overhang` pixels into the right margin.
bool margin_is_white(const Picture& picture, int margin, int overhang)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // In a picture 120 wide with a margin of 10, columns 10 to 109 are inside, and an
            // overhang of 1 lets column 110 in as well. The other three sides get no allowance.
            const bool inside = x >= margin && x < picture.width() - margin + overhang && y >= margin &&
                                y < picture.height() - margin;
            if (!inside && picture.grey(x, y) != 255)
                return false;
        }
    return true;
}

// Draws black text with its left edge at x, standing on the row baseline. The font and the picture
// must already be selected into dc.
void draw_text(HDC dc, const Case& c, const std::wstring& text, int x, int baseline)
{
    // TA_BASELINE makes the y given below the base line; by default it would be the top of the
    // cell.
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    SetTextColor(dc, RGB(0, 0, 0));
    // Leaves the white pixels behind the text alone instead of painting a background box.
    SetBkMode(dc, TRANSPARENT);
    BOOL drawn = FALSE;
    if (c.method == Method::Wide) {
        drawn = ExtTextOutW(dc, x, baseline, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    } else {
        if (GetACP() != kHostCodePage)
            throw Failure("the ANSI code page is " + std::to_string(GetACP()) + ", not 1252: TextOutA would read "
                          "the bytes as other characters");
        drawn = TextOutA(dc, x, baseline, c.bytes.data(), static_cast<int>(c.bytes.size()));
    }
    if (!drawn)
        throw Failure(last_error(c.method == Method::Wide ? "ExtTextOutW" : "TextOutA"));
    // GDI may hold drawing calls back in a batch, and the pixels are read next directly from
    // memory, not through GDI.
    GdiFlush();
}

// Takes one case from font to saved file and throws at the first step that fails. The font must be
// loaded before it is created, and selected before it is checked or measured.
Measures render(const Case& c, PrivateFonts& fonts)
{
    fonts.load(c.fontPath);
    const std::wstring text = widen(c.bytes, kHostCodePage);
    MemoryDc dc;
    GdiObject<HFONT> font(create_font(c));
    const HGDIOBJ previousFont = SelectObject(dc.get(), font.get());
    // Declared after font and dc, so it is destroyed before them and the font is deselected by the
    // time it is deleted. An exception further down unwinds in the same order.
    struct Restore {
        HDC dc;
        HGDIOBJ font;
        ~Restore() { SelectObject(dc, font); }
    } restore{dc.get(), previousFont};

    // Both checks come before any measuring, since the sizes of a substitute font or of default
    // glyphs would mean nothing.
    check_family_selected(dc.get(), c.family);
    check_glyphs_present(dc.get(), c.bytes, text, c.family);

    TEXTMETRICW tm{};
    if (!GetTextMetricsW(dc.get(), &tm))
        throw Failure(last_error("GetTextMetricsW"));
    SIZE extent{};
    if (!GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent))
        throw Failure(last_error("GetTextExtentPoint32W"));
    // Guards the picture's size, which is built from these numbers.
    if (extent.cx <= 0 || tm.tmAscent + tm.tmDescent <= 0)
        throw Failure("GDI lays the text out with no size (" + std::to_string(extent.cx) + " by " +
                      std::to_string(tm.tmAscent + tm.tmDescent) + " pixels)");

    // At least the quiet zone, in whole pixels.
    const int quiet = (kQuietZoneModules * c.pixelsPerEm + kModulesPerEm - 1) / kModulesPerEm;
    Measures m;
    // Measured on the wide text for both methods. Method::Ansi draws the same characters, as
    // draw_text() insists on code page 1252.
    m.advance = extent.cx;
    // The margin is rounded up: at 24 pixels per em it is (240 + 15) / 16 = 15 pixels, and at 25
    // it is (250 + 15) / 16 = 16. The ascent below it leads down to the base line.
    m.baseline = quiet + tm.tmAscent;
    Picture picture(dc.get(), quiet + extent.cx + quiet, quiet + tm.tmAscent + tm.tmDescent + quiet);
    m.width = picture.width();
    m.height = picture.height();
    draw_text(dc.get(), c, text, quiet, m.baseline);

    measure_ink(picture, m);
    // Asked before the margin, because an all-white picture would pass that check.
    if (m.inkPixels == 0)
        throw Failure("nothing drawn: the picture is white");
    // At a fraction of a pixel a module GDI rounds each glyph's advance to
    // whole pixels but draws its outline as it is: the last bar may end up to
    // a pixel past the advance.
    const int overhang = c.pixelsPerEm % kModulesPerEm == 0 ? 0 : 1;
    if (!margin_is_white(picture, quiet, overhang))
        throw Failure("ink outside the text's cell, in the margin of " + std::to_string(quiet) + " pixels");
    // Saved last, so a case that fails one of the checks above writes no picture.
    save_bmp(picture, c.outPath);
    return m;
}

std::string describe(const Measures& m)
{
    // The ink box is written as left, top, right, bottom.
    std::ostringstream out;
    out << "picture " << m.width << 'x' << m.height << " advance " << m.advance << " baseline " << m.baseline
        << " ink " << m.ink.left << ' ' << m.ink.top << ' ' << m.ink.right << ' ' << m.ink.bottom << " pixels "
        << m.inkPixels;
    return out.str();
}

// ------------------------------------------------------------ cases

Case case_of(const std::vector<std::wstring_view>& fields)
{
    // Expects exactly 7 fields in the order of a list line and does not check their number itself;
    // both callers see to that. The first field found wrong decides the message.
    Case c;
    c.fontPath = fields[0];
    c.family = fields[1];
    if (c.family.empty())
        throw Failure("FAMILY is empty");
    c.pixelsPerEm = parse_pixels_per_em(fields[2]);
    c.quality = parse_quality(fields[3]);
    c.method = parse_method(fields[4]);
    c.outPath = fields[5];
    c.bytes = parse_hex(fields[6]);
    return c;
}

// Either parsed is set or error says why it is not. A line that could not be read still gets its
// place, and so its own line in the output.
struct CaseLine {
    std::wstring outPath;
    std::optional<Case> parsed;
    std::string error;
};

std::vector<CaseLine> read_cases(const std::wstring& listPath)
{
    // Opened as binary, so a carriage return from a Windows line end stays in the line and is
    // taken off below.
    std::ifstream file(listPath.c_str(), std::ios::binary);
    if (!file)
        throw Failure("cannot read the list " + narrow(listPath));
    std::vector<CaseLine> cases;
    std::string line;
    // Skipped lines are counted too, so the number in a message is the line's real place in the
    // list.
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const std::wstring wide = widen(line, CP_UTF8);
        const auto fields = split(wide, L'\t');
        CaseLine entry;
        // Set before parsing, so that a failure can be reported under its output file. A line with
        // fewer than six fields has none and goes by its number.
        entry.outPath = fields.size() > 5 ? std::wstring(fields[5]) : L"(line " + std::to_wstring(number) + L")";
        try {
            if (fields.size() != 7)
                throw Failure("a case has 7 tab-separated fields, this line " + std::to_string(fields.size()));
            entry.parsed = case_of(fields);
        } catch (const Failure& f) {
            // Kept instead of thrown on, so one bad line does not stop the other cases.
            entry.error = f.why();
        }
        cases.push_back(std::move(entry));
    }
    // A list of only blank lines and comments is an error, as it would otherwise count as a
    // success with nothing drawn.
    if (cases.empty())
        throw Failure("the list " + narrow(listPath) + " holds no case");
    return cases;
}

bool run_case(const CaseLine& entry, PrivateFonts& fonts)
{
    std::string error = entry.error;
    if (entry.parsed) {
        try {
            // render() runs while the arguments are worked out, before printf writes anything, so
            // a failure cannot leave half an "ok" line behind.
            std::printf("ok %s %s\n", narrow(entry.outPath).c_str(), describe(render(*entry.parsed, fonts)).c_str());
            // Flushed after each case, so a program reading the output through a pipe sees results
            // as they come.
            std::fflush(stdout);
            return true;
        } catch (const Failure& f) {
            error = f.why();
        }
    }
    std::printf("fail %s: %s\n", narrow(entry.outPath).c_str(), error.c_str());
    // Repeated on standard error, so failures are visible even when standard output goes to a
    // file.
    std::fprintf(stderr, "gdi_text: %s: %s\n", narrow(entry.outPath).c_str(), error.c_str());
    std::fflush(stdout);
    return false;
}

int run(const std::vector<std::wstring>& args)
{
    std::vector<CaseLine> cases;
    if (args.size() == 2 && args[0] == L"--cases") {
        cases = read_cases(args[1]);
    } else if (args.size() >= 5 && args.size() <= 7) {
        // Brings the command line into the order of a list line, where quality and method stand
        // before the output file, and fills in aa and wide as defaults. The views point into args,
        // which outlives them.
        std::vector<std::wstring_view> fields{args[0], args[1], args[2], L"aa", L"wide", args[3], args[4]};
        if (args.size() > 5)
            fields[3] = args[5];
        if (args.size() > 6)
            fields[4] = args[6];
        CaseLine entry;
        entry.outPath = args[3];
        try {
            entry.parsed = case_of(fields);
        } catch (const Failure& f) {
            // A bad argument on the command line is bad usage, status 2, while the same mistake in
            // a list line is a failed case, status 1.
            std::fprintf(stderr, "gdi_text: %s\n%s", f.why().c_str(), kUsage);
            return kExitUsage;
        }
        cases.push_back(std::move(entry));
    } else {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // Shared by all cases, so a font used by several is loaded once. It unloads on return, when
    // each render() has already released its own font.
    PrivateFonts fonts;
    int failed = 0;
    // A failed case is counted and the rest still run.
    for (const CaseLine& entry : cases)
        failed += run_case(entry, fonts) ? 0 : 1;
    return failed == 0 ? kExitOk : kExitFailed;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    try {
        // The program's own name in argv[0] is left out, so run() counts only real arguments.
        return run(std::vector<std::wstring>(argv + 1, argv + argc));
    } catch (const Failure& f) {
        // What arrives here is a list that cannot be read or holds no case, since run_case()
        // handles the failures of single cases itself; hence the usage status.
        std::fprintf(stderr, "gdi_text: %s\n", f.why().c_str());
        return kExitUsage;
    }
}
