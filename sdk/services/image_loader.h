#pragma once
// The SDK's picture loader (promo icons, the in-house open ad): a picture comes from memory,
// then from its cache file in the data folder's caches/, then from the network, and is handed to
// the caller on the main thread, from the loader's update, never inside the call that asked.
//
// Guarantees:
// - Every request answers exactly once: with a picture, or with none when it failed (an address
//   that is not http or https, no answer, an HTTP error, the time-out, a body past
//   kMaxPictureBytes, or bytes that are no picture; see picture_decode.h). Each failure is
//   logged with the address and the reason.
// - At most kMaxDownloads downloads run at once, each with its own time-out; the rest wait in
//   `listLoad`, first in first out. A stalled download holds only its own place until its
//   time-out. Requests for an address already on its way wait for that download.
// - Cache files are named by url2nameData: a hash of the address and an extension from a short
//   list, so no address can name a path outside caches/ or a name too long for the file system.
//   They are written whole (a temporary file renamed), as PNG; a cache file that no longer
//   decodes is removed and the picture downloaded again.
// - A picture larger than the size asked for is scaled down to fit it; pictures are kept in
//   memory by cache name and size, so showing an icon again makes no new picture.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/main_queue.h"
#include "engine/ui/sprite.h"

namespace engine::net {
class HttpClient;
}

namespace mygame::sdk {

class ImageLoader : public engine::Component {
public:
    using PictureRef = std::shared_ptr<const engine::Picture>;
    using PictureCallback = std::function<void(PictureRef picture)>;       // none: failed
    using SpriteCallback = std::function<void(const engine::Sprite& sprite)>;  // empty: failed
    static constexpr int kMaxDownloads = 4;

    static ImageLoader* Instance;  // the first created

    struct Waiting {
        std::string url;
        int width = 0, height = 0;
        PictureCallback callback;
    };

    double timeoutSeconds = 15;  // each download
    bool isloading = false;      // a download is running
    std::deque<std::string> listLoad;  // addresses waiting for a free place, oldest first

    ImageLoader();
    ~ImageLoader() override;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void loadImageTexture(const std::string& url, int w, int h, PictureCallback callback);
    void LoadImageSprite(const std::string& url, int w, int h, SpriteCallback callback);

    // Writes the picture as PNG into caches/ under `name` (a url2nameData name); false, logged
    // as "mysdk: ImageLoader-saveTextturetocache err=" and the reason, when it cannot.
    static bool saveTextturetocache(const engine::Picture& picture, const std::string& name);
    // The cached picture of that name fitted to w x h, or none (absent, or no longer a picture:
    // then the file is removed).
    PictureRef loadTexttureFromCache(const std::string& name, int w, int h);
    // A sprite of the whole picture (its pivot is the lower-left corner); empty for none.
    static engine::Sprite CreateSprite(PictureRef picture);
    // The cache file name of an address: 16 hex digits of its 64-bit FNV-1a hash, then ".png",
    // ".jpg" or ".webp" when the address's path ends so (any case), else ".jpg" for pictures
    // (type 1), ".txt" for answers (type 0) and ".dat" for anything else.
    static std::string url2nameData(const std::string& url, int typeData);
    // The cache file's whole path.
    static std::string cachePath(const std::string& name);

    // Downloads running now.
    int downloading() const { return static_cast<int>(running_.size()); }

private:
    void answer(PictureCallback callback, PictureRef picture);
    void startWaiting();
    void onDownloaded(const std::string& url, bool ok, const std::string& body, const std::string& error);
    PictureRef remember(const std::string& name, int w, int h, PictureRef picture);

    engine::MainQueue answers_;
    std::unique_ptr<engine::net::HttpClient> http_;
    std::map<std::string, std::vector<Waiting>> requests_;  // by address: who waits for it
    std::map<std::string, bool> running_;                   // addresses downloading now
    std::map<std::string, PictureRef> memory_;              // by cache name and size
};

}  // namespace mygame::sdk
