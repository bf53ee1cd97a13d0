#pragma once
// The report's picture of time: one inline SVG with a row each for what line 0 said, the
// auto-play sessions (coloured by why they stopped), the games' scores, the tokens won so
// far and the presses a minute. The program runs lie side by side, each as wide as it
// was long, with the time between them left out, so a log of many days still shows its
// play. Texts in it are escaped.

#include <string>

#include "tools/report/report_model.h"

namespace vardel::report {

// The SVG element, `width` pixels wide.
std::string RenderTimeline(const Report& report, int width);

}  // namespace vardel::report
