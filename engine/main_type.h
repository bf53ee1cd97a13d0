#pragma once
// mainType: one thing the board detectors found, as seven points in window coordinates.
// A point is absent when both its coordinates are -1; (-1, 7) is present.

#include <vector>

#include "image/types.h"

namespace vardel {

inline bool IsPresent(Point p) { return !(p == kAbsentPoint); }

class mainType {
public:
    virtual ~mainType() = default;
    mainType() = default;
    mainType(const mainType&) = default;
    mainType& operator=(const mainType&) = default;

    Point choicePoint = kAbsentPoint;  // a seed packet to pick on the seed-choice panel
    Point liftPoint = kAbsentPoint;    // a marker in the strip below the seed bar
    Point belowPoint = kAbsentPoint;   // a marker on the lawn
    Point targetCell = kAbsentPoint;   // the lawn cell to plant on
    Point seedPoint = kAbsentPoint;    // the seed packet in the bar to plant
    Point sunPoint = kAbsentPoint;     // a sun to collect
    Point sparePoint = kAbsentPoint;   // never set
};

}  // namespace vardel
