#include "pictures.h"

#include <fstream>
#include <iostream>

#include "quenlix/drawing/fonts.h"
#include "quenlix/drawing/render.h"

namespace quensim {
namespace {

constexpr int kPixelsPerModule = 3;

bool fail(const std::string& message)
{
    std::cerr << "quen: " << message << "\n";
    return false;
}

bool write_text_file(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    return static_cast<bool>(out.flush());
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
    const auto drawing = quen::draw::draw(bytes, *font);
    if (!drawing)
        return fail("cannot draw the result of " + function + ": " + drawing.error());

    bool ok = true;
    if (request.svg && !write_text_file(*request.svg, quen::draw::to_svg(*drawing)))
        ok = fail("cannot write " + *request.svg);
    if (request.png) {
        std::string error;
        if (!quen::draw::write_png(quen::draw::render(*drawing, kPixelsPerModule), *request.png, &error))
            ok = fail(error);
    }
    if (request.preview)
        std::cout << quen::draw::preview(*drawing);
    return ok;
}

}  // namespace quensim
