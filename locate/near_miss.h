#pragma once
// How close each anchor family came to matching in a window capture: for diagnosis only,
// when a player saves what Vardel sees. The location pass never calls it, and its own
// searches stay exact within their tolerance. UI thread only (the templates' cache).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/template_source.h"
#include "image/image_view.h"

namespace vardel {

// The spot where a template came closest: the fewest pixels beyond the tolerance.
struct TemplateNearMiss {
    Point topLeft;           // in the view's coordinates
    int64_t differing = 0;   // pixels whose blue, green or red differ by more than the tolerance
};

// A close spot of `tmpl` in `view`: every spot is scored by a few of the template's
// pixels, and the most alike of them and their neighbours are counted whole (so a spot
// that the probes rank poorly can be missed: this is for diagnosis, not recognition).
// Topmost then leftmost among equals; nothing when the template does not fit.
std::optional<TemplateNearMiss> FindNearMiss(const ImageView& view, const ImageView& tmpl, int tolerance);

struct AnchorNearMiss {
    int32_t kind = 0;        // the family
    int templateId = 0;      // its template that came closest
    Rect rect;               // where it lay, window coordinates, inclusive
    int64_t differing = 0;
    int64_t pixels = 0;      // the template's width x height
    bool inSweep = false;    // wholly inside one of the search zones 1 to 6
};

// For the frame family and every other anchor family, its closest template and spot in
// the capture of a window; a family none of whose templates fits is left out.
std::vector<AnchorNearMiss> FindAnchorNearMisses(const CxImage& capture, TemplateSource& templates);

}  // namespace vardel
