#pragma once
// A rendered practice page put where the recognisers read: the page is the game window's
// capture (window coordinates = page coordinates), and the templates are the generated
// reference bitmaps.

#include <algorithm>
#include <string>
#include <vector>

#include "locate/location_state.h"
#include "platform/sim/sim_platform.h"
#include "practice/render.h"
#include "practice/templates.h"
#include "vision/capture.h"
#include "vision/matching.h"

namespace vardel::test {

class PracticePage {
public:
    PracticePage() {
        for (const practice::TemplateSpec& spec : practice::TemplateTable()) sim_.templates.Add(spec.id, practice::MakeTemplate(spec.id));
    }

    void Show(const practice::Game& game) {
        scene_ = practice::Render(game);
        locationState.windowCapture = scene_.page.ToImage();
    }
    const practice::Scene& Scene() const { return scene_; }
    const Platform& Ports() const { return sim_.ports; }

    bool Find(int id, const Rect& rect, int tolerance, Point& at) {
        recognitionState.matchTolerance = tolerance;
        const bool found = FindTemplate(sim_.ports, kWindow, id, rect, at);
        recognitionState.matchTolerance = 0;
        return found;
    }
    int Count(ColourRef colour, const Rect& rect, int tolerance) {
        return CountColourPixels(sim_.ports, kWindow, colour, rect, tolerance);
    }

    // Centres of every match of the template on the whole page, in reading order.
    std::vector<Point> AllMatches(int id, int tolerance) {
        const practice::TemplateSpec& spec = *practice::FindTemplateSpec(id);
        const int32_t w = spec.piece.right, h = spec.piece.bottom;
        const Rect page{0, 0, practice::kPageWidth - 1, practice::kPageHeight - 1};
        std::vector<Point> found;
        // Top-left corners from (x, y) on in reading order: the rest of row y, then below.
        int32_t x = 0, y = 0;
        while (y + h <= practice::kPageHeight) {
            Point at{};
            if (x + w <= practice::kPageWidth && Find(id, Rect{x, y, page.right, y + h - 1}, tolerance, at)) {
                found.push_back(at);
                x = at.x - w / 2 + 1;
                continue;
            }
            if (!Find(id, Rect{0, y + 1, page.right, page.bottom}, tolerance, at)) break;
            found.push_back(at);
            y = at.y - h / 2;
            x = at.x - w / 2 + 1;
        }
        return found;
    }

    // Where the template may show on the current page: wherever its sprite was drawn.
    std::vector<Point> Intended(int id) const {
        const practice::TemplateSpec& spec = *practice::FindTemplateSpec(id);
        std::vector<Point> points;
        for (const practice::Placement& p : scene_.placed)
            if (p.sprite == spec.sprite) points.push_back(practice::TemplateCentre(spec, p.origin));
        return points;
    }

    // Every match of a reference bitmap, at its tolerance, where its sprite was not drawn,
    // as "template ID matches at (X, Y)".
    std::vector<std::string> StrayMatches() {
        std::vector<std::string> stray;
        for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
            if (spec.id == 988) continue;  // the home icon is the browser's, searched loosely at its edge
            const std::vector<Point> intended = Intended(spec.id);
            for (Point at : AllMatches(spec.id, spec.tolerance)) {
                if (std::find(intended.begin(), intended.end(), at) != intended.end()) continue;
                stray.push_back("template " + std::to_string(spec.id) + " matches at (" + std::to_string(at.x) + ", " +
                                std::to_string(at.y) + ")");
            }
        }
        return stray;
    }

    static constexpr WindowHandle kWindow{0x900};

private:
    sim::SimPlatform sim_;
    practice::Scene scene_;
};

}  // namespace vardel::test
