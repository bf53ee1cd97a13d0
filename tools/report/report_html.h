#pragma once
// The report as one HTML page that stands alone: inline CSS and SVG, no script, no font
// or picture from elsewhere, so it opens from a file anywhere and can be mailed as it is.
// Every text that comes from the log (window titles are other programs' texts) or from
// the command line is escaped. Portable.

#include <string>
#include <string_view>

#include "tools/report/report_model.h"

namespace vardel::report {

std::string RenderPage(const Report& report);

// `text` with & < > " ' as character references, safe in element content and in quoted
// attribute values.
std::string EscapeHtml(std::string_view text);

}  // namespace vardel::report
