#include "apps/tools/liftshot-api/api_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/json/json.h"
#include "sdk/api/http_date.h"

namespace fs = std::filesystem;

namespace liftshot::api {
namespace {

// Takes the event name with or without a path before it: /login and /a/b/login both match. The
// prefix group does not capture, so the name stays matches[1], which addRoutes passes to onEvent.
constexpr const char* kEventRoute =
    R"((?:/.*)?/(login|logLevel|logInApp|logResource|logSessionMode|logAd|logDie|AdsMaxConversionData))";
constexpr const char* kGiftRoute = R"((?:/.*)?/checkgiftcode)";

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The address's query only: httplib also reads a form-encoded body into the request's params.
httplib::Params queryParams(const httplib::Request& req) {
    httplib::Params params;
    if (size_t mark = req.target.find('?'); mark != std::string::npos)
        httplib::detail::parse_query_text(req.target.substr(mark + 1), params);
    return params;
}

// An absent key and an empty value give the same result, so callers cannot tell them apart.
std::string queryValue(const httplib::Request& req, const std::string& key) {
    httplib::Params params = queryParams(req);
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

// Holds one value per key; when a key is repeated, the value met last stays.
engine::Json queryOf(const httplib::Request& req) {
    engine::Json query = engine::Json::object();
    for (const auto& [key, value] : queryParams(req)) query[key] = value;
    return query;
}

void answerJson(httplib::Response& res, const engine::Json& body) {
    res.set_content(engine::json::write(body), "application/json");
}

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Sends the answer's body a byte at a time, spread over `seconds`.
void trickle(httplib::Response& res, double seconds) {
    std::string body = std::move(res.body);
    res.body.clear();
    std::string type = res.get_header_value("Content-Type");
    // A 25-byte body over 5 s waits 0.2 s before each byte. The max avoids dividing by zero for an
    // empty body.
    const double pause = seconds / static_cast<double>(std::max<size_t>(1, body.size()));
    // The provider runs after this function has returned, so the lambda holds its own copy of the
    // body. offset counts the bytes already sent, and a false from write ends the transfer.
    res.set_chunked_content_provider(type, [body, pause](size_t offset, httplib::DataSink& sink) {
        if (offset >= body.size()) {
            sink.done();
            return true;
        }
        sleepSeconds(pause);
        return sink.write(body.data() + offset, 1);
    });
}

}  // namespace

// faults_ is built from the member config_, as the parameter has been moved from by then. Members
// are initialised in declaration order, so config_ must be declared before faults_.
ApiServer::ApiServer(ServerConfig config, std::string dataDir, TlsFiles tls)
    : config_(std::move(config)), dataDir_(std::move(dataDir)), tls_(std::move(tls)), faults_(config_) {
    fs::create_directories(dataDir_);
    // Ids written by an earlier run are read back first, so a re-send after a restart is still
    // recognised.
    loadDeliveredIds();
    received_.open(fs::path(dataDir_) / "received.jsonl", std::ios::app);
    events_.open(fs::path(dataDir_) / "events.jsonl", std::ios::app);
}

ApiServer::~ApiServer() { stop(); }

// Lines that do not parse, or lack a string logid, are skipped. Events stored without an id put an
// empty string in the set, which does no harm because onEvent tests for an empty id before it
// looks there.
void ApiServer::loadDeliveredIds() {
    std::ifstream in(fs::path(dataDir_) / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto parsed = engine::json::parse(line);
        if (parsed && parsed->is_object() && parsed->contains("logid") && (*parsed)["logid"].is_string())
            deliveredIds_.insert((*parsed)["logid"].get<std::string>());
    }
}

std::unique_ptr<httplib::Server> ApiServer::makeServer() {
    std::unique_ptr<httplib::Server> server;
    if (tls_.certificate.empty()) server = std::make_unique<httplib::Server>();
    else server = std::make_unique<httplib::SSLServer>(tls_.certificate.c_str(), tls_.privateKey.c_str());
    // One request per connection: a client's re-send never waits behind a stalled kept-alive one.
    server->set_keep_alive_max_count(1);
    addRoutes(*server);
    return server;
}

bool ApiServer::bind(int port, std::string* why) {
    auto server = makeServer();
    if (!server->is_valid()) {
        *why = "cannot use the TLS certificate " + tls_.certificate + " and key " + tls_.privateKey;
        return false;
    }
    // Port 0 lets the system choose. port_ keeps the real number, which baseUrl, the redirect
    // fault and the reopening in run depend on.
    if (port == 0) port_ = server->bind_to_any_port("127.0.0.1");
    else port_ = server->bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ <= 0) {
        *why = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    std::lock_guard lock(serverMutex_);
    server_ = std::move(server);
    return true;
}

std::string ApiServer::baseUrl() const {
    return std::string(tls_.certificate.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_);
}

void ApiServer::run() {
    while (!stopping_) {
        httplib::Server* server;
        {
            // Only the pointer is read under the lock. Holding it while listening would block stop
            // and the Refuse fault, which both need it to end the listening.
            std::lock_guard lock(serverMutex_);
            server = server_.get();
        }
        if (!server) break;
        server->listen_after_bind();
        // Listening also ends for a plain stop; the loop goes on only when the Refuse fault caused
        // it.
        if (stopping_ || !refusing_) break;
        // Refusing: the port stays closed for the fault's time, then opens again.
        sleepSeconds(config_.faults.refuseSeconds);
        // Builds a new server with the same routes and retries the same port every 50 ms until it
        // binds or stop is called. In the latter case the loop condition ends the run.
        auto next = makeServer();
        while (!stopping_ && !next->bind_to_port("127.0.0.1", port_)) sleepSeconds(0.05);
        std::lock_guard lock(serverMutex_);
        server_ = std::move(next);
        refusing_ = false;
    }
}

// The flag is set before the server is stopped, so run sees it as soon as listening returns. This
// does not wait for run: a thread inside it must have returned before the object is destroyed.
void ApiServer::stop() {
    stopping_ = true;
    std::lock_guard lock(serverMutex_);
    if (server_) server_->stop();
}

void ApiServer::addRoutes(httplib::Server& server) {
    // Wraps a handler so that a request draws one fault. A true from answerFault means the reply
    // is complete and the handler is skipped. SlowBody is applied last because trickle needs the
    // finished body.
    auto faulty = [this](auto handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            Fault fault = faults_.next();
            if (answerFault(fault, req, res)) return;
            handler(req, res);
            if (fault == Fault::SlowBody) trickle(res, config_.faults.slowBodySeconds);
        };
    };
    server.Post(kEventRoute, faulty([this](const httplib::Request& req, httplib::Response& res) {
        onEvent(req.matches[1], req, res);
    }));
    auto gift = faulty([this](const httplib::Request& req, httplib::Response& res) { onGiftCode(req, res); });
    server.Post(kGiftRoute, gift);
    server.Get(kGiftRoute, gift);
    server.Get("/time", faulty([this](const httplib::Request&, httplib::Response& res) { onTime(res); }));
    server.Get("/remote-config",
               faulty([this](const httplib::Request&, httplib::Response& res) { onRemoteConfig(res); }));
    // Not wrapped, so a picture request uses up none of the drawn faults.
    server.Get(R"(/promo/([A-Za-z0-9_.-]+))",
               [this](const httplib::Request& req, httplib::Response& res) { onPromo(req.matches[1], res); });
    // The logger gets just the request and the response, so the fault's number travels to it in a
    // response header.
    server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        record(req, static_cast<Fault>(std::atoi(res.get_header_value("X-Liftshot-Fault").c_str())));
    });
}

