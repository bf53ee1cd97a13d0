// vardel.exe's main dialog in a test program of its own, driven step by step from inside
// its modal loop:
// - Options asked for again (the tray menu) while the options dialog is open brings that
//   dialog forward and opens no second one;
// - minimise to the tray hides the window only when the tray icon could be added, and a
//   new taskbar ("TaskbarCreated") gets the icon of a hidden window back;
// - a DPI change keeps every control on its place in physical pixels and gives the window
//   the start-up rule's size for the new resolution, expanded and collapsed;
// - the skin on the screen, pixel for pixel, from row 0 expanded and from row 232
//   collapsed; a CTransBmp drawn over a colour keeps the colour under its pure white.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/win32/main_dialog_win.h"
#include "app/win32/tray_icon_win.h"
#include "check_win.h"
#include "res/win32/vardel_ids.h"
#include "platform/win32/gdi_handles_win.h"
#include "settings/settings.h"
#include "ui/win32/bitmap_draw_win.h"
#include "ui/win32/trans_bmp_win.h"
#include "wait_win.h"

namespace {

using namespace vardel;
using namespace vardel::wine_test;
using win32::GdiBitmap;
using win32::MemoryDc;
using win32::SelectedObject;
using win32::WindowDc;

win32::CBaseTemplateDlg* dialog = nullptr;

HWND Main() { return dialog->Handle(); }

// ---- pixels ----

// The bitmap's pixels, top row first, as 0xRRGGBB.
std::vector<uint32_t> Pixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const WindowDc screen(nullptr);
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
        pixels.clear();
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// The window's client area as it is on the screen.
// The client area's pixels as the window painted them, read through its own device
// context: what Vardel draws, whatever the desktop around it shows.
std::vector<uint32_t> ClientPixels(HWND window, int width, int height) {
    const WindowDc client(window);
    const MemoryDc memory(client.get());
    const GdiBitmap bitmap{CreateCompatibleBitmap(client.get(), width, height)};
    {
        const SelectedObject selected(memory.get(), bitmap.get());
        if (!selected || !BitBlt(memory.get(), 0, 0, width, height, client.get(), 0, 0, SRCCOPY)) return {};
    }
    return Pixels(bitmap.get(), width, height);
}

RECT ClientRectOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Client pixels that differ from the skin's pixel `skinTop` rows further down, outside
// the visible controls and the panel lines' band at the client's bottom.
int SkinMismatches(int skinTop) {
    const GdiBitmap skinBitmap = win32::LoadBitmapResource(GetModuleHandleW(nullptr), kSkinBitmapId);
    const Size skinSize = win32::BitmapSize(skinBitmap.get());
    const std::vector<uint32_t> skin = Pixels(skinBitmap.get(), skinSize.width, skinSize.height);
    RECT client{};
    GetClientRect(Main(), &client);
    RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<uint32_t> shown = ClientPixels(Main(), client.right, client.bottom);
    if (skin.empty() || shown.empty()) return -1;
    std::vector<RECT> covered;
    for (int id : {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_COLLAPSE, IDC_DISPLAY}) {
        const HWND control = GetDlgItem(Main(), id);
        if (IsWindowVisible(control)) covered.push_back(ClientRectOf(control));
    }
    covered.push_back(RECT{0, client.bottom - 21, client.right, client.bottom});  // status lines
    covered.push_back(RECT{0, client.bottom - 131, client.right, client.bottom - 101});  // statistics lines
    int mismatches = 0;
    for (int y = 0; y < client.bottom && y + skinTop < skinSize.height; ++y) {
        for (int x = 0; x < client.right && x < skinSize.width; ++x) {
            bool hidden = false;
            for (const RECT& r : covered) hidden = hidden || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            const size_t shownAt = static_cast<size_t>(y) * static_cast<size_t>(client.right) + static_cast<size_t>(x);
            const size_t skinAt = static_cast<size_t>(y + skinTop) * static_cast<size_t>(skinSize.width) + static_cast<size_t>(x);
            if (!hidden && shown[shownAt] != skin[skinAt]) ++mismatches;
        }
    }
    return mismatches;
}

void CheckTransparentWhite() {
    // A 3 x 1 picture: pure white, almost white, black; drawn over blue.
    const uint32_t picture[3] = {0xFFFFFF, 0xFFFFFE, 0x000000};
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const WindowDc screen(nullptr);
    GdiBitmap source{CreateDIBitmap(screen.get(), &info.bmiHeader, CBM_INIT, picture, &info, DIB_RGB_COLORS)};
    const GdiBitmap target{CreateCompatibleBitmap(screen.get(), 5, 3)};
    const MemoryDc memory(screen.get());
    bool drawn = false;
    {
        const SelectedObject selected(memory.get(), target.get());
        const win32::GdiObject<HBRUSH> blue{CreateSolidBrush(RGB(0, 0, 255))};
        const RECT all{0, 0, 5, 3};
        drawn = selected && FillRect(memory.get(), &all, blue.get()) &&
                win32::CTransBmp(std::move(source)).Draw(memory.get(), 1, 1);
    }
    const std::vector<uint32_t> pixels = Pixels(target.get(), 5, 3);
    Check(drawn && pixels.size() == 15 && pixels[6] == 0x0000FF && pixels[7] == 0xFFFFFE && pixels[8] == 0x000000 &&
              pixels[5] == 0x0000FF && pixels[9] == 0x0000FF && pixels[1] == 0x0000FF,
          "CTransBmp shows the colour under pure white and draws (255, 255, 254) and black");
}

// ---- the options dialog ----

std::vector<HWND> OptionsDialogs() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (std::wstring(title) == L"Program options")
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void OpenOptionsFromTheMenu() { PostMessageW(Main(), WM_COMMAND, ID_PROGRAM_OPTIONS, 0); }

void AskForOptionsFromTheTray() {
    Check(OptionsDialogs().size() == 1, "the menu opens the options dialog");
    SetForegroundWindow(Main());
    PostMessageW(Main(), WM_COMMAND, ID_TRAY_OPTIONS, 0);
}

void CheckOneOptionsDialog() {
    const std::vector<HWND> open = OptionsDialogs();
    Check(open.size() == 1, "Options from the tray while the options dialog is open opens no second one");
    // The dialog comes forward as its own messages are handled: waited for, not assumed.
    Check(open.size() == 1 && PollPumpingUntil(5000, [&open] { return GetForegroundWindow() == open[0]; }),
          "the open options dialog is in front");
    for (HWND window : open) PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
}

void CheckOptionsClosed() {
    Check(OptionsDialogs().empty() && IsWindowEnabled(Main()), "Cancel closes the options dialog");
}

// ---- the tray ----

NOTIFYICONDATAA TrayRecord() {
    NOTIFYICONDATAA record{};
    record.cbSize = sizeof record;
    record.hWnd = Main();
    record.uID = win32::kTrayIconId;
    record.uFlags = NIF_TIP;
    return record;
}

bool TrayIconThere() {
    NOTIFYICONDATAA record = TrayRecord();
    return Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

void MinimiseWithTheTrayIconTaken() {
    userSettings.minimizeToTray = true;
    // An icon of the same window and id is already there, so the program's own add fails.
    NOTIFYICONDATAA record = TrayRecord();
    Check(Shell_NotifyIconA(NIM_ADD, &record) != FALSE, "the test's icon takes the tray icon's place");
    PostMessageW(Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void CheckShownWithoutIcon() {
    Check(IsWindowVisible(Main()) != FALSE, "a tray icon that cannot be added leaves the window on the taskbar");
    NOTIFYICONDATAA record = TrayRecord();
    Shell_NotifyIconA(NIM_DELETE, &record);
    ShowWindow(Main(), SW_RESTORE);
    PostMessageW(Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void LoseTheIconAndAnnounceATaskbar() {
    Check(!IsWindowVisible(Main()) && TrayIconThere(), "minimised to the tray: hidden, with the icon");
    // The shell restarted: the icon is gone, a new taskbar announces itself.
    NOTIFYICONDATAA record = TrayRecord();
    Shell_NotifyIconA(NIM_DELETE, &record);
    SendMessageW(Main(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    Check(TrayIconThere() && !IsWindowVisible(Main()), "a new taskbar gets the hidden window's tray icon back");
    PostMessageW(Main(), win32::kTrayCallbackMessage, win32::kTrayIconId, WM_LBUTTONDBLCLK);
}

void CheckRestored() {
    Check(IsWindowVisible(Main()) && !IsIconic(Main()) && !TrayIconThere(), "the icon's double click restores the window");
}

// ---- screen resolution ----

struct Place {
    int id;
    RECT rect;  // client pixels
};

// Where every control belongs, the buttons `shift` rows up while collapsed; the display
// control above 96 pixels an inch.
std::vector<Place> ControlPlaces(int shift) {
    return {{IDC_SHOW_HINT, {13, 239 + shift, 104, 268 + shift}},
            {IDC_PLAY_HINT, {13, 271 + shift, 104, 300 + shift}},
            {IDC_AUTOPLAY, {124, 239 + shift, 215, 268 + shift}},
            {IDC_COLLAPSE, {124, 271 + shift, 215, 300 + shift}},
            {IDC_DISPLAY, {8, 11, 228, 191}}};
}

// The skin's size, less the collapsed rows while collapsed.
SIZE SkinClientSize() {
    const GdiBitmap skin = win32::LoadBitmapResource(GetModuleHandleW(nullptr), kSkinBitmapId);
    const Size size = win32::BitmapSize(skin.get());
    return SIZE{size.width, size.height - (dialog->Expanded() ? 0 : win32::kCollapseDistance)};
}

// WM_DPICHANGED as the system sends it, with its suggested rectangle, scaled by itself.
void ChangeDpiAndCheck(int dpi, const char* what) {
    RECT before{};
    GetWindowRect(Main(), &before);
    RECT suggested{40, 30, 40 + (before.right - before.left) * dpi / 96, 30 + (before.bottom - before.top) * dpi / 96};
    SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT outer{};
    RECT client{};
    GetWindowRect(Main(), &outer);
    GetClientRect(Main(), &client);
    const SIZE skin = SkinClientSize();
    bool placed = outer.left == 40 && outer.top == 30 && client.right == skin.cx && client.bottom == skin.cy;
    if (!placed)
        std::printf("   window at %ld %ld, client %ld x %ld, not at 40 30 with %ld x %ld\n", outer.left, outer.top,
                    client.right, client.bottom, skin.cx, skin.cy);
    const int shift = dialog->Expanded() ? 0 : -win32::kCollapseDistance;
    for (const Place& place : ControlPlaces(shift)) {
        if (dpi <= 96 && place.id == IDC_DISPLAY) continue;  // the resource's own place
        const RECT r = ClientRectOf(GetDlgItem(Main(), place.id));
        const bool same = EqualRect(&r, &place.rect) != FALSE;
        if (!same)
            std::printf("   control %d at %ld %ld %ld %ld, not %ld %ld %ld %ld\n", place.id, r.left, r.top, r.right, r.bottom,
                        place.rect.left, place.rect.top, place.rect.right, place.rect.bottom);
        placed = placed && same;
    }
    Check(placed, what);
}

void ChangeDpiExpanded() {
    ChangeDpiAndCheck(144, "to 144 pixels an inch: the client area is the skin, every control on its place");
    ChangeDpiAndCheck(120, "to 120 pixels an inch: the client area is the skin, every control on its place");
}

void ChangeDpiCollapsed() {
    SendMessageW(Main(), WM_COMMAND, IDC_COLLAPSE, 0);
    ChangeDpiAndCheck(144, "collapsed, to 144 pixels an inch: the client area is the skin's lower part, the buttons on their places");
    SendMessageW(Main(), WM_COMMAND, IDC_COLLAPSE, 0);
    const RECT r = ClientRectOf(GetDlgItem(Main(), IDC_COLLAPSE));
    Check(r.left == 124 && r.top == 271, "Expand puts the Collapse button back on its slot");
}

void BackTo96() { ChangeDpiAndCheck(96, "back to 96 pixels an inch: the client area is the skin, the buttons on their places"); }

// ---- the skin on the screen ----

// The pixels differing from the skin from row `skinTop`, polled for up to 5 s with the
// messages handled meanwhile: a window the manager has just mapped, moved or resized
// shows on the screen a moment after the call that did it.
int SkinMismatchesSettled(int skinTop) {
    int mismatches = -1;
    PollPumpingUntil(5000, [&] {
        mismatches = SkinMismatches(skinTop);
        return mismatches == 0;
    });
    if (mismatches != 0) std::printf("   %d pixels differ\n", mismatches);
    return mismatches;
}

void CheckSkinExpanded() {
    Check(SkinMismatchesSettled(0) == 0, "expanded, the client area shows the skin from row 0 pixel for pixel");
    SendMessageW(Main(), WM_COMMAND, IDC_COLLAPSE, 0);
}

void CheckSkinCollapsed() {
    const int mismatches = SkinMismatchesSettled(win32::kCollapseDistance);
    Check(mismatches == 0, "collapsed, the client area shows the skin from row 232 pixel for pixel");
    SendMessageW(Main(), WM_COMMAND, IDC_COLLAPSE, 0);
    CheckTransparentWhite();
}

// ---- the driver ----

struct Step {
    UINT delayMs;  // before the step
    void (*run)();
};

constexpr Step kSteps[] = {
    {800, &CheckSkinExpanded},           {500, &CheckSkinCollapsed},
    {800, &OpenOptionsFromTheMenu},      {1000, &AskForOptionsFromTheTray},   {1000, &CheckOneOptionsDialog},
    {800, &CheckOptionsClosed},          {200, &MinimiseWithTheTrayIconTaken},
    {800, &CheckShownWithoutIcon},       {800, &LoseTheIconAndAnnounceATaskbar},
    {800, &CheckRestored},               {300, &ChangeDpiExpanded},
    {300, &ChangeDpiCollapsed},          {300, &BackTo96},
};
size_t nextStep = 0;

void CALLBACK RunStep(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    kSteps[nextStep++].run();
    if (nextStep < std::size(kSteps)) SetTimer(nullptr, 0, kSteps[nextStep].delayMs, &RunStep);
    else PostMessageW(Main(), WM_CLOSE, 0, 0);
}

}  // namespace

int main() {
    win32::Win32Platform platform;
    win32::CBaseTemplateDlg mainDialog(GetModuleHandleW(nullptr), platform);
    dialog = &mainDialog;
    SetTimer(nullptr, 0, kSteps[0].delayMs, &RunStep);
    Check(mainDialog.RunModal(nullptr) != -1, "the main dialog ran");
    Check(nextStep == std::size(kSteps), "every step ran");
    return Finish("vardel_dialog");
}
