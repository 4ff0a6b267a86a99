/*
 * Decides whether a picture of text set in a barcode font shows the symbol that the drawing
 * library draws for the same bytes. check_for_function turns a function name into a font and a
 * kind of symbol, and Expectation::of draws the bytes with them. For scanned kinds it also stores
 * what zbar and ZXing read in a rendering of that drawing, and Expectation::check wants the same
 * readings from the picture. For other kinds, check measures the bars and compares them one by one
 * with the drawing. Pictures can come from read_png and be cut down with cropped.
 */
#include "picture_check.h"

// zbar first: ZXing defines macros that clash with zbar's C++ classes.
#include <zbar.h>

#include <ZXing/ReadBarcode.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "drawing/scanners.h"

namespace quen::test {
namespace {

using draw::Font;

// Changes only the ASCII letters A to Z, whatever the locale.
constexpr char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names of different length are unequal, so "Quen_Uni_C128" does not match "Quen_Uni_C128A".
bool same_name(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lower(x) == lower(y); });
}

// The Universal font serves several kinds of symbol, so here the function name has to decide, not
// the font.
struct UniversalFunction {
    std::string_view function;
    Symbol symbol;
};

// The Universal font's functions, by what their results encode.
constexpr std::array<UniversalFunction, 12> kUniversalFunctions = {{
    {"Quen_Uni_C128", Symbol::Code128},
    {"Quen_Uni_C128A", Symbol::Code128},
    {"Quen_Uni_C128B", Symbol::Code128},
    {"Quen_Uni_C128C", Symbol::Code128},
    {"Quen_Uni_UCC128", Symbol::Code128},
    {"Quen_Uni_C39", Symbol::Code39},
    {"Quen_Uni_I2of5", Symbol::Interleaved2of5},
    {"Quen_Uni_MSI", Symbol::Msi},
    {"Quen_Uni_Codabar", Symbol::Codabar},
    {"Quen_Uni_Postnet", Symbol::Bars},
    {"Quen_Uni_Planet", Symbol::Bars},
    {"Quen_Uni_OneCode", Symbol::Bars},
}};

// Gives nothing for the Universal font, which has no single kind of symbol, and for the text font,
// which has none.
std::optional<Symbol> symbol_of_font(Font font)
{
    switch (font) {
    case Font::Code128:
    case Font::ClassicCode128: return Symbol::Code128;
    case Font::Interleaved2of5:
    case Font::ClassicInterleaved2of5: return Symbol::Interleaved2of5;
    case Font::Codabar: return Symbol::Codabar;
    case Font::Code39:
    case Font::ClassicCode39: return Symbol::Code39;
    case Font::Msi: return Symbol::Msi;
    case Font::EanUpc: return Symbol::EanUpc;
    case Font::Postnet: return Symbol::Bars;
    case Font::Universal:
    case Font::Text: break;
    }
    return std::nullopt;
}

// ---- Scanners ---------------------------------------------------------------

struct ScannerSetup {
    // Empty when the scanners are not used for the symbol; read_with_scanners tests this.
    std::vector<zbar::zbar_symbol_type_t> zbarTypes;
    ZXing::BarcodeFormats zxingFormats;
};

ScannerSetup setup_for(Symbol symbol)
{
    using F = ZXing::BarcodeFormat;
    switch (symbol) {
    case Symbol::Code128: return {{zbar::ZBAR_CODE128}, F::Code128};
    case Symbol::Code39: return {{zbar::ZBAR_CODE39}, F::Code39};
    case Symbol::Interleaved2of5: return {{zbar::ZBAR_I25}, F::ITF};
    case Symbol::Codabar: return {{zbar::ZBAR_CODABAR}, F::Codabar};
    // zbar reports add-ons as symbols of their own and needs their types enabled. For ZXing the
    // add-on is a hint, set in zxing_reading.
    case Symbol::EanUpc:
        return {{zbar::ZBAR_EAN8, zbar::ZBAR_EAN13, zbar::ZBAR_UPCA, zbar::ZBAR_UPCE, zbar::ZBAR_EAN2, zbar::ZBAR_EAN5},
                F::EAN8 | F::EAN13 | F::UPCA | F::UPCE};
    case Symbol::Msi:
    case Symbol::Bars: break;
    }
    return {};
}

