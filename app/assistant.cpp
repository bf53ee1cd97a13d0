/*
 * Builds the main cycle and all it works through, putting logging layers between the cycle and the
 * owner's window, input and templates when a log is given. Without a log the cycle gets the
 * owner's window and the platform's ports as they are. Events pass from the cycle to the log or
 * the diagnostics saver first, then to the owner's hooks. Start-up and shut-down also write the
 * process-wide recognition and location state, so the order of calls matters: settings, then log,
 * then cycle.
 */
#include "app/assistant.h"

#include <ctime>
#include <utility>

#include "locate/location_state.h"
#include "locate/window_search.h"
#include "settings/settings.h"
#include "vision/classifier.h"
#include "vision/recognition_state.h"

namespace vardel {
namespace {

// `first`'s hook, then `second`'s, for every event either has.
MainCycle::Events BothEvents(MainCycle::Events first, MainCycle::Events second) {
    // The closure owns both hooks and tests each for emptiness on every call, so either side may
    // leave a hook unset. Arguments go through as const references, so the first hook cannot move
    // from what the second receives.
    const auto both = [](auto a, auto b) {
        return [a = std::move(a), b = std::move(b)](const auto&... args) {
            if (a) a(args...);
            if (b) b(args...);
        };
    };
    MainCycle::Events events;
    events.autoPlayStarted = both(std::move(first.autoPlayStarted), std::move(second.autoPlayStarted));
    events.autoPlayStopped = both(std::move(first.autoPlayStopped), std::move(second.autoPlayStopped));
    events.endScreenCounted = both(std::move(first.endScreenCounted), std::move(second.endScreenCounted));
    events.windowMovedAside = both(std::move(first.windowMovedAside), std::move(second.windowMovedAside));
    events.pressRefused = both(std::move(first.pressRefused), std::move(second.pressRefused));
    events.pressFoundNoGame = both(std::move(first.pressFoundNoGame), std::move(second.pressFoundNoGame));
    events.cursorNotArrived = both(std::move(first.cursorNotArrived), std::move(second.cursorNotArrived));
    events.zoomTended = both(std::move(first.zoomTended), std::move(second.zoomTended));
    events.zoomNeeded = both(std::move(first.zoomNeeded), std::move(second.zoomNeeded));
    events.pageChanged = both(std::move(first.pageChanged), std::move(second.pageChanged));
    return events;
}

// The facts of the machine with the pictures the program runs with.
DiagnosticsSaver::FactsSource WithPictures(DiagnosticsSaver::FactsSource facts, PicturesInUse pictures) {
    // The facts are asked for again on each call, while the pictures are the ones held since
    // construction. They are copied, not moved, into the result because the source can be called
    // many times.
    return [facts = std::move(facts), pictures = std::move(pictures)] {
        DiagnosticsFacts gathered = facts();
        gathered.pictures = pictures;
        return gathered;
    };
}

}  // namespace

// Members are built in the order the header declares them, so the log wrappers and templates exist
// before `ports` refers to them. The input logger's lambda reads `screen`, which is built later:
// it must not be called before then. `templates_` is set only with a log, so the saver may
// dereference both `log_` and `loggedWindow_`.
Assistant::Assistant(const Platform& platform, CycleWindow& window, Options options)
    : log_(options.log),
      loggedWindow_(log_ ? std::make_unique<StatusLoggingWindow>(window, *log_) : nullptr),
      templates_(log_ && options.files ? std::make_unique<ProgramTemplates>(platform.templates, options.files->bitmapsParent)
                                       : nullptr),
      loggedInput_(log_ ? std::make_unique<LoggedInputDevice>(platform.input, platform.windows, *log_,
                                                              [this] { return screen.gameWindow; })
                        : nullptr),
      ports{platform.windows,
            platform.screen,
            loggedInput_ ? *loggedInput_ : platform.input,
            platform.clock,
            platform.timers,
            platform.settings,
            templates_ ? templates_->Source() : platform.templates,
            platform.random},
      engine(platform.random, std::move(options.launcher)),
      screen(ports),
      display(std::move(options.repaint)),
      cycle(ports, screen, engine, display, loggedWindow_ ? static_cast<CycleWindow&>(*loggedWindow_) : window),
      diagnostics_(templates_ ? std::make_unique<DiagnosticsSaver>(ports, screen, *log_, *loggedWindow_,
                                                                   std::move(options.files->diagnosticsParent),
                                                                   WithPictures(std::move(options.files->facts), templates_->InUse()))
                              : nullptr) {
    // Hooks up the log and the saver even when the owner never sets events of its own.
    SetEvents({});
}

Assistant::~Assistant() {
    // This body runs before any member is destroyed. The location's window is cleared only while
    // it is still ours, so a window set since by another owner stays.
    if (logStarted_) log_->Exit();
    if (locationState.mainDialogWindow == ownWindow_) locationState.mainDialogWindow = WindowHandle{};
}

void Assistant::LoadAtStart(const LoggedFolders& folders) {
    recognitionState.screenFlags = blankScreenFlags;
    ports.random.Seed(static_cast<uint32_t>(std::time(nullptr)));
    // The settings must be read before the log starts, since its start line records them.
    LoadSettings(ports.settings);
    StartLog(folders);
}

void Assistant::StartLog(const LoggedFolders& folders) {
    if (!log_) return;
    log_->Start(templates_ ? templates_->InUse() : PicturesInUse{}, folders);
    logStarted_ = true;
    if (templates_) templates_->ReportRefused(*log_, *loggedWindow_);
}

void Assistant::Start(WindowHandle ownWindow) {
    ownWindow_ = ownWindow;
    // Set before the cycle starts, so that its first window search already knows which window is
    // ours.
    locationState.mainDialogWindow = ownWindow;
    cycle.Start();
}

void Assistant::SetEvents(MainCycle::Events events) {
    if (!log_) {
        cycle.SetEvents(std::move(events));
        return;
    }
    MainCycle::Events logged = LogEvents(*log_);
    // Replaces the log's own hook for this event instead of adding to it, because the saver writes
    // the press to the log itself, after any save.
    if (diagnostics_) logged.pressFoundNoGame = [this] { diagnostics_->OnPressFoundNoGame(); };
    cycle.SetEvents(BothEvents(std::move(logged), std::move(events)));
}

void Assistant::SaveDiagnostics() {
    if (diagnostics_) diagnostics_->Save();
}

}  // namespace vardel
