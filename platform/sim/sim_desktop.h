#pragma once
// An in-memory desktop: top-level windows in Z-order with child windows, each showing a
// fill colour and optionally a picture; the screen is composed from them on capture.
// It also plays the mouse and keyboard: the user's hand on the physical buttons, and a
// record of every injected input record. Tests script it: windows appear, move, resize,
// close, get covered; the user holds a button. Top-most windows stay above the others in
// the Z-order. One monitor: the virtual screen, with a work area of its own.
//
// Coordinates: window rectangles are outer rectangles in screen coordinates (exclusive);
// a window's picture is drawn from its rectangle's top-left corner. Single-threaded.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/input_device.h"
#include "platform/screen_capture.h"
#include "platform/window_system.h"
#include "image/cx_image.h"

namespace vardel::sim {

struct SimWindowSpec {
    std::string title;
    std::string className;
    Rect rect;  // screen coordinates, exclusive
    bool visible = true;
    bool minimised = false;
    ColourRef fill = MakeColour(240, 240, 240);
    // Always on top: above every window that is not, whichever is brought forward.
    bool topMost = false;
    // The top-level window that owns this one (a popup over it), reported as its parent;
    // it stays above its owner.
    WindowHandle owner{};
    // The desktop's furniture: a taskbar, a dock.
    bool shell = false;
    WindowTraits traits{};
    // Its process runs above ours (IsMorePrivileged); the sim still takes our input to it.
    bool morePrivileged = false;
    // Undrawn resize borders inside `rect` on its left, right and bottom, as Windows 10
    // gives a sizable window (VisibleFrame).
    int32_t invisibleBorder = 0;
    // The program that shows it (ProgramName), in lower case.
    std::string program = {};
};

struct InputEvent {
    enum class Kind { Move, ButtonDown, ButtonUp, KeyDown, KeyUp };
    Kind kind = Kind::Move;
    uint32_t tick = 0;
    Point cursor;           // screen position after the record was applied
    int32_t nx = 0, ny = 0;  // the record's normalised coordinates (moves)
    bool virtualDesktop = false;
    MouseButton button = MouseButton::Left;
    uint16_t key = 0;
    WindowHandle windowAt;  // the window under the cursor (WindowAt) when the record was applied
};

class SimDesktop final : public WindowSystem, public ScreenCapture, public InputDevice {
public:
    // Called for an injected button record with the top-level window under the cursor and
    // the window-relative point, and for a key record with the foreground window.
    using InputHandler = std::function<void(const InputEvent& event, Point windowPoint)>;
    // Called after the window's size changed through Resize, with the new outer size.
    using ResizeHandler = std::function<void(Size outerSize)>;
    // Called before every capture, so that a window that moves by itself (an animation)
    // brings its picture up to the present, as a real window repaints on its own.
    using RepaintHandler = std::function<void()>;

    explicit SimDesktop(const Clock& clock, Size primaryScreen = {1920, 1080});

