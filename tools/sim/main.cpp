// vardel-sim: the whole assistant, headless, in virtual time, playing the practice game
// on an in-memory desktop. Reproducible: the same options give the same output.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/cycle_state.h"
#include "platform/files/file_settings_file.h"
#include "platform/files/png_file.h"
#include "practice/render.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "tools/cli/cli_convention.h"
#include "tools/sim/sim_report.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/strength.h"
#include "ui/display_painter.h"

namespace {

using namespace vardel;
using namespace vardel::simrun;

// Virtual time between two looks at the session. Presses, pictures, progress lines and the end of
// the run can happen only at these boundaries.
constexpr uint32_t kSliceMs = 500;
// After the last wanted game has ended, the assistant still has to see its end panel.
constexpr uint32_t kAfterLastGameMs = 2000;
// Without --hours, a run that wants N games gives up after N hours.
constexpr uint64_t kHourMs = 3'600'000;
// The user presses Play Hint this often while nothing runs.
constexpr uint32_t kPlayHintPressMs = 2000;

// Zero or an empty string means that the option was not given: speed 0 leaves the settings alone,
// progress 0 prints no lines, and an empty folder turns its writer off. With both games and hours
// at 0, main plays one game.
struct CommandLine {
    int games = 0;
    double hours = 0;
    int speed = 0;
    uint32_t seed = 1;
    uint32_t artSeed = 0;
    std::string setFolder;
    std::string mode = "autoplay";
    std::string settingsPath;
    bool chromium = false;
    std::string picturesFolder;
    std::string framesFolder;
    std::string logFolder;
    bool json = false;
    bool check = false;
    bool compare = false;
    double progressMinutes = 0;
};

// Resident memory in kB, where the system tells it (Linux); -1 elsewhere.
long ResidentKilobytes() {
    // The second number in statm is the resident page count, so 1000 pages give 4000 kB.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * 4;  // 4 kB pages
}

// The settings as the program reads them: the file through the same reader.
bool LoadSettingsFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error || !std::filesystem::is_regular_file(full, error)) return false;
    // LoadSettings reports no failure here, so the file is opened once beforehand to tell an
    // unreadable file from a good one.
    std::ifstream probe(full);
    if (!probe) return false;
    files::FileSettingsFile file;
    LoadSettings(CConfig(file, full.string()));
    return true;
}

// Polls the display state once a slice, so of several changes within one slice only the last is
// seen, and a state that comes and goes between two looks leaves no picture. The session is held
// by reference and must outlive the writer.
class PictureWriter {
public:
    PictureWriter(std::string folder, SimSession& session) : folder_(std::move(folder)), session_(session) {}
    // Writes the desktop and the display panel when the display's screen state changed.
    void Update() {
        if (folder_.empty() || session_.assistant.display.State() == lastState_) return;
        lastState_ = session_.assistant.display.State();
        char name[32];
        // The count is raised first, so the numbers start at 00001, and both pictures of one
        // change share a number.
        std::snprintf(name, sizeof name, "%05d", ++count_);
        const CxImage panel = PaintDisplay(session_.LastPaint(), SimSession::kDisplaySize, *session_.templates);
        // Has to come before Capture, which copies the desktop as it is: otherwise the dialog in
        // the desktop picture would still show the previous state.
        session_.window.ShowPicture(*session_.templates, panel);
        CxImage desktop;
        session_.desktop.Capture(Rect{0, 0, 1439, 899}, desktop);
        files::WritePngFile(folder_ + "/desktop-" + name + ".png", desktop);
        files::WritePngFile(folder_ + "/display-" + name + ".png", panel);
    }

private:
    std::string folder_;
    SimSession& session_;
    std::string lastState_;
    int count_ = 0;
};

