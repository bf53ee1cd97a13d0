#pragma once
// Whether a monitor shows advanced colour (HDR) now: a copy of its pixels through GDI then
// comes out pale, beyond the tolerance of the picture searches.

#include <windows.h>

namespace vardel::win32 {

// False when the system cannot tell (before Windows 10 1709, a failed query, a monitor
// not found among the active display paths).
bool AdvancedColourOn(HMONITOR monitor);

}  // namespace vardel::win32
