/*
 * Moves the Unix time to the 1601 epoch and adds the zone's offset.
 */
#include "app/x11/local_time_x11.h"

#include <ctime>

namespace vardel::x11 {

namespace {
// 134,774 days of 86,400 seconds.
constexpr LocalSeconds kSecondsFrom1601To1970 = 11'644'473'600;
}

LocalSeconds LocalSecondsNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return 0;
    // tm_gmtoff counts seconds east of UTC, daylight saving included: 3600 for UTC+1.
    return kSecondsFrom1601To1970 + static_cast<LocalSeconds>(now) + local.tm_gmtoff;
}

}  // namespace vardel::x11
