// liftshot-api: the local stand-in for the studio's servers (event log, gift codes, time, the
// remote configuration document, promo pictures). Prints the address it listens on, then serves
// until it is stopped.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "apps/tools/liftshot-api/api_server.h"

int main(int argc, char** argv) {
    CLI::App app{"liftshot-api: a local stand-in for the studio's API and log servers"};
    int port = 8787;
    std::string dataDir = ".";
    std::string configFile;
    liftshot::api::TlsFiles tls;
    app.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataDir, "folder of received.jsonl, events.jsonl, remote.json and promo/");
    app.add_option("--config", configFile, "JSON file: gift codes, seed, fault switches");
    auto* cert = app.add_option("--tls-cert", tls.certificate, "PEM certificate: serve https");
    app.add_option("--tls-key", tls.privateKey, "PEM private key of the certificate")->needs(cert);
    cert->needs(app.get_option("--tls-key"));
    CLI11_PARSE(app, argc, argv);

    liftshot::api::ServerConfig config;
    std::string why;
    if (!configFile.empty() && !liftshot::api::ServerConfig::load(configFile, config, &why)) {
        std::cerr << "liftshot-api: " << why << "\n";
        return 2;
    }
    // SIGTERM and SIGINT are taken by one thread that stops the server; the server's own threads,
    // started after this, inherit the mask.
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    liftshot::api::ApiServer server(config, dataDir, tls);
    if (!server.bind(port, &why)) {
        std::cerr << "liftshot-api: " << why << "\n";
        return 1;
    }
    std::atomic<bool> finished = false;
    std::thread quitter([&server, &finished, quit] {
        int signal = 0;
        sigwait(&quit, &signal);
        // The HTTP library drops a stop that arrives before its listener has started (a signal
        // right after the address is printed): repeat it until the server has ended.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::cout << "liftshot-api listening on " << server.baseUrl() << "/" << std::endl;
    server.run();
    finished = true;
    pthread_kill(quitter.native_handle(), SIGTERM);  // wakes a quitter that still waits
    quitter.join();
    return 0;
}
