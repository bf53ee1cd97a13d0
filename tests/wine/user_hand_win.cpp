// user-hand.exe: a user's hand for the end-to-end tests. It acts on another process's
// window only as a user (or the shell) could, with real input on the real screen, and
// reports what it sees:
//   user-hand find  --title T [--class C] [--timeout S]   "x y w h" and "cw ch"
//   user-hand click --title T (--control ID | --at X Y) [--right] [--double]
//   user-hand hold  --title T --at X Y --ms N
//   user-hand drag  --title T --from X Y --to X Y        grab at a window point, let go at a screen point
//   user-hand menu  --title T --path "Options/Program options"
//   user-hand key   --title T --vk NAME...               e.g. END, RETURN, CONTROL 0
//   user-hand post  --title T --message N [--wparam W] [--lparam L]
//   user-hand shot  --title T --out FILE.bmp
//   user-hand state --title T [--control ID]
//   user-hand close --title T
// A command waits for its window to show; post, state and close also reach a hidden one.
// Points (--at) are client coordinates of the window. Numbers may be written in hex (0x419).
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/screen_capture_win.h"
#include "tools/cli/cli_convention.h"
#include "user_hand/hand_input_win.h"
#include "user_hand/menu_hand_win.h"
#include "user_hand/target_window_win.h"

namespace {

using namespace vardel;
using namespace vardel::user_hand;

constexpr int kFailed = 1;

struct Options {
    WindowQuery window;
    int control = -1;
    std::vector<int> at;
    bool right = false;
    bool twice = false;
    unsigned ms = 0;
    std::string path;
    std::vector<std::string> keys;
    unsigned message = 0;
    long long wParam = 0;
    long long lParam = 0;
    std::string out;
    std::vector<int> from;
    std::vector<int> to;
};

int Fail(const std::string& what) {
    std::fprintf(stderr, "user-hand: %s\n", what.c_str());
    return kFailed;
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
           std::to_string(r.bottom - r.top);
}

// The control's centre or the client point, on the screen.
std::optional<POINT> Target(HWND window, const Options& options) {
    if (options.at.size() == 2) return ClientToScreenPoint(window, POINT{options.at[0], options.at[1]});
    const HWND control = GetDlgItem(window, options.control);
    RECT r{};
    if (!control || !GetWindowRect(control, &r)) return std::nullopt;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int Find(HWND window, const Options&) {
    RECT outer{}, client{};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return Fail("the window has no rectangle");
    std::printf("%s\n%ld %ld\n", RectText(outer).c_str(), client.right, client.bottom);
    return 0;
}

int ClickOrHold(HWND window, const Options& options, bool hold) {
    if (!IsWindowVisible(window)) return Fail(Describe(options.window) + " is not visible");
    const std::optional<POINT> point = Target(window, options);
    if (!point) return Fail("no control " + std::to_string(options.control) + " in " + Describe(options.window));
    BringToFront(window);
    const bool done = hold ? Hold(*point, options.ms)
                           : Click(*point, options.right ? Button::Secondary : Button::Primary, options.twice);
    return done ? 0 : Fail("the cursor did not reach (" + std::to_string(point->x) + ", " + std::to_string(point->y) + ")");
}

// Grabs the window at a point relative to its outer top-left corner (its caption, say)
// and lets go at a screen point, as a user moves a window.
int Drag(HWND window, const Options& options) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return Fail("the window has no rectangle");
    BringToFront(window);
    const POINT from{r.left + options.from[0], r.top + options.from[1]};
    return user_hand::Drag(from, POINT{options.to[0], options.to[1]}) ? 0 : Fail("the drag did not complete");
}

int Menu(HWND window, const Options& options) {
    std::vector<std::wstring> path;
    std::stringstream parts(options.path);
    for (std::string part; std::getline(parts, part, '/');) path.push_back(Widen(part));
    const std::string error = ChooseMenuPath(window, path, static_cast<DWORD>(options.window.timeoutSeconds * 1000));
    return error.empty() ? 0 : Fail(error + " in " + Describe(options.window));
}

int Key(HWND window, const Options& options) {
    std::vector<WORD> keys;
    for (const std::string& name : options.keys) keys.push_back(*KeyByName(name));
    if (!BringToFront(window)) return Fail(Describe(options.window) + " did not come to the front");
    return PressKeys(keys) ? 0 : Fail("the keys were not sent");
}

int Post(HWND window, const Options& options) {
    const bool posted = PostMessageW(window, options.message, static_cast<WPARAM>(options.wParam),
                                     static_cast<LPARAM>(options.lParam));
    return posted ? 0 : Fail("the message was not posted");
}

int Shot(HWND window, const Options& options) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return Fail("the window has no rectangle");
    CxImage picture;
    win32::Win32ScreenCapture screen;
    if (!screen.Capture(Rect{r.left, r.top, r.right - 1, r.bottom - 1}, picture)) return Fail("the screen was not copied");
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = static_cast<DWORD>(sizeof file + picture.BlockSize() - picture.Header().sizeImage);
    file.bfSize = static_cast<DWORD>(sizeof file + picture.BlockSize());
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(picture.Block()), static_cast<std::streamsize>(picture.BlockSize()));
    return out ? 0 : Fail("cannot write " + options.out);
}

