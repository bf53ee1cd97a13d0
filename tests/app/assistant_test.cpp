// The assistant's assembly on the sim adapters: its own window from start-up to
// shut-down, the log's lines from start to exit, and the cycle's events reaching the log,
// the saver of what Vardel sees and the owner alike.
#include "app/assistant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "locate/location_state.h"
#include "locate/window_search.h"
#include "platform/sim/sim_platform.h"
#include "support/temp_folder.h"
#include "tools/sim/headless_window.h"
#include "app/process_state.h"

namespace vardel {
namespace {

// The events of Vardel.log in `folder`, in order.
std::vector<std::string> LoggedEvents(const std::filesystem::path& folder) {
    std::ifstream in(folder / kEventLogName, std::ios::binary);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
    return events;
}

// Each test starts as a fresh process would.
struct AssistantTest : ::testing::Test {
    AssistantTest() { ResetProcessState(); }
    ~AssistantTest() override { ResetProcessState(); }

    const test::TempFolder folder{"assistant"};
    // A small screen: what Vardel sees is saved from all of it.
    sim::SimPlatform sim{Size{640, 480}};
    simrun::HeadlessWindow window{sim.desktop, sim.clock, Point{400, 80}};
    EventLog log{folder.Path(), [this] { return LogTime{0, sim.clock.TickCount()}; }};
};

// Location leaves our window out from the start, and forgets it when the assistant ends,
// unless another owner has named its own window meanwhile.
TEST_F(AssistantTest, ItsWindowIsOurOwnFromStartToShutDown) {
    for (const bool claimedMeanwhile : {false, true}) {
        SCOPED_TRACE(claimedMeanwhile);
        const WindowHandle other = sim.desktop.CreateTopLevel({"Other", "Notes", Rect{0, 0, 300, 300}});
        {
            Assistant assistant(sim.ports, window, {});
            assistant.Start(window.Dialog());
            EXPECT_EQ(locationState.mainDialogWindow, window.Dialog());
            if (claimedMeanwhile) locationState.mainDialogWindow = other;
        }
        EXPECT_EQ(locationState.mainDialogWindow, claimedMeanwhile ? other : WindowHandle{});
    }
}

// The exit line closes a run the start line opened, once; an assistant whose start-up never
// came (its window could not be made) writes neither.
TEST_F(AssistantTest, TheLogHasAnExitLineOnlyAfterItsStartLine) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started);
        const std::filesystem::path logFolder = folder.Path() / (started ? "started" : "never-started");
        std::filesystem::create_directory(logFolder);
        {
            EventLog own{logFolder, [this] { return LogTime{0, sim.clock.TickCount()}; }};
            Assistant assistant(sim.ports, window, Assistant::Options{.log = &own});
            if (started) {
                assistant.StartLog();
                assistant.Start(window.Dialog());
            }
            EXPECT_EQ(LoggedEvents(logFolder), started ? std::vector<std::string>{"start"} : std::vector<std::string>{});
        }
        EXPECT_EQ(LoggedEvents(logFolder), started ? (std::vector<std::string>{"start", "exit"}) : std::vector<std::string>{});
    }
}

// A press that finds no game: the saver of a program's files writes its folder and logs the
// press, and the owner's own hook hears it too.
TEST_F(AssistantTest, APressFindingNoGameReachesTheSaverTheLogAndTheOwner) {
    const std::filesystem::path parent = folder.Path() / "program";
    std::filesystem::create_directory(parent);
    Assistant assistant(sim.ports, window,
                        Assistant::Options{.log = &log,
                                           .files = Assistant::ProgramFiles{parent.string(), parent,
                                                                            [] { return DiagnosticsFacts{}; }}});
    int heard = 0;
    MainCycle::Events events;
    events.pressFoundNoGame = [&heard] { ++heard; };
    assistant.SetEvents(std::move(events));
    assistant.StartLog();
    assistant.Start(window.Dialog());
    assistant.cycle.OnShowHint();

    EXPECT_EQ(heard, 1);
    const std::vector<std::string> logged = LoggedEvents(folder.Path());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "noGame"), logged.end());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(parent), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace vardel
