/*
 * Copies the frame buffer on the calling thread and encodes it on a worker. capture reads the
 * pixels and passes them to queue, which appends a job and wakes run; run takes jobs in order of
 * arrival and encodes with the mutex released, so queue need not wait for a file. The mutex guards
 * the job list, both flags and the count.
 */
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {

// worker_ is declared last in the class, so the mutex, conditions and job list exist before the
// thread starts using them.
ScreenshotWriter::ScreenshotWriter() : worker_([this] { run(); }) {}

ScreenshotWriter::~ScreenshotWriter() {
    flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ScreenshotWriter::capture(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    queue(path, width, height, std::move(pixels));
}

void ScreenshotWriter::queue(const std::string& path, int width, int height, std::vector<uint8_t> pixels) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({path, width, height, std::move(pixels)});
    }
    wake_.notify_one();
}

void ScreenshotWriter::flush() {
    std::unique_lock lock(mutex_);
    // busy_ stands for the job already taken off the list; an empty list alone would end the wait
    // while that file is still being written.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

int ScreenshotWriter::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

void ScreenshotWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        // stop_ ends the thread only once no job is left.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        // GL's rows start at the bottom, PNG's at the top; this thread is the only PNG writer.
        stbi_flip_vertically_on_write(1);
        for (size_t i = 3; i < job.pixels.size(); i += 4) job.pixels[i] = 255;  // the window is opaque
        bool ok = stbi_write_png(job.path.c_str(), job.width, job.height, 4, job.pixels.data(), job.width * 4) != 0;
        if (ok) log::info("screenshot: " + job.path);
        else log::error("screenshot: cannot write " + job.path);
        lock.lock();
        if (ok) ++written_;
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
