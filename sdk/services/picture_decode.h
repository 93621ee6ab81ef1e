#pragma once
// Pictures from outside (downloads, cache files) into engine pictures. stb_image reads PNG, JPEG,
// BMP, GIF and TGA by their content, whatever the name says. A picture is refused, with the
// reason, when the bytes are empty or past kMaxPictureBytes, are no picture stb_image knows, or
// claim a side of 0 or past kMaxPictureSide pixels (checked from the header, before any pixel is
// decoded, so a small file that claims a huge picture costs nothing).
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace mygame::sdk {

constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;  // a promo icon or open-ad picture is far smaller
constexpr int kMaxPictureSide = 2048;                 // the UI atlas's own side

// False, with the reason in `why`, for anything but a usable picture.
bool decodePicture(std::string_view bytes, engine::Picture& out, std::string* why);

// The picture scaled down (keeping its shape) to fit w x h; a picture that fits is kept as it is.
engine::Picture fitPicture(engine::Picture picture, int w, int h);

// PNG bytes of the picture.
std::string encodePng(const engine::Picture& picture);

}  // namespace mygame::sdk