    // Desktop scripting.
    // Placed on top of the Z-order (of the top-most windows, or below them).
    WindowHandle CreateTopLevel(const SimWindowSpec& spec);
    WindowHandle CreateChild(WindowHandle parent, const SimWindowSpec& spec);
    void Close(WindowHandle window);  // its descendants go with it
    void Move(WindowHandle window, Point topLeft);
    void SetRect(WindowHandle window, const Rect& rect);
    void SetVisible(WindowHandle window, bool visible);
    void SetMinimised(WindowHandle window, bool minimised);
    void SetTitle(WindowHandle window, const std::string& title);
    // To the top of its band: the top-most windows, or the others below them.
    void BringToTop(WindowHandle window);
    void SetTopMost(WindowHandle window, bool topMost);
    void SetInvisibleBorder(WindowHandle window, int32_t border);
    void SetPicture(WindowHandle window, CxImage picture);
    void SetFill(WindowHandle window, ColourRef fill);
    void SetInputHandler(WindowHandle window, InputHandler handler);
    void SetResizeHandler(WindowHandle window, ResizeHandler handler);
    void SetRepaintHandler(WindowHandle window, RepaintHandler handler);
    void SetDesktopColour(ColourRef colour) { desktopColour_ = colour; }
    void SetVirtualScreen(const Rect& rect) { virtualScreen_ = workArea_ = rect; }
    // The monitor's work area; the virtual screen unless set.
    void SetWorkArea(const Rect& rect) { workArea_ = rect; }
    // The monitor's pixels an inch (96 unless set).
    void SetMonitorDpi(int dpi) { dpi_ = dpi; }
    // Advanced colour on the monitor: captures come out pale, as GDI's copies of it do.
    void SetMonitorHdr(bool hdr) { hdr_ = hdr; }
    void SetCaptureFails(bool fails) { captureFails_ = fails; }
    // A hung program: the window is not repainted, and input sent to it waits in its
    // queue; when it wakes, the queue is handed to it in order, on what it shows then.
    void SetHung(WindowHandle window, bool hung);
    // A page that no longer takes clicks while its program answers (a renderer stuck
    // behind a responsive frame): input to the window is dropped.
    void SetDropsInput(WindowHandle window, bool drops);
    // Called at every read of the screen (each Capture call, failed ones included), with
    // the rectangle read.
    void SetCaptureListener(std::function<void(const Rect& inclusiveScreenRect)> listener) {
        captureListener_ = std::move(listener);
    }
    void SetForegroundRefused(bool refused) { foregroundRefused_ = refused; }
    // A system that cannot list its windows, for the reason given; empty: it lists them.
    void SetWindowListMissing(std::string missing) { windowListMissing_ = std::move(missing); }

    // The user's hand: the physical button under the finger, not the logical one.
    void PressPhysicalButton(MouseButton button, bool down);
    // The user's hand on a key (a modifier held while Vardel acts).
    void PressPhysicalKey(uint16_t virtualKey, bool down) { physicalDown_[virtualKey] = down; }
    void SetButtonsSwapped(bool swapped) { swapped_ = swapped; }
    void MoveUserCursor(Point screenPoint);

    const std::vector<InputEvent>& InjectedInput() const { return injected_; }
    // Called with every injected record as it is applied, before the window takes it.
    void SetInputListener(std::function<void(const InputEvent&)> listener) { inputListener_ = std::move(listener); }
    void ClearInjectedInput() { injected_.clear(); }

    // WindowSystem
    // Nothing while the list is missing (SetWindowListMissing).
    std::vector<WindowHandle> TopLevelWindows() const override;
    std::string WindowListMissing() const override { return windowListMissing_; }
    std::vector<WindowHandle> Descendants(WindowHandle parent) const override;
    bool IsWindow(WindowHandle window) const override;
    bool IsVisible(WindowHandle window) const override;
    bool IsMinimised(WindowHandle window) const override;
    std::string Title(WindowHandle window, size_t maxChars) const override;
    std::string ClassName(WindowHandle window, size_t maxChars) const override;
    std::string ProgramName(WindowHandle window) const override;
    bool IsResponding(WindowHandle window) const override;
    std::optional<Rect> OuterRect(WindowHandle window) const override;
    std::optional<Rect> VisibleFrame(WindowHandle window) const override;
    WindowHandle DesktopWindow() const override { return kDesktop; }
    WindowHandle ForegroundWindow() const override { return foreground_; }
    bool SetForegroundWindow(WindowHandle window) override;
    WindowHandle WindowAt(Point screenPoint) const override;
    WindowHandle Parent(WindowHandle window) const override;
    WindowHandle Root(WindowHandle window) const override { return TopLevelOf(window); }
    bool IsShellWindow(WindowHandle window) const override;
    bool Resize(WindowHandle window, Size outerSize) override;
    bool IsTopMost(WindowHandle window) const override;
    std::optional<Rect> MonitorWorkArea(WindowHandle window) const override;
    int MonitorDpi(WindowHandle) const override { return dpi_; }

