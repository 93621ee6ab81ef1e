/*
 * Lists, reads, changes, exports and imports the values saved in a folder's store. run() matches
 * the command against kCommands, checks the operands and dispatches; set and import check their
 * input before they open the store, while the other commands have it opened for them. The store's
 * log is captured instead of shown on the console: passOnStoreLog prints and clears it, once after
 * opening and again after writes, when a remaining line means failure. Exit codes are 0 for
 * success, 1 for a failure and 2 for a bad command line.
 */
#include "apps/tools/liftshot-prefs/prefs_tool.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "apps/tools/liftshot-prefs/prefs_values.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"

namespace liftshot::tools {
namespace {

namespace fs = std::filesystem;
using engine::StoredType;
using engine::StoredValue;

constexpr const char* kUsage =
    "usage: liftshot-prefs DIR list\n"
    "       liftshot-prefs DIR get KEY\n"
    "       liftshot-prefs DIR set KEY int|float|string VALUE\n"
    "       liftshot-prefs DIR delete KEY\n"
    "       liftshot-prefs DIR export FILE\n"
    "       liftshot-prefs DIR import FILE\n";

struct Command {
    std::string_view name;
    int operands;     // after the command's name
    bool readsOnly;   // needs saved data to be there already
};

// run() reaches export by being the last one left, so a command added here needs its own branch
// there.
constexpr Command kCommands[] = {{"list", 0, true},    {"get", 1, true},     {"set", 3, false},
                                 {"delete", 1, false}, {"export", 1, true},  {"import", 1, false}};

const Command* findCommand(const std::string& name) {
    for (const Command& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

class PrefsTool {
public:
    PrefsTool(std::ostream& out, std::ostream& err) : out_(out), err_(err) { engine::log::setConsole(false); }
    ~PrefsTool() {
        // Closed while the console is still off and log_ still exists, so lines logged by closing
        // stay off the console.
        store_.close();
        engine::log::setConsole(true);
    }

    int run(const std::vector<std::string>& args) {
        const Command* command = args.size() >= 2 ? findCommand(args[1]) : nullptr;
        // The count must match exactly: set needs 2 + 3 = 5 arguments, folder and command
        // included.
        if (!command || args.size() != 2 + static_cast<size_t>(command->operands)) {
            if (command)
                err_ << "liftshot-prefs: " << args[1] << " takes " << command->operands << " argument(s)\n";
            else if (args.size() >= 2)
                err_ << "liftshot-prefs: unknown command \"" << args[1] << "\"\n";
            err_ << kUsage;
            return 2;
        }
        dir_ = args[0];
        const std::string_view name = command->name;
        std::vector<std::string> operands(args.begin() + 2, args.end());
        bool takesKey = name == "get" || name == "set" || name == "delete";
        if (takesKey && !checkKey(operands[0])) return 1;
        // These two open the store themselves, after their operands have been checked, so a bad
        // value or file leaves the saved data untouched.
        if (name == "set") return set(operands);
        if (name == "import") return import(operands[0]);
        if (!openStore(command->readsOnly)) return 1;
        if (name == "list") return list();
        if (name == "get") return get(operands[0]);
        if (name == "delete") return remove(operands[0]);
        return exportTo(operands[0]);
    }

private:
    int fail(const std::string& what) {
        err_ << "liftshot-prefs: " << what << "\n";
        return 1;
    }

    bool failed(const std::string& what) {
        fail(what);
        return false;
    }

    bool checkKey(const std::string& key) {
        if (key.empty()) return failed("a key is not empty");
        if (!isValidUtf8(key)) return failed("key " + inQuotes(key) + " is not valid UTF-8");
        return true;
    }

    // Opens the folder's store and reports what opening it did (a damaged file moved aside).
    bool openStore(bool mustExist) {
        std::error_code ec;
        if (!fs::is_directory(dir_, ec)) return failed(dir_ + " is not a folder");
        // Tested before opening, so a command that just reads does not start a store in a folder
        // without one.
        if (mustExist && !fs::exists(fs::path(dir_) / "prefs.sqlite", ec))
            return failed("no saved data in " + dir_ + " (no prefs.sqlite)");
        std::string why;
        if (!store_.open(dir_, &why)) return failed(why);
        // Clearing these lines here keeps them out of done(), which would otherwise take a damaged
        // file moved aside for a failed write.
        passOnStoreLog();  // what opening did: a damaged file moved aside and a fresh store started
        return true;
    }

    // Passes on the lines the store logged since the last call; whether there were any.
    bool passOnStoreLog() {
        std::vector<std::string> lines = log_.lines();
        for (const std::string& line : lines) err_ << "liftshot-prefs: " << line << "\n";
        log_.clear();
        return !lines.empty();
    }

    // After the writes, a logged line is a value that did not reach the file.
    int done() { return passOnStoreLog() ? 1 : 0; }

    SavedValues values() const {
        SavedValues all;
        store_.forEach([&](std::string_view k, const StoredValue& v) { all.emplace(std::string(k), v); });
        return all;
    }

    int list() {
        for (const auto& [key, value] : values()) {
            std::string text = storedValueText(value);
            // Strings are quoted here but printed bare by get.
            out_ << key << '\t' << storedTypeName(value.type) << '\t'
                 << (value.type == StoredType::String ? inQuotes(text) : text) << '\n';
        }
        return 0;
    }

    int get(const std::string& key) {
        SavedValues all = values();
        auto it = all.find(key);
        if (it == all.end()) return fail("no key " + inQuotes(key) + " in " + dir_);
        out_ << storedValueText(it->second) << '\n';
        return 0;
    }

    int set(const std::vector<std::string>& operands) {
        const std::string& key = operands[0];
        auto type = storedTypeNamed(operands[1]);
        if (!type) return fail("set " + key + ": type \"" + operands[1] + "\" is not int, float or string");
        std::string why;
        auto value = parseStoredValue(*type, operands[2], &why);
        if (!value) return fail("set " + key + ": " + why);
        if (!openStore(false)) return 1;
        write(key, *value);
        return done();
    }

    int remove(const std::string& key) {
        if (!store_.hasKey(key)) return fail("no key " + inQuotes(key) + " in " + dir_);
        store_.deleteKey(key);
        return done();
    }

    int exportTo(const std::string& file) {
        std::string why;
        // Converted before the file is opened, since opening empties a file that is already there.
        auto text = exportJson(values(), &why);
        if (!text) return fail(why);
        std::ofstream stream(file, std::ios::binary);
        stream << *text;
        // Closing flushes the buffer, so the test below also sees a write that fails at the end.
        stream.close();
        if (!stream) return fail("cannot write " + file);
        return 0;
    }

    int import(const std::string& file) {
        // A file that cannot be opened gets this short message; readFile's own fault text covers
        // what goes wrong later.
        if (!std::ifstream(file, std::ios::binary)) return fail("cannot read " + file);
        std::string text;
        try {
            text = engine::Resources::readFile(file);
        } catch (const engine::ContentError& e) {
            return fail(std::string(e.what()));
        }
        std::string why;
        auto imported = importJson(text, &why);
        if (!imported) return fail(file + ": " + why);
        if (!openStore(false)) return 1;
        // Import replaces rather than merges: with a and b saved and b and c in the file, b and c
        // remain. It comes after parsing and opening, so a failure there deletes nothing.
        store_.deleteAll();
        for (const auto& [key, value] : *imported) write(key, value);
        return done();
    }

    // The type picks which member is read. Nothing is returned, so a value that fails to be stored
    // shows up through the log that done() looks at.
    void write(const std::string& key, const StoredValue& value) {
        switch (value.type) {
            case StoredType::Int: store_.setInt(key, value.i); break;
            case StoredType::Float: store_.setFloat(key, value.f); break;
            case StoredType::String: store_.setString(key, value.s); break;
        }
    }

    std::ostream& out_;
    std::ostream& err_;
    // Declared before store_ and so destroyed after it.
    engine::log::Capture log_;
    engine::Store store_;
    std::string dir_;
};

}  // namespace

int runPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return PrefsTool(out, err).run(args);
}

}  // namespace liftshot::tools
