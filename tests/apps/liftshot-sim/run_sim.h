#pragma once
// Runs the headless program as a user would, with its output and exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace simtest {

struct SimRun {
    int exitCode;
    std::string out;
};

inline SimRun runSim(const std::string& args) {
    std::string cmd = std::string(LIFTSHOT_SIM) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace simtest
