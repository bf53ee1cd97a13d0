#pragma once
// A rendered practice page in a window of the in-memory desktop, read by the assistant's
// own location, classifier and detectors; the recognisers' process-wide state is reset
// around it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/process_state.h"
#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "locate/window_search.h"
#include "platform/sim/sim_platform.h"
#include "practice/layout.h"
#include "practice/render.h"
#include "practice/templates.h"
#include "vision/classifier.h"

namespace vardel::test {

using Bitmaps = std::vector<std::pair<int, CxImage>>;

// Every template cut from the sprites as `hand` draws them.
inline Bitmaps CutBitmaps(practice::ArtHand hand) {
    Bitmaps all;
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) all.emplace_back(spec.id, practice::MakeTemplate(spec.id, hand));
    return all;
}

// The reference bitmaps, cut once for all tests.
inline const Bitmaps& ReferenceBitmaps() {
    static const Bitmaps bitmaps = CutBitmaps(practice::ArtHand{});
    return bitmaps;
}

class PracticeScreen {
public:
    explicit PracticeScreen(const practice::Game& game, const Bitmaps& bitmaps = ReferenceBitmaps())
        : scene_(practice::Render(game)) {
        ResetProcessState();
        for (const auto& [id, bitmap] : bitmaps) sim_.templates.Add(id, bitmap);
        const WindowHandle window = sim_.desktop.CreateTopLevel(
            {"Lawn Warden - Practice", "VardelPractice", Rect{40, 30, 40 + practice::kPageWidth, 30 + practice::kPageHeight}});
        sim_.desktop.SetPicture(window, scene_.page.ToImage());
    }

    std::string Classify() {
        std::string flags;
        for (int pass = 0; pass < 7 && !locationState.areaLocated; ++pass) flags = screen.ClassifyScreen();
        return flags;
    }
    // The centre the template shows at in this scene: its topmost, then leftmost, copy.
    std::optional<Point> Intended(int id) const {
        const practice::TemplateSpec& spec = *practice::FindTemplateSpec(id);
        std::optional<Point> best;
        for (const practice::Placement& p : scene_.placed) {
            if (p.sprite != spec.sprite) continue;
            const Point centre = practice::TemplateCentre(spec, p.origin);
            if (!best || centre.y < best->y || (centre.y == best->y && centre.x < best->x)) best = centre;
        }
        return best;
    }

    sim::SimPlatform sim_;
    practice::Scene scene_;
    GameScreen screen{sim_.ports};
};

}  // namespace vardel::test
