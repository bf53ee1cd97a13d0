// vardel-autoplay: the assistant's real main cycle without its main window, for the demo
// and the end-to-end test. It presses AutoPlay as soon as the game area is located and
// lets the cycle play at the play speed until the time is up (or, with --stop-on-input,
// until a line or the end arrives on standard input). It prints each change of
// the status line and of the screen string, each counted game, and auto-play going on
// and off.
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "app/assistant.h"
#include "app/cycle_state.h"
#include "app/win32/local_time_win.h"
#include "platform/win32/win32_platform.h"
#include "settings/settings.h"
#include "tools/cli/cli_convention.h"
#include "ui/skin_panel.h"

namespace {

using namespace vardel;

constexpr uint32_t kDriverTimer = 200;  // not one of the cycle's ids
constexpr uint32_t kDriverPeriodMs = 500;
constexpr uint32_t kGameNotFoundGiveUpMs = 15000;
constexpr int kExitGameNotFound = 3;
// Posted to the main thread, with no window, when standard input gives a line or ends.
constexpr UINT kStopMessage = WM_APP + 1;

// Waits on its own thread for a line or the end of standard input, then asks the main
// thread to stop. It reads with ReadFile, not the C library, so a thread still waiting
// at exit holds no lock the library's own exit takes.
void StopOnInput(DWORD mainThread) {
    std::thread([mainThread] {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        char byte = 0;
        DWORD read = 0;
        while (input != nullptr && input != INVALID_HANDLE_VALUE && ReadFile(input, &byte, 1, &read, nullptr) &&
               read == 1 && byte != '\n') {
        }
        PostThreadMessageW(mainThread, kStopMessage, 0, 0);
    }).detach();
}

// The cycle's window side on a console: the panel's state, and the status line printed
// when it changes.
class ConsoleWindow final : public CycleWindow {
public:
    explicit ConsoleWindow(const Clock& clock) : clock_(clock), start_(clock.TickCount()) {}
    void SetPanelText(int line, const std::string& text) override {
        const bool statusChanged = line == kStatusLine && panel_.PanelLine(kStatusLine) != text;
        panel_.SetPanelText(line, text);
        if (statusChanged) Print("status: " + text);
    }
    void SetAutoPlayLook(bool on) override { panel_.SetAutoPlayLook(on); }
    void SetExpandedLook(bool expanded) override { panel_.SetExpandedLook(expanded); }
    bool CursorOverAutoPlayButton() const override { return false; }
    LocalSeconds LocalNow() const override { return win32::LocalSecondsNow(); }
    // A console has no window of its own to keep out of the game's way.
    std::optional<Rect> OwnWindowRect() const override { return std::nullopt; }
    Size CollapsedSize() const override { return {}; }
    bool MoveOwnWindow(Point, bool) override { return false; }
    void Print(const std::string& text) const {
        std::printf("%7.1f s  %s\n", (clock_.TickCount() - start_) / 1000.0, text.c_str());
        std::fflush(stdout);
    }
    const std::string& Line(int line) const { return panel_.PanelLine(line); }

private:
    const Clock& clock_;
    uint32_t start_;
    SkinPanel panel_;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vardel-autoplay: the assistant's main cycle playing the game on the screen, without its main window",
                 "vardel-autoplay"};
    uint32_t seconds = 60;
    int speed = 1;
    uint32_t seed = 1;
    bool survival = false;
    bool stopOnInput = false;
    app.add_option("--seconds", seconds, "How long to play at most");
    app.add_option("--speed", speed, "Play speed 1..10 (pause of speed x 301 ms between actions)")->check(CLI::Range(1, 10));
    app.add_option("--seed", seed, "Seed of the random choices");
    app.add_flag("--survival", survival, "Choose Survival / Badges instead of Adventure on the menu");
    app.add_flag("--stop-on-input", stopOnInput, "End when a line or the end arrives on standard input");
    cli::DescribeExitStatus(app, {{0, "played until the time was up or it was told to stop"},
                                  {cli::kUsageError, "usage error"},
                                  {kExitGameNotFound, "no game window found"}});
    if (const std::optional<int> status = cli::ParseCommandLine(app, argc, argv)) return *status;

    win32::Win32Platform platform;
    platform.random.Seed(seed);
    userSettings.playSpeed = speed;
    userSettings.alwaysPlayAgain = true;
    userSettings.adventure = !survival;

    ConsoleWindow window(platform.clock);
    std::string shownState;
    // No log, no files of a program's: the settings are the options above.
    Assistant assistant(platform.ports, window, Assistant::Options{});
    MainCycle::Events events;
    events.autoPlayStarted = [&] { window.Print("auto-play on"); };
    events.autoPlayStopped = [&](StopReason reason) { window.Print(std::string("auto-play off: ") + StopReasonName(reason)); };
    events.endScreenCounted = [&](const CountedEndScreen& counted) {
        window.Print(std::string(counted.finishedGame ? "game" : "level") + " end: score " + std::to_string(counted.score) +
                     ", tokens " + std::to_string(counted.tokens));
    };
    assistant.SetEvents(std::move(events));

    int exitCode = 0;
    const uint32_t start = platform.clock.TickCount();
    bool pressed = false;
    // The user's side: press AutoPlay once the game is located; give up when there is no
    // game; end when the time is up.
    platform.timers.Arm(kDriverTimer, kDriverPeriodMs, [&] {
        if (assistant.display.State() != shownState) {
            shownState = assistant.display.State();
            window.Print("screen: " + shownState);
        }
        const uint32_t elapsed = TicksSince(platform.clock, start);
        if (!pressed && assistant.screen.IsAreaLocated()) {
            assistant.cycle.OnAutoPlay();
            pressed = cycleState.autoPlay;
        }
        if (!pressed && elapsed >= kGameNotFoundGiveUpMs && window.Line(kStatusLine) == status_texts::kGameNotFound) {
            std::fprintf(stderr, "vardel-autoplay: game not found\n");
            exitCode = kExitGameNotFound;
            PostQuitMessage(0);
        }
        if (elapsed >= seconds * 1000u) PostQuitMessage(0);
    });
    // No window of its own for location to leave out.
    assistant.Start(WindowHandle{});
    if (stopOnInput) StopOnInput(GetCurrentThreadId());

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kStopMessage) {
            window.Print("told to stop");
            PostQuitMessage(0);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    platform.timers.Kill(kDriverTimer);
    cycleState.autoPlay = false;
    return exitCode;
}
