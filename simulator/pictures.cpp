/*
 * Turns a function's text result into pictures, choosing the font by the function's name and
 * passing the result on as native bytes. draw_result checks the result and then takes up to two
 * paths: draw_pictures computes one drawing and writes it as SVG, PNG or terminal preview, while
 * set_in_font renders the bytes with a font file. Failures go through fail, which prints the
 * reason and gives false, so callers can report and return in one statement.
 */
#include "pictures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"
#include "quenlix/fonts/render.h"

namespace quensim {
namespace {

// Used for the drawn PNG and for the default size of the font picture, so changing it rescales
// both.
constexpr int kPixelsPerModule = 3;

bool fail(const std::string& message)
{
    std::cerr << "quen: " << message << "\n";
    return false;
}

// Writes content to the file at path; false, with the system's reason in
// error, when the file cannot be opened or written.
bool write_text_file(const std::string& path, const std::string& content, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // fclose may change errno, so the reason for a failed write is saved first. Closing can fail
    // too, when buffered data is written out only then, so success needs both.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        error = std::strerror(written ? errno : writeError);
    return written && closed;
}

bool draw_pictures(const std::string& function, const std::string& bytes, quen::draw::Font font,
                   const PictureRequest& request)
{
    const auto drawing = quen::draw::draw(bytes, font);
    if (!drawing)
        return fail("cannot draw the result of " + function + ": " + drawing.error());

    // A failed picture clears ok but does not stop the ones after it, so one bad path still leaves
    // the other outputs.
    bool ok = true;
    std::string reason;
    if (request.svg && !write_text_file(*request.svg, quen::draw::to_svg(*drawing), reason))
        ok = fail("cannot write " + *request.svg + ": " + reason);
    if (request.png) {
        std::string error;
        if (!quen::draw::write_png(quen::draw::render(*drawing, kPixelsPerModule), *request.png, &error))
            ok = fail(error);
    }
    if (request.preview)
        std::cout << quen::draw::preview(*drawing);
    return ok;
}

// The result set in a font file with FreeType: the function's font in the
// folder the fonts are built in, unless another file is given.
bool set_in_font(const std::string& function, const std::string& bytes, quen::draw::Font font,
                 const PictureRequest& request)
{
    // A text font has no barcode font file to fall back on, so this case needs a file given by the
    // user.
    if (font == quen::draw::Font::Text && !request.fontFile)
        return fail("cannot set the result of " + function + ": it is text for a text font, not a barcode");
    std::filesystem::path file;
    if (request.fontFile) {
        file = *request.fontFile;
    } else {
        const auto path = quen::fonts::font_path(QUEN_FONT_DIR, font);
        if (!path)
            return fail(path.error());
        file = *path;
    }
    const auto renderer = quen::fonts::FontRenderer::open(file);
    if (!renderer)
        return fail(renderer.error());
    // A size in the request wins; otherwise the em size is derived from the pixels per module.
    const int pixelsPerEm = request.fontSize.value_or(quen::fonts::pixels_per_em(kPixelsPerModule));
    const auto image = renderer->render(bytes, pixelsPerEm);
    if (!image)
        return fail("cannot set the result of " + function + ": " + image.error());
    std::string error;
    if (!quen::draw::write_png(*image, *request.fontPng, &error))
        return fail(error);
    return true;
}

}  // namespace

bool can_draw_pictures() { return true; }

bool draw_result(const std::string& function, const fmxhost::CallResult& result, const PictureRequest& request)
{
    if (result.kind != fmxhost::CallResult::Kind::Text)
        return fail(function + " gives a number, not a barcode");
    const auto font = quen::draw::font_for_function(function);
    if (!font)
        return fail("no font of ours draws the result of " + function);
    std::string bytes;
    fmxhost::encode_native(result.text, bytes);

    bool ok = true;
    if (request.drawn())
        ok = draw_pictures(function, bytes, *font, request);
    // set_in_font stands before ok, since the other order would skip it after a failed drawing. It
    // reads request.fontPng unchecked and relies on this test.
    if (request.fontPng)
        ok = set_in_font(function, bytes, *font, request) && ok;
    return ok;
}

}  // namespace quensim
