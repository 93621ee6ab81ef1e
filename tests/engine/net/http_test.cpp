/*
 * Exercises the asynchronous HTTP client against a real server on the loopback address. The test
 * thread stands in for a main loop: it drains a queue, and answers come out of that drain as
 * callbacks. The fixture registers the routes and starts the server before a test body runs. Many
 * tests hand a request to await(), which runs frames until the callback has stored a response;
 * those that count callbacks or expect none drain the queue themselves.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/engine/net/local_server.h"
#include "tests/engine/storage/temp_dir.h"

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The main loop of a test: drains the queue each "frame" until `done` or 10 seconds pass.
bool drainUntil(MainQueue& queue, const std::function<bool()>& done) {
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < deadline) {
        queue.drain(now());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again, because the last drain may have met the condition just as the deadline passed.
    return done();
}

// A port on 127.0.0.1 where nothing listens.
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0 and bind lets the system pick a free one; getsockname
    // then reads back which. Closing the socket leaves that number without a listener, so a
    // connection to it is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

class Http : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Wed, 23 Dec 2026 05:00:00 GMT");
            res.set_content("hello", "text/plain");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        r.Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // The handler blocks for up to 5 seconds or until release(), so a client time-out of 1
        // second falls well inside the wait.
        r.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server.stall();
            res.set_content("late", "text/plain");
        });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(bigBody(), "application/octet-stream"); });
        r.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/time"); });
        // A byte, then nothing until the test ends.
        r.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes written so far: 0 on the first call, which sends at
                // once, and 1 on the second, which blocks.
                if (offset > 0) server.stall();
                return sink.write("x", 1);
            });
        });
        // An answer that never ends: 64 KiB chunks for as long as the client reads.
        r.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(1 << 16, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Echoes what arrived: method, Content-Type, then the body, or the multipart parts.
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string out = req.get_header_value("Content-Type") + "\n";
            if (req.is_multipart_form_data()) {
                for (const auto& [key, part] : req.files)
                    out += key + "=" + part.content + (part.filename.empty() ? "" : " (file " + part.filename + ")") + "\n";
            } else {
                out += req.body;
            }
            res.set_content(out, "text/plain");
        });
        // The routes go in first, because the server's threads read the route table once it is
        // listening.
        server.start();
    }

    static std::string bigBody() {
        std::string body(5 * 1024 * 1024, '\0');
        // Since 7919 % 26 is 15, the letters run a, p, e, t and on through all 26 before
        // repeating. A lost piece shifts the pattern: dropping 16384 bytes moves it by 4 places,
        // as 16384 % 26 is 4.
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7919) % 26);
        return body;
    }

    // Sends with `start` and runs frames until the answer arrives on this thread.
    Response await(const std::function<void(Callback)>& start) {
        std::optional<Response> answer;
        std::thread::id mainThread = std::this_thread::get_id();
        start([&](const Response& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << "answers arrive on the main thread";
            answer = r;
        });
        EXPECT_TRUE(drainUntil(queue, [&] { return answer.has_value(); })) << "no answer";
        // Without an answer this yields a default Response, so the test goes on to fail its
        // expectations and does not read an empty optional.
        return answer.value_or(Response{});
    }

    // Destruction runs in reverse: the client goes first, then the queue it was given, and last
    // the server, whose destructor releases stalled handlers and joins its thread.
    enginetest::LocalServer server;
    MainQueue queue;
    HttpClient http{queue};
};

TEST_F(Http, GetGivesStatusBodyAndTheDateHeader) {
    Response r = await([&](Callback cb) { http.get(server.url("/time"), 5, cb); });
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.error, "");
    // The server set "Date" and the lookup asks for "date": the case of a header name must not
    // matter.
    EXPECT_EQ(r.header("date"), "Wed, 23 Dec 2026 05:00:00 GMT");
    EXPECT_EQ(r.header("Content-Type"), "text/plain");
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(Http, ErrorStatusesFailWithTheirText) {
    Response missing = await([&](Callback cb) { http.get(server.url("/missing"), 5, cb); });
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP 404 Not Found");
    // A failed status still delivers the body the server sent with it.
    EXPECT_EQ(missing.body, "no such page");
    Response broken = await([&](Callback cb) { http.post(server.url("/broken"), 5, cb); });
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.error, "HTTP 500 Internal Server Error");
}

TEST_F(Http, AStallingServerTimesOutAfterOneSecond) {
    auto start = Clock::now();
    Response r = await([&](Callback cb) { http.get(server.url("/stall"), 1, cb); });
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(r.ok);
    // Status 0 means that no status line arrived before the time-out.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("Timeout"), std::string::npos) << r.error;
    EXPECT_GE(seconds, 0.9) << "the time-out is not cut short";
}

TEST_F(Http, ARefusedConnectionFails) {
    Response r = await([&](Callback cb) { http.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/", 5, cb); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("connect"), std::string::npos) << r.error;
}

TEST_F(Http, OnlyHttpAndHttpsAreFetched) {
    enginetest::TempDir dir;
    // The file exists and has content, so the empty body below cannot be put down to a missing
    // file.
    enginetest::writeFile(dir.file("secret"), "x");
    Response r = await([&](Callback cb) { http.get("file://" + dir.file("secret"), 5, cb); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "");
}

TEST_F(Http, AFiveMegabyteBodyArrivesWhole) {
    Response r = await([&](Callback cb) { http.get(server.url("/big"), 10, cb); });
    ASSERT_TRUE(r.ok) << r.error;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of 5 MiB each.
    EXPECT_TRUE(r.body == bigBody());
}

TEST_F(Http, AnAnswerThatNeverEndsFailsAtTheBodyLimit) {
    Response r = await([&](Callback cb) { http.get(server.url("/endless"), 0, cb); });
    EXPECT_FALSE(r.ok);
    // The limit equals 256 chunks of 65536 bytes, so the 257th goes over it. What had arrived by
    // then is dropped, not handed over as a partial body.
    EXPECT_EQ(r.error, "the answer is larger than 16777216 bytes");
    EXPECT_EQ(r.body, "");
}

TEST_F(Http, AnAnswerThatStallsEndsAtTheStallLimitWithoutATimeOut) {
    Request request;
    request.url = server.url("/trickle");
    request.stallSeconds = 1;
    Response r = await([&](Callback cb) { http.send(request, cb); });
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Operation too slow"), std::string::npos) << r.error;
    // Frees the handler still waiting in stall(), so its thread need not sit out the 5 seconds.
    server.release();
}

TEST_F(Http, RedirectsAreFollowedAndTheLastAnswersHeadersKept) {
    Response r = await([&](Callback cb) { http.get(server.url("/old"), 5, cb); });
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "hello");
    // The redirect carried a Location header and the final answer has none, so an empty value
    // shows that the first hop's headers were discarded.
    EXPECT_EQ(r.header("location"), "");
    EXPECT_EQ(r.header("date"), "Wed, 23 Dec 2026 05:00:00 GMT");
}

TEST_F(Http, ARequestThatAllowsOnlyHttpsRedirectsRefusesARedirectToHttp) {
    Request request;
    request.url = server.url("/old");
    request.timeoutSeconds = 5;
    // The first request may still be plain HTTP; the setting restricts the hop to /time, which is
    // HTTP as well.
    request.httpsRedirectsOnly = true;
    Response r = await([&](Callback cb) { http.send(request, cb); });
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.body, "hello");
    EXPECT_FALSE(r.error.empty());
}

TEST_F(Http, PostBodiesArriveAsSent) {
    Response form = await([&](Callback cb) { http.postForm(server.url("/echo"), R"({"level":3,"where":"a b&c"})", 5, cb); });
    // The whole JSON text is escaped as one piece: the space becomes + and & becomes %26, so the
    // server cannot split the text into fields there.
    EXPECT_EQ(form.body, "application/x-www-form-urlencoded\n%7B%22level%22%3A3%2C%22where%22%3A%22a+b%26c%22%7D");
    Response bytes = await([&](Callback cb) {
        http.postBytes(server.url("/echo"), std::string("{\"a\":1}\0z", 9), "application/json", 5, cb);
    });
    // The explicit lengths keep the zero byte and what follows it: 17 characters of type line plus
    // 9 of body make 26.
    EXPECT_EQ(bytes.body, std::string("application/json\n{\"a\":1}\0z", 26));
    Response empty = await([&](Callback cb) { http.post(server.url("/echo"), 5, cb); });
    EXPECT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(empty.body.substr(empty.body.find('\n')), "\n");
}

TEST_F(Http, MultipartSendsFieldsAndFilesUnderTheirNames) {
    enginetest::TempDir dir;
    enginetest::writeFile(dir.file("shot.png"), std::string("PNG\0data", 8));
    Response r = await([&](Callback cb) {
        http.postMultipart(server.url("/echo"), {{"code", "GIFT42"}, {"time", "1766466000000"}},
                           {{"picture", dir.file("shot.png")}}, 5, cb);
    });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body.rfind("multipart/form-data; boundary=", 0), 0u) << r.body;
    EXPECT_NE(r.body.find("\ncode=GIFT42\n"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("\ntime=1766466000000\n"), std::string::npos) << r.body;
    // The leading newline ties the name to the start of a line, and the length of 34 carries the
    // comparison past the zero byte in the file's content.
    EXPECT_NE(r.body.find(std::string("\npicture=PNG\0data (file shot.png)\n", 34)), std::string::npos) << r.body;

    Response missing = await([&](Callback cb) {
        http.postMultipart(server.url("/echo"), {}, {{"picture", dir.file("none.png")}}, 5, cb);
    });
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("none.png"), std::string::npos) << missing.error;
}

TEST_F(Http, ManyRequestsOverlapAndEachCallbackRunsOnce) {
    int answers = 0;
    for (int i = 0; i < 20; ++i)
        http.get(server.url(i % 2 ? "/time" : "/missing"), 5, [&](const Response&) { ++answers; });
    EXPECT_TRUE(drainUntil(queue, [&] { return answers == 20; }));
    // One more drain, with a time a second ahead, gives a repeated callback the chance to show up
    // in the count.
    queue.drain(now() + 1);
    EXPECT_EQ(answers, 20);
}

TEST_F(Http, CancelledRequestsNeverCallBack) {
    bool called = false;
    RequestId stalled = http.get(server.url("/stall"), 0, [&](const Response&) { called = true; });
    RequestId quick = http.get(server.url("/time"), 5, [&](const Response&) { called = true; });
    http.cancel(quick);
    http.cancel(stalled);
    // Cancelling takes a request off the count at once, with no drain in between.
    EXPECT_EQ(http.pending(), 0u);
    server.release();
    // A fresh request shows that the client still works after the cancels, and its frames give a
    // late answer time to surface.
    Response after = await([&](Callback cb) { http.get(server.url("/time"), 5, cb); });
    EXPECT_TRUE(after.ok);
    queue.drain(now() + 1);
    EXPECT_FALSE(called);
}

TEST_F(Http, DestroyingTheClientCancelsWhatIsInFlight) {
    bool called = false;
    auto client = std::make_unique<HttpClient>(queue);
    client->get(server.url("/stall"), 0, [&](const Response&) { called = true; });
    client->get(server.url("/time"), 0, [&](const Response&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let both get under way
    client.reset();  // must not wait for the stalled answer
    server.release();
    // No drain ran while the client lived, so the quick answer may already have been queued;
    // destroying the client has to silence that one too.
    queue.drain(now() + 1);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine::net
