/*
 * Remembers written keys for the life of the process; the lock covers only that set, so the log
 * write happens outside it.
 */
#include "engine/anim/report_once.h"

#include <mutex>
#include <unordered_set>

namespace engine::anim {

bool reportOnce(const std::string& key, const std::string& line, log::Level level) {
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    {
        std::lock_guard lock(mutex);
        if (!reported.insert(key).second) return false;
    }
    log::write(level, line);
    return true;
}

}  // namespace engine::anim
