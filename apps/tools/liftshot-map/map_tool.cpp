/*
 * Runs the two commands of the map tool and turns their outcome into an exit code. runMapTool
 * parses the command line, fills in the content folder when none is given, silences the engine's
 * console log and hands over to check() or preview(). Faults in the map go to the output stream
 * for check and to the error stream for preview, where complaints about the command line go as
 * well.
 */
#include "apps/tools/liftshot-map/map_tool.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "apps/common/content_check.h"
#include "apps/common/register_types.h"
#include "apps/tools/liftshot-map/map_preview.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/storage/folders.h"

namespace liftshot::tools {
namespace {

constexpr const char* kUsage =
    "usage: liftshot-map check FILE [--content DIR]\n"
    "       liftshot-map preview FILE --out PNG [--content DIR] [--scale PIXELS_PER_METRE]\n";

struct Arguments {
    // An empty `content` means the folder is to be found from the program's path.
    std::string command, file, out, content;
    float scale = 14;
};

// The arguments, or nothing with what is wrong in `why`.
std::optional<Arguments> parseArguments(const std::vector<std::string>& args, std::string* why) {
    Arguments a;
    // No arguments at all leaves `why` empty, so the caller prints just the usage.
    if (args.empty() || (args[0] != "check" && args[0] != "preview")) {
        *why = args.empty() ? "" : "unknown command \"" + args[0] + "\"";
        return std::nullopt;
    }
    a.command = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // check takes only --content, so --out or --scale there ends as an unknown option.
        bool takesValue = arg == "--content" || (a.command == "preview" && (arg == "--out" || arg == "--scale"));
        if (takesValue) {
            if (i + 1 == args.size()) {
                *why = arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (arg == "--content") a.content = value;
            if (arg == "--out") a.out = value;
            if (arg == "--scale") {
                // The whole text must be used up, so "14px" is refused, and the range is tested
                // negated so that "nan" fails it too.
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), a.scale);
                if (ec != std::errc() || end != value.data() + value.size() || !(a.scale >= 1 && a.scale <= 200)) {
                    *why = "--scale \"" + value + "\" is not a number of pixels a metre from 1 to 200";
                    return std::nullopt;
                }
            }
        } else if (arg.starts_with("--")) {
            *why = "unknown option " + arg;
            return std::nullopt;
        } else if (a.file.empty()) {
            a.file = arg;
        } else {
            *why = "one map file at a time (\"" + arg + "\" is a second)";
            return std::nullopt;
        }
    }
    if (a.file.empty()) *why = a.command + " needs a map FILE";
    else if (a.command == "preview" && a.out.empty()) *why = "preview needs --out PNG";
    // `why` doubles as the fault flag, so the caller must pass it in empty.
    if (!why->empty()) return std::nullopt;
    return a;
}

int check(const Arguments& a, std::ostream& out) {
    engine::audio::useSilentDevice();  // the map's sounds load, nothing plays
    apps::registerAllTypes();
    std::vector<std::string> faults = apps::checkMapFile(a.content, a.file);
    // A fault is this command's result, so it goes to `out`, and one is enough for exit code 1.
    for (const std::string& fault : faults) out << fault << "\n";
    if (faults.empty()) out << a.file << ": ok\n";
    return faults.empty() ? 0 : 1;
}

int preview(const Arguments& a, std::ostream& err) {
    Font font;
    std::string why;
    if (!font.load(Font::defaultFile(), &why)) {
        err << "liftshot-map: " << why << "\n";
        return 1;
    }
    std::optional<MapPreview> picture = previewMapFile(a.content, a.file, font, a.scale, &why);
    // writePng runs only when there is a picture. A fault from previewMapFile is printed without
    // the program's name, a failed write with it.
    if (!picture || !picture->canvas.writePng(a.out, &why)) {
        err << (picture ? "liftshot-map: " : "") << why << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int runMapTool(const std::vector<std::string>& args, const char* programPath, std::ostream& out, std::ostream& err) {
    std::string why;
    std::optional<Arguments> a = parseArguments(args, &why);
    if (!a) {
        if (!why.empty()) err << "liftshot-map: " << why << "\n";
        err << kUsage;
        return 2;
    }
    if (a->content.empty()) a->content = engine::folders::contentDirFor(programPath);
    engine::log::setConsole(false);  // the faults are the output; the engine's log lines repeat them
    int code = a->command == "check" ? check(*a, out) : preview(*a, err);
    engine::log::setConsole(true);
    return code;
}

}  // namespace liftshot::tools
