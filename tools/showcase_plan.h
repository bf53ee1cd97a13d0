#pragma once
// What a player tells the capture kit of screenshots of the practice game's showcase: for
// each, the kit's name of the screen, where the layout's anchor is on it, the packets of
// the seed panel and bar, the suns and markers, and an end panel's numbers. Pictures are
// "<showcase name>.bmp".

#include <string>
#include <vector>

#include "app/kit/capture_plan.h"
#include "practice/showcase.h"

namespace vardel::art {

// The plan of the shots; shots the kit has no screen for (the lost level) are left out.
std::vector<kit::PlannedCapture> ShowcasePlan(const std::vector<practice::ShowcaseScreen>& shots);

}  // namespace vardel::art
