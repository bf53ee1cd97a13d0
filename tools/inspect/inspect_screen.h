#pragma once
// `vardel-inspect FILE` and `--live`: what the recognition makes of one game window.

#include <string>

#include "locate/game_screen.h"
#include "platform/template_source.h"
#include "image/cx_image.h"

namespace vardel::inspect {

struct ScreenReport {
    bool located = false;
    std::string json;
};

// Location passes until the area is located or every zone has been searched, then one
// classification, described as one JSON object.
ScreenReport InspectScreen(GameScreen& screen);

// The same for a picture taken as the capture of one game window (picture coordinates
// are window coordinates), with random choices seeded by `seed`.
ScreenReport InspectPicture(const CxImage& picture, TemplateSource& templates, uint32_t seed);

}  // namespace vardel::inspect
