/*
 * Turns the showcase's games into text, one line per screenshot. ShowcasePlan writes the screen's
 * name, the picture's file and the anchor, then adds only the parts that the current screen has:
 * end numbers, panel, bar, and on the lawn the points. The helpers only read the games and return
 * text, so a plan depends on nothing but the shots and their order.
 */
#include "practice/showcase_plan.h"

#include <map>

#include "practice/battle.h"
#include "practice/layout.h"
#include "practice/templates.h"

namespace vardel::practice {
namespace {

// Indexed by a sun's look, so looks must stay within 0 to 4.
constexpr int kSunIds[] = {176, 177, 212, 258, 259};

// The kit's screens by showcase name, where the two differ.
const std::map<std::string, std::string> kKitNames = {
    {"lawn-day", "lawn-day-award"},   {"lawn-night", "lawn-night-award"},
    {"lawn-day-start", "lawn-day"},   {"lawn-night-start", "lawn-night"},
    {"game-end-digits-1", "game-end-a"}, {"game-end-digits-2", "game-end-a"},
};

Point ScreenAnchor(Screen screen) {
    switch (screen) {
        case Screen::Title: return kTitleAnchor;
        case Screen::Menu: return kMenuAnchor;
        case Screen::ChooseSeeds: case Screen::Lawn: return kLawnAnchor;
        case Screen::LevelEnd: return kLevelEndAnchor;
        case Screen::BarButton: return kBarButtonAnchor;
        case Screen::Note: return kNoteAnchor;
        case Screen::WoodSign: return kWoodSignAnchor;
        case Screen::Notice: return kNoticeAnchor;
        case Screen::Scatter: return kScatterAnchor;
        case Screen::GameEnd: return kGameEndAnchor;
        case Screen::LevelLost: break;
    }
    return Point{};
}

std::string PointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// An id of 0 becomes a dash, which keeps the later packets in their places: 5, 0, 7 gives "5,-,7".
std::string Seeds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + (id == 0 ? std::string("-") : std::to_string(id));
    return text;
}

// The suns and markers the player points at: those the paused lawn's dialog leaves in view.
std::string Points(const Game& g) {
    // Without a dialog the rectangle ends before it starts (right -1, left 0), so no point can lie
    // inside and everything counts as in view.
    const Rect dialog = g.DialogShown() ? Rect{kLawnAnchor.x + 70, kLawnAnchor.y + 160, kLawnAnchor.x + 320, kLawnAnchor.y + 290}
                                        : Rect{0, 0, -1, -1};
    const auto inView = [&dialog](Point p) {
        return !(p.x >= dialog.left && p.x <= dialog.right && p.y >= dialog.top && p.y <= dialog.bottom);
    };
    std::string text;
    for (const Sun& sun : g.Suns())
        if (inView(sun.centre)) text += " point " + std::to_string(kSunIds[sun.look]) + " " + PointText(sun.centre);
    if (g.GiftAt() && inView(GiftTagCentre(*g.GiftAt()))) text += " point 207 " + PointText(GiftTagCentre(*g.GiftAt()));
    // A negative slot, or one beyond the packets now in the bar, writes no marker.
    if (g.MarkedSlot() >= 0 && g.MarkedSlot() < static_cast<int32_t>(g.Bar().size()))
        text += " point 261 " + PointText(SlotTagCentre(g.MarkedSlot()));
    return text;
}

}  // namespace

std::string ShowcasePlan(const std::vector<ShowcaseScreen>& shots) {
    std::string plan = "# The practice game's screens as a player would describe them to the capture kit.\n";
    for (const ShowcaseScreen& shot : shots) {
        const Game& g = shot.game;
        if (g.CurrentScreen() == Screen::LevelLost) continue;
        const auto renamed = kKitNames.find(shot.name);
        // The first word may be the kit's name, but the file keeps the showcase's: "lawn-day-award
        // lawn-day.bmp". Two shots may thus share a first word, as both digit panels do, and still
        // have separate pictures.
        plan += (renamed == kKitNames.end() ? shot.name : renamed->second) + " " + shot.name + ".bmp anchor " +
                PointText(ScreenAnchor(g.CurrentScreen()));
        if (g.CurrentScreen() == Screen::LevelEnd || g.CurrentScreen() == Screen::GameEnd)
            plan += " score " + std::to_string(g.ShownScore()) + " tokens " + std::to_string(g.ShownTokens());
        if (g.CurrentScreen() == Screen::ChooseSeeds) {
            std::vector<int> panel;
            // Every look gets an entry, taken packets as 0, so position in the list tells the
            // look.
            for (int32_t look = 0; look < kPanelLooks; ++look)
                panel.push_back(g.PanelTaken()[static_cast<size_t>(look)] ? 0 : SeedTemplateId(look));
            plan += " panel " + Seeds(panel);
        }
        if (g.CurrentScreen() == Screen::ChooseSeeds || g.CurrentScreen() == Screen::Lawn) {
            std::vector<int> bar;
            for (int32_t look : g.Bar()) bar.push_back(SeedTemplateId(look));
            if (!bar.empty()) plan += " bar " + Seeds(bar);
        }
        if (g.CurrentScreen() == Screen::Lawn) plan += Points(g);
        plan += "\n";
    }
    return plan;
}

}  // namespace vardel::practice
