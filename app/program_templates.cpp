#include "app/program_templates.h"

#include <filesystem>

#include "platform/utf8.h"
#include "ui/skin_panel.h"

namespace vardel {
namespace {

files::TemplateReplacements ReadFolder(TemplateSource& builtIn, const std::string& programFolder) {
    const std::filesystem::path folder = utf8::PathFromUtf8(programFolder) / kReplacementFolderName;
    return files::ReadTemplateReplacements(utf8::Utf8FromPath(folder), builtIn, PanelBitmapIds());
}

std::string FolderFile(const std::string& file) { return std::string(kReplacementFolderName) + "/" + file; }

}  // namespace

ProgramTemplates::ProgramTemplates(TemplateSource& builtIn, const std::string& programFolder)
    : ProgramTemplates(builtIn, ReadFolder(builtIn, programFolder)) {}

ProgramTemplates::ProgramTemplates(TemplateSource& builtIn, files::TemplateReplacements read)
    : replacedIds_(read.Ids()), refused_(std::move(read.refused)), source_(builtIn, std::move(read.images)) {}

void ProgramTemplates::ReportRefused(EventLog& log, StatusLoggingWindow& window) const {
    if (refused_.empty()) return;
    for (const files::RefusedBitmap& refused : refused_) log.BitmapRefused(FolderFile(refused.file), refused.reason);
    std::string notice = "Refused " + FolderFile(refused_.front().file);
    if (refused_.size() > 1) notice += " and " + std::to_string(refused_.size() - 1) + " more";
    window.ShowNotice(notice);
}

}  // namespace vardel
