/*
 * Turns encoded image bytes into RGBA pictures, shrinks them and writes them back as PNG, using
 * the stb image libraries. All three functions work on tightly packed pixels of 4 bytes, so a w x
 * h picture holds w * h * 4 bytes. decodePicture writes `out` only on success and `why` only on
 * failure.
 */
#include "sdk/services/picture_decode.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace mygame::sdk {

bool decodePicture(std::string_view bytes, engine::Picture& out, std::string* why) {
    if (bytes.empty()) {
        *why = "the picture is empty";
        return false;
    }
    if (bytes.size() > kMaxPictureBytes) {
        *why = "the picture has " + std::to_string(bytes.size()) + " bytes, past the limit of " +
               std::to_string(kMaxPictureBytes);
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The size limit checked above is far below INT_MAX, so this cast loses nothing.
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        *why = "not a picture (PNG, JPEG, BMP, GIF or TGA)";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        *why = "the picture claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, past the limit of " +
               std::to_string(kMaxPictureSide) + " a side";
        return false;
    }
    // Asks for 4 channels whatever the file holds. The block belongs to stb, so it is copied and
    // then released with stbi_image_free.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        *why = std::string("the picture does not decode: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

engine::Picture fitPicture(engine::Picture picture, int w, int h) {
    if (w <= 0 || h <= 0 || (picture.width <= w && picture.height <= h)) return picture;
    // The smaller ratio makes both sides fit: 400 x 200 into 100 x 100 gives min(0.25, 0.5), so
    // 100 x 50.
    double scale = std::min(static_cast<double>(w) / picture.width, static_cast<double>(h) / picture.height);
    engine::Picture fitted;
    fitted.width = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
    // Keeps a thin picture from vanishing: 2048 x 4 into 100 x 100 gives a height of about 0.2,
    // which rounds to 0 and is raised to 1.
    fitted.height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
    fitted.rgba.resize(static_cast<size_t>(fitted.width) * fitted.height * 4);
    stbir_resize_uint8(picture.rgba.data(), picture.width, picture.height, 0, fitted.rgba.data(), fitted.width,
                       fitted.height, 0, 4);
    return fitted;
}

std::string encodePng(const engine::Picture& picture) {
    std::string png;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the string
    // through `context`. It appends, as the data may come in several pieces.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &png, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4);
    return png;
}

}  // namespace mygame::sdk