std::vector<std::string> zbar_readings(const draw::GreyImage& image, const ScannerSetup& setup)
{
    zbar::ImageScanner scanner;
    // ZBAR_NONE addresses every symbology. All are switched off first and only the wanted ones
    // switched on again, so the order of these calls matters.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const auto type : setup.zbarTypes) {
        scanner.set_config(type, zbar::ZBAR_CFG_ENABLE, 1);
        // Lifts zbar's own minimum lengths, so that short data is reported too.
        scanner.set_config(type, zbar::ZBAR_CFG_MIN_LEN, 0);
    }
    // Y800 is one grey byte per pixel, with no padding between rows.
    zbar::Image picture(image.width, image.height, "Y800", image.pixels.data(), image.pixels.size());
    scanner.scan(picture);
    std::vector<std::string> readings;
    for (auto symbol = picture.symbol_begin(); symbol != picture.symbol_end(); ++symbol) {
        // The modifiers are a bit mask and ZBAR_MOD_GS1 is a bit number, hence the shift. The mark
        // keeps a GS1-128 symbol distinct from a plain Code 128 with the same data.
        const bool gs1 = (zbar::zbar_symbol_get_modifiers(*symbol) & (1u << zbar::ZBAR_MOD_GS1)) != 0;
        readings.push_back(symbol->get_type_name() + (gs1 ? " (GS1) \"" : " \"") + shown(symbol->get_data()) + "\"");
    }
    // Readings are compared as whole vectors, so the order in which zbar finds a symbol and its
    // add-on must not count.
    std::ranges::sort(readings);
    return readings;
}

std::optional<std::string> zxing_reading(const draw::GreyImage& image, const ScannerSetup& setup)
{
    ZXing::DecodeHints hints;
    hints.setFormats(setup.zxingFormats);
    // Reads an add-on where there is one without requiring it.
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    // Takes the raw bytes, so no character set conversion changes them. The symbology identifier
    // also tells GS1-128 (]C1) from plain Code 128 (]C0).
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(ToString(result.format())) + " " + result.symbologyIdentifier() + " \"" +
           shown(std::string(bytes.begin(), bytes.end())) + "\"";
}

std::string listed(const std::vector<std::string>& readings)
{
    if (readings.empty())
        return "nothing";
    std::string out;
    for (const std::string& reading : readings)
        out += (out.empty() ? "" : ", ") + reading;
    return out;
}

// Both scanners must agree with their reference readings. An empty reference is itself a problem,
// since two pictures that cannot be read would otherwise pass as equal.
void compare_scanned(Verdict& verdict, const draw::GreyImage& image, const ScannerReadings& want, Symbol symbol)
{
    const ScannerReadings got = read_with_scanners(image, symbol);
    verdict.lines.push_back("zbar:  " + listed(got.zbar));
    verdict.lines.push_back("ZXing: " + got.zxing.value_or("nothing"));

    std::vector<std::string> problems;
    if (want.zbar.empty())
        problems.push_back("zbar reads nothing in the drawing library's own picture of these bytes either");
    else if (got.zbar != want.zbar)
        problems.push_back("zbar read " + listed(got.zbar) + ", but " + listed(want.zbar) +
                           " in the drawing library's picture");
    if (!want.zxing)
        problems.push_back("ZXing reads nothing in the drawing library's own picture of these bytes either");
    else if (got.zxing != want.zxing)
        problems.push_back("ZXing read " + got.zxing.value_or("nothing") + ", but " + *want.zxing +
                           " in the drawing library's picture");
    for (const std::string& problem : problems)
        verdict.failure += (verdict.failure.empty() ? "" : "; ") + problem;
    verdict.matches = problems.empty();
}

// ---- Measured bars ----------------------------------------------------------

struct DrawnBar {
    double centre = 0;  // modules from the symbol's start
    double width = 0;   // modules
    draw::Reach reach;
};

// Walks the elements from left to right; all of them move x on, but only bars are recorded. With 2
// units per module, a bar of 2, a gap of 4 and a bar of 2 give centres 0.5 and 3.5, each 1 module
// wide.
std::vector<DrawnBar> drawn_bars(const draw::Drawing& drawing)
{
    const double module = std::max(1, drawing.unitsPerModule);
    std::vector<DrawnBar> bars;
    int x = 0;
    for (const draw::Element& e : drawing.elements) {
        if (e.kind == draw::Kind::Bar)
            bars.push_back({(x + e.width / 2.0) / module, e.width / module, draw::reach_of(e.height)});
        x += e.width;
    }
    return bars;
}

