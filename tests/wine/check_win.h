#pragma once
// The checks of the Windows test programs: one "ok" or "FAIL" line each; the program's
// exit status is 0 when no check failed.

#include <cstdio>

namespace vardel::wine_test {

inline int failures = 0;

inline void Check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok" : "FAIL", what);
    std::fflush(stdout);
    if (!ok) ++failures;
}

// Prints the closing line and gives the exit status.
inline int Finish(const char* name) {
    std::printf("%s: %s\n", name, failures == 0 ? "passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}

}  // namespace vardel::wine_test
