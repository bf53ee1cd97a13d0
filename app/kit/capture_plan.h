#pragma once
// The capture kit's plan: which screenshot shows which screen, and what the player knows
// of it. A text file, one screenshot a line; '#' starts a comment:
//
//   SCREEN FILE [anchor X,Y] [score N] [tokens N] [panel ID,...] [bar ID,...] [point ID X,Y]...
//
// SCREEN is a name of kit_screens.h; FILE a picture (BMP or PNG) relative to the plan's
// folder, in double quotes when it holds spaces. `anchor`: where the layout's anchor is on
// the picture (picture pixels), left out where Vardel's current pictures locate the
// screen. `score` and `tokens`: the numbers an end panel shows. `panel`: the seed ids of
// the seed panel's twelve packets, left to right and top row first, `-` for a taken one;
// `bar`: those of the seed bar's packets. `point`: a sun or marker of that id at X,Y.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/types.h"

namespace vardel::kit {

inline constexpr int kTakenPacket = 0;  // a panel or bar slot without a seed

struct PlannedCapture {
    int line = 0;
    std::string screen;
    std::string file;
    std::optional<Point> anchor;
    std::optional<int32_t> score;
    std::optional<int32_t> tokens;
    std::vector<int> panel;  // seed ids by slot, kTakenPacket for taken
    std::vector<int> bar;    // likewise
    std::vector<std::pair<int, Point>> points;
};

// The plan's lines, or nothing with `error` naming the line and what is wrong with it.
std::optional<std::vector<PlannedCapture>> ParsePlan(std::string_view text, std::string& error);
// The plan written back in its own syntax (what the kit records of a set's captures).
std::string FormatPlan(const std::vector<PlannedCapture>& plan);

}  // namespace vardel::kit