// A letter for a bar's reach in sixths of the bar band: Full, Ascender,
// Descender, Tracker, Short; '?' for anything else.
char reach_letter(int top, int bottom)
{
    struct Named {
        int top, bottom;
        char letter;
    };
    // Sixths count downwards from the top of the band. The tracker is the middle part, 2 to 4; the
    // ascender extends it up to 0 and the descender down to 6.
    static constexpr Named kNamed[] = {{0, 6, 'F'}, {0, 4, 'A'}, {2, 6, 'D'}, {2, 4, 'T'}, {4, 6, 'S'}};
    for (const Named& n : kNamed)
        if (n.top == top && n.bottom == bottom)
            return n.letter;
    return '?';
}

std::string fixed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Finds the scale of the picture from the bars themselves, then compares position, width and reach
// bar by bar. The picture's resolution and margins therefore need not be known.
void compare_measured(Verdict& verdict, const draw::GreyImage& image, const draw::Drawing& drawing)
{
    // Tolerances: in modules for positions and widths (the ink-spread fonts
    // draw bars 1/8 module narrower), in sixths of the band for heights.
    constexpr double kPositionTolerance = 0.25;
    // A bar narrowed by 1/8 module is off by 0.125 and passes; one drawn a whole module too wide
    // does not.
    constexpr double kWidthTolerance = 0.3;
    constexpr double kReachTolerance = 0.4;

    const std::vector<DrawnBar> want = drawn_bars(drawing);
    const std::vector<MeasuredBar> got = measure_bars(image);
    verdict.lines.push_back("bars:  " + std::to_string(got.size()) + " measured, " + std::to_string(want.size()) +
                            " drawn");
    // Bars are paired by index, so the counts must agree before anything else is compared. The
    // code below also needs at least one bar.
    if (got.size() != want.size() || got.empty()) {
        verdict.failure = "found " + std::to_string(got.size()) + " bars, the drawing has " + std::to_string(want.size());
        return;
    }

    // Pixels per module: 100 pixels between the outer centres, drawn 25 modules apart, give 4.
    // Centres are used because evenly narrowed bars keep them. A single bar has no distance, so
    // its width must do.
    const double module = got.size() > 1 ? (got.back().centre - got.front().centre) /
                                               (want.back().centre - want.front().centre)
                                         : got.front().width / want.front().width;
    // These start at the opposite ends of the band, so the first bar replaces them.
    int wantTop = 6, wantBottom = 0;
    double bandTop = got.front().top, bandBottom = got.front().bottom;
    for (std::size_t i = 0; i < got.size(); ++i) {
        wantTop = std::min(wantTop, want[i].reach.top);
        wantBottom = std::max(wantBottom, want[i].reach.bottom);
        bandTop = std::min(bandTop, got[i].top);
        bandBottom = std::max(bandBottom, got[i].bottom);
    }
    // Pixels per sixth, from the part of the band the drawing really uses: if its bars cover only
    // 2 to 6, a height of 40 pixels is 4 sixths of 10 each.
    const double sixth = (bandBottom - bandTop) / std::max(1, wantBottom - wantTop);

    std::string reaches;
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const std::string bar = "bar " + std::to_string(i + 1) + " of " + std::to_string(got.size());
        // Counted from the first bar on both sides, so the margin left of the symbol drops out.
        const double position = (got[i].centre - got.front().centre) / module;
        const double drawnPosition = want[i].centre - want.front().centre;
        if (std::abs(position - drawnPosition) > kPositionTolerance)
            problems.push_back(bar + " stands " + fixed(position) + " modules after the first, drawn at " +
                               fixed(drawnPosition));
        if (std::abs(got[i].width / module - want[i].width) > kWidthTolerance)
            problems.push_back(bar + " is " + fixed(got[i].width / module) + " modules wide, drawn " +
                               fixed(want[i].width));
        // Converts pixels to sixths. With wantTop 0, bandTop 10 and 5 pixels per sixth, a bar from
        // 20 to 40 covers 2 to 6, a descender.
        const double top = wantTop + (got[i].top - bandTop) / sixth;
        const double bottom = wantTop + (got[i].bottom - bandTop) / sixth;
        // Rounding is only for the letter. The test below uses the unrounded values, so a bar can
        // get the right letter and still fail.
        reaches += reach_letter(static_cast<int>(std::lround(top)), static_cast<int>(std::lround(bottom)));
        if (std::abs(top - want[i].reach.top) > kReachTolerance ||
            std::abs(bottom - want[i].reach.bottom) > kReachTolerance)
            problems.push_back(bar + " covers sixths " + fixed(top) + " to " + fixed(bottom) + " of the band, drawn " +
                               std::to_string(want[i].reach.top) + " to " + std::to_string(want[i].reach.bottom));
    }
    verdict.lines.push_back("reach: " + reaches + " (F full, A ascender, D descender, T tracker, S short)");
    verdict.reaches = reaches;
    // Keeps the message short when the whole symbol is off: of 8 problems, five are written out,
    // followed by "and 3 more".
    constexpr std::size_t kProblemsShown = 5;
    for (std::size_t i = 0; i < std::min(problems.size(), kProblemsShown); ++i)
        verdict.failure += (i == 0 ? "" : "; ") + problems[i];
    if (problems.size() > kProblemsShown)
        verdict.failure += "; and " + std::to_string(problems.size() - kProblemsShown) + " more";
    verdict.matches = problems.empty();
}

}  // namespace