    // ScreenCapture
    bool Capture(const Rect& inclusiveScreenRect, CxImage& out) override;

    // InputDevice
    Point CursorPosition() const override;
    bool SetCursorPosition(Point screenPoint) override;
    bool SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) override;
    bool SendMouseButton(MouseButton button, bool down) override;
    bool SendChord(std::span<const uint16_t> keys) override;
    bool IsKeyDown(uint16_t virtualKey) const override;
    bool ButtonsSwapped() const override { return swapped_; }
    Size PrimaryScreenSize() const override { return primary_; }
    Rect VirtualScreen() const override { return virtualScreen_; }

private:
    static constexpr WindowHandle kDesktop{1};

    struct Window {
        SimWindowSpec spec;
        WindowHandle parent;
        std::vector<WindowHandle> children;  // bottom first
        std::optional<CxImage> picture;
        InputHandler onInput;
        ResizeHandler onResize;
        RepaintHandler onRepaint;
        bool hung = false;
        bool dropsInput = false;
        // Input sent while hung: each record with its window-relative point.
        std::vector<std::pair<InputEvent, Point>> queued;
    };

    Window* Find(WindowHandle window);
    const Window* Find(WindowHandle window) const;
    WindowHandle Add(WindowHandle parent, const SimWindowSpec& spec);
    WindowHandle TopLevelOf(WindowHandle window) const;
    bool IsShown(WindowHandle window) const;
    WindowHandle DeepestChildAt(WindowHandle window, Point screenPoint) const;
    // Paints a window and its children, clipped to `clip`, into a capture of `shot`.
    void Paint(WindowHandle window, const Rect& shot, const Rect& clip, CxImage& out) const;
    void Record(InputEvent event);
    static void WashOut(CxImage& image);
    static uint16_t ButtonKey(MouseButton button);

    const Clock& clock_;
    Size primary_;
    Rect virtualScreen_;
    Rect workArea_;
    int dpi_ = kDefaultDpi;
    bool hdr_ = false;
    ColourRef desktopColour_ = MakeColour(0, 100, 120);
    std::map<WindowHandle, Window> windows_;
    std::vector<WindowHandle> zOrder_;  // top first
    uintptr_t nextHandle_ = 0x100;
    WindowHandle foreground_{};
    bool captureFails_ = false;
    std::function<void(const Rect&)> captureListener_;
    std::function<void(const InputEvent&)> inputListener_;
    bool foregroundRefused_ = false;
    std::string windowListMissing_;

    Point cursor_{};
    bool swapped_ = false;
    std::map<uint16_t, bool> physicalDown_;
    std::map<uint16_t, bool> injectedDown_;
    std::vector<InputEvent> injected_;

public:
    // Injected moves reach the cursor this long after they were sent, as the system's input
    // thread applies its queue after the sender has gone on; 0 (the default): at once. A
    // move record's `cursor` is then where the cursor was when it was sent.
    void SetCursorLag(uint32_t ms) { cursorLagMs_ = ms; }
    // The window's traits, from its spec; only the search reads them (a cloaked window is
    // still drawn here).
    WindowTraits Traits(WindowHandle window) const override;
    bool MonitorHdr(WindowHandle) const override { return hdr_; }
    void SetTraits(WindowHandle window, const WindowTraits& traits);
    bool IsMorePrivileged(WindowHandle window) const override;
    void SetMorePrivileged(WindowHandle window, bool morePrivileged);

private:
    struct LateMove {
        Point to;
        uint32_t sentTick = 0;
    };
    uint32_t cursorLagMs_ = 0;
    std::optional<LateMove> lateMove_;  // the last injected move, until the cursor is set otherwise
};

}  // namespace vardel::sim
