/*
 * Fetches pictures by web address and hands them to callbacks, trying memory, then the cache file,
 * then a download. A request that needs the network joins requests_ under its address, and
 * listLoad feeds startWaiting, which moves addresses into running_ as places free up; onDownloaded
 * then saves, fits and answers, and calls startWaiting again. Answers go through answers_, which
 * update drains, so the component must be awake and updating for callbacks to run. failures_ holds
 * back addresses that failed lately.
 */
#include "sdk/services/image_loader.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/storage/cache_name.h"
#include "engine/storage/folders.h"
#include "sdk/services/picture_decode.h"

namespace mygame::sdk {

ImageLoader* ImageLoader::Instance = nullptr;

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isWebAddress(const std::string& url) {
    std::string start = lower(url.substr(0, 8));
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

void fail(const std::string& url, const std::string& why) {
    engine::log::warn("mysdk: ImageLoader " + url + " refused: " + why);
}

// The size is the one asked for, not the one the picture ends up with: an icon asked for at 100 by
// 100 is kept under name@100x100 even when it is smaller.
std::string memoryKey(const std::string& name, int w, int h) {
    return name + "@" + std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

// Defined here, where HttpClient is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
ImageLoader::ImageLoader() = default;
ImageLoader::~ImageLoader() = default;

void ImageLoader::awake() {
    if (!Instance) Instance = this;
    http_ = std::make_unique<engine::net::HttpClient>(answers_);
}

void ImageLoader::update() { answers_.drain(now()); }

double ImageLoader::now() const { return world().time().unscaledTime; }

// The record outlives the rest itself, so a failure after the wait still moves on to the next,
// longer one.
bool ImageLoader::isResting(const std::string& url) const {
    auto it = failures_.find(url);
    return it != failures_.end() && now() < it->second.retryAt;
}

double ImageLoader::rest(const std::string& url) {
    Failures& f = failures_[url];
    // The count is read before it grows: failures one to four use indexes 0 to 3, by default waits
    // of 10, 60, 300 and 1800 seconds, and min holds the index at 3 from then on. An empty list
    // means no wait, and testing for it also keeps size() - 1 from wrapping.
    const double wait =
        retryWaitsSeconds.empty() ? 0 : retryWaitsSeconds[std::min(f.count, retryWaitsSeconds.size() - 1)];
    ++f.count;
    f.retryAt = now() + wait;
    return wait;
}

void ImageLoader::onDestroy() {
    http_.reset();
    if (Instance == this) Instance = nullptr;
}

std::string ImageLoader::url2nameData(const std::string& url, int typeData) {
    return engine::folders::cacheFileName(url, typeData);
}

std::string ImageLoader::cachePath(const std::string& name) { return engine::folders::cacheFilePath(name); }

bool ImageLoader::saveTextturetocache(const engine::Picture& picture, const std::string& name) {
    std::string why;
    if (!engine::folders::ensureDir(engine::folders::cachesDir(), &why)) {
        engine::log::warn("mysdk: ImageLoader-saveTextturetocache err=" + why);
        return false;
    }
    const std::string path = cachePath(name);
    // The temporary sits beside its target so the rename stays on one file system, and the process
    // id keeps two processes from writing the same one.
    const std::string temporary = path + ".part" + std::to_string(::getpid());
    std::string png = encodePng(picture);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (png.empty() || !out.flush()) {
            engine::log::warn("mysdk: ImageLoader-saveTextturetocache err=cannot write " + temporary);
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::log::warn("mysdk: ImageLoader-saveTextturetocache err=" + error.message());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

ImageLoader::PictureRef ImageLoader::remember(const std::string& name, int w, int h, PictureRef picture) {
    memory_[memoryKey(name, w, h)] = picture;
    return picture;
}

ImageLoader::PictureRef ImageLoader::loadTexttureFromCache(const std::string& name, int w, int h) {
    if (auto it = memory_.find(memoryKey(name, w, h)); it != memory_.end()) return it->second;
    const std::string path = cachePath(name);
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return nullptr;
    // A cache file is read only up to what a download may hold; past that it is no picture.
    std::string why;
    auto bytes = engine::readBoundedFile(path, kMaxPictureBytes, &why);
    engine::Picture picture;
    if (!bytes || !decodePicture(*bytes, picture, &why)) {
        engine::log::warn("mysdk: ImageLoader cache file " + name + " removed: " + why);
        std::remove(path.c_str());
        return nullptr;
    }
    return remember(name, w, h, std::make_shared<engine::Picture>(fitPicture(std::move(picture), w, h)));
}

engine::Sprite ImageLoader::CreateSprite(PictureRef picture) {
    if (!picture) return {};
    return {"", std::move(picture)};
}

void ImageLoader::answer(PictureCallback callback, PictureRef picture) {
    if (!callback) return;
    answers_.post([callback = std::move(callback), picture = std::move(picture)] { callback(picture); });
}

void ImageLoader::loadImageTexture(const std::string& url, int w, int h, PictureCallback callback) {
    // The cache comes before the address checks, so a picture already held is given even while its
    // address rests.
    if (PictureRef cached = loadTexttureFromCache(url2nameData(url, 1), w, h)) {
        answer(std::move(callback), std::move(cached));
        return;
    }
    if (!isWebAddress(url)) {
        fail(url, "not an http or https address");
        answer(std::move(callback), nullptr);
        return;
    }
    if (isResting(url)) {
        answer(std::move(callback), nullptr);
        return;
    }
    auto& waiting = requests_[url];
    waiting.push_back({url, w, h, std::move(callback)});
    // Just the first request for an address queues it; a second one finds the list at size 2 and
    // shares the download, queued or running.
    if (waiting.size() == 1) listLoad.push_back(url);
    startWaiting();
}

void ImageLoader::LoadImageSprite(const std::string& url, int w, int h, SpriteCallback callback) {
    loadImageTexture(url, w, h, [callback = std::move(callback)](PictureRef picture) {
        if (callback) callback(CreateSprite(std::move(picture)));
    });
}

void ImageLoader::startWaiting() {
    while (http_ && static_cast<int>(running_.size()) < kMaxDownloads && !listLoad.empty()) {
        std::string url = listLoad.front();
        listLoad.pop_front();
        running_[url] = true;
        engine::net::Request request;
        request.url = url;
        request.timeoutSeconds = timeoutSeconds;
        request.maxBodyBytes = kMaxPictureBytes;
        http_->send(std::move(request), [this, url](const engine::net::Response& r) {
            onDownloaded(url, r.ok, r.body, r.error);
        });
    }
    isloading = !running_.empty();
}

void ImageLoader::onDownloaded(const std::string& url, bool ok, const std::string& body, const std::string& error) {
    running_.erase(url);
    // The list is taken out of the map before callbacks run, since a callback may ask for the same
    // address again and would otherwise add to the vector being walked.
    std::vector<Waiting> waiting = std::move(requests_[url]);
    requests_.erase(url);
    engine::Picture picture;
    std::string why = error;
    // A failed transfer skips decoding, so the reason logged stays the transfer's own.
    if (ok && decodePicture(body, picture, &why)) {
        failures_.erase(url);
        const std::string name = url2nameData(url, 1);
        // The whole picture is saved, not a fitted one, so the file can later serve other sizes. A
        // failed save does not stop the answers, which come from memory.
        saveTextturetocache(picture, name);
        auto whole = std::make_shared<const engine::Picture>(std::move(picture));
        for (Waiting& w : waiting) {
            // Waiters that asked for the same size share one fitted picture; each new size is
            // fitted from the whole one.
            PictureRef fitted = memory_.count(memoryKey(name, w.width, w.height))
                                    ? memory_[memoryKey(name, w.width, w.height)]
                                    : remember(name, w.width, w.height,
                                               std::make_shared<engine::Picture>(fitPicture(*whole, w.width, w.height)));
            if (w.callback) w.callback(fitted);
        }
    } else {
        const double wait = rest(url);
        char next[48];
        std::snprintf(next, sizeof next, "; next try in %g s at the earliest", wait);
        fail(url, why + next);
        for (Waiting& w : waiting)
            if (w.callback) w.callback(nullptr);
    }
    startWaiting();
}

}  // namespace mygame::sdk
