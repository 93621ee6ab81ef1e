/*
 * Passes control between nested coroutines and records on the shared Routine what the innermost
 * one waits for, with current following each step down into a child and back up to its parent.
 */
#include "engine/core/coroutine.h"

#include "engine/core/world.h"

namespace engine {

std::coroutine_handle<> Co::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.routine) p.routine->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Co::await_suspend(Handle caller) noexcept {
    promise_type& child = handle_.promise();
    // Sharing the caller's routine lets waits inside the child be recorded in the same place.
    child.routine = caller.promise().routine;
    child.parent = caller;
    if (child.routine) child.routine->current = handle_;
    return handle_;
}

void Co::await_resume() {
    // An exception stored by the child surfaces here, in the parent that awaited it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void detail::WaitAwaiter::await_suspend(Co::Handle h) {
    Routine* r = h.promise().routine;
    if (!r) return;
    World& w = World::current();
    r->current = h;
    r->wait = kind;
    r->frame = w.time().frameCount;
    if (kind == WaitKind::GameSeconds) r->until = w.time().time + seconds;
    if (kind == WaitKind::RealSeconds) r->until = w.time().unscaledTime + seconds;
    r->predicate = std::move(predicate);
}

}  // namespace engine
