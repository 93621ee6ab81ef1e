/*
 * Turns queue entries into text and back, and keeps the whole queue in one file. Reading splits
 * the file into lines, takes the old or the new form from the first line that is not empty, and
 * decodes into a local queue that replaces the caller's only at the end. Writing produces the new
 * form alone, through a second file and a rename. No state is kept between calls: the caller holds
 * the queue and decides when to save it.
 */
#include "sdk/api/object_log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/bounded_file.h"
#include "engine/json/json.h"

namespace Myapi {
namespace {

constexpr std::string_view kSeparator = ";s;";

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(kSeparator, start)) != std::string::npos; start = at + kSeparator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Accepts a number only when it fills the whole text: "12a" stops after 2 of 3 characters and
// fails. `out` may already be changed by then, so it must not be used after false.
template <class Int>
bool parseInt(const std::string& text, Int& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        long long value = std::stoll(text, &used);
        out = static_cast<Int>(value);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// An old-form record starts with a number and the separator; anything else continues the body of
// the record before it, cut there by a new line.
bool startsOldRecord(const std::string& line) {
    size_t at = line.find(kSeparator);
    int64_t id = 0;
    return at != std::string::npos && parseInt(line.substr(0, at), id);
}

}  // namespace

// `logfile::read` cuts the file at new lines, so the JSON of an entry has to stay on one line.
std::string ObjectLog::toLine() const {
    engine::Json j = {{"logId", logId}, {"url", url}, {"jsonData", jsonData}, {"tryCount", tryCount},
                      {"createdMs", createdMs}};
    return engine::json::write(j);
}

bool ObjectLog::fromLine(const std::string& line, ObjectLog& out) {
    auto parsed = engine::json::parse(line);
    if (!parsed || !parsed->is_object()) return false;
    const engine::Json& j = *parsed;
    auto id = j.contains("logId") ? engine::json::toInteger(j["logId"]) : std::nullopt;
    auto tries = j.contains("tryCount") ? engine::json::toInteger(j["tryCount"]) : std::nullopt;
    // A line without "createdMs" is read with 0, but one whose value is not an integer is
    // rejected.
    auto created = j.contains("createdMs") ? engine::json::toInteger(j["createdMs"]) : std::optional<long long>(0);
    if (!id || !tries || !created || !j.contains("url") || !j["url"].is_string() || !j.contains("jsonData") ||
        !j["jsonData"].is_string())
        return false;
    out = ObjectLog{*id, j["url"].get<std::string>(), j["jsonData"].get<std::string>(), static_cast<int>(*tries),
                    *created};
    return true;
}

bool ObjectLog::fromData(const std::string& text, ObjectLog& out) {
    std::vector<std::string> parts = split(text);
    // The smallest record has 4 parts. "7;s;u;s;a;s;b;s;2" gives 5, and the loop below joins the
    // middle ones again into the body "a;s;b".
    if (parts.size() < 4) return false;
    ObjectLog entry;
    if (!parseInt(parts.front(), entry.logId) || !parseInt(parts.back(), entry.tryCount)) return false;
    entry.url = parts[1];
    for (size_t i = 2; i + 1 < parts.size(); ++i) {
        if (i > 2) entry.jsonData += kSeparator;
        entry.jsonData += parts[i];
    }
    out = std::move(entry);
    return true;
}

namespace logfile {

bool read(const std::string& path, std::deque<ObjectLog>& out, std::string* why, bool* wasOldForm,
          std::string* skipped) {
    *wasOldForm = false;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return true;
    // The queue is capped, so a file past the text limit is not one this program wrote.
    auto text = engine::readBoundedFile(path, engine::kMaxTextFileBytes, why);
    if (!text) {
        *why = path + ": " + *why;
        return false;
    }
    std::vector<std::string> lines;
    for (size_t start = 0; start < text->size();) {
        // The last line may lack its new line: `find` then gives npos, which is cut to the text's
        // size.
        size_t end = std::min(text->find('\n', start), text->size());
        lines.emplace_back(*text, start, end - start);
        start = end + 1;
    }
    std::deque<ObjectLog> entries;
    auto skip = [&](size_t index) { *skipped += (skipped->empty() ? "line " : ", line ") + std::to_string(index + 1); };
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    if (first < lines.size() && !lines[first].starts_with("{")) {
        *wasOldForm = true;
        for (size_t i = first; i < lines.size();) {
            // The line a record starts on is kept because the loop moves `i` past the body's
            // further lines; a bad record is reported by that first line.
            size_t start = i;
            std::string record = lines[i++];
            while (i < lines.size() && !startsOldRecord(lines[i])) record += "\n" + lines[i++];
            ObjectLog entry;
            if (ObjectLog::fromData(record, entry)) entries.push_back(std::move(entry));
            else skip(start);
        }
    } else {
        for (size_t i = first; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            ObjectLog entry;
            if (ObjectLog::fromLine(lines[i], entry)) entries.push_back(std::move(entry));
            else skip(i);
        }
    }
    out = std::move(entries);
    return true;
}

bool write(const std::string& path, const std::deque<ObjectLog>& queue, std::string* why) {
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const ObjectLog& entry : queue) out << entry.toLine() << '\n';
        // Buffered output may fail only when flushed, so the check comes here, before the rename
        // can replace a good file. The enclosing block closes the stream first.
        if (!out.flush()) {
            *why = partial + ": cannot be written";
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        *why = path + ": " + failed.message();
        return false;
    }
    return true;
}

}  // namespace logfile
}  // namespace Myapi
