/*
 * Reports a failed range check on stderr, flushed before abort ends the process.
 */
#include "trimix/TrimixAssert.h"

#include <cstdio>
#include <cstdlib>

void trimixAssertionFailed(const char* expressionP, const char* fileP, int lineP)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expressionP, fileP, lineP);
    std::fflush(stderr);
    std::abort();
}
