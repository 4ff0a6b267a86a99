// Writing a grey image as a PNG file, through libpng's simplified API.
#include <png.h>

#include "quenlix/drawing/render.h"

namespace quen::draw {

bool write_png(const GreyImage& image, const std::filesystem::path& path, std::string* error)
{
    const auto fail = [error](std::string message) {
        if (error != nullptr)
            *error = std::move(message);
        return false;
    };
    // libpng gets a bare pointer without a length, so a buffer of the wrong size has to be turned
    // away before the call.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return fail("the image has no pixels or the wrong number of them");

    // The simplified API wants the structure zeroed and its version set before use.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_GRAY;
    // The stride equals the width because a grey pixel is one byte and rows have no padding; being
    // positive, it means the top row comes first.
    const bool written =
        png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width, nullptr) != 0;
    const std::string message = png.message;
    png_image_free(&png);
    if (!written)
        return fail("cannot write " + path.string() + ": " + message);
    return true;
}

}  // namespace quen::draw
