// vardel: the assistant a player runs on an X11 desktop. One main window per process
// start; the process ends when it closes. Takes no command-line options and reads no
// environment but the display's name (DISPLAY), as every X program does.
#include <cstdio>

#include "app/x11/main_window_x11.h"
#include "platform/x11/x11_display.h"

int main(int argc, char**) {
    if (argc > 1) {
        std::fputs("vardel: takes no command-line options\n", stderr);
        return 2;
    }
    const vardel::x11::DisplayConnection display = vardel::x11::OpenDisplay();
    if (!display) {
        std::fputs("vardel: cannot open the X display\n", stderr);
        return 1;
    }
    vardel::x11::X11Platform platform(display.get());
    vardel::x11::MainWindow window(platform);
    return window.Run();
}
