#pragma once
// Screenshots: the frame's pixels are read at once (about a millisecond) and written as PNG on a
// worker thread, since encoding takes tens of milliseconds and must not stall a frame.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class ScreenshotWriter {
public:
    ScreenshotWriter();
    ~ScreenshotWriter();  // finishes every queued file
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Reads the current frame buffer and queues it to be written to `path`.
    void capture(const std::string& path, int width, int height);
    // Queues RGBA pixels, rows from the bottom as GL reads them, to be written to `path`.
    void queue(const std::string& path, int width, int height, std::vector<uint8_t> pixels);
    // Waits until every queued file is written.
    void flush();
    int written() const;

private:
    struct Job {
        std::string path;
        int width, height;
        std::vector<uint8_t> pixels;  // rows from the bottom, as GL reads them
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false, stop_ = false;
    int written_ = 0;
    std::thread worker_;
};

}  // namespace engine
