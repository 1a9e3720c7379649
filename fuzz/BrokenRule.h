#pragma once

#include <cstdio>
#include <cstdlib>

namespace Halvex::Fuzz {

// A rule every input must keep (read, write, read gives the same, a refusal says why, ...). A broken
// rule stops the program, so that the fuzzer keeps the input as a crash.
inline void require(bool holdsP, const char* whatP)
{
    if (!holdsP) {
        std::fprintf(stderr, "Broken rule: %s\n", whatP);
        std::abort();
    }
}

} // namespace Halvex::Fuzz
