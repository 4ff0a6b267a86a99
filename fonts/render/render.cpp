// Rendering text in a font file with FreeType into a grey image.
#include "quenlix/fonts/render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "quenlix/drawing/windows1252.h"

namespace quen::fonts {
namespace {

// FreeType's own words for its error codes.
std::string reason(FT_Error error)
{
#undef FTERRORS_H_
// FreeType's error header expands these three macros into one entry per error code, so including
// it below yields the initialiser list of kReasons. Its include guard is undefined first, because
// the header expands to nothing if it was already included.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST }
    struct Reason {
        FT_Error code;
        const char* text;
    };
    static constexpr Reason kReasons[] =
#include FT_ERRORS_H
        ;
    // A linear search is enough, as this runs only once a call has failed. A code that is not in
    // the table is reported by its number.
    for (const Reason& r : kReasons)
        if (r.code == error)
            return r.text;
    return "FreeType error " + std::to_string(error);
}


draw::Failure failure(std::string message)
{
    return {std::move(message)};
}

// A glyph's coverage bitmap and where its top left pixel goes, relative to
// the pen's start on the base line (y grows downwards).
struct PlacedGlyph {
    // left and top may be negative: a glyph that rises 12 pixels above the base line has top =
    // -12.
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    // Holds rows * width bytes, row after row without padding, so pixel (x, y) is at y * width +
    // x.
    std::vector<std::uint8_t> coverage;
};

struct Box {
    // The box starts inside out, so the first add() replaces all four edges, and a box that got
    // nothing still answers empty() with true.
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();

    bool empty() const { return left >= right || top >= bottom; }
    void add(int l, int t, int r, int b)
    {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
};

}  // namespace

// Owns the FreeType library instance and the one face opened from it. open() fills it step by
// step, so either handle may still be null when it is destroyed.
struct FontRenderer::Face {
    std::filesystem::path file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face()
    {
        // The face goes before the library, because FT_Done_FreeType also destroys the faces that
        // belong to it and would leave this handle dangling.
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

char32_t unicode_of(unsigned char hostByte)
{
    return draw::windows1252_character(hostByte);
}

draw::Expected<FontRenderer> FontRenderer::open(const std::filesystem::path& file)
{
    // The owner exists before FreeType is started, so each early return below releases whatever
    // has been opened so far through ~Face().
    auto face = std::make_shared<Face>();
    face->file = file;
    if (const FT_Error error = FT_Init_FreeType(&face->library); error != 0)
        return failure("cannot start FreeType: " + reason(error));
    if (const FT_Error error = FT_New_Face(face->library, file.c_str(), 0, &face->face); error != 0)
        return failure("cannot read the font file " + file.string() + ": " + reason(error));
    // render() sets any size from 1 to 4096 pixels per em, which a font made only of fixed-size
    // bitmaps cannot follow.
    if (!FT_IS_SCALABLE(face->face))
        return failure("the font file " + file.string() + " has no outlines to scale");
    // The lookups in has() and render() pass Unicode values from unicode_of(), so they depend on
    // this character map being the selected one.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
        return failure("the font file " + file.string() + " has no Unicode character map");
    return FontRenderer(std::move(face));
}

const std::filesystem::path& FontRenderer::file() const
{
    return face_->file;
}

std::string FontRenderer::family() const
{
    // FreeType leaves family_name null when the font states none, and a std::string must not be
    // built from a null pointer.
    return face_->face->family_name != nullptr ? face_->face->family_name : "";
}

bool FontRenderer::has(unsigned char hostByte) const
{
    // Glyph index 0 is FreeType's answer for a character that the font does not map.
    return FT_Get_Char_Index(face_->face, unicode_of(hostByte)) != 0;
}

draw::Expected<draw::GreyImage> FontRenderer::render(std::string_view hostBytes, int pixelsPerEm, Missing missing) const
{
    FT_Face face = face_->face;
    const std::string name = face_->file.filename().string();
    if (hostBytes.empty())
        return failure("the result is empty: there is nothing to set in " + name);
    if (pixelsPerEm < 1 || pixelsPerEm > 4096)
        return failure("cannot set " + name + " at " + std::to_string(pixelsPerEm) + " pixels per em");
    // A width of 0 means the same as the height, so the em is square.
    if (const FT_Error error = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)); error != 0)
        return failure("cannot set " + name + " at " + std::to_string(pixelsPerEm) + " pixels per em: " + reason(error));

