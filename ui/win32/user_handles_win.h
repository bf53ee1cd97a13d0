#pragma once
// RAII owners of USER objects the program creates itself (shared system and resource
// icons and cursors are never destroyed and need none). Non-copyable, movable. UI thread
// only.

#include <windows.h>

#include "platform/owned.h"

namespace vardel::win32 {

// An icon loaded at a chosen size (LoadImage without LR_SHARED): DestroyIcon.
using OwnedIcon = Owned<HICON, &DestroyIcon>;
// A menu loaded from a resource: DestroyMenu.
using OwnedMenu = Owned<HMENU, &DestroyMenu>;

}  // namespace vardel::win32
