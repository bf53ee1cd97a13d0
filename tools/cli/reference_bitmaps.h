#pragma once
// The program's own reference bitmaps for a tool: on Windows the .exe's bitmap resources
// (the tool links them, vardel_bitmap_resources), natively the art generator's
// res/bitmaps folder.

#include <memory>

#include "platform/template_source.h"

namespace vardel::cli {

std::unique_ptr<TemplateSource> ReferenceBitmaps();

}  // namespace vardel::cli