int State(HWND window, const Options& options) {
    const bool topMost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    std::printf("%s %s %s\n", IsWindowVisible(window) ? "visible" : "hidden", IsIconic(window) ? "minimised" : "normal",
                topMost ? "topmost" : "not-topmost");
    if (options.control < 0) return 0;
    const HWND control = GetDlgItem(window, options.control);
    RECT r{};
    if (!control || !GetWindowRect(control, &r)) return Fail("no control " + std::to_string(options.control));
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    // WM_GETTEXT, not GetWindowText, which gives another process's controls only their
    // stored caption (empty for a drop-down list); a window that hangs fails the command.
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied))
        return Fail("control " + std::to_string(options.control) + " does not answer");
    std::printf("%s %s %s %s\n", RectText(r).c_str(), IsWindowEnabled(control) ? "enabled" : "disabled",
                IsWindowVisible(control) ? "visible" : "hidden", Narrow(text).c_str());
    return 0;
}

int Close(HWND window, const Options& options) {
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : Fail("WM_CLOSE was not posted to " + Describe(options.window));
}

CLI::App* AddCommand(CLI::App& app, const char* name, const char* what, Options& options) {
    CLI::App* command = app.add_subcommand(name, what);
    command->add_option("--title", options.window.title, "The window's exact caption")->required();
    command->add_option("--class", options.window.windowClass, "The window's class name");
    command->add_option("--timeout", options.window.timeoutSeconds, "Seconds to wait for the window (default 20)")
        ->check(CLI::NonNegativeNumber);
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"user-hand: acts on another program's window as a user would, and reports what it sees",
                 "user-hand"};
    app.require_subcommand(1);
    Options o;
    struct Command {
        CLI::App* app;
        std::function<int(HWND)> run;
        bool hiddenToo;  // the shell's own acts (a tray message, a state query, closing) reach hidden windows
    };
    std::vector<Command> commands;
    const auto add = [&](const char* name, const char* what, std::function<int(HWND)> run, bool hiddenToo = false) {
        commands.push_back({AddCommand(app, name, what, o), std::move(run), hiddenToo});
        return commands.back().app;
    };
    add("find", "Print the window's rectangle \"x y w h\" and its client size \"cw ch\"", [&](HWND w) { return Find(w, o); });
    CLI::App* click = add("click", "Click a control's centre or a client point", [&](HWND w) { return ClickOrHold(w, o, false); });
    CLI::Option* control = click->add_option("--control", o.control, "The control's id");
    click->add_option("--at", o.at, "The client point X Y")->expected(2)->excludes(control);
    click->add_flag("--right", o.right, "The secondary button");
    click->add_flag("--double", o.twice, "Click twice (a double click)");
    CLI::App* hold = add("hold", "Press the primary button at a client point, keep still, release", [&](HWND w) { return ClickOrHold(w, o, true); });
    hold->add_option("--at", o.at, "The client point X Y")->expected(2)->required();
    hold->add_option("--ms", o.ms, "How long to hold, in milliseconds")->required();
    CLI::App* drag = add("drag", "Grab the window at a point and let go at a screen point", [&](HWND w) { return Drag(w, o); });
    drag->add_option("--from", o.from, "The point X Y relative to the window's outer top-left corner")->expected(2)->required();
    drag->add_option("--to", o.to, "The screen point X Y to let go at")->expected(2)->required();
    add("menu", "Choose a menu command by clicking its path", [&](HWND w) { return Menu(w, o); })
        ->add_option("--path", o.path, "Menu texts joined by '/', e.g. \"Options/Program options\"")->required();
    add("key", "Press keys together, released in reverse order", [&](HWND w) { return Key(w, o); })
        ->add_option("--vk", o.keys, "Key names: END, RETURN, ESCAPE, TAB, CONTROL, a letter or digit, ...")
        ->required()
        ->check([](const std::string& name) { return KeyByName(name) ? std::string() : "unknown key " + name; });
    CLI::App* post = add("post", "Post a message to the window (a tray icon's callback)", [&](HWND w) { return Post(w, o); }, true);
    post->add_option("--message", o.message, "The message number")->required();
    post->add_option("--wparam", o.wParam, "The first parameter");
    post->add_option("--lparam", o.lParam, "The second parameter");
    add("shot", "Copy the window's rectangle from the screen into a 24-bit BMP", [&](HWND w) { return Shot(w, o); })
        ->add_option("--out", o.out, "The BMP file")->required();
    add("state", "Print visible/hidden, minimised/normal, topmost/not-topmost, and a control's rectangle, state and text",
        [&](HWND w) { return State(w, o); }, true)
        ->add_option("--control", o.control, "The control's id");
    add("close", "Send the window WM_CLOSE, as its close box does", [&](HWND w) { return Close(w, o); }, true);
    cli::DescribeExitStatus(app, {{0, "done"},
                                  {kFailed, "the window, control or menu item was not found, or the action failed"},
                                  {cli::kUsageError, "usage error"}});
    if (const std::optional<int> status = cli::ParseCommandLine(app, argc, argv)) return *status;
    if (click->parsed() && o.at.empty() && o.control < 0) return cli::UsageError(app, "click: give --control or --at");

    for (const Command& command : commands) {
        if (!command.app->parsed()) continue;
        o.window.visibleOnly = !command.hiddenToo;
        const HWND window = WaitForWindow(o.window);
        if (!window) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", o.window.timeoutSeconds);
            return Fail(Describe(o.window) + " did not appear within " + seconds + " s");
        }
        const int status = command.run(window);
        std::fflush(stdout);
        return status;
    }
    return cli::UsageError(app, "no command");
}
