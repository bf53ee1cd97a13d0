#pragma once
// What a player tells the capture kit of screenshots of the showcase's screens: for each,
// the kit's name of the screen, where the layout's anchor is on it, the packets of the
// seed panel and bar, the suns and markers, and an end panel's numbers. The plan's
// syntax is the kit's (one screenshot a line); pictures are "<showcase name>.bmp".

#include <string>
#include <vector>

#include "practice/showcase.h"

namespace vardel::practice {

// The plan of the shots; shots the kit has no screen for (the lost level) are left out.
std::string ShowcasePlan(const std::vector<ShowcaseScreen>& shots);

}  // namespace vardel::practice
