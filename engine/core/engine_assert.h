#pragma once
// Checks of the engine's own invariants, in debug builds only (release builds compile them out,
// so a check costs the frame nothing). A failed check is a bug in the engine or in how code
// calls it, never bad content: it names the invariant and where it broke, then aborts, since
// running on would corrupt what the invariant protects. Content and input faults are errors
// with a message instead (ContentError, log::error).
#ifdef NDEBUG
#define ENGINE_ASSERT(condition, what) ((void)0)
#else
#define ENGINE_ASSERT(condition, what) \
    ((condition) ? (void)0 : ::engine::invariantBroken(#condition, what, __FILE__, __LINE__))
#endif

namespace engine {

[[noreturn]] void invariantBroken(const char* condition, const char* what, const char* file, int line);

}  // namespace engine
