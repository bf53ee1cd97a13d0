/*
 * Sets up one of two in-memory desktops and repeats a recognition step on it. The constructor
 * resets the process-wide state, registers templates and gives a window its picture; for the lawn
 * it also runs location passes up front. Tick then classifies that lawn, or on the other frame
 * repeats the location search from an unlocated state.
 */
#include "bench/frames/recognition_frames.h"

#include <utility>

#include "app/process_state.h"
#include "bench/frames/bench_pictures.h"
#include "locate/game_area.h"
#include "locate/window_search.h"
#include "practice/game.h"
#include "practice/layout.h"
#include "practice/render.h"
#include "practice/showcase.h"
#include "practice/templates.h"

namespace vardel::bench {
namespace {

// Every template a location pass may search, as patterned pictures of their sizes.
void AddLocationTemplates(sim::SimTemplates& templates) {
    const std::pair<int, Size> sized[] = {
        {988, {23, 23}}, {998, {7, 23}}, {997, {6, 25}}, {996, {7, 25}}, {226, {12, 4}}, {173, {12, 27}}, {174, {12, 27}},
    };
    // The id doubles as the seed, so templates of equal size, such as 173 and 174, still differ in
    // their pixels.
    for (const auto& [id, size] : sized) templates.Add(id, PatternedPicture(size.width, size.height, id));
    for (int id : {305, 157, 223, 224, 220, 275, 277, 213, 208, 273, 171}) {
        templates.Add(id, PatternedPicture(11, 11, id));
    }
}

// The lawn with packets of seed kinds 3 and 4 in the bar and a plant in every cell.
practice::Game FullLawn() {
    uint32_t t = 100000;
    practice::Game game = practice::PlayTo(practice::Screen::ChooseSeeds, 0, true);
    // Each click moves t on by 250 before passing it, so the game sees strictly rising times.
    for (int32_t look : {3, 4, 5}) game.Click(practice::PanelPacketBox(look).Centre(), t += 250);
    game.Click(practice::MainButtonPoint(game), t += 250);
    game.ClearSuns();
    game.ShowGift(Point{-100, -100});
    for (int32_t column = 0; column < 9; ++column) {
        // Columns stop at 8, so column % 12 is the column itself: a column repeats one plant value
        // over its five rows, and neighbouring columns differ.
        for (int32_t row = 0; row < 5; ++row) game.SetPlant(column, row, column % 12);
    }
    return game;
}

}  // namespace

// ports_ is built from sim_ and firstChoice_, and screen_ from ports_, so the members must stay
// declared in that order.
FrameDesk::FrameDesk(Frame frame)
    : frame_(frame),
      sim_(Size{1280, 1024}),
      ports_{sim_.desktop, sim_.desktop, sim_.desktop, sim_.clock, sim_.clock, sim_.settings, sim_.templates, firstChoice_},
      screen_(ports_) {
    // Comes before any template or window is set up, because the location state is shared by the
    // process and outlives an earlier desk.
    ResetProcessState();
    if (frame == Frame::Unlocated) {
        AddLocationTemplates(sim_.templates);
        const WindowHandle browser = sim_.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 1280, 1024}});
        sim_.desktop.SetPicture(browser, GameLikePicture(1280, 1024, 11));
        return;
    }
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
        sim_.templates.Add(spec.id, practice::MakeTemplate(spec.id));
    }
    const WindowHandle window = sim_.desktop.CreateTopLevel(
        {"Lawn Warden", "VardelPractice", Rect{0, 0, practice::kPageWidth, practice::kPageHeight}});
    sim_.desktop.SetPicture(window, practice::Render(FullLawn()).page.ToImage());
    // Stops at the first pass that locates the area, with seven as the limit.
    for (int pass = 0; pass < 7 && !locationState.areaLocated; ++pass) screen_.LocateGameArea();
}

std::string FrameDesk::Tick() {
    if (frame_ == Frame::Lawn) return screen_.ClassifyScreen();
    // Cleared on every tick, so that each one starts its search as unlocated whatever the previous
    // pass left behind.
    locationState.areaLocated = false;
    screen_.LocateGameArea();
    return {};
}

}  // namespace vardel::bench
