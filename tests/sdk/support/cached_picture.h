#pragma once
// A data folder of its own whose image-loader cache already holds a small picture for an address,
// so that the SDK's picture paths get it through the loader without a server.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/folders.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/picture_decode.h"

namespace sdktest {

class CachedPicture {
public:
    explicit CachedPicture(const std::string& address) {
        static int count = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("liftshot-cached-picture-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::folders::setDataDir(dir_.string());
        const std::filesystem::path file =
            mygame::sdk::ImageLoader::cachePath(mygame::sdk::ImageLoader::url2nameData(address, 1));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            << mygame::sdk::encodePng(engine::Picture{4, 2, std::vector<uint8_t>(32, 200)});
    }
    ~CachedPicture() {
        engine::folders::setDataDir("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    CachedPicture(const CachedPicture&) = delete;
    CachedPicture& operator=(const CachedPicture&) = delete;

private:
    std::filesystem::path dir_;
};

}  // namespace sdktest
