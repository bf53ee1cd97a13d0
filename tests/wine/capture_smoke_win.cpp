// Windows smoke test of capture and matching: paints a known pattern and a reference
// bitmap in its own window, captures the window's screen rectangle through the win32
// adapter, and finds the bitmap at the right window-relative point. Also checks the
// bitmap conversions, a window past the screen's edge, and that repeated captures leak no
// GDI objects.
// Exit status 0 when every check passed.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "check_win.h"
#include "locate/location_state.h"
#include "platform/win32/bitmap_win.h"
#include "platform/win32/gdi_handles_win.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/object_gauge_win.h"
#include "platform/win32/win32_platform.h"
#include "vision/capture.h"
#include "vision/matching.h"

namespace {

using namespace vardel;
using wine_test::Check;

// PaintPattern loads this resource and the FindTemplate calls search for the same id, so the
// painted picture and the sought one are the same.
constexpr int kTemplateId = 9001;
// Both sizes are multiples of 8, so the pattern's 40 x 30 cells fill the window exactly.
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;
constexpr POINT kTemplateAt{137, 81};  // client = window coordinates for a popup window

// Repaints the whole window on each call. Colours follow from the cell's corner and wrap at 256:
// the cell at x = 88 has red 264 & 0xFF = 8. Neighbouring cells therefore differ, and a shifted or
// flipped capture shows up in the checks.
void PaintPattern(HDC dc) {
    for (int y = 0; y < kWindowHeight; y += 8) {
        for (int x = 0; x < kWindowWidth; x += 8) {
            const HBRUSH brush = CreateSolidBrush(RGB((x * 3) & 0xFF, (y * 5) & 0xFF, ((x + y) * 2) & 0xFF));
            const RECT cell{x, y, x + 8, y + 8};
            FillRect(dc, &cell, brush);
            // One paint makes 1200 brushes; kept, they would soon use up the process's GDI handles
            // and upset the count in CheckNoGdiLeaks.
            DeleteObject(brush);
        }
    }
    win32::GdiBitmap tmpl{static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplateId), IMAGE_BITMAP, 0, 0, 0))};
    win32::MemoryDc memory(dc);
    // Declared last so that it is destroyed first: GDI does not delete a bitmap that is still
    // selected into a device context.
    win32::SelectedObject selected(memory.get(), tmpl.get());
    BitBlt(dc, kTemplateAt.x, kTemplateAt.y, 11, 11, memory.get(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint marks the window as painted; without it Windows would keep sending WM_PAINT.
        const HDC dc = BeginPaint(window, &paint);
        PaintPattern(dc);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Topmost and brought to the front, because the checks read the screen and a window lying over
// this one would be captured in its place. UpdateWindow has the first WM_PAINT handled before the
// function returns. Gives null if the window could not be made.
HWND ShowPatternWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VardelCaptureSmoke";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, L"VardelCaptureSmoke", L"Vardel capture smoke", WS_POPUP | WS_VISIBLE,
                                        60, 50, kWindowWidth, kWindowHeight, nullptr, nullptr,
                                        windowClass.hInstance, nullptr);
    if (window) {
        SetForegroundWindow(window);
        UpdateWindow(window);
    }
    return window;
}

void WaitPumping(win32::Win32Platform& platform, DWORD ms) {
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    while (GetTickCount() - start < ms) {
        platform.clock.PumpMessages();
        Sleep(5);
    }
}

void CheckCaptureFindsTheTemplate(win32::Win32Platform& platform, HWND window) {
    const auto outer = platform.windows.OuterRect(win32::FromHwnd(window));
    Check(outer.has_value(), "window rectangle");
    if (!outer) return;
    // The window's outer rectangle, right and bottom edges included, as a location pass takes it.
    locationState.windowCapture = GrabScreen(platform.screen, Rect{outer->left, outer->top, outer->right, outer->bottom});
    // The outer rectangle's right and bottom lie one past the last pixel, and a grab includes its
    // edges: from 60 to 380 that is 321 columns for a 320-pixel window. The later grabs subtract 1
    // to get the window's own pixels.
    Check(locationState.windowCapture.Width() == kWindowWidth + 1u && locationState.windowCapture.Height() == kWindowHeight + 1u,
          "capture has the window's size");

    // Stored rows are bottom-up: pixel (0, 0) of a grab of the window's own pixels is its
    // bottom-left pixel, in the pattern's bottom-left cell.
    const CxImage inner =
        GrabScreen(platform.screen, Rect{outer->left, outer->top, outer->right - 1, outer->bottom - 1});
    // 239 / 8 * 8 = 232, the top row of the lowest cells. The colour expected there is red 0,
    // green 1160 & 0xFF = 136 and blue 464 & 0xFF = 208.
    constexpr int kBottomCellY = (kWindowHeight - 1) / 8 * 8;
    Check(ToColourRef(inner.PixelColour(0, 0)) == MakeColour(0, (kBottomCellY * 5) & 0xFF, (kBottomCellY * 2) & 0xFF),
          "pixel (0, 0) of a screen grab is its bottom-left pixel");

    Point at{-1, -1};
    const bool found = FindTemplate(platform.ports, win32::FromHwnd(window), kTemplateId,
                                    Rect{0, 0, kWindowWidth - 1, kWindowHeight - 1}, at);
    std::printf("   found=%d at (%d, %d)\n", found, static_cast<int>(at.x), static_cast<int>(at.y));
    // The point found is the centre of the 11 x 11 template, hence the 5 added to its corner:
    // (142, 86).
    Check(found && at == Point{kTemplateAt.x + 5, kTemplateAt.y + 5}, "FindTemplate at the painted place");

    Point desktopAt{-1, -1};
    const bool onScreen = FindTemplate(platform.ports, platform.windows.DesktopWindow(), kTemplateId,
                                       Rect{outer->left, outer->top, outer->right - 1, outer->bottom - 1}, desktopAt);
    // With the window's corner at (60, 50) the same centre is (202, 136) on the screen.
    Check(onScreen && desktopAt == Point{outer->left + kTemplateAt.x + 5, outer->top + kTemplateAt.y + 5},
          "FindTemplate on the desktop in screen coordinates");
}

