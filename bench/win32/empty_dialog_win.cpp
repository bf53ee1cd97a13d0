// empty-dialog: the working-set baseline of scripts/measure-program.sh. A program built
// like vardel.exe (the same toolchain and static runtime, a GUI program) that shows one
// empty dialog and waits until it is closed; what Wine and the runtime cost
// before any of Vardel's own work.
#include <windows.h>

#include <array>

namespace {

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // A dialog template in memory: caption, system menu, no controls; then the empty menu,
    // class and title arrays.
    struct alignas(4) Template {
        DLGTEMPLATE header;
        std::array<WORD, 3> menuClassTitle;
    } dialog{};
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER;
    dialog.header.cx = 200;
    dialog.header.cy = 100;
    return static_cast<int>(DialogBoxIndirectParamW(instance, &dialog.header, nullptr, DialogProc, 0));
}
