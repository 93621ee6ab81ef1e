#pragma once
// Resumable routines as C++20 coroutines. A routine is a function returning `Co` that
// `co_await`s waits:
//
//     Co Blink() {
//         co_await wait(0.5f);              // game seconds: stands still at time scale 0
//         co_await waitReal(1.f);           // real seconds
//         co_await nextFrame();
//         co_await waitUntil([&] { return ready; });
//         co_await Other();                 // nested routine, runs to its end first
//     }
//
// A component starts it (`startCoroutine(Blink())`), which runs it at once up to its first wait;
// the world resumes it in the coroutine phase of later frames. It ends with its owner's
// deactivation or destruction, or when stopped by handle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Routine;

class Co {
public:
    struct promise_type {
        Routine* routine = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Co get_return_object() { return Co{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Co() = default;
    explicit Co(Handle h) : handle_(h) {}
    Co(Co&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Co& operator=(Co&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another runs it inside the caller's routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume();

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, Frame, Until };

struct Routine {
    uint32_t id = 0;
    class Component* owner = nullptr;
    Co::Handle root;
    Co::Handle current;  // the innermost routine running
    WaitKind wait = WaitKind::None;
    double until = 0;       // game or real time at which the wait ends
    uint64_t frame = 0;     // frame in which a one-frame wait was made
    std::function<bool()> predicate;
    bool done = false;
    bool stopped = false;
    int running = 0;  // resumes in progress: the frames may not be destroyed meanwhile
};

struct CoroutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter wait(float gameSeconds) { return {WaitKind::GameSeconds, gameSeconds, {}}; }
inline detail::WaitAwaiter waitReal(float realSeconds) { return {WaitKind::RealSeconds, realSeconds, {}}; }
inline detail::WaitAwaiter nextFrame() { return {WaitKind::Frame, 0, {}}; }
inline detail::WaitAwaiter waitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}

}  // namespace engine