// The pixels of a rectangle copied the plain way: a bitmap compatible with the screen,
// converted by GetDIBits.
CxImage PlainCopy(const Rect& r) {
    CxImage image;
    win32::WindowDc screen(GetDesktopWindow());
    win32::MemoryDc memory(screen.get());
    // Made compatible with the screen's context, not the memory one: a new memory context holds a
    // monochrome bitmap, and a bitmap compatible with it would lose the colours.
    win32::GdiBitmap bitmap{CreateCompatibleBitmap(screen.get(), r.InclusiveWidth(), r.InclusiveHeight())};
    {
        win32::SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, r.InclusiveWidth(), r.InclusiveHeight(), screen.get(), r.left, r.top, SRCCOPY);
    }
    // Runs after the block above has ended, because GetDIBits requires a bitmap that is not
    // selected into a device context.
    win32::LoadFromBitmap(image, bitmap.get());
    return image;
}

bool SamePixels(const CxImage& a, const CxImage& b) {
    // Sizes and depth are compared first, so the byte count taken from a also fits b. The
    // comparison takes in the padding at the end of each row.
    return a.Width() == b.Width() && a.Height() == b.Height() && a.BitsPerPixel() == b.BitsPerPixel() &&
           std::memcmp(a.PixelData(), b.PixelData(), a.Header().sizeImage) == 0;
}

// Captures into one image three times: twice at the same size, where the storage must stay put,
// then at a smaller size. The pixels are compared with a second, live copy of the screen, so
// nothing may change on the window between the two.
void CheckKeptCaptureGivesThePlainCopysPixels(win32::Win32Platform& platform, HWND window) {
    const auto outer = platform.windows.OuterRect(win32::FromHwnd(window));
    if (!outer) return;
    CxImage capture;
    Check(platform.screen.Capture(*outer, capture), "capture of the window");
    const uint8_t* storage = capture.Block();
    // The left side of && runs first, so Block() is asked only after the second capture has been
    // made.
    Check(platform.screen.Capture(*outer, capture) && capture.Block() == storage,
          "a second capture of the same size keeps the image's storage");
    Check(SamePixels(capture, PlainCopy(*outer)), "the kept capture holds the pixels of a plain copy");
    // Edges are inclusive: 3 to 102 is 100 columns and 5 to 54 is 50 rows.
    const Rect part{outer->left + 3, outer->top + 5, outer->left + 102, outer->top + 54};
    Check(platform.screen.Capture(part, capture) && capture.Width() == 100 && capture.Height() == 50 &&
              SamePixels(capture, PlainCopy(part)),
          "a capture of another size is made anew with the same pixels");
}

