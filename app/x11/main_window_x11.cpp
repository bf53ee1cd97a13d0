/*
 * Joins the X11 window, the event loop and the assistant. Button presses and the close request
 * arrive through the handlers given to the window; the assistant answers through the CycleWindow
 * methods, which pass on to the window or the platform. Run sets everything going in a fixed order
 * and then stays in the loop until Close quits it. The settings and the auto-play state are shared
 * globals that are only read here.
 */
#include "app/x11/main_window_x11.h"

#include "app/cycle_state.h"
#include "app/x11/diagnostics_facts_x11.h"
#include "app/x11/local_time_x11.h"
#include "settings/config.h"
#include "settings/settings.h"

namespace vardel::x11 {
namespace {

constexpr uint32_t kSettingsWatchMs = 1000;

}  // namespace

// The members are built in the order log, assistant, window, each using the ones before it. The
// repaint callback names window_, which does not exist yet when the assistant is built, so it must
// not be called during that construction.
MainWindow::MainWindow(X11Platform& platform)
    : platform_(platform),
      log_(platform.folders.state, [this] { return LogTime{LocalSecondsNow(), platform_.loop.TickCount()}; }),
      assistant_(platform.Ports(), *this,
                 Assistant::Options{
                     .log = &log_,
                     .files = Assistant::ProgramFiles{platform.folders.settings, platform.folders.state,
                                                      [&platform] {
                                                          // Runs when the assistant calls it, so the facts are
                                                          // those of that moment and not of start-up.
                                                          return ReadDiagnosticsFacts(platform.display, platform.folders.state);
                                                      }},
                     .repaint = [this] { window_.InvalidateDisplay(); }}),
      window_(platform.display, assistant_.ports.templates, assistant_.display,
              SkinWindow::Handlers{[this](SkinButton button) { OnCommand(button); }, [this] { Close(); },
                                   [this] { assistant_.SaveDiagnostics(); }}) {}

WindowHandle MainWindow::Handle() const { return WindowHandle{static_cast<uintptr_t>(window_.Handle())}; }

int MainWindow::Run() {
    if (!window_) return 1;
    // Before the settings are read: a change while they are read is read again.
    settingsTime_ = SettingsFileTime();
    assistant_.LoadAtStart(LoggedFolders{platform_.folders.settings, platform_.folders.state, platform_.folders.besideProgram});
    // Set before the window is shown, so that its first events already find a handler.
    platform_.loop.SetEventHandler([this](XEvent& event) { window_.OnEvent(event); });
    // Staying on top takes two steps: the request goes out before the window is shown, the move to
    // the foreground after it.
    if (userSettings.alwaysOnTop) window_.RequestAboveAtStart();
    window_.Show();
    if (userSettings.alwaysOnTop) platform_.windows.SetForegroundWindow(Handle());
    assistant_.Start(Handle());
    platform_.loop.Arm(timer_ids::kSettingsWatch, kSettingsWatchMs, [this] { WatchSettings(); });
    platform_.loop.Run();
    return 0;
}

void MainWindow::SetPanelText(int line, const std::string& text) { window_.SetPanelText(line, text); }

void MainWindow::SetAutoPlayLook(bool on) { window_.SetAutoPlayLook(on); }

void MainWindow::SetExpandedLook(bool expanded) { window_.SetExpandedLook(expanded); }

bool MainWindow::CursorOverAutoPlayButton() const {
    const Point cursor = platform_.input.CursorPosition();
    const auto outer = OwnWindowRect();
    // Another window lying over the button makes this false, even with the cursor inside the
    // button's rectangle.
    if (!outer || platform_.windows.WindowAt(cursor) != Handle()) return false;
    // The client area's origin: the outer rectangle less the frame's left and top.
    const auto origin = platform_.windows.ClientOrigin(Handle());
    if (!origin) return false;
    return SkinButtonRect(SkinButton::AutoPlay, window_.Expanded())
        .ContainsExclusive(Point{cursor.x - origin->x, cursor.y - origin->y});
}

LocalSeconds MainWindow::LocalNow() const { return LocalSecondsNow(); }

std::optional<Rect> MainWindow::OwnWindowRect() const {
    if (!platform_.windows.IsVisible(Handle()) || platform_.windows.IsMinimised(Handle())) return std::nullopt;
    return platform_.windows.OuterRect(Handle());
}

Size MainWindow::CollapsedSize() const {
    const std::optional<Rect> r = OwnWindowRect();
    if (!r) return {};
    // The outer height already lacks kCollapseOffset when the window is collapsed, so it is taken
    // off only from an expanded one.
    return Size{r->Width(), r->Height() - (window_.Expanded() ? kCollapseOffset : 0)};
}

bool MainWindow::MoveOwnWindow(Point topLeft, bool collapse) {
    // Collapse is a toggle; without the Expanded test, a window already collapsed would grow
    // again.
    if (collapse && window_.Expanded()) Collapse();
    return platform_.windows.MoveOuter(Handle(), topLeft);
}

void MainWindow::OnCommand(SkinButton button) {
    switch (button) {
        case SkinButton::AutoPlay: assistant_.cycle.OnAutoPlay(); return;
        case SkinButton::ShowHint: assistant_.cycle.OnShowHint(); return;
        case SkinButton::PlayHint: assistant_.cycle.OnPlayHint(); return;
        case SkinButton::Collapse: Collapse(); return;
    }
}

void MainWindow::Collapse() {
    // Read before SetCollapsed changes it, as the later steps all depend on the direction. Show
    // Hint comes back on expanding only while auto-play is off.
    const bool collapsing = window_.Expanded();
    window_.SetCollapsed(collapsing);
    window_.EnableButton(SkinButton::ShowHint, !collapsing && !cycleState.autoPlay);
    SetExpandedLook(!collapsing);
    log_.Window(collapsing ? WindowChange::Collapsed : WindowChange::Expanded);
}

std::optional<std::filesystem::file_time_type> MainWindow::SettingsFileTime() const {
    std::error_code error;
    // The name is appended as plain text, so the separator must already be in one of the two
    // strings. The error_code form reports a missing file without throwing, and that becomes
    // nullopt.
    const auto time = std::filesystem::last_write_time(platform_.folders.settings + kSettingsFileName, error);
    if (error) return std::nullopt;
    return time;
}

void MainWindow::WatchSettings() {
    const auto time = SettingsFileTime();
    // Two nullopts are equal, so a file that stays missing causes no reload, while making or
    // removing it does. Any difference counts, also an older time, as after restoring a copy.
    if (time == settingsTime_) return;
    // Stored from before the reload: a write during the reload shows up as a new time at the next
    // tick and is read then.
    settingsTime_ = time;
    assistant_.cycle.ReloadSettings();
    log_.SettingsLoaded();
}

void MainWindow::Close() {
    // Only ends the loop; Run then returns 0, and the members go with the MainWindow object.
    platform_.loop.Quit();
}

}  // namespace vardel::x11
