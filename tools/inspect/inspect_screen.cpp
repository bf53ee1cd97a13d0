#include "inspect_screen.h"

#include <nlohmann/json.hpp>

#include "engine/engine_state.h"
#include "locate/game_area.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_settings.h"

namespace vardel::inspect {
namespace {

constexpr int kLocationPasses = 6;  // one for each search zone

nlohmann::ordered_json PointJson(Point p) { return nlohmann::ordered_json::array({p.x, p.y}); }

nlohmann::ordered_json RecordJson(const mainType& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    const std::pair<const char*, Point> points[] = {
        {"choicePoint", record.choicePoint}, {"liftPoint", record.liftPoint}, {"belowPoint", record.belowPoint},
        {"targetCell", record.targetCell},   {"seedPoint", record.seedPoint}, {"sunPoint", record.sunPoint},
        {"sparePoint", record.sparePoint},
    };
    for (const auto& [name, point] : points) {
        if (IsPresent(point)) json[name] = PointJson(point);
    }
    return json;
}

}  // namespace

ScreenReport InspectScreen(GameScreen& screen) {
    for (int pass = 0; pass < kLocationPasses && !screen.LocateGameArea(); ++pass) {
    }
    const std::string flags = screen.ClassifyScreen();
    ScreenReport report;
    report.located = screen.IsAreaLocated() && locationState.areaLocated;

    nlohmann::ordered_json json;
    json["located"] = report.located;
    json["anchorKind"] = locationState.anchorKind;
    json["anchor"] = PointJson(Point{screen.anchorX, screen.anchorY});
    json["screen"] = flags;
    json["records"] = nlohmann::ordered_json::array();
    for (const mainType& record : engineState.objectRecords) json["records"].push_back(RecordJson(record));
    if (flags.size() > 8 && flags[8] == 'X') {
        json["tokens"] = screen.ReadEndTokens();
        json["score"] = screen.ReadEndScore();
    }
    report.json = json.dump();
    return report;
}

ScreenReport InspectPicture(const CxImage& picture, TemplateSource& templates, uint32_t seed) {
    const Size size{static_cast<int32_t>(picture.Width()), static_cast<int32_t>(picture.Height())};
    // A desktop exactly as large as the picture, showing it as its only window.
    sim::SimClock clock;
    sim::SimDesktop desktop(clock, size);
    sim::SimSettings settings;
    CrtRandom random(seed);
    const Platform ports{desktop, desktop, desktop, clock, clock, settings, templates, random};
    const WindowHandle window = desktop.CreateTopLevel({"vardel-inspect", "VardelInspectedWindow", Rect{0, 0, size.width, size.height}});
    desktop.SetPicture(window, picture);
    desktop.SetForegroundWindow(window);
    GameScreen screen(ports);
    return InspectScreen(screen);
}

}  // namespace vardel::inspect