// A window hanging past the screen's top-left corner, as a maximised one does: its
// capture reads the part on the screen where it is, the rest in the off-screen colour,
// and the template is found in it at its window-relative place.
void CheckAWindowPastTheScreensEdge(win32::Win32Platform& platform, HWND window) {
    Check(SetWindowPos(window, nullptr, -40, -30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE,
          "the window moved past the screen's top-left corner");
    // Gives the moved window time to repaint before the screen is read.
    WaitPumping(platform, 500);
    const auto outer = platform.windows.OuterRect(win32::FromHwnd(window));
    if (!outer) return;
    CxImage capture;
    Check(platform.screen.Capture(*outer, capture), "a capture of a window past the screen's edge");
    // An empty capture has no top row, and Height() - 1 below would come to -1.
    if (capture.IsEmpty()) return;
    locationState.windowCapture = capture;
    // Rows are stored bottom-up, so the highest y is the top row. This pixel is the window's
    // top-left corner, at (-40, -30) on the screen.
    Check(ToColourRef(capture.PixelColour(0, static_cast<int32_t>(capture.Height()) - 1)) == kOffScreenColour,
          "its part off the screen reads as the off-screen colour");
    const Rect onScreen{0, 0, 49, 39};
    // Screen point (0, 0) is (40, 30) in a window placed at (-40, -30), so this crop and onScreen
    // cover the same 50 x 40 pixels.
    const CxImage part = CropBitmap(capture, Rect{40, 30, 89, 69});
    Check(SamePixels(part, PlainCopy(onScreen)), "its part on the screen holds the screen's pixels, at its place");
    Point at{-1, -1};
    // The template's corner is now at (97, 51) on the screen, so all of it is visible, while the
    // window-relative answer is still (142, 86).
    Check(FindTemplate(platform.ports, win32::FromHwnd(window), kTemplateId, Rect{0, 0, kWindowWidth - 1, kWindowHeight - 1},
                       at) &&
              at == Point{kTemplateAt.x + 5, kTemplateAt.y + 5},
          "FindTemplate at the painted place, window-relative");
    // Back to the place where ShowPatternWindow put it.
    SetWindowPos(window, nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    WaitPumping(platform, 300);
}

void CheckBitmapConversions() {
    // A 32-bit section of 5 x 3 loads as a 24-bit image with 16-byte rows.
    BITMAPINFO info{};
    // A positive height makes the section bottom-up, so pixels[0] is the bottom-left pixel.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 5, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    win32::GdiBitmap section{CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    Check(section && bits, "32-bit section");
    if (!section || !bits) return;
    auto* pixels = static_cast<uint32_t*>(bits);
    // Each pixel gets its own blue, 0x30 to 0x3E; green 0x20 and red 0x10 stay the same, as adding
    // up to 14 never carries.
    for (int i = 0; i < 15; ++i) pixels[i] = 0x00102030u + static_cast<uint32_t>(i);
    CxImage image;
    Check(win32::LoadFromBitmap(image, section.get()), "LoadFromBitmap of a 32-bit bitmap");
    // Five pixels of 3 bytes make 15, padded to a multiple of 4: 16 bytes a row, 48 for three
    // rows.
    Check(image.BitsPerPixel() == 24 && image.RowStride() == 16 && image.Header().sizeImage == 48,
          "32-bit bitmap becomes 24-bit with a 16-byte stride");
    Check(image.PixelColour(0, 0) == RgbQuad{0x30, 0x20, 0x10, 0}, "pixel (0, 0) is the bottom-left pixel");

    const win32::GdiBitmap back = win32::ToBitmap(image);
    CxImage again;
    Check(back && win32::LoadFromBitmap(again, back.get()), "ToBitmap round trip");
    // (4, 2) is the top-right pixel, the last one stored, with blue 0x3E; a wrong stride or row
    // order would change it.
    Check(again.Width() == 5 && again.PixelColour(4, 2) == image.PixelColour(4, 2), "round trip keeps the pixels");
    Check(!win32::ToBitmap(CxImage{}), "an empty image gives no bitmap");
}

// Each pass takes a grab through both conversions and a template lookup, and frees its objects as
// it ends. One object lost per pass would raise the gauge by 200.
void CheckNoGdiLeaks(win32::Win32Platform& platform) {
    const uint32_t before = win32::GdiObjectGauge();
    for (int i = 0; i < 200; ++i) {
        CxImage shot = GrabScreen(platform.screen, Rect{0, 0, 99, 99});
        const win32::GdiBitmap bitmap = win32::ToBitmap(shot);
        CxImage reloaded;
        win32::LoadFromBitmap(reloaded, bitmap.get());
        platform.templates.Get(9001);
    }
    const uint32_t after = win32::GdiObjectGauge();
    std::printf("   GDI gauge before %lu after %lu\n", static_cast<unsigned long>(before), static_cast<unsigned long>(after));
    // The count may fall, as the system can release objects of its own meanwhile; only a rise
    // fails.
    Check(after <= before, "200 captures leave the GDI object count flat");
}

}  // namespace

// The window stays up until the screen checks are done, since they read it from the live screen.
// Without a window there is nothing to capture, so the program ends at once with status 1.
int main() {
    win32::Win32Platform platform;
    const HWND window = ShowPatternWindow();
    Check(window != nullptr, "pattern window");
    if (!window) return 1;
    WaitPumping(platform, 1500);

    CheckCaptureFindsTheTemplate(platform, window);
    CheckKeptCaptureGivesThePlainCopysPixels(platform, window);
    CheckAWindowPastTheScreensEdge(platform, window);
    CheckBitmapConversions();
    CheckNoGdiLeaks(platform);
    Check(platform.templates.Get(4242).IsEmpty(), "an unknown resource id gives an empty template");

    DestroyWindow(window);
    return wine_test::Finish("capture smoke");
}
