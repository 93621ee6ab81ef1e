// ImageLoader against a real liftshot-api serving promo pictures, with its per-file faults.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/folders.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/picture_decode.h"
#include "tests/support/api_server_process.h"

using namespace apitest;
using mygame::sdk::ImageLoader;

namespace {

// Makes an opaque RGBA picture of 4 x 4 pixel squares, so that tests have real content to encode.
// With a width of 64, pixel 3 is in square 0 and light, while pixel 4 gives 4 / 4 + 0 = 1 and is
// dark.
engine::Picture checker(int w, int h) {
    engine::Picture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int i = 0; i < w * h; ++i) {
        bool dark = ((i % w) / 4 + (i / w) / 4) % 2;
        p.rgba[i * 4 + 0] = dark ? 30 : 220;
        p.rgba[i * 4 + 1] = 90;
        p.rgba[i * 4 + 2] = dark ? 200 : 40;
        p.rgba[i * 4 + 3] = 255;
    }
    return p;
}

// Runs a loader in a small world against a server process, with separate temporary folders for the
// game's data and the server's files.
class ImageLoaderTest : public ::testing::Test {
protected:
    engine::log::Capture logs;
    TempDir data{"image-loader"};
    TempDir serverDir{"image-server"};
    // Declared after its folder and so destroyed before it. The process is not started here: each
    // test calls `start` with the faults it needs.
    ApiServerProcess server{serverDir.path().string()};
    std::unique_ptr<engine::World> world;
    // Owned by `world`, so it must be fetched again whenever a test replaces the world.
    ImageLoader* loader = nullptr;

    void SetUp() override {
        engine::log::setConsole(false);
        engine::folders::setDataDir(data.path().string());
        fs::create_directories(serverDir.path() / "promo");
        for (const char* name : {"icon.png", "slow.png", "gone.png", "text.png", "huge.png", "big.png"})
            writeFile((serverDir.path() / "promo" / name).string(), mygame::sdk::encodePng(checker(64, 48)));
        // Overwrites the 64 x 48 picture the loop has just written, so that one file is larger
        // than the 100 x 100 the tests ask for.
        writeFile((serverDir.path() / "promo" / "big.png").string(), mygame::sdk::encodePng(checker(400, 200)));
        world = std::make_unique<engine::World>();
        loader = world->createObject("SDK")->addComponent<ImageLoader>();
        world->frame(1.f / 60);
    }
    void TearDown() override {
        // The world goes first, so no loader is left when the data folder is unset.
        world.reset();
        engine::folders::setDataDir("");
    }

    std::string url(const std::string& file) const { return server.base() + "promo/" + file; }

    // The limit is real time, while each frame moves the world on by 1/60 s after only about a
    // millisecond of sleep. World time can therefore run well ahead of the clock, which matters
    // for anything counted in world seconds. A condition that already holds returns without a
    // frame.
    bool runUntil(const std::function<bool()>& done, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Loads one picture; the outer optional is empty when no answer came.
    std::optional<ImageLoader::PictureRef> load(const std::string& address, int w = 100, int h = 100) {
        // Once there is an answer, the inner pointer tells the result: null means the load failed.
        std::optional<ImageLoader::PictureRef> answer;
        loader->loadImageTexture(address, w, h, [&](ImageLoader::PictureRef p) { answer = p; });
        runUntil([&] { return answer.has_value(); });
        return answer;
    }

    // Requests the server has answered for one promo file.
    size_t gets(const std::string& file) const {
        // Each comparison adds 1 or 0, so this counts the matching requests.
        size_t n = 0;
        for (const auto& line : server.received()) n += line["path"] == "/promo/" + file;
        return n;
    }

    // Advances world time without sleeping: 0.6 s is 36 frames and takes hardly any real time. A
    // fraction of a frame is dropped.
    void runFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world->frame(1.f / 60);
    }

