// practice.exe: the practice game in a window of its own, for trying the assistant out
// and for testing it. A timer moves the game on about 30 times a second with the time
// since start; the page is drawn again only when the game changed, and only the part
// that changed is repainted.
//   practice.exe [--log PATH] [--screenshot PATH] [--seed N] [--art-seed N] [--chromium]
//                [--still] [--look plain|zoomed|recoloured] [--popup SECONDS] [--title TEXT]
// Exit status: 0 the window was closed, 1 no window (or its frame timer) could be made, 2 a usage error
// (one line on standard error) or the log cannot be written.
// --log         the game's JSON lines (clicks, hits, screen changes, events of play;
//               Ctrl+0 presses)
// --screenshot  the page as a 24-bit BMP, rewritten when it changes, at most four
//               times a second while it moves
// --art-seed    the game's art drawn in another hand (0, the default: its own look):
//               other textures, plants, suns, buttons and digits, as a new release of
//               the game might draw them; the layout and the play stay the same
// --still       nothing moves by itself: the lawn moves on with the clicks
// --look        the page shown zoomed to 125 per cent or with red and blue swapped, as
//               a browser's zoom or a new version of the game's art would show it; the
//               game itself, its clicks and its screenshots stay as they are
// --popup       from the first lawn on, a window owned by the game's window (as a
//               browser's bubble) lies over the lawn's right part for SECONDS seconds,
//               showing the page beneath it; a press on it is no click of the game
// --chromium    looks like a Chromium browser to window search: top-level class
//               Chrome_WidgetWin_1, the page in a Chrome_RenderWidgetHostHWND child that
//               starts smaller than 848 x 600 and follows the window's size, a home icon
//               at the window's right edge; and draws the page as Chromium does, at the
//               display's scale times its zoom (Ctrl+0, Ctrl+minus, Ctrl+plus; logged)
// --title       the window's title instead of "Lawn Warden - Vardel practice" (or with
//               --chromium "Lawn Warden - Chromium"), so that two can run side by side
#include <windows.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/gdi_handles_win.h"
#include "practice/layout.h"
#include "practice/look.h"
#include "practice/page_zoom.h"
#include "practice/render.h"
#include "tools/art_files.h"
#include "tools/cli/cli_convention.h"