// The game's page every kEveryMs while a lawn shows: what moving play looks like.
class FrameWriter {
public:
    static constexpr uint64_t kEveryMs = 5000;
    FrameWriter(std::string folder, SimSession& session) : folder_(std::move(folder)), session_(session) {}
    void Update() {
        const uint64_t now = session_.clock.Elapsed();
        if (folder_.empty() || now < next_ || session_.game.TheGame().CurrentScreen() != practice::Screen::Lawn) return;
        // Counted from this frame and not from a fixed grid, so after a stretch without a lawn
        // there is one frame at once and no burst to catch up.
        next_ = now + kEveryMs;
        char name[32];
        // The name carries whole virtual seconds: a frame at 12500 ms is lawn-000012.png. Frames
        // are at least 5 seconds apart, so no two share a name.
        std::snprintf(name, sizeof name, "/lawn-%06llu.png", static_cast<unsigned long long>(now / 1000));
        files::WritePngFile(folder_ + name, practice::Render(session_.game.TheGame()).page.ToImage());
    }

private:
    std::string folder_;
    SimSession& session_;
    uint64_t next_ = 0;
};

}  // namespace

// Runs in three stages: read and check the options, settings and folders; step the session slice
// by slice until a limit or a stop; then report. Problems with the input return before a session
// exists, and --compare leaves before that point as well.
int main(int argc, char** argv) {
    CLI::App app{"vardel-sim: the assistant playing the practice game headless, in virtual time", "vardel-sim"};
    CommandLine cl;
    app.add_option("--games", cl.games, "Stop after this many finished games")->check(CLI::PositiveNumber);
    app.add_option("--hours", cl.hours, "Stop after this many virtual hours")->check(CLI::PositiveNumber);
    app.add_option("--speed", cl.speed, "Play speed 1..10 (overrides the settings)")->check(CLI::Range(1, 10));
    app.add_option("--seed", cl.seed, "Seed of the practice game and of the assistant's random choices");
    app.add_option("--mode", cl.mode, "autoplay, monitor or playhint")->check(CLI::IsMember({"autoplay", "monitor", "playhint"}));
    app.add_option("--settings", cl.settingsPath, "A Quorin.ini to read, as the program reads it");
    app.add_flag("--chromium", cl.chromium, "The practice game looks like a Chromium browser");
    app.add_option("--pictures", cl.picturesFolder, "Write the desktop and the display panel as PNG at every screen change");
    app.add_option("--frames", cl.framesFolder, "Write the game's page as PNG every 5 virtual seconds while a lawn shows");
    app.add_option("--log", cl.logFolder,
                   "Write Vardel.log into this folder as the program does, the wall time starting at 2026-01-05 00:00:00");
    app.add_flag("--json", cl.json, "End with one line of JSON");
    app.add_flag("--check", cl.check,
                 "Fail unless the panel's statistics equal the practice log's and no click left the game window");
    CLI::Option* compare = app.add_flag("--compare", cl.compare,
                 "Play --games seeds from --seed on with the assistant, idle and a random clicker; print the table");
    app.add_option("--art-seed", cl.artSeed, "Draw the practice game in another hand (0, the default: its own look)")
        ->excludes(compare);
    app.add_option("--bitmaps", cl.setFolder, "A set of pictures (<id>.bmp, letters.txt) used as the program's bitmaps/ folder")
        ->check(CLI::ExistingDirectory)->excludes(compare);
    app.add_option("--progress", cl.progressMinutes, "Every this many virtual minutes, a line with the resident memory")
        ->check(CLI::PositiveNumber);
    cli::DescribeExitStatus(app, {{0, "the run finished (with --check: the panel agreed with the practice log)"},
                                  {1, "--check found a difference"},
                                  {cli::kUsageError, "usage error, or a settings file that cannot be read"}});
    // A status means that parsing already decided the outcome, so the program ends with it and
    // nothing is run.
    if (const std::optional<int> status = cli::ParseCommandLine(app, argc, argv)) return *status;

    if (!cl.settingsPath.empty() && !LoadSettingsFile(cl.settingsPath)) {
        return cli::UsageError(app, "--settings: cannot read " + cl.settingsPath);
    }
    // The folders are made up front, so that one that cannot be created ends the program at once
    // and not after a long run.
    for (const auto& [option, folder] : {std::pair{"--pictures", cl.picturesFolder}, std::pair{"--frames", cl.framesFolder},
                                    std::pair{"--log", cl.logFolder}}) {
        if (folder.empty()) continue;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return cli::UsageError(app, std::string(option) + ": cannot create the folder " + folder);
    }
    // Must follow the loading of the settings file, or the file's speed would replace the one
    // asked for on the command line.
    if (cl.speed != 0) userSettings.playSpeed = cl.speed;
    if (cl.compare) {
        // Without --games a single seed is compared.
        const Comparison comparison = ComparePlayers(cl.games > 0 ? cl.games : 1, cl.seed, VARDEL_TEMPLATE_FOLDER);
        comparison.PrintTable(std::cout);
        if (cl.json) std::cout << comparison.Json().dump() << '\n';
        return 0;
    }
    // Done after the --compare branch and before the limit is worked out, which would be 0 with
    // neither value set.
    if (cl.games == 0 && cl.hours == 0) cl.games = 1;

    // Real time, taken only for the summary and the JSON; the run itself goes by the session's
    // virtual clock.
    const auto wallStart = std::chrono::steady_clock::now();
    SimSession session(
        SimSession::Options{cl.seed, cl.chromium, VARDEL_TEMPLATE_FOLDER, 30, practice::Pace::Living, cl.logFolder, cl.artSeed, cl.setFolder});
    RunReport report(session, std::cout);
    PictureWriter pictures(cl.picturesFolder, session);
    FrameWriter frames(cl.framesFolder, session);

    // --hours wins where both are given: 1.5 hours are 5,400,000 ms. Otherwise --games 3 allows
    // 10,800,000 ms.
    const uint64_t limitMs = cl.hours > 0 ? static_cast<uint64_t>(cl.hours * static_cast<double>(kHourMs))
                                          : static_cast<uint64_t>(cl.games) * kHourMs;
    session.Start();
    bool pressed = false;
    uint64_t lastPress = 0;
    uint64_t endAt = limitMs;
    const auto progressMs = static_cast<uint64_t>(cl.progressMinutes * 60'000.0);
    uint64_t nextProgress = progressMs;
    // The session runs first, and everything below looks at the state it has reached. In monitor
    // mode neither branch for presses applies, so the assistant only watches.
    while (session.clock.Elapsed() < endAt) {
        session.RunFor(kSliceMs);
        pictures.Update();
        frames.Update();
        const uint64_t now = session.clock.Elapsed();
        if (progressMs > 0 && now >= nextProgress) {
            report.Progress(ResidentKilobytes());
            // Advances by the interval and not from now, so the lines do not drift. An interval
            // shorter than a slice still gives one line a slice.
            nextProgress += progressMs;
        }
        if (cl.mode == "autoplay") {
            // The button is pressed only once the game area has been found.
            if (!pressed && session.assistant.screen.IsAreaLocated()) {
                session.PressAutoPlay();
                // Takes over what the press achieved: if auto-play did not start, pressed stays
                // false and the next slice tries again. It also keeps the stop test below from
                // firing before auto-play has ever run.
                pressed = cycleState.autoPlay;
            } else if (pressed && !cycleState.autoPlay) {
                break;  // auto-play has stopped and the user does not start it again
            }
        } else if (cl.mode == "playhint" && !cycleState.autoPlay && session.assistant.cycle.StepReady() &&
                   session.assistant.screen.IsAreaLocated() && now - lastPress >= kPlayHintPressMs) {
            // lastPress starts at 0, so the first press comes no earlier than 2000 ms into the
            // run, even if the area is found sooner.
            session.PressPlayHint();
            lastPress = now;
        }
        // The test against limitMs lets the end be set only once. Without it each slice would push
        // the end on by another two seconds and the run would go to its limit. A last game seen at
        // 100,000 ms ends the run at 102,000, or at the limit if that is nearer.
        if (cl.games > 0 && session.Truth().games >= cl.games && endAt == limitMs) endAt = std::min(limitMs, now + kAfterLastGameMs);
    }

    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report.PrintSummary(wallSeconds);
    const std::string difference = report.Difference();
    // Printed before the JSON, so that the JSON stays the last line of the output.
    if (cl.check && !difference.empty()) std::cout << "check failed: " << difference << '\n';
    if (cl.json) std::cout << report.Json(wallSeconds).dump() << '\n';
    // The difference affects the exit status only with --check; without it a finished run returns
    // 0.
    return cl.check && !difference.empty() ? 1 : 0;
}
