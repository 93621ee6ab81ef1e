#pragma once
// A real liftshot-api for tests: the program (LIFTSHOT_API_BIN, set by the build) started on
// 127.0.0.1 with its own data folder, a free port the first time and the same port after a
// restart, stopped with SIGTERM. Also the folder helpers the API tests share.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/json.h"

extern char** environ;

namespace apitest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    explicit TempDir(const std::string& name) {
        static int count = 0;
        path_ = fs::temp_directory_path() /
                ("liftshot-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The JSON objects of a .jsonl file, in order.
inline std::vector<engine::Json> readJsonLines(const std::string& path) {
    std::vector<engine::Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (auto parsed = engine::json::parse(line)) lines.push_back(*parsed);
    return lines;
}

class ApiServerProcess {
public:
    explicit ApiServerProcess(std::string dataDir) : dataDir_(std::move(dataDir)) {}
    ~ApiServerProcess() { stop(); }

    // Starts the program with `config` (a JSON text, empty: none) and `extra` arguments.
    void start(const std::string& config = "", std::vector<std::string> extra = {}) {
        stop();
        std::vector<std::string> args = {LIFTSHOT_API_BIN, "--data-dir", dataDir_, "--port", std::to_string(port_)};
        if (!config.empty()) {
            std::string file = dataDir_ + "/config.json";
            writeFile(file, config);
            args.insert(args.end(), {"--config", file});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed != 0) throw std::runtime_error(std::string("cannot start ") + argv[0]);
        // The first line names the address: "liftshot-api listening on http://127.0.0.1:PORT/".
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        size_t colon = line.rfind(':');
        if (line.find("listening on") == std::string::npos || colon == std::string::npos)
            throw std::runtime_error("liftshot-api did not start: \"" + line + "\"");
        base_ = line.substr(line.find("http"));
        port_ = std::stoi(line.substr(colon + 1));
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    bool running() const { return pid_ > 0; }

    // "http://127.0.0.1:PORT/" (https with a certificate).
    const std::string& base() const { return base_; }
    int port() const { return port_; }
    std::vector<engine::Json> received() const { return readJsonLines(dataDir_ + "/received.jsonl"); }
    std::vector<engine::Json> events() const { return readJsonLines(dataDir_ + "/events.jsonl"); }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string base_;
};

}  // namespace apitest