std::optional<FunctionCheck> check_for_function(std::string_view function)
{
    const auto font = draw::font_for_function(function);
    if (!font || *font == Font::Text)
        return std::nullopt;
    // Any other font stands for one kind of symbol, so the function name is no longer needed.
    if (*font != Font::Universal) {
        const auto symbol = symbol_of_font(*font);
        return symbol ? std::optional(FunctionCheck{*font, *symbol}) : std::nullopt;
    }
    for (const UniversalFunction& entry : kUniversalFunctions)
        if (same_name(entry.function, function))
            return FunctionCheck{Font::Universal, entry.symbol};
    return std::nullopt;
}

ScannerReadings read_with_scanners(const draw::GreyImage& image, Symbol symbol)
{
    const ScannerSetup setup = setup_for(symbol);
    // MSI and the height-coded bars have no scanner setup and give empty readings.
    if (setup.zbarTypes.empty())
        return {};
    return {zbar_readings(image, setup), zxing_reading(image, setup)};
}

// Works from the amount of ink rather than from hard edges, so the grey pixels of smoothed edges
// give positions and widths finer than a pixel.
std::vector<MeasuredBar> measure_bars(const draw::GreyImage& image)
{
    // 0 on paper, growing as the pixel gets darker.
    const auto ink = [&](int x, int y) { return (draw::kPaper - image.at(x, y)) / 255.0; };
    // A bar is a run of columns whose darkest pixel is at least half ink,
    // with the partly covered column on each side.
    std::vector<double> darkest(static_cast<std::size_t>(image.width), 0.0);
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < image.height; ++y)
            darkest[x] = std::max(darkest[x], ink(x, y));
    constexpr double kHalf = 0.5;
    constexpr double kFaint = 0.02;

    std::vector<MeasuredBar> bars;
    // x is moved on in the body: by one over paper, or to the end of the run after a bar.
    for (int x = 0; x < image.width;) {
        if (darkest[x] < kHalf) {
            ++x;
            continue;
        }
        int end = x;
        while (end < image.width && darkest[end] >= kHalf)
            ++end;
        // Takes in one more column on each side for the ink of a smoothed edge, held inside the
        // picture.
        const int left = std::max(0, x - 1);
        const int right = std::min(image.width, end + 1);
        x = end;

        // Ink per row; the bar is the rows around the fullest one that have
        // more than a trace of it.
        std::vector<double> rows(static_cast<std::size_t>(image.height), 0.0);
        for (int y = 0; y < image.height; ++y)
            for (int c = left; c < right; ++c)
                rows[y] += ink(c, y);
        // The search for the ends starts at the fullest row. Its ink is above zero, because the
        // run has a pixel of at least half ink, so the divisions by it below are sound.
        const auto fullest = std::ranges::max_element(rows) - rows.begin();
        const double full = rows[fullest];
        auto first = fullest, last = fullest;
        // Goes outwards until a row has no more than 2% of the fullest row's ink, so marks beyond
        // a clear gap are not counted.
        while (first > 0 && rows[first - 1] > kFaint * full)
            --first;
        while (last + 1 < image.height && rows[last + 1] > kFaint * full)
            ++last;

        // The moment weighs each pixel's ink by the middle of its column, hence + 0.5. Two black
        // columns 4 and 5 give a centre of 5.0.
        double area = 0, moment = 0;
        for (auto y = first; y <= last; ++y)
            for (int c = left; c < right; ++c) {
                area += ink(c, static_cast<int>(y));
                moment += ink(c, static_cast<int>(y)) * (c + 0.5);
            }
        MeasuredBar bar;
        // A partly inked end row counts by its share: if row 10 is first with a quarter of the
        // full ink, the top is 10.75. If row 20 is last with half, the bottom is 20.5.
        bar.top = static_cast<double>(first) + 1 - std::min(1.0, rows[first] / full);
        bar.bottom = static_cast<double>(last) + std::min(1.0, rows[last] / full);
        bar.centre = moment / area;
        // Ink divided by height is the mean width, in which grey edge pixels count in part. The
        // lower limit prevents a division by zero.
        bar.width = area / std::max(1e-9, bar.bottom - bar.top);
        bars.push_back(bar);
    }
    return bars;
}

