/*
 * Builds the assistant and the practice game on one simulated desktop and one virtual clock, and
 * drives both through RunFor. Construction wires the parts with callbacks: the game's log lines go
 * to ReadGameLog, the last paint is kept for callers and the engine's work is put on the clock.
 * Start comes next, then RunFor in slices with button presses between them. Results gather in
 * truth_ as log lines arrive, but in clicks_ only at the end of each RunFor.
 */
#include "tools/sim/sim_session.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

#include "platform/files/file_template_source.h"
#include "platform/files/template_replacements.h"
#include "ui/skin_panel.h"

namespace vardel::simrun {
namespace {

constexpr Point kGameTopLeft{40, 30};
constexpr Point kDialogTopLeft{1200, 80};

// The set's pictures over `referenceBitmaps` (refused files left out, as the program does).
std::unique_ptr<TemplateSource> WithSet(TemplateSource& referenceBitmaps, const std::string& setFolder) {
    files::TemplateReplacements set = files::ReadTemplateReplacements(setFolder, referenceBitmaps, PanelBitmapIds());
    return std::make_unique<files::ReplacedTemplateSource>(referenceBitmaps, std::move(set.images), std::move(set.letters));
}

}  // namespace

// Members are built in the order of their declaration, whatever the order of this list: the clock
// before the desktop and log that use it, and referenceBitmaps_ before templates. Without a set
// folder templates takes the bitmaps over and referenceBitmaps_ is left null.
SimSession::SimSession(const Options& options)
    : desktop(clock, Size{1920, 1080}),
      random(options.seed),
      referenceBitmaps_(std::make_unique<files::FileTemplateSource>(options.templateFolder)),
      templates(options.setFolder.empty() ? std::move(referenceBitmaps_) : WithSet(*referenceBitmaps_, options.setFolder)),
      log_(options.logFolder.empty() ? nullptr
                                     : std::make_unique<EventLog>(options.logFolder,
                                                                  [this] {
                                                                      // Whole virtual seconds on top of the fixed day:
                                                                      // 90'500 ms gives the day plus 90 seconds.
                                                                      return LogTime{kLogStartDay + static_cast<LocalSeconds>(clock.Elapsed() / 1000),
                                                                                     clock.TickCount()};
                                                                  })),
      game(desktop, clock, practice::DesktopHost::Options{options.seed, options.chromium, kGameTopLeft, options.pace,
                                                                  practice::ArtHand{options.artSeed}},
           [this](const std::string& line) { ReadGameLog(line); }),
      window(desktop, clock, kDialogTopLeft),
      assistant(Platform{desktop, desktop, desktop, clock, clock, settings, *templates, random}, window,
                Assistant::Options{.log = log_.get(),
                                   .repaint =
                                       [this] {
                                           lastPaint_ = assistant.display.Paint(kDisplaySize);
                                           ++paints_;
                                       },
                                   .launcher =
                                       [this, thinkMs = options.thinkMs](std::function<void()> work) {
                                           // thinkMs is a copy, since options may be gone when a
                                           // decision starts. The returned thread is empty and not
                                           // joinable, because the work runs from the clock.
                                           clock.After(thinkMs, std::move(work));
                                           return std::thread();
                                       }}) {
    // The user leaves the mouse somewhere on the desktop, away from both windows.
    desktop.MoveUserCursor(Point{1100, 900});
    assistant.StartLog();
}

void SimSession::Start() { assistant.Start(window.Dialog()); }

void SimSession::SetCycleEvents(MainCycle::Events events) { assistant.SetEvents(std::move(events)); }

void SimSession::RunFor(uint32_t ms) {
    clock.RunFor(ms);
    TallyClicks();
}

// The handler is called directly, without a mouse press on the desktop. Collapse does nothing
// here, and the three public Press methods do not ask for it.
void SimSession::PressButton(SkinButton button) {
    desktop.MoveUserCursor(window.ButtonCentre(button));
    switch (button) {
        case SkinButton::AutoPlay: assistant.cycle.OnAutoPlay(); break;
        case SkinButton::PlayHint: assistant.cycle.OnPlayHint(); break;
        case SkinButton::ShowHint: assistant.cycle.OnShowHint(); break;
        case SkinButton::Collapse: break;
    }
}

void SimSession::PressAutoPlay() { PressButton(SkinButton::AutoPlay); }
void SimSession::PressPlayHint() { PressButton(SkinButton::PlayHint); }
void SimSession::PressShowHint() { PressButton(SkinButton::ShowHint); }

// onGameLog_ gets each line first, even one that is not JSON, so a handler that reads Truth()
// finds it without that line.
void SimSession::ReadGameLog(const std::string& line) {
    if (onGameLog_) onGameLog_(line);
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || event.value("event", "") != "panel") return;
    const auto score = event.value("score", 0);
    // A level panel with score 300 and 2 tokens, then game-end with 500 and 3, gives tokens 5,
    // hiScore 500, games 1 and scores {500}.
    truth_.tokens += event.value("tokens", 0);
    truth_.hiScore = std::max(truth_.hiScore, score);
    if (event.value("screen", "") == "game-end") {
        ++truth_.games;
        truth_.scores.push_back(score);
    }
}

// Emptying the record at the end also keeps a press from being counted again by the next RunFor.
void SimSession::TallyClicks() {
    for (const sim::InputEvent& e : desktop.InjectedInput()) {
        if (e.kind != sim::InputEvent::Kind::ButtonDown) continue;
        ++clicks_.clicks;
        // The test move execution makes before a press: the top-level window there then.
        if (desktop.Root(e.windowAt) != game.Frame()) ++clicks_.outsideGame;
    }
    // The record would grow for as long as the run lasts.
    desktop.ClearInjectedInput();
}

}  // namespace vardel::simrun
