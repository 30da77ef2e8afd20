#pragma once

#include <string>

#include "engine/res/Image.h"

namespace engine {

// Writes engine pixels to a picture file (natively with SDL_image's libpng and libjpeg writers).
// False, with the reason in `why`, when nothing complete was written.
bool encodePNG(const Image& image, const std::string& path, std::string* why);
// `quality` from 1 to 100.
bool encodeJPG(const Image& image, const std::string& path, int quality, std::string* why);

}  // namespace engine
