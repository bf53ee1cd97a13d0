#include "app/x11/main_window_x11.h"

#include <ctime>

#include "app/cycle_state.h"
#include "app/x11/diagnostics_facts_x11.h"
#include "app/x11/local_time_x11.h"
#include "locate/window_search.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "vision/classifier.h"

namespace vardel::x11 {
namespace {

constexpr uint32_t kSettingsWatchMs = 1000;

}  // namespace

MainWindow::MainWindow(X11Platform& platform)
    : platform_(platform),
      log_(platform.folders.state, [this] { return LogTime{LocalSecondsNow(), platform_.loop.TickCount()}; }),
      loggedWindow_(*this, log_),
      templates_(platform.templates, platform.folders.settings),
      loggedInput_(platform.input, platform.windows, log_, [this] { return screen_.gameWindow; }),
      ports_{platform.windows, platform.screen, loggedInput_,       platform.loop,
             platform.loop,    platform.settings, templates_.Source(), platform.random},
      engine_(platform.random),
      screen_(ports_),
      display_([this] { window_.InvalidateDisplay(); }),
      window_(platform.display, templates_.Source(), display_,
              SkinWindow::Handlers{[this](SkinButton button) { OnCommand(button); }, [this] { Close(); },
                                   [this] { diagnostics_.Save(); }}),
      cycle_(ports_, screen_, engine_, display_, loggedWindow_),
      diagnostics_(ports_, screen_, log_, loggedWindow_, platform.folders.state,
                   [&platform] { return ReadDiagnosticsFacts(platform.display, platform.folders.state); }) {
    MainCycle::Events events = LogEvents(log_);
    events.pressFoundNoGame = [this] { diagnostics_.OnPressFoundNoGame(); };
    cycle_.SetEvents(std::move(events));
}

MainWindow::~MainWindow() {
    if (locationState.mainDialogWindow == Handle()) locationState.mainDialogWindow = WindowHandle{};
}

WindowHandle MainWindow::Handle() const { return WindowHandle{static_cast<uintptr_t>(window_.Handle())}; }

int MainWindow::Run() {
    if (!window_) return 1;
    recognitionState.screenFlags = blankScreenFlags;
    platform_.random.Seed(static_cast<uint32_t>(std::time(nullptr)));
    settingsTime_ = SettingsFileTime();
    LoadSettings(platform_.settings);
    log_.Start(templates_.ReplacedIds(), LoggedFolders{platform_.folders.settings, platform_.folders.state, platform_.folders.besideProgram});
    templates_.ReportRefused(log_, loggedWindow_);
    locationState.mainDialogWindow = Handle();
    platform_.loop.SetEventHandler([this](XEvent& event) { window_.OnEvent(event); });
    if (userSettings.alwaysOnTop) window_.RequestAboveAtStart();
    window_.Show();
    if (userSettings.alwaysOnTop) platform_.windows.SetForegroundWindow(Handle());
    cycle_.Start();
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
    return Size{r->Width(), r->Height() - (window_.Expanded() ? kCollapseOffset : 0)};
}

bool MainWindow::MoveOwnWindow(Point topLeft, bool collapse) {
    if (collapse && window_.Expanded()) Collapse();
    return platform_.windows.MoveOuter(Handle(), topLeft);
}

void MainWindow::OnCommand(SkinButton button) {
    switch (button) {
        case SkinButton::AutoPlay: cycle_.OnAutoPlay(); return;
        case SkinButton::ShowHint: cycle_.OnShowHint(); return;
        case SkinButton::PlayHint: cycle_.OnPlayHint(); return;
        case SkinButton::Collapse: Collapse(); return;
    }
}

void MainWindow::Collapse() {
    const bool collapsing = window_.Expanded();
    window_.SetCollapsed(collapsing);
    window_.EnableButton(SkinButton::ShowHint, !collapsing && !cycleState.autoPlay);
    SetExpandedLook(!collapsing);
    log_.Window(collapsing ? WindowChange::Collapsed : WindowChange::Expanded);
}

std::optional<std::filesystem::file_time_type> MainWindow::SettingsFileTime() const {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(platform_.folders.settings + kSettingsFileName, error);
    if (error) return std::nullopt;
    return time;
}

void MainWindow::WatchSettings() {
    const auto time = SettingsFileTime();
    if (time == settingsTime_) return;
    settingsTime_ = time;
    cycle_.ReloadSettings();
    log_.SettingsLoaded();
}

void MainWindow::Close() {
    log_.Exit();
    platform_.loop.Quit();
}

}  // namespace vardel::x11
