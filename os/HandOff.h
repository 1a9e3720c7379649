#pragma once

// ThreadSanitizer sees only the ordering made by code built with it. A hand-off through a library
// built without it, such as the window's event queue that carries posted functors to the main thread,
// looks to the tool like no ordering at all: everything the posting thread wrote before the post would
// be reported as racing with what the main thread does with it. handOver() before the hand-off and
// takeOver() before the object is used tell the tool that the one happens before the other. Both
// compile to nothing in builds without ThreadSanitizer.

#if defined(__SANITIZE_THREAD__)
#define FATHOMIX_HAND_OFF_ANNOTATED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define FATHOMIX_HAND_OFF_ANNOTATED 1
#endif
#endif

#ifdef FATHOMIX_HAND_OFF_ANNOTATED
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace Halvex::Os {

// On the thread that hands the object over, after it has written it.
inline void handOver([[maybe_unused]] const void* objectP)
{
#ifdef FATHOMIX_HAND_OFF_ANNOTATED
    __tsan_release(const_cast<void*>(objectP));
#endif
}

// On the thread that takes the object over, before it reads it.
inline void takeOver([[maybe_unused]] const void* objectP)
{
#ifdef FATHOMIX_HAND_OFF_ANNOTATED
    __tsan_acquire(const_cast<void*>(objectP));
#endif
}

} // namespace Halvex::Os
