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
// - An address whose download failed rests before it is asked again: a request within its wait
//   answers none at once, with no download. The waits follow `retryWaitsSeconds` (10 s, 1 min,
//   5 min, then 30 min after every further failure); a success ends the rest. Rests last for
//   the run, so a view shown every frame or on every menu cannot hammer a failing address.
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
    // The wait after the first, second, ... failure of an address; the last one repeats.
    std::vector<double> retryWaitsSeconds = {10, 60, 300, 1800};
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
    // The cache file name of an address (engine/storage/cache_name.h): a hash of the address and
    // ".png", ".jpg" or ".webp" when its path ends so, else ".jpg" for pictures (type 1), ".txt"
    // for answers (type 0) and ".dat" for anything else. The API client's answers use it too.
    static std::string url2nameData(const std::string& url, int typeData);
    // The cache file's whole path.
    static std::string cachePath(const std::string& name);

    // Downloads running now.
    int downloading() const { return static_cast<int>(running_.size()); }
    // Whether the address is resting after a failure now.
    bool isResting(const std::string& url) const;

private:
    void answer(PictureCallback callback, PictureRef picture);
    void startWaiting();
    void onDownloaded(const std::string& url, bool ok, const std::string& body, const std::string& error);
    PictureRef remember(const std::string& name, int w, int h, PictureRef picture);
    double now() const;
    // Starts the address's next rest and says how long it is.
    double rest(const std::string& url);

    struct Failures {
        size_t count = 0;
        double retryAt = 0;  // unscaled seconds
    };

    engine::MainQueue answers_;
    std::unique_ptr<engine::net::HttpClient> http_;
    std::map<std::string, std::vector<Waiting>> requests_;  // by address: who waits for it
    std::map<std::string, bool> running_;                   // addresses downloading now
    std::map<std::string, PictureRef> memory_;              // by cache name and size
    std::map<std::string, Failures> failures_;              // by address, while it fails
};

}  // namespace mygame::sdk
