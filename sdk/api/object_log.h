#pragma once
// One waiting entry of the SDK's event log and the file "log.dat" that keeps the queue across
// runs. The file holds one JSON object a line, so a body may hold any text (";s;", new lines).
// A file in the old form ("id;s;url;s;body;s;tries" records) is read once and written back in
// the new form.
#include <cstdint>
#include <deque>
#include <string>

namespace Myapi {

struct ObjectLog {
    int64_t logId = 0;
    std::string url;
    std::string jsonData;
    int tryCount = 0;
    int64_t createdMs = 0;  // device time it was queued; 0 for entries of the old form

    std::string toLine() const;
    // A line of the new form; false when it is not one.
    static bool fromLine(const std::string& line, ObjectLog& out);
    // A record of the old form: the first field is the id, the last the try count, the second the
    // address, and whatever lies between is the body (which may itself hold ";s;").
    static bool fromData(const std::string& text, ObjectLog& out);
};

namespace logfile {

// Reads the queue; false with the reason when the file exists but cannot be read. Lines that are
// not entries are skipped, each named in `skipped`. `wasOldForm` tells that the file should be
// written again.
bool read(const std::string& path, std::deque<ObjectLog>& out, std::string* why, bool* wasOldForm,
          std::string* skipped);
// Replaces the file with the queue (written beside it, then renamed over it, so a crash leaves
// the old or the new file, never half of one); false with the reason.
bool write(const std::string& path, const std::deque<ObjectLog>& queue, std::string* why);

}  // namespace logfile
}  // namespace Myapi
