#pragma once
// liftshot-api: a local stand-in for the studio's servers, as the test ad network stands in for
// the ad networks.
//
//   POST .../login, .../logAd, ... (every event of the SDK's event log, under any path prefix)
//        {"status":1,"message":"ok"}; the first delivery of each "logid" is appended to
//        events.jsonl, a re-send of one already there is answered the same and not appended.
//   POST or GET .../checkgiftcode?code=C&time=T   the code's rewards from the config (status 1),
//        or {"status":0} for an unknown code.
//   GET  /time            a "Date" header with the server's time (and {"status":1,"time":ms}).
//   GET  /remote-config   remote.json of the data folder (the remote configuration document).
//   GET  /promo/...       files of the data folder's promo/ folder (cross-promotion pictures).
//
// Every request is appended to received.jsonl in the data folder as one JSON object a line:
// method, path, query, body, and the fault it drew, once its answer has gone out (so lines of
// requests that overlap, or follow each other closely, may be in the order their answers ended). Faults (server_config.h) apply to every
// route but the promo files, which take theirs from "promoFaults" by file.
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "apps/tools/liftshot-api/server_config.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace liftshot::api {

struct TlsFiles {
    std::string certificate;  // PEM; both empty: plain http
    std::string privateKey;
};

class ApiServer {
public:
    ApiServer(ServerConfig config, std::string dataDir, TlsFiles tls = {});
    ~ApiServer();

    // Binds 127.0.0.1 (port 0: a free one); false with the reason.
    bool bind(int port, std::string* why);
    int port() const { return port_; }
    std::string baseUrl() const;
    // Serves until stop(); a refusal closes the port for its time and opens it again.
    void run();
    void stop();

private:
    std::unique_ptr<httplib::Server> makeServer();
    void addRoutes(httplib::Server& server);
    // Applies the request's fault; true when the fault has answered it.
    bool answerFault(Fault fault, const httplib::Request& req, httplib::Response& res);
    void record(const httplib::Request& req, Fault fault);
    void onEvent(const std::string& event, const httplib::Request& req, httplib::Response& res);
    void onGiftCode(const httplib::Request& req, httplib::Response& res);
    void onTime(httplib::Response& res);
    void onRemoteConfig(httplib::Response& res);
    void onPromo(const std::string& file, httplib::Response& res);
    void loadDeliveredIds();

    ServerConfig config_;
    std::string dataDir_;
    TlsFiles tls_;
    FaultDraw faults_;
    int port_ = 0;

    std::mutex serverMutex_;
    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> refusing_{false};

    std::mutex fileMutex_;
    std::ofstream received_;
    std::ofstream events_;
    std::set<std::string> deliveredIds_;

    std::mutex stopMutex_;
    std::condition_variable stopped_;
};

}  // namespace liftshot::api
