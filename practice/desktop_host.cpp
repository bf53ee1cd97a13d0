/*
 * Runs a Game inside a window of the simulated desktop, passing pictures one way and clicks the
 * other. The constructor builds the frame and the page, hooks up the desktop's callbacks and lays
 * the page out; after that, control arrives through those callbacks. A repaint steps the game to
 * the present and renders and scales the page if the revision moved, while a press is turned from
 * window into page coordinates before the game sees it.
 */
#include "practice/desktop_host.h"

#include <algorithm>

#include "practice/layout.h"
#include "practice/render.h"
#include "practice/sprites.h"

namespace vardel::practice {
namespace {

constexpr int32_t kToolbarHeight = 40;  // browser look: the strip above the page
constexpr int32_t kSideWidth = 56;      // browser look: the strip right of the page, with the home icon
constexpr int32_t kHomeIconTop = 100;
constexpr int32_t kHomeIconInset = 16;
constexpr Size kBrowserPageStart{800, 560};
constexpr ColourRef kBrowserChrome = MakeColour(222, 226, 232);
constexpr ColourRef kPageBackground = MakeColour(40, 40, 40);

}  // namespace

DesktopHost::DesktopHost(sim::SimDesktop& desktop, const Clock& clock, const Options& options, Game::LogSink log)
    : desktop_(desktop),
      clock_(clock),
      chromium_(options.chromium),
      startTick_(clock.TickCount()),
      game_(std::make_unique<Game>(options.seed, std::move(log), options.pace, options.hand)) {
    const Size page = chromium_ ? kBrowserPageStart : Size{kPageWidth, kPageHeight};
    const Point at = options.topLeft;
    // With the browser look and the default corner (40, 30) the frame is 800 + 56 by 560 + 40
    // pixels, so it ends at (896, 630), exclusive.
    const Rect frameRect{at.x, at.y, at.x + page.width + (chromium_ ? kSideWidth : 0),
                         at.y + page.height + (chromium_ ? kToolbarHeight : 0)};
    if (chromium_) {
        sim::SimWindowSpec frame{"Lawn Warden - Chromium", "Chrome_WidgetWin_1", frameRect, true, false, kBrowserChrome};
        frame.program = "chrome.exe";
        frame_ = desktop_.CreateTopLevel(frame);
        // The child starts with an empty rectangle; LayOut gives it its place before the
        // constructor ends.
        page_ = desktop_.CreateChild(frame_, {"", "Chrome_RenderWidgetHostHWND", Rect{}, true, false, kPageBackground});
        desktop_.SetResizeHandler(frame_, [this](Size) { LayOut(); });
    } else {
        frame_ = desktop_.CreateTopLevel({"Lawn Warden - Vardel practice", "VardelPractice", frameRect, true, false, kPageBackground});
        page_ = frame_;
    }
    desktop_.SetInputHandler(frame_, [this](const sim::InputEvent& event, Point windowPoint) { OnInput(event, windowPoint); });
    desktop_.SetRepaintHandler(frame_, [this] { Update(); });
    LayOut();
    desktop_.SetForegroundWindow(frame_);
}

DesktopHost::~DesktopHost() {
    if (desktop_.IsWindow(frame_)) desktop_.Close(frame_);
}

Rect DesktopHost::PageRect() const { return desktop_.OuterRect(page_).value_or(Rect{}); }

void DesktopHost::LayOut() {
    if (chromium_) {
        const Rect frame = desktop_.OuterRect(frame_).value_or(Rect{});
        // The max keeps a frame narrower than the side strip from giving the page a negative
        // width: at 50 pixels wide, the right edge falls back to the left one.
        desktop_.SetRect(page_, Rect{frame.left, frame.top + kToolbarHeight, std::max(frame.left, frame.right - kSideWidth),
                                     frame.bottom});
        // The frame's own picture: the home icon in the strip at its right edge.
        Canvas chrome(frame.Width(), frame.Height(), kBrowserChrome);
        DrawSprite(Pen(chrome, Point{frame.Width() - kSideWidth + kHomeIconInset, kHomeIconTop}), Sprite::HomeIcon);
        desktop_.SetPicture(frame_, chrome.ToImage());
    }
    Refresh();
}

PageScale DesktopHost::Scale() const { return chromium_ ? zoom_.ScaleAt(desktop_.MonitorDpi(frame_)) : PageScale{}; }

void DesktopHost::Refresh() {
    shownRevision_ = game_->Revision();
    desktop_.SetPicture(page_, ScalePage(Render(*game_).page.ToImage(), Scale()));
}

void DesktopHost::Update() {
    game_->AdvanceTo(Now());
    if (game_->Revision() != shownRevision_) Refresh();
}

void DesktopHost::OnInput(const sim::InputEvent& event, Point windowPoint) {
    if (event.kind == sim::InputEvent::Kind::KeyDown && chromium_ && desktop_.IsKeyDown(vk::kControl)) {
        constexpr uint16_t kPlus = 0xBB;  // the main keyboard's plus key (VK_OEM_PLUS)
        // A browser takes the main keyboard's keys and the keypad's alike.
        if (event.key == vk::kDigit0 || event.key == vk::kNumpad0) zoom_.Reset();
        else if (event.key == vk::kMinus || event.key == vk::kSubtract) zoom_.Out();
        else if (event.key == kPlus) zoom_.In();
        else return;
        // Zoom is no part of the game's revision, so Update would not notice the change; the page
        // is drawn here directly.
        Refresh();
        return;
    }
    if (event.kind != sim::InputEvent::Kind::ButtonDown || event.button != MouseButton::Left) return;
    const Rect frame = desktop_.OuterRect(frame_).value_or(Rect{});
    const Rect page = PageRect();
    // The event's point counts from the frame's corner. With the page 40 pixels below it, window
    // point (100, 90) becomes page point (100, 50), and a press on the toolbar gets a negative y
    // and is dropped.
    const Point pagePoint{windowPoint.x - (page.left - frame.left), windowPoint.y - (page.top - frame.top)};
    if (pagePoint.x < 0 || pagePoint.y < 0 || pagePoint.x >= page.Width() || pagePoint.y >= page.Height()) return;
    // Nothing is drawn here: Click raises the revision, and the next Update finds it changed.
    game_->Click(PagePointAt(Scale(), pagePoint), Now());
}

}  // namespace vardel::practice