namespace {

using namespace vardel;

constexpr wchar_t kFrameClass[] = L"VardelPractice";
constexpr wchar_t kChromeFrameClass[] = L"Chrome_WidgetWin_1";
constexpr wchar_t kPageClass[] = L"VardelPracticePage";
constexpr wchar_t kPopupClass[] = L"VardelPracticePopup";
constexpr wchar_t kPopupTitle[] = L"Lawn Warden bubble";
// The popup's rectangle in page coordinates: over the lawn right of its first columns,
// clear of the seed bank and its left end.
constexpr RECT kPopupOnPage{360, 200, 760, 470};
constexpr UINT_PTR kPopupTimer = 2;
constexpr wchar_t kChromePageClass[] = L"Chrome_RenderWidgetHostHWND";
constexpr int kToolbarHeight = 40;  // browser look: the strip above the page
constexpr int kSideWidth = 56;      // browser look: the strip right of the page, with the home icon
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 33;                // about 30 frames a second
constexpr uint32_t kScreenshotEveryMs = 250;  // while the page moves

struct App {
    std::unique_ptr<practice::Game> game;
    std::ofstream log;
    std::string screenshotPath;
    bool chromium = false;
    practice::Look look = practice::Look::Plain;
    practice::PageZoom zoom;
    int dpi = kDefaultDpi;  // the screen's pixels an inch, read at the start
    HWND frame = nullptr;
    HWND page = nullptr;
    HWND popup = nullptr;
    uint32_t popupSeconds = 0;  // 0: no popup
    bool popupShown = false;
    DWORD startTick = 0;
    CxImage shown;
    // The page shown and the one being drawn, swapped each frame: their memory is kept.
    practice::Scene shownScene;
    practice::Scene nextScene;
    uint64_t shownRevision = 0;
    bool screenshotDue = false;
    uint32_t screenshotAt = 0;
    practice::Screen screenshotScreen = practice::Screen::Title;
};
App app;

void LogLine(const std::string& line) {
    if (!app.log.is_open()) return;
    app.log << line << '\n';
    app.log.flush();
}

uint32_t Now() { return GetTickCount() - app.startTick; }

// Writes the page to the screenshot file when it is due: at once for a new screen, else
// at most every kScreenshotEveryMs.
void WriteScreenshotIfDue() {
    if (app.screenshotPath.empty() || !app.screenshotDue) return;
    const bool newScreen = app.game->CurrentScreen() != app.screenshotScreen;
    if (!newScreen && Now() - app.screenshotAt < kScreenshotEveryMs) return;
    const std::vector<uint8_t> bytes = art::EncodeBmp(app.shownScene.page);
    std::ofstream out(app.screenshotPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    app.screenshotDue = false;
    app.screenshotAt = Now();
    app.screenshotScreen = app.game->CurrentScreen();
}

// The browser look's page scale: the screen's scale times the zoom.
practice::PageScale PageScale() { return app.chromium ? app.zoom.ScaleAt(app.dpi) : practice::PageScale{}; }

// The picture shown: the shown scene's page with the look, at the page's scale.
void ShowPage() {
    app.shownScene.page.ToImage(app.shown);
    practice::ApplyLook(app.look, app.shown);
    const practice::PageScale scale = PageScale();
    if (!scale.IsOne()) app.shown = practice::ScalePage(app.shown, scale);
}

// The whole page shown again, at a new scale.
void Redraw() {
    ShowPage();
    if (app.page) InvalidateRect(app.page, nullptr, FALSE);
    if (app.popup) InvalidateRect(app.popup, nullptr, FALSE);
}

// Paints the part `area` (client coordinates) of a window that shows the page from the
// page's point `origin` on: the picture where it reaches, the background beyond it.
void PaintPage(HDC dc, const RECT& area, POINT origin) {
    const CxImage& image = app.shown;
    RECT onPage = area;
    OffsetRect(&onPage, origin.x, origin.y);
    const RECT picture{0, 0, static_cast<LONG>(image.Width()), static_cast<LONG>(image.Height())};
    RECT shown{};
    if (IntersectRect(&shown, &onPage, &picture)) {
        // Rows of the picture are stored bottom-up: the source's y counts from the bottom.
        SetDIBitsToDevice(dc, shown.left - origin.x, shown.top - origin.y, static_cast<DWORD>(shown.right - shown.left),
                          static_cast<DWORD>(shown.bottom - shown.top), shown.left, picture.bottom - shown.bottom, 0,
                          image.Height(), image.PixelData(), reinterpret_cast<const BITMAPINFO*>(image.Block()),
                          DIB_RGB_COLORS);
    }
    if (onPage.right <= picture.right && onPage.bottom <= picture.bottom) return;
    const win32::GdiObject<HBRUSH> back(CreateSolidBrush(RGB(40, 40, 40)));
    if (!back) return;
    RECT right{std::max(onPage.left, picture.right), onPage.top, onPage.right, onPage.bottom};
    RECT below{onPage.left, std::max(onPage.top, picture.bottom), std::min(onPage.right, picture.right), onPage.bottom};
    OffsetRect(&right, -origin.x, -origin.y);
    OffsetRect(&below, -origin.x, -origin.y);
    FillRect(dc, &right, back.get());
    FillRect(dc, &below, back.get());
}

// The popup over the lawn, once, at the first lawn; it goes after its time.
void ShowPopupAtFirstLawn() {
    if (app.popupSeconds == 0 || app.popupShown || app.game->CurrentScreen() != practice::Screen::Lawn) return;
    app.popupShown = true;
    POINT topLeft{kPopupOnPage.left, kPopupOnPage.top};
    if (!ClientToScreen(app.page, &topLeft)) return;
    app.popup = CreateWindowExW(0, kPopupClass, kPopupTitle, WS_POPUP | WS_VISIBLE, topLeft.x, topLeft.y,
                                kPopupOnPage.right - kPopupOnPage.left, kPopupOnPage.bottom - kPopupOnPage.top, app.frame,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!app.popup || !SetTimer(app.frame, kPopupTimer, app.popupSeconds * 1000, nullptr)) return;
    char line[64];
    std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"popup\",\"shown\":true}", Now());
    LogLine(line);
}

void ClosePopup() {
    KillTimer(app.frame, kPopupTimer);
    if (!app.popup) return;
    DestroyWindow(app.popup);
    app.popup = nullptr;
    char line[64];
    std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"popup\",\"shown\":false}", Now());
    LogLine(line);
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // The page beneath it: what is read of the game stays the same, and only where a
        // press lands tells that the popup is there.
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (dc) PaintPage(dc, paint.rcPaint, POINT{kPopupOnPage.left, kPopupOnPage.top});
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_LBUTTONDOWN) {
        char line[64];
        std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"popupClick\"}", Now());
        LogLine(line);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Refresh() {
    const Rect changed = practice::RenderFrame(*app.game, app.shownScene, app.nextScene);
    app.shownRevision = app.game->Revision();
    if (changed.right < changed.left) return;
    ShowPage();
    ShowPopupAtFirstLawn();
    const practice::PageScale scale = PageScale();
    app.screenshotDue = true;
    WriteScreenshotIfDue();
    const RECT dirty{changed.left, changed.top, changed.right + 1, changed.bottom + 1};
    // A zoomed change shows elsewhere and larger: the whole page is repainted.
    const bool wholePage = app.look == practice::Look::Zoomed || !scale.IsOne();
    if (app.page) InvalidateRect(app.page, wholePage ? nullptr : &dirty, FALSE);
    if (app.popup) InvalidateRect(app.popup, nullptr, FALSE);
}