    // The pen in font units, so that it lands exactly where the advances
    // add up to; each glyph is shifted by the pen's fraction of a pixel.
    const long unitsPerEm = face->units_per_EM;
    // 26.6 fixed point counts 64ths of a pixel. With 2048 units per em at 10 pixels per em, a pen
    // at 512 units gives 512 * 10 * 64 / 2048 = 160, which is 2 whole pixels and 32/64 of the
    // next.
    const auto to_26_6 = [&](long units) { return units * pixelsPerEm * 64 / unitsPerEm; };
    long penUnits = 0;
    std::vector<PlacedGlyph> glyphs;
    Box ink;
    for (std::size_t i = 0; i < hostBytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(hostBytes[i]);
        const FT_UInt index = FT_Get_Char_Index(face, unicode_of(byte));
        // With any other setting of missing, index 0 goes on to be rendered, which draws the
        // font's own glyph for missing characters.
        if (index == 0 && missing == Missing::Refuse)
            return failure("character " + draw::describe_byte(byte) + " at position " + std::to_string(i + 1) + " is not in " +
                           name + " (" + family() + ")");
        const long pen = to_26_6(penUnits);
        FT_Vector shift{pen % 64, 0};
        // FT_Load_Glyph applies the transform while it loads, so the shift must be set first. It
        // carries only the fraction; the whole pixels, pen / 64, are added when the bitmap is
        // placed.
        FT_Set_Transform(face, nullptr, &shift);
        if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER); error != 0)
            return failure("cannot render " + draw::describe_byte(byte) + " of " + name + ": " + reason(error));
        // FT_LOAD_NO_SCALE gives the advance in font units, so the sum carries no rounding from
        // one glyph to the next.
        FT_Fixed advance = 0;
        FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
        penUnits += advance;

        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // A blank such as a space has no bitmap, but its advance has already been added, so it
        // still moves the glyphs after it.
        if (bitmap.width == 0 || bitmap.rows == 0)
            continue;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            return failure("FreeType gave no grey bitmap for " + draw::describe_byte(byte) + " of " + name);
        // bitmap_top counts upwards from the base line, so it is negated to match y growing
        // downwards.
        PlacedGlyph placed{static_cast<int>(pen / 64) + slot->bitmap_left, -slot->bitmap_top,
                           static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
        placed.coverage.reserve(static_cast<std::size_t>(placed.width) * placed.rows);
        for (int y = 0; y < placed.rows; ++y) {
            // Rows lie pitch bytes apart, which may be more than width. Copying width bytes from
            // each drops the padding, and the copy is needed because the next FT_Load_Glyph reuses
            // the slot.
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            placed.coverage.insert(placed.coverage.end(), row, row + placed.width);
        }
        ink.add(placed.left, placed.top, placed.left + placed.width, placed.top + placed.rows);
        glyphs.push_back(std::move(placed));
    }
    // The face outlives this call, so the last glyph's shift is taken off again.
    FT_Set_Transform(face, nullptr, nullptr);
    // Text made only of blanks gets here with no ink, and its box would give no usable height
    // below.
    if (ink.empty())
        return failure("the result draws nothing in " + name);

    // The quiet zone counts from the pen's start and end, and from the ink
    // above and below.
    const int quiet = (draw::kQuietZoneModules * pixelsPerEm * kModuleUnits + kUnitsPerEm - 1) / kUnitsPerEm;
    // Adding 63 before dividing rounds up to a whole pixel: a pen end of 160 gives 223 / 64 = 3.
    const int penEnd = static_cast<int>((to_26_6(penUnits) + 63) / 64);
    const int left = std::min(0, ink.left);
    const int right = std::max(penEnd, ink.right);
    draw::GreyImage image;
    image.width = right - left + 2 * quiet;
    image.height = ink.bottom - ink.top + 2 * quiet;
    // Moves pen coordinates into the image. With quiet = 10 and ink starting 2 pixels left of the
    // pen, left is -2 and originX is 12, so that ink lands in column 10.
    const int originX = quiet - left;
    const int originY = quiet - ink.top;

    // Coverage adds up where two glyphs share a pixel, as the parts of one
    // outline would.
    std::vector<int> covered(static_cast<std::size_t>(image.width) * image.height, 0);
    // The sums are kept in int because two coverages can exceed 255, which would wrap around in a
    // byte.
    for (const PlacedGlyph& glyph : glyphs)
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x)
                covered[static_cast<std::size_t>(originY + glyph.top + y) * image.width + originX + glyph.left + x] +=
                    glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
    image.pixels.resize(covered.size());
    // Full coverage is the limit: 200 + 200 is cut to 255 before it is taken from the paper's grey
    // level.
    std::ranges::transform(covered, image.pixels.begin(),
                           [](int c) { return static_cast<std::uint8_t>(draw::kPaper - std::min(c, 255)); });
    return image;
}

draw::Expected<std::filesystem::path> font_path(const std::filesystem::path& folder, draw::Font font, Variant variant)
{
    const auto file = font_file(font);
    if (!file)
        return draw::Failure{"no font file of ours draws the " + std::string(draw::font_name(font)) + " font"};
    std::string name(file->stem);
    if (variant == Variant::InkSpread)
        name += kInkSpreadStemSuffix;
    // Only puts the path together; whether the file exists shows when it is opened.
    return folder / (name + ".ttf");
}

std::string family_name(const FontFile& file, Variant variant)
{
    std::string family(file.family);
    if (variant == Variant::InkSpread)
        family += kInkSpreadFamilySuffix;
    return family;
}

}  // namespace quen::fonts
