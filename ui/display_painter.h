#pragma once
// The portable painter of the display panel: executes one paint's drawing steps
// (VardelDisplay::Paint) into a 24-bit picture of the panel, for tests and headless runs.
// The Windows window executes the same steps with GDI.
//
// The picture is `client` in size and starts black; every step is clipped to it. The skin
// covers only the pixels it has (from its pixel (8, 11) on); the flag samples, the board
// picture and the marker leave the pixels under their pure white (255, 255, 255) pixels as
// they were. The board picture is stretched by nearest pixel centres, each axis on its
// own. An empty or missing picture draws nothing.
//
// Reads flagSamples and boardPicture (vision/classifier.h) and the skin and marker
// bitmaps from `bitmaps`. UI thread only.

#include <vector>

#include "platform/template_source.h"
#include "image/types.h"
#include "ui/display.h"
#include "image/cx_image.h"

namespace vardel {

CxImage PaintDisplay(const std::vector<DisplayDrawStep>& steps, Size client, TemplateSource& bitmaps);

}  // namespace vardel