bool ApiServer::answerFault(Fault fault, const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-Liftshot-Fault", std::to_string(static_cast<int>(fault)));
    const FaultSwitches& f = config_.faults;
    switch (fault) {
        case Fault::None:
        case Fault::NotImage:  // promo faults: never drawn
        case Fault::HugeBody: return false;
        case Fault::Stall: sleepSeconds(f.stallSeconds); return false;
        case Fault::SlowBody: return false;  // the handler answers; its body trickles out after
        // This request still gets a 503; later ones find the port closed. refusing_ must be set
        // before the server stops, or run could take it for an ordinary end and leave its loop.
        case Fault::Refuse:
            res.status = 503;
            res.set_content("refusing connections", "text/plain");
            refusing_ = true;
            {
                std::lock_guard lock(serverMutex_);
                if (server_) server_->stop();
            }
            return true;
        case Fault::Error500:
            res.status = 500;
            res.set_content("server fault", "text/plain");
            return true;
        case Fault::Status10: answerJson(res, {{"status", 10}, {"message", "not accepted"}}); return true;
        // The JSON breaks off inside a string, under a success status, so it is the client's
        // parser that fails.
        case Fault::Malformed: res.set_content(R"({"status":1,"message":"ok)", "application/json"); return true;
        // Points to plain http even when this server speaks TLS. target carries the query along.
        case Fault::RedirectHttp:
            res.status = 302;
            res.set_header("Location", "http://127.0.0.1:" + std::to_string(port_) + req.target);
            return true;
    }
    return false;
}

