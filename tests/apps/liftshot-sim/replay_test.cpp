// liftshot-sim --replay as a user runs it: recordings written by hand (the window's own are
// replayed in tests/apps/liftshot/replay_window_test.cpp), bad arguments and bad files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/apps/liftshot-sim/run_sim.h"

namespace fs = std::filesystem;

namespace {

using simtest::runSim;

// A recording's header as the window writes it, with the saved data and scene given.
std::string header(const std::string& store, const std::string& scene = "Title", const std::string& remoteUrl = "") {
    return R"({"format":"liftshot-recording","version":1,"seed":3,"bot":false,"screen":[540,960],"scene":")" + scene +
           R"(","clockStartMs":1798000000000,"country":"us","language":"en","systemMemoryMB":4096,"adTestProfile":null,"remoteConfig":null,"remoteConfigUrl":")" +
           remoteUrl + R"(","store":)" + store + "}\n";
}

// The process id in the folder's name keeps test processes running at the same time apart. Tests
// within one process use the same path in turn, each removing it at its end.
class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("liftshot-replay-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the full path so that the call can stand directly inside replay(). The file is
    // closed by then, and an earlier one of the same name is overwritten.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // Only builds the arguments; runSim starts the program. They pass through a shell unquoted, so
    // a path with spaces would be split.
    std::string replay(const std::string& file, const std::string& extra = "") {
        return "--replay " + file + " --content " SHIPPED_CONTENT " " + extra;
    }
    fs::path dir;
};

// Two seconds on the title, a tap in the middle of the screen and a key along the way.
std::string frames() {
    std::string out;
    // 120 steps of 0.016666668 s make just over 2 s. The pointer goes down at i = 30, about half a
    // second in, and up two frames later, at half of the header's 540 by 960 screen.
    for (int i = 0; i < 120; ++i) {
        // A raw string would keep \n as two characters, so the line's end comes from the ordinary
        // literal joined to it.
        if (i == 30) out += R"([0.016666668,[["net",17],["down",0,270.0,480.0]]])" "\n";
        else if (i == 32) out += R"([0.016666668,[["net",16],["up",0,270.0,480.0],["key","space",true]]])" "\n";
        else out += R"([0.016666668,[["net",17]]])" "\n";
    }
    return out;
}

TEST_F(Replay, PlaysEveryFrameWithTheRecordedSavedDataAndDeviceAndRepeatsItsSummary) {
    const std::string file =
        write("run.jsonl", header(R"([["MONEY_DATA_","int",1234],["STAGE_DATA_","int",3]])") + frames());
    // The given data folder's saved data is replaced by the recording's.
    auto first = runSim(replay(file, "--data-dir " + (dir / "data").string()));
    ASSERT_EQ(first.exitCode, 0) << first.out;
    auto summary = nlohmann::json::parse(first.out);
    EXPECT_EQ(summary["frames"], 120);
    // The sum is 2.00000016, not 2, because the recorded step is slightly more than a sixtieth of
    // a second.
    EXPECT_NEAR(summary["seconds"].get<double>(), 120 * 0.016666668, 1e-6);
    // Map and money come from the STAGE_DATA_ and MONEY_DATA_ entries in the header, as no --map
    // is given.
    EXPECT_EQ(summary["map"], 3);
    EXPECT_EQ(summary["money"], 1234);
    // The device facts are the recording's, not this machine's.
    EXPECT_NE(summary["log"].dump().find("mysdk: systemMemorySize=4096"), std::string::npos) << summary["log"].dump();
    // Without a data folder it runs in a scratch one of its own, to the same end.
    auto second = runSim(replay(file));
    ASSERT_EQ(second.exitCode, 0) << second.out;
    // The whole summary is compared, log included, so nothing in it may depend on which data
    // folder was used.
    EXPECT_EQ(nlohmann::json::parse(second.out), summary);
}

// A remote configuration fetched from a web address is not fetched again: its recorded answer
// comes at its frame, here a failure, which the service logs as it did in the window.
TEST_F(Replay, ARemoteAnswerComesFromTheRecordingAtItsFrame) {
    const std::string url = "http://127.0.0.1:9/remote.json";
    // The first frame is a bare step, which shows that the list of events may be left out. The
    // answer arrives with the second frame.
    const std::string file = write("remote.jsonl", header("[]", "Title", url) + "[0.016666668]\n" +
                                                       R"([0.016666668,[["remote",false,"recorded failure"]]])" "\n");
    auto run = runSim(replay(file));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto log = nlohmann::json::parse(run.out)["log"];
    int failures = 0;
    for (const auto& line : log) {
        const std::string text = line.get<std::string>();
        // Selects lines by their beginning, then the check below compares the full text, so a
        // changed ending fails instead of being passed over.
        if (text.find("remote config: ") == 0) {
            EXPECT_EQ(text, "remote config: " + url + ": recorded failure; the last values stay in force");
            ++failures;
        }
    }
    // Exactly one: zero would mean the recorded answer was not delivered, and more that it was
    // reported again.
    EXPECT_EQ(failures, 1) << log.dump();
}

