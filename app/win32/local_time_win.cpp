/*
 * Turns the local wall clock into whole seconds since the start of 1601, or 0 if the conversion
 * fails.
 */
#include "app/win32/local_time_win.h"

#include <windows.h>

namespace vardel::win32 {

LocalSeconds LocalSecondsNow() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME asFileTime{};
    if (!SystemTimeToFileTime(&local, &asFileTime)) return 0;
    const uint64_t hundredNs = (uint64_t{asFileTime.dwHighDateTime} << 32) | asFileTime.dwLowDateTime;
    return static_cast<LocalSeconds>(hundredNs / 10'000'000u);
}

}  // namespace vardel::win32
