/*
 * Defines the process-wide layout points, which start at (0, 0).
 */
#include "locate/layout_points.h"

namespace vardel {

Point scatterTargets[3] = {};
Point scatterSource{};
Point dropPoint{};

}  // namespace vardel