TEST_F(Replay, BadArgumentsAndBadRecordingsAreClearErrors) {
    // A sound recording, so that in the cases adding --bot, --script or --seed the additional flag
    // is the only reason to refuse.
    const std::string good = write("good.jsonl", header("[]") + frames());
    struct Case {
        const char* what;
        std::string args;
        std::string message;
    };
    const std::string h = header("[]");
    // The files are written while this array is being filled, before the first run, so each case
    // needs a file name of its own or a later one would replace its content. In the deep case 256
    // brackets are within the limit and the 257th, at byte 257, breaks it. /dev/zero never ends,
    // so it has to be refused by its kind and not by reading it through.
    const Case cases[] = {
        {"missing file", "--replay " + (dir / "none.jsonl").string(), "File does not exist"},
        {"with the bot", replay(good, "--bot"), "excludes"},
        {"with a script", replay(good, "--script " + good), "excludes"},
        {"with a seed", replay(good, "--seed 2"), "excludes"},
        {"empty file", replay(write("empty.jsonl", "")), "empty, not a liftshot recording"},
        {"not JSON", replay(write("text.jsonl", "hello\n")), "text.jsonl:1: not JSON"},
        {"another format", replay(write("other.jsonl", R"({"format":"x","version":1})" "\n")), "not a liftshot recording"},
        {"a later version", replay(write("v2.jsonl", R"({"format":"liftshot-recording","version":2})" "\n")),
         "version 2 is not known"},
        {"no seed", replay(write("noseed.jsonl", R"({"format":"liftshot-recording","version":1})" "\n")),
         "the header has no \"seed\""},
        {"bad store type", replay(write("store.jsonl", header(R"([["K","int","x"]])"))), "the value is not of type \"int\""},
        {"bad store entry", replay(write("entry.jsonl", header(R"([["K"]])"))), "expected [key, type, value]"},
        {"demo scene", replay(write("demo.jsonl", header("[]", ""))), "demo scene"},
        {"scene not in content", replay(write("scene.jsonl", header("[]", "Nowhere"))), "has no scene \"Nowhere\""},
        {"frame not an array", replay(write("frame.jsonl", h + "{}\n")), "frame.jsonl:2: expected a frame"},
        {"negative step", replay(write("step.jsonl", h + "[0.01]\n[-1]\n")), "step.jsonl:3: frame step -1"},
        {"unknown event", replay(write("event.jsonl", h + R"([0.01,[["jump",1]]])" "\n")), "unknown event \"jump\""},
        {"short pointer event", replay(write("pointer.jsonl", h + R"([0.01,[["down",0,1]]])" "\n")),
         "expected 3 values after \"down\""},
        {"clock going back", replay(write("net.jsonl", h + R"([0.01,[["net",-5]]])" "\n")), "cannot go back"},
        {"remote answer not text", replay(write("remote.jsonl", h + R"([0.01,[["remote",true,5]]])" "\n")),
         "remote answer: expected a string"},
        {"key without name", replay(write("key.jsonl", h + R"([0.01,[["key",1,true]]])" "\n")), "key name: expected a string"},
        {"a device, not a file", "--replay /dev/zero", "/dev/zero: is not a regular file"},
        {"a frame nested without end", replay(write("deep.jsonl", h + std::string(100000, '[') + "\n")),
         "deep.jsonl:2: not JSON: nested deeper than 256 levels at byte 257"},
        {"stray bytes in a remote answer", replay(write("bytes.jsonl", h + "[0.01,[[\"remote\",true,\"\xFF\xFE\"]]]\n")),
         "bytes.jsonl:2: not JSON"},
    };
    // The checks inside are EXPECTs, so one failing case does not keep the rest from running; the
    // trace names the case in each failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = runSim(c.args);
        // Code 2 means refused with a message. A crash would give a different code, so it cannot
        // pass for a refusal.
        EXPECT_EQ(run.exitCode, 2) << run.out;
        // The output includes the error stream, which runSim merges in. Only a part of the message
        // is looked for, so the text around it may change.
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

}  // namespace
