#pragma once
// The local date and time as the wall clock shows it.

#include "app/cycle_window.h"

namespace vardel::x11 {

// Seconds since 1601-01-01 00:00 local time; 0 when the system cannot tell.
LocalSeconds LocalSecondsNow();

}  // namespace vardel::x11
