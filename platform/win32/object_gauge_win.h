#pragma once
// Gauges of the GDI and USER objects this process holds, for leak checks: read one
// before and after some work; a leak shows as a rise. Compare readings of one gauge only,
// never the two gauges with each other nor readings across systems.
//
// Where the system counts them (Windows), the gauges are GetGuiResources' counts:
// GR_GDIOBJECTS and GR_USEROBJECTS. Where it answers 0 (Wine), they count themselves:
// - GDI: the slots of the process's GDI handle table that hold an object (a handle given
//   by its slot alone names whatever object is in that slot);
// - USER: the windows of this process (top-level, message-only and all their
//   descendants), and the menus and the icons and cursors of this process, found by
//   walking the user handle slots with IsMenu and GetCursorFrameInfo, neither of which
//   creates or changes anything. Hooks, accelerator tables and the like are not counted.
// Any thread; a USER reading made while another thread creates windows may be off by those.

#include <windows.h>

#include <array>
#include <cstdint>

namespace vardel::win32 {

uint32_t GdiObjectGauge();
uint32_t UserObjectGauge();

// The GDI objects by kind, indexed by GetObjectType's answer (OBJ_PEN to OBJ_COLORSPACE;
// index 0 stays 0), from the walk of the handle table: so that a rise names its kinds.
// Under Wine only: Windows does not name an object by its slot alone.
using GdiObjectKinds = std::array<uint32_t, OBJ_COLORSPACE + 1>;
GdiObjectKinds CountGdiObjectsByKind();

}  // namespace vardel::win32
