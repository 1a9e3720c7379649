#pragma once

// Fatal range check of the decompression model. Unlike assert() it stays active in release builds:
// a value out of range here would silently corrupt a decompression schedule, so the process ends
// with the checked expression as its message. Callers keep every value in range.
#define TRIMIX_ASSERT(expressionP)                                                                           \
    ((expressionP) ? static_cast<void>(0) : trimixAssertionFailed(#expressionP, __FILE__, __LINE__))

[[noreturn]] void trimixAssertionFailed(const char* expressionP, const char* fileP, int lineP);
