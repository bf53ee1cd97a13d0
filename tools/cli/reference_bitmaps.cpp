/*
 * Picks at compile time where a tool's built-in bitmaps come from and hands the caller sole
 * ownership of the source.
 */
#include "tools/cli/reference_bitmaps.h"

#ifdef _WIN32
#include "platform/win32/win32_platform.h"
#else
#include "platform/files/file_template_source.h"
#endif

namespace vardel::cli {

std::unique_ptr<TemplateSource> ReferenceBitmaps() {
#ifdef _WIN32
    return std::make_unique<win32::Win32TemplateSource>();
#else
    // VARDEL_TEMPLATE_FOLDER must be defined by the build.
    return std::make_unique<files::FileTemplateSource>(VARDEL_TEMPLATE_FOLDER);
#endif
}

}  // namespace vardel::cli
