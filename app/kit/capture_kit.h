#pragma once
// The capture kit: from screenshots of the game's screens, each with the screen it shows
// and the layout's anchor on it, a set of reference pictures (and, where the game's numbers
// are in another hand, the number reader's letters) that Vardel reads in its bitmaps/
// folder; and the check of such a set on the screenshots. Portable; UI thread only (the
// check runs Vardel's own recognition on each screenshot).

#include <map>
#include <string>
#include <vector>

#include "app/kit/capture_plan.h"
#include "app/kit/kit_screens.h"
#include "image/cx_image.h"
#include "platform/template_source.h"

namespace vardel::kit {

// One screenshot of the plan, read.
struct Capture {
    PlannedCapture plan;
    const KitScreen* screen = nullptr;
    CxImage picture;  // 24-bit
    Point anchor{};   // known once PlaceAnchors has run
};

// Something the kit could not cut, or a check that failed: which piece (a file of the set
// such as "171.bmp", "letters.txt", or a screenshot), why, and the screen to capture again.
struct KitProblem {
    std::string piece;
    std::string reason;
    std::string captureAgain;
};

struct CapturedSet {
    std::map<int, CxImage> pieces;       // by reference bitmap id
    std::map<int, std::string> origins;  // by id: the screenshot and the rectangle cut
    std::vector<int32_t> letters;        // a letter table; empty: the built-in letters read every number
    std::vector<KitProblem> problems;
};

// Each capture's anchor: the plan's, or where `current` (Vardel's pictures now) locates
// the screen when the plan gives none. A capture whose anchor is not known is a problem.
std::vector<KitProblem> PlaceAnchors(std::vector<Capture>& captures, TemplateSource& current);

// Cuts every piece the captures hold, chooses the spots that tell screens and seeds apart,
// and learns the letters where `builtIn`'s letters misread a number the plan gives.
// Captures without an anchor are passed over.
CapturedSet CutSet(const std::vector<Capture>& captures, TemplateSource& builtIn);

// Vardel with `set` (the built-in pictures with a set's in their places, and its letters)
// on every capture: the screen located at its anchor as its kind, the positions it shows
// found and no others, no piece flat, seeds, suns and markers found where the plan says
// and nowhere else, the lawn patches each first found at its own spot, the numbers read as
// the plan gives them; and every piece of the kit's screens captured. `pieces`: the ids
// the set replaces.
std::vector<KitProblem> CheckSet(const std::vector<Capture>& captures, TemplateSource& set,
                                 const std::map<int, CxImage>& pieces);

}  // namespace vardel::kit
