// Builds without the drawing library (Windows): no pictures.

#include <iostream>

#include "pictures.h"

namespace quensim {

bool can_draw_pictures() { return false; }

bool draw_result(const std::string& /*function*/, const fmxhost::CallResult& /*result*/, const PictureRequest& /*request*/)
{
    std::cerr << "quen: this build draws no pictures\n";
    return false;
}

}  // namespace quensim