// Does the work that depends only on the bytes, so one Expectation can check several pictures
// without drawing again. Bytes that cannot be drawn give a failure instead.
draw::Expected<Expectation> Expectation::of(const FunctionCheck& check, std::string_view hostBytes)
{
    constexpr int kReferencePixelsPerModule = 3;
    const auto drawing = draw::draw(hostBytes, check.font);
    if (!drawing)
        return draw::Failure{"the drawing library cannot draw these bytes: " + drawing.error()};
    // Stays empty for measured symbols, which are compared with the drawing itself.
    ScannerReadings readings;
    if (scanned(check.symbol))
        readings = read_with_scanners(draw::render(*drawing, kReferencePixelsPerModule), check.symbol);
    return Expectation(check.symbol, *drawing, std::move(readings));
}

Verdict Expectation::check(const draw::GreyImage& image) const
{
    Verdict verdict;
    if (scanned(symbol_))
        compare_scanned(verdict, image, readings_, symbol_);
    else
        compare_measured(verdict, image, drawing_);
    return verdict;
}

Verdict check_picture(const draw::GreyImage& image, const FunctionCheck& check, std::string_view hostBytes)
{
    const auto expectation = Expectation::of(check, hostBytes);
    // A missing expectation becomes a failed verdict that carries the reason, so callers handle
    // only one kind of result.
    if (!expectation)
        return {false, {}, expectation.error(), {}};
    return expectation->check(image);
}

draw::Expected<draw::GreyImage> read_png(const std::filesystem::path& file)
{
    png_image png{};
    // libpng's simplified interface needs the version set and the other fields zero before reading
    // begins.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, file.c_str()) == 0)
        return draw::Failure{"cannot read " + file.string() + ": " + png.message};
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from it. libpng converts
    // colour pictures to this single grey channel.
    png.format = PNG_FORMAT_GRAY;
    draw::GreyImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    // Transparent pixels are laid on white, so they count as paper.
    const png_color white{255, 255, 255};
    if (png_image_finish_read(&png, &white, image.pixels.data(), 0, nullptr) == 0) {
        const std::string message = png.message;
        png_image_free(&png);
        return draw::Failure{"cannot read " + file.string() + ": " + message};
    }
    if (image.width == 0 || image.height == 0)
        return draw::Failure{file.string() + " has no pixels"};
    return image;
}

// A box that goes over the edge is refused, not clipped: x 90 with width 20 in a picture 100 wide
// ends at 110 and fails.
draw::Expected<draw::GreyImage> cropped(const draw::GreyImage& image, int x, int y, int width, int height)
{
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > image.width || y + height > image.height)
        return draw::Failure{"the box " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
                             "," + std::to_string(height) + " is not inside the picture of " +
                             std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels"};
    draw::GreyImage out;
    out.width = width;
    out.height = height;
    out.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        // Pixels lie row after row, so in a picture 100 wide, row 2 and x 10 start at index 210.
        // The cast makes the product in the wider type.
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width + x;
        out.pixels.insert(out.pixels.end(), start, start + width);
    }
    return out;
}

}  // namespace quen::test