void ApiServer::record(const httplib::Request& req, Fault fault) {
    engine::Json line = {{"method", req.method}, {"path", req.path}, {"query", queryOf(req)}, {"body", req.body},
                         {"fault", faultName(fault)}};
    std::lock_guard lock(fileMutex_);
    received_ << engine::json::write(line) << '\n';
    received_.flush();
}

void ApiServer::onEvent(const std::string& event, const httplib::Request& req, httplib::Response& res) {
    // Undoes form encoding, with plus signs read as spaces, before parsing. A body that is not
    // JSON is stored as a string.
    std::string text = httplib::detail::decode_url(req.body, true);
    auto body = engine::json::parse(text);
    std::string logid = queryValue(req, "logid");
    {
        std::lock_guard lock(fileMutex_);
        // insert reports true just for a new id, so two sends of one logid leave two lines in
        // received.jsonl but one here, and both get the same ok. Events without an id are written
        // each time. One lock covers the check and the write, so simultaneous sends cannot both
        // pass.
        if (logid.empty() || deliveredIds_.insert(logid).second) {
            engine::Json line = {{"event", event}, {"logid", logid}, {"query", queryOf(req)},
                                 {"body", body ? *body : engine::Json(text)}};
            events_ << engine::json::write(line) << '\n';
            events_.flush();
        }
    }
    answerJson(res, {{"status", 1}, {"message", "ok"}});
}

void ApiServer::onGiftCode(const httplib::Request& req, httplib::Response& res) {
    auto it = config_.giftCodes.find(queryValue(req, "code"));
    if (it == config_.giftCodes.end()) {
        answerJson(res, {{"message", "invalid code"}, {"rewards", engine::Json::array()}, {"status", 0}});
        return;
    }
    engine::Json rewards = engine::Json::array();
    for (const GiftReward& r : it->second.rewards) rewards.push_back({{"amount", r.amount}, {"type", r.type}});
    answerJson(res, {{"message", it->second.message}, {"rewards", rewards}, {"status", 1}});
}

void ApiServer::onTime(httplib::Response& res) {
    // An offset of 1.5 adds 1500 ms; a negative one sets the clock back. Header and body use the
    // same instant.
    int64_t ms = nowMs() + static_cast<int64_t>(config_.clockOffsetSeconds * 1000);
    res.set_header("Date", Myapi::formatHttpDate(ms));
    answerJson(res, {{"status", 1}, {"time", ms}});
}

void ApiServer::onPromo(const std::string& file, httplib::Response& res) {
    Fault fault = Fault::None;
    if (auto it = config_.promoFaults.find(file); it != config_.promoFaults.end()) promoFaultNamed(it->second, fault);
    res.set_header("X-Liftshot-Fault", std::to_string(static_cast<int>(fault)));
    switch (fault) {
        case Fault::Stall: sleepSeconds(config_.faults.stallSeconds); break;
        case Fault::Error500:
            res.status = 500;
            res.set_content("server fault", "text/plain");
            return;
        case Fault::NotImage:
            res.set_content("<html><body>Not found</body></html>", "image/png");
            return;
        // Streams 1 GiB as 16384 writes of one shared 64 KiB block, so memory use stays small. The
        // block begins with the PNG signature, and the rest is zeros.
        case Fault::HugeBody: {
            constexpr size_t kTotal = size_t(1) << 30, kChunk = 64 * 1024;
            res.set_chunked_content_provider("image/png", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= kTotal) {
                    sink.done();
                    return true;
                }
                static const std::string chunk = [] {
                    std::string c(kChunk, '\0');
                    c.replace(0, 8, "\x89PNG\r\n\x1a\n");
                    return c;
                }();
                return sink.write(chunk.data(), chunk.size());
            });
            return;
        }
        default: break;
    }
    // The route's pattern keeps the name inside promo/: no "/" and so no "..".
    std::ifstream in(fs::path(dataDir_) / "promo" / file, std::ios::binary);
    // Names made of dots alone fit the route's pattern but can mean a folder, so they get a 404
    // too.
    if (!in || file.find_first_not_of('.') == std::string::npos) {
        res.status = 404;
        res.set_content("no such promo picture", "text/plain");
        return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string type = file.ends_with(".png") ? "image/png" : file.ends_with(".webp") ? "image/webp" : "image/jpeg";
    res.set_content(bytes, type);
}

void ApiServer::onRemoteConfig(httplib::Response& res) {
    // Read anew for each request, so an edited file takes effect without a restart.
    std::ifstream in(fs::path(dataDir_) / "remote.json");
    if (!in) {
        res.status = 404;
        res.set_content("no remote.json in the data folder", "text/plain");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    res.set_content(text.str(), "application/json");
}

}  // namespace liftshot::api