    // Searches the log of the whole test, so a text logged by an earlier step also counts as
    // found.
    bool logged(const std::string& part) const {
        for (const auto& line : logs.lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// A name is 16 lower-case hex digits plus an extension. For type 1 the extension comes from the
// path alone, in lower case, with `.jpeg` turned into `.jpg` and anything unknown falling back to
// `.jpg`; types 0 and 2 give `.txt` and `.dat`. The address itself never shows in the name, so
// slashes, dots or 5000 characters in it cannot affect the cache path.
TEST(ImageLoaderNames, AHashOfTheAddressWithAnExtensionFromTheShortList) {
    struct Case {
        std::string url;
        int type;
        std::string extension;
    };
    for (const Case& c : {Case{"https://a/b.png", 1, ".png"}, Case{"https://a/b", 1, ".jpg"},
                          Case{"https://a/b.PNG?size=2", 1, ".png"}, Case{"https://a/b.webp", 1, ".webp"},
                          Case{"https://a/b.jpeg", 1, ".jpg"}, Case{"https://a/b", 0, ".txt"},
                          Case{"https://a/b", 2, ".dat"}, Case{"https://a/x.png/../../etc", 1, ".jpg"},
                          Case{"https://a/b?f=../../x.sh", 1, ".jpg"}, Case{"https://a/b.p%2Fg", 1, ".jpg"},
                          Case{"https://a.example/" + std::string(5000, 'q') + ".png", 1, ".png"}}) {
        SCOPED_TRACE(c.url.substr(0, 60));
        std::string name = ImageLoader::url2nameData(c.url, c.type);
        EXPECT_EQ(name.size(), 16 + c.extension.size());
        EXPECT_EQ(name.substr(16), c.extension);
        // The first character outside the hex digits is the dot at index 16, so all sixteen before
        // it are hex.
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u);
    }
    // The same address must give the same name each time, or a cached file would not be found
    // again; different addresses must not share one.
    EXPECT_NE(ImageLoader::url2nameData("https://a/1.png", 1), ImageLoader::url2nameData("https://a/2.png", 1));
    EXPECT_EQ(ImageLoader::url2nameData("https://a/1.png", 1), ImageLoader::url2nameData("https://a/1.png", 1));
}

TEST(PictureDecode, NonsenseIsRefusedWithItsReason) {
    std::string png = mygame::sdk::encodePng(checker(8, 8));
    engine::Picture out;
    std::string why;
    // The untouched picture has to decode first, so the refusals below come from the damage and
    // not from the encoder.
    ASSERT_TRUE(mygame::sdk::decodePicture(png, out, &why)) << why;
    EXPECT_EQ(out.width, 8);
    // The header's width (bytes 16..19 of a PNG) made 100000: refused before any pixel is made.
    std::string claimsHuge = png;
    // The length 4 is needed because the text begins with a zero byte, at which a plain C string
    // would end. The bytes 00 01 86 a0 are 100000, high byte first.
    claimsHuge.replace(16, 4, std::string("\x00\x01\x86\xa0", 4));
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // The rows fail at different stages: half a PNG still has a good header and fails only while
    // decoding, and the last row is a single byte over the size limit.
    for (const Case& c : {Case{"", "empty"}, Case{"<html>hello</html>", "not a picture"},
                          Case{claimsHuge, "past the limit of 2048"}, Case{png.substr(0, png.size() / 2), "does not decode"},
                          Case{std::string(mygame::sdk::kMaxPictureBytes + 1, 'x'), "past the limit of"}}) {
        SCOPED_TRACE(c.reason);
        EXPECT_FALSE(mygame::sdk::decodePicture(c.bytes, out, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST_F(ImageLoaderTest, ADownloadIsCachedUnderItsNameAndServedFromThereWithoutTheServer) {
    server.start();
    auto answer = load(url("big.png"));
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(*answer);
    // Larger than asked: scaled down to fit 100 x 100, keeping its shape.
    EXPECT_EQ((*answer)->width, 100);
    // 400 x 200 has to fit 100 x 100, so the wider side decides: 100 / 400 = 0.25, and the height
    // becomes 50.
    EXPECT_EQ((*answer)->height, 50);
    std::string file = ImageLoader::cachePath(ImageLoader::url2nameData(url("big.png"), 1));
    ASSERT_TRUE(fs::exists(file));
    // Kept as text, so the next load asks for exactly the same address and so looks for the same
    // cache name.
    const std::string address = url("big.png");
    server.stop();

    world = std::make_unique<engine::World>();  // a new run: nothing in memory
    loader = world->createObject("SDK")->addComponent<ImageLoader>();
    world->frame(1.f / 60);
    // With the server stopped and a new world, the file on disk is the only place this picture can
    // come from.
    answer = load(address);
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(*answer);
    EXPECT_EQ((*answer)->width, 100);

    // A cache file spoiled on disk is removed and fetched again.
    writeFile(file, "not a png");
    // Again a new world, as a picture held in memory would answer before the spoiled file is read.
    world = std::make_unique<engine::World>();
    loader = world->createObject("SDK")->addComponent<ImageLoader>();
    server.start();
    answer = load(url("big.png"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(logged("cache file"));
}

// Each case has its own reason text, because `logged` also sees the lines of the earlier cases.
// `none.png` was never written, hence the 404, and the `file:` address is refused for its scheme.
TEST_F(ImageLoaderTest, EveryFailedRequestAnswersFailedWithItsReasonLogged) {
    server.start(R"({"promoFaults": {"gone.png": "error500", "text.png": "notImage", "huge.png": "hugeBody"}})");
    struct Case {
        std::string address;
        const char* reason;
    };
    for (const Case& c : {Case{url("gone.png"), "HTTP 500"}, Case{url("text.png"), "not a picture"},
                          Case{url("huge.png"), "larger than 4194304 bytes"}, Case{url("none.png"), "HTTP 404"},
                          Case{"file:///etc/passwd", "not an http or https address"}}) {
        SCOPED_TRACE(c.address);
        auto start = std::chrono::steady_clock::now();
        auto answer = load(c.address);
        ASSERT_TRUE(answer.has_value()) << "no answer";
        EXPECT_FALSE(*answer);
        EXPECT_TRUE(logged(c.reason));
        // The huge body is cut at the limit, not read to its 1 GiB end or to the time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // A failure must leave no cache file, or the next run would read it in place of asking the
        // server.
        EXPECT_FALSE(fs::exists(ImageLoader::cachePath(ImageLoader::url2nameData(c.address, 1))));
    }
    // Failed requests also have to be taken off the count of running downloads.
    EXPECT_EQ(loader->downloading(), 0);
}

TEST_F(ImageLoaderTest, AStallHoldsOnlyItsOwnRequestUntilItsTimeOut) {
    server.start(R"({"promoFaults": {"slow.png": "stall"}, "faults": {"stallSeconds": 2.5}})");
    // Shorter than the server's 2.5 s stall, so it is the loader's time-out that ends the request
    // and not a late answer.
    loader->timeoutSeconds = 1.5;
    std::vector<std::string> order;
    std::optional<bool> slowOk;
    loader->loadImageTexture(url("slow.png"), 100, 100, [&](ImageLoader::PictureRef p) {
        order.push_back("slow");
        slowOk = p != nullptr;
    });
    loader->loadImageTexture(url("icon.png"), 100, 100, [&](ImageLoader::PictureRef p) {
        order.push_back(p ? "icon" : "icon failed");
    });
    ASSERT_TRUE(runUntil([&] { return order.size() == 2; }));
    // The slow picture was asked for first and answers last, so the second request did not wait
    // behind it.
    EXPECT_EQ(order, (std::vector<std::string>{"icon", "slow"}));
    // `slowOk` is certain to be set here: both callbacks have run once `order` holds two entries.
    EXPECT_FALSE(*slowOk);
    EXPECT_TRUE(logged("slow.png refused"));
}

TEST_F(ImageLoaderTest, RequestsForOneAddressShareOneDownloadAndOnePicture) {
    server.start();
    std::vector<ImageLoader::PictureRef> answers;
    // All three are asked for before the next frame, so none can be served from a finished
    // download.
    for (int i = 0; i < 3; ++i)
        loader->loadImageTexture(url("icon.png"), 100, 100, [&](ImageLoader::PictureRef p) { answers.push_back(p); });
    ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
    ASSERT_TRUE(answers[0]);
    // Equal pointers mean that the callers share one decoded picture, so it must not be changed by
    // one of them.
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[0], answers[2]);
    size_t gets = 0;
    for (const auto& line : server.received()) gets += line["path"] == "/promo/icon.png";
    EXPECT_EQ(gets, 1u);
}

// A load asked while the picture was on its way used to get no answer at all, and a fetch with
// no time-out could keep the in-house open ad loading for the whole run.
TEST_F(ImageLoaderTest, TheInHouseOpenAdAnswersEveryLoadAskedWhileItsPictureIsOnItsWay) {
    server.start(R"({"promoFaults": {"slow.png": "stall"}, "faults": {"stallSeconds": 3}})");
    // Below the 3 s stall, so `slow.png` ends as a failed load through the time-out.
    loader->timeoutSeconds = 1.5;
    using mygame::sdk::AD_State;
    auto* myAds = world->createObject("MyAds")->addComponent<mygame::sdk::MyAdsOpen>();
    for (const char* file : {"icon.png", "slow.png"}) {
        SCOPED_TRACE(file);
        auto ad = std::make_shared<mygame::sdk::MyOpenAdsOb>();
        ad->linkAds = url(file);
        myAds->ListMyAdsOpen = {ad};
        // The component is used for both files; without this reset the second round would start
        // out as already loaded from the first.
        myAds->isLoaded = false;
        std::vector<AD_State> first, second;
        myAds->load([&](AD_State s) { first.push_back(s); });
        EXPECT_TRUE(myAds->isLoading);
        // Asked while `isLoading` is true, so this call has to join the running load and still get
        // its own answer.
        myAds->load([&](AD_State s) { second.push_back(s); });
        ASSERT_TRUE(runUntil([&] { return !first.empty() && !second.empty(); }, 10));
        const AD_State expected = std::string(file) == "icon.png" ? AD_State::AD_LOAD_OK : AD_State::AD_LOAD_FAIL;
        // Comparing whole lists also catches a callback that was answered twice.
        EXPECT_EQ(first, std::vector<AD_State>{expected});
        EXPECT_EQ(second, std::vector<AD_State>{expected});
        EXPECT_FALSE(myAds->isLoading);
        EXPECT_EQ(myAds->isShow(), expected == AD_State::AD_LOAD_OK);
    }
}

// A view asks for its pictures at every show: a failing address is asked again only after its
// rest, which grows with each failure, and a success ends it.
TEST_F(ImageLoaderTest, AFailingAddressIsAskedAgainOnlyAfterARestThatGrowsWithEachFailure) {
    server.start(R"({"promoFaults": {"gone.png": "error500", "text.png": "notImage"}})");
    // Short waits keep the test quick: 1 s after the first failure, 2 s after the second and each
    // later one.
    loader->retryWaitsSeconds = {1, 2};
    for (const char* file : {"gone.png", "text.png"}) {
        SCOPED_TRACE(file);
        // At 0.6 s the address still rests, so the count stays 1; at 1.2 s it is asked again and
        // becomes 2. At 2.4 s only 1.2 of the 2 s have passed; at 3.4 s it becomes 3. At 4.4 s it
        // rests, and at 5.6 s the fourth request goes out. The steps keep clear of the exact
        // limits because the frames run inside `load` add a little world time.
        struct Step {
            double waitBefore;  // world seconds
            size_t gets;        // the server's answers for the file after the request
        };
        // Failures at 0 s (rest 1 s), 1.2 s (rest 2 s), 3.4 s (rest 2 s, the last repeats).
        for (Step step : {Step{0, 1}, Step{0, 1}, Step{0.6, 1}, Step{0.6, 2}, Step{1.2, 2}, Step{1, 3}, Step{1, 3},
                          Step{1.2, 4}}) {
            runFor(step.waitBefore);
            auto answer = load(url(file));
            // A resting address still answers, with a failure and without a request, so callers
            // are not left waiting.
            ASSERT_TRUE(answer.has_value());
            EXPECT_FALSE(*answer);
            // Waits until the server's record has caught up; the exact comparison after it catches
            // a request too many.
            ASSERT_TRUE(runUntil([&] { return gets(file) >= step.gets; }, 5));
            EXPECT_EQ(gets(file), step.gets);
        }
        EXPECT_TRUE(loader->isResting(url(file)));
    }
    // An address that failed and then works is no longer resting.
    EXPECT_FALSE(*load(url("late.png")));  // not on the server yet: 404
    EXPECT_TRUE(loader->isResting(url("late.png")));
    writeFile((serverDir.path() / "promo" / "late.png").string(), mygame::sdk::encodePng(checker(16, 16)));
    // Just over the first wait of 1 s: the rest is counted for each address, so the many failures
    // above do not lengthen this one.
    runFor(1.1);
    EXPECT_TRUE(*load(url("late.png")));
    EXPECT_FALSE(loader->isResting(url("late.png")));
    // Comes from the second failures in the loop, since `late.png` failed only once.
    EXPECT_TRUE(logged("next try in 2 s"));
}

}  // namespace