// The frame timer: the game moves on to the present.
void NextFrame() {
    app.game->AdvanceTo(Now());
    if (app.game->Revision() != app.shownRevision) Refresh();
    WriteScreenshotIfDue();
}

void PaintImage(HDC dc, const CxImage& image, int x, int y) {
    SetDIBitsToDevice(dc, x, y, image.Width(), image.Height(), 0, 0, 0, image.Height(), image.PixelData(),
                      reinterpret_cast<const BITMAPINFO*>(image.Block()), DIB_RGB_COLORS);
}

bool HandleKey(WPARAM key) {
    if (GetKeyState(VK_CONTROL) >= 0) return false;
    const char* name = nullptr;
    switch (key) {
        case '0':
        case VK_NUMPAD0: name = "ctrl+0"; app.zoom.Reset(); break;
        case VK_OEM_MINUS:
        case VK_SUBTRACT: name = "ctrl+minus"; app.zoom.Out(); break;
        case VK_OEM_PLUS: name = "ctrl+plus"; app.zoom.In(); break;
        default: return false;
    }
    char line[96];
    std::snprintf(line, sizeof line, "{\"t\":%u,\"event\":\"key\",\"key\":\"%s\",\"zoom\":%d}", Now(), name,
                  app.zoom.Percent());
    LogLine(line);
    if (app.chromium) Redraw();
    return true;
}

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            if (dc) PaintPage(dc, paint.rcPaint, POINT{0, 0});
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            SetFocus(window);
            app.game->Click(practice::PagePoint(app.look, practice::PagePointAt(
                                                              PageScale(), Point{static_cast<int16_t>(LOWORD(lParam)),
                                                                                 static_cast<int16_t>(HIWORD(lParam))})),
                            Now());
            Refresh();
            return 0;
        case WM_TIMER:
            if (wParam != kFrameTimer) break;
            NextFrame();
            return 0;
        case WM_KEYDOWN:
            if (HandleKey(wParam)) return 0;
            break;
        case WM_ERASEBKGND: return 1;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void LayOutPage() {
    if (!app.chromium || !app.page) return;
    RECT client;
    GetClientRect(app.frame, &client);
    MoveWindow(app.page, 0, kToolbarHeight, client.right - kSideWidth, client.bottom - kToolbarHeight, TRUE);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: LayOutPage(); return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            if (app.chromium) {
                RECT client;
                GetClientRect(window, &client);
                const HBRUSH bar = CreateSolidBrush(RGB(222, 226, 232));
                FillRect(dc, &client, bar);
                DeleteObject(bar);
                practice::Canvas icon(23, 23);
                practice::DrawSprite(practice::Pen(icon, Point{0, 0}), practice::Sprite::HomeIcon);
                PaintImage(dc, icon.ToImage(), client.right - kSideWidth + 16, 100);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_KEYDOWN:
            if (HandleKey(wParam)) return 0;
            break;
        case WM_TIMER:
            if (wParam != kPopupTimer) break;
            ClosePopup();
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Register(const wchar_t* name, WNDPROC proc) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine{"practice.exe: Lawn Warden, the practice game, in a window of its own", "practice.exe"};
    std::string logPath;
    uint32_t seed = 1;
    commandLine.add_option("--log", logPath, "Write the game's JSON lines (clicks, hits, screen changes, Ctrl+0) to PATH")
        ->type_name("PATH");
    commandLine.add_option("--screenshot", app.screenshotPath, "Keep the page in PATH as a 24-bit BMP, rewritten on every change")
        ->type_name("PATH");
    commandLine.add_option("--seed", seed, "The game's seed; a seed always plays the same (default 1)")->type_name("N");
    uint32_t artSeed = 0;
    commandLine.add_option("--art-seed", artSeed, "Draw the game's art in another hand (0, the default: its own look)")
        ->type_name("N");
    commandLine.add_flag("--chromium", app.chromium, "Look like a Chromium browser to window search");
    bool still = false;
    commandLine.add_flag("--still", still, "Nothing moves by itself: the lawn moves on with the clicks");
    commandLine.add_option("--popup", app.popupSeconds, "From the first lawn on, a window owned by the game's lies over the lawn for SECONDS")
        ->type_name("SECONDS");
    std::string lookName = "plain";
    commandLine.add_option("--look", lookName, "Show the page plain, zoomed (125 per cent) or recoloured (red and blue swapped)")
        ->type_name("LOOK");
    std::string title;
    commandLine.add_option("--title", title, "The window's title instead of the game's own")->type_name("TEXT");
    vardel::cli::DescribeExitStatus(commandLine, {{0, "the window was closed"},
                                                  {1, "no window could be made"},
                                                  {vardel::cli::kUsageError, "a usage error, or the log cannot be written"}});
    if (const std::optional<int> status = vardel::cli::ParseCommandLine(commandLine, argc, argv)) return *status;
    const std::optional<practice::Look> look = practice::ParseLook(lookName);
    if (!look) return vardel::cli::UsageError(commandLine, "--look " + lookName + ": give plain, zoomed or recoloured");
    app.look = *look;
    if (!logPath.empty()) {
        app.log.open(logPath, std::ios::trunc);
        if (!app.log.is_open()) return vardel::cli::UsageError(commandLine, "--log " + logPath + ": the file cannot be written");
    }
    // Drawn at the screen's scale, as a browser draws (the manifest makes the process
    // aware of each monitor's DPI, so the system scales nothing again).
    if (const win32::WindowDc screen{nullptr}) app.dpi = std::max(1, GetDeviceCaps(screen.get(), LOGPIXELSX));
    app.startTick = GetTickCount();
    app.game = std::make_unique<practice::Game>(seed, LogLine, still ? practice::Pace::Still : practice::Pace::Living,
                                                practice::ArtHand{artSeed});

    const wchar_t* frameClass = app.chromium ? kChromeFrameClass : kFrameClass;
    const wchar_t* pageClass = app.chromium ? kChromePageClass : kPageClass;
    Register(frameClass, FrameProc);
    Register(pageClass, PageProc);
    Register(kPopupClass, PopupProc);

    // The page starts at its own size, or for the browser look a little smaller.
    const int pageWidth = app.chromium ? 800 : practice::kPageWidth;
    const int pageHeight = app.chromium ? 560 : practice::kPageHeight;
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT outer{0, 0, pageWidth + (app.chromium ? kSideWidth : 0), pageHeight + (app.chromium ? kToolbarHeight : 0)};
    AdjustWindowRect(&outer, style, FALSE);
    std::wstring frameTitle = app.chromium ? L"Lawn Warden - Chromium" : L"Lawn Warden - Vardel practice";
    if (!title.empty()) {
        const int length = static_cast<int>(title.size());
        frameTitle.assign(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, title.data(), length, nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, title.data(), length, frameTitle.data(), static_cast<int>(frameTitle.size()));
    }
    app.frame = CreateWindowExW(0, frameClass, frameTitle.c_str(), style, 40, 30, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!app.frame) return 1;
    app.page = CreateWindowExW(0, pageClass, L"", WS_CHILD | WS_VISIBLE, 0, app.chromium ? kToolbarHeight : 0, pageWidth,
                               pageHeight, app.frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!app.page) return 1;
    Refresh();
    if (!still && SetTimer(app.page, kFrameTimer, kFrameMs, nullptr) == 0) return 1;
    ShowWindow(app.frame, SW_SHOW);
    UpdateWindow(app.frame);
    SetForegroundWindow(app.frame);
    SetFocus(app.page);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
