/*
 * Builds one PlannedCapture for each showcase shot, in the order given, by reading the state of
 * the game held in the shot. ShowcasePlan drives it: it settles names and anchor first, then adds
 * only the details that the current screen has. ScreenAnchor and Points are its helpers, and both
 * read the same layout constants as the practice game, so the plan follows a change of layout.
 * Nothing is kept between calls.
 */
#include "tools/showcase_plan.h"

#include <map>

#include "practice/battle.h"
#include "practice/layout.h"
#include "practice/templates.h"

namespace vardel::art {
namespace {

using practice::Game;
using practice::Screen;

constexpr int kSunIds[] = {176, 177, 212, 258, 259};

// The kit's screens by showcase name, where the two differ.
const std::map<std::string, std::string> kKitNames = {
    {"lawn-day", "lawn-day-award"},      {"lawn-night", "lawn-night-award"},
    {"lawn-day-start", "lawn-day"},      {"lawn-night-start", "lawn-night"},
    {"game-end-digits-1", "game-end-a"}, {"game-end-digits-2", "game-end-a"},
};

// Has no default case, so a compiler that checks switches can point out a Screen added later.
// LevelLost ends at the zero point, which never reaches a plan because ShowcasePlan skips that
// screen first.
Point ScreenAnchor(Screen screen) {
    switch (screen) {
        case Screen::Title: return practice::kTitleAnchor;
        case Screen::Menu: return practice::kMenuAnchor;
        case Screen::ChooseSeeds: case Screen::Lawn: return practice::kLawnAnchor;
        case Screen::LevelEnd: return practice::kLevelEndAnchor;
        case Screen::BarButton: return practice::kBarButtonAnchor;
        case Screen::Note: return practice::kNoteAnchor;
        case Screen::WoodSign: return practice::kWoodSignAnchor;
        case Screen::Notice: return practice::kNoticeAnchor;
        case Screen::Scatter: return practice::kScatterAnchor;
        case Screen::GameEnd: return practice::kGameEndAnchor;
        case Screen::LevelLost: break;
    }
    return Point{};
}

// The suns and markers the player points at: those the paused lawn's dialog leaves in view.
std::vector<std::pair<int, Point>> Points(const Game& g) {
    const Point a = practice::kLawnAnchor;
    // Without a dialog the rectangle is inverted: no x is both at least 0 and at most -1, so
    // inView accepts every point.
    const Rect dialog = g.DialogShown() ? Rect{a.x + 70, a.y + 160, a.x + 320, a.y + 290} : Rect{0, 0, -1, -1};
    const auto inView = [&dialog](Point p) {
        return !(p.x >= dialog.left && p.x <= dialog.right && p.y >= dialog.top && p.y <= dialog.bottom);
    };
    std::vector<std::pair<int, Point>> points;
    // The look is used directly as an index into kSunIds, so it must stay within 0 to 4; a new
    // look needs its id there.
    for (const practice::Sun& sun : g.Suns())
        if (inView(sun.centre)) points.emplace_back(kSunIds[sun.look], sun.centre);
    if (g.GiftAt() && inView(practice::GiftTagCentre(*g.GiftAt()))) points.emplace_back(207, practice::GiftTagCentre(*g.GiftAt()));
    // A negative slot means there is nothing to mark, and the size is cast to a signed type so
    // that the comparison stays signed.
    if (g.MarkedSlot() >= 0 && g.MarkedSlot() < static_cast<int32_t>(g.Bar().size()))
        points.emplace_back(261, practice::SlotTagCentre(g.MarkedSlot()));
    return points;
}

}  // namespace

std::vector<kit::PlannedCapture> ShowcasePlan(const std::vector<practice::ShowcaseScreen>& shots) {
    std::vector<kit::PlannedCapture> plan;
    for (const practice::ShowcaseScreen& shot : shots) {
        const Game& g = shot.game;
        if (g.CurrentScreen() == Screen::LevelLost) continue;
        kit::PlannedCapture line;
        // The name is looked up once and the result is not looked up again: "lawn-day-start"
        // becomes "lawn-day" and stops there, although "lawn-day" is itself a key.
        const auto renamed = kKitNames.find(shot.name);
        line.screen = renamed == kKitNames.end() ? shot.name : renamed->second;
        // The file keeps the showcase name, so the two game-end-digits shots share a kit screen
        // but not a picture.
        line.file = shot.name + ".bmp";
        line.anchor = ScreenAnchor(g.CurrentScreen());
        if (g.CurrentScreen() == Screen::LevelEnd || g.CurrentScreen() == Screen::GameEnd) {
            line.score = g.ShownScore();
            line.tokens = g.ShownTokens();
        }
        if (g.CurrentScreen() == Screen::ChooseSeeds) {
            // Entries are pushed in look order, so the position in the panel list is the look, and
            // a taken packet still fills its place.
            for (int32_t look = 0; look < practice::kPanelLooks; ++look)
                line.panel.push_back(g.PanelTaken()[static_cast<size_t>(look)] ? kit::kTakenPacket : practice::SeedTemplateId(look));
        }
        if (g.CurrentScreen() == Screen::ChooseSeeds || g.CurrentScreen() == Screen::Lawn) {
            for (int32_t look : g.Bar()) line.bar.push_back(practice::SeedTemplateId(look));
        }
        if (g.CurrentScreen() == Screen::Lawn) line.points = Points(g);
        plan.push_back(std::move(line));
    }
    return plan;
}

}  // namespace vardel::art
