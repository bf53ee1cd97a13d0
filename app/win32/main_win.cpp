// vardel.exe: the assistant a player runs. One modal main dialog per process start; the
// process ends when it closes. Takes no command-line options and reads no environment.
#include <windows.h>

#include <commctrl.h>

#include "app/win32/main_dialog_win.h"

namespace vardel::win32 {

// The application object: runs the main dialog and ends the program when it returns.
class CBaseTemplateApp {
public:
    int InitInstance(HINSTANCE instance) {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        Win32Platform platform;
        CBaseTemplateDlg dialog(instance, platform);
        return dialog.RunModal(nullptr) == -1 ? 1 : 0;
    }
};

}  // namespace vardel::win32

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return vardel::win32::CBaseTemplateApp().InitInstance(instance);
}
