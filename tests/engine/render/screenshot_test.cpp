#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/screenshot.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Screenshots, PngsAreWrittenOffTheCallerUprightAndFlushWaitsForThem) {
    fs::path dir = fs::temp_directory_path() / ("liftshot-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    log::Capture logs;
    {
        ScreenshotWriter writer;
        // 2 x 2: the bottom row red, the top row blue, as GL hands rows over from the bottom.
        std::vector<uint8_t> px = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0};
        for (int i = 0; i < 4; ++i) writer.queue((dir / ("shot" + std::to_string(i) + ".png")).string(), 2, 2, px);
        writer.queue((dir / "no-such-folder" / "x.png").string(), 2, 2, px);
        writer.flush();
        EXPECT_EQ(writer.written(), 4);
    }
    EXPECT_TRUE(logs.contains("screenshot: cannot write"));
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load((dir / "shot3.png").string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img[2], 255);       // the first PNG row is the top: blue
    EXPECT_EQ(img[3], 255);       // opaque
    EXPECT_EQ(img[2 * 4 * 1 + 0], 255);  // the second row is red
    stbi_image_free(img);
    fs::remove_all(dir);
}
