#pragma once
// What Vardel sees on one picture taken as the capture of a game window (picture
// coordinates are window coordinates): the location passes until the anchor is found or
// every search zone was tried, one classification, and on an end panel its numbers. On
// an in-memory desktop that shows only the picture; the process-wide location,
// recognition and engine state are as they were before. UI thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/main_type.h"
#include "image/cx_image.h"
#include "platform/template_source.h"

namespace vardel {

class GameScreen;

struct SeenPicture {
    bool located = false;
    int anchorKind = 0;
    Point anchor{};
    std::string flags;
    std::vector<mainType> records;
    std::optional<int32_t> score;   // read when position 8 is found
    std::optional<int32_t> tokens;
};

// `seed` seeds the detectors' random choices.
SeenPicture SeePicture(const CxImage& picture, TemplateSource& templates, uint32_t seed);
// The same for the window a game screen would pick now.
SeenPicture SeeScreen(GameScreen& screen);

// The number the reader reads in `box` of the picture, white letters on `background`,
// with a letter table laid out as the built-in one.
int32_t ReadNumberOn(const CxImage& picture, const Rect& box, ColourRef background, std::span<const int32_t> letters);

}  // namespace vardel
