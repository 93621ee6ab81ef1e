#include "engine/core/bounded_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace engine {

std::optional<std::string> readBoundedFile(const std::string& file, size_t maxBytes, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return fail(std::string("cannot be read: ") + std::strerror(errno));
    // Checked on the open file, so a swap of the path after the check changes nothing.
    struct stat st {};
    if (fstat(fileno(in.get()), &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(tooLarge);
    std::string text;
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = std::fread(text.data(), 1, text.size(), in.get());
    text.resize(got);
    // A file that grows while it is read is read up to the limit and refused beyond it.
    char more[4096];
    while (size_t n = std::fread(more, 1, sizeof more, in.get())) {
        if (text.size() + n > maxBytes) return fail(tooLarge);
        text.append(more, n);
    }
    if (std::ferror(in.get())) return fail(std::string("cannot be read: ") + std::strerror(errno));
    return text;
}

}  // namespace engine
