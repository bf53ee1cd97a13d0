/*
 * Reads the replacement folder once, during construction, and lays what it finds over the built-in
 * template source. The public constructor collects the bitmaps, letters and set name, then
 * delegates to the private one, which notes what was replaced before moving the data on. Refused
 * files stay in the object until ReportRefused passes them to the log and the window.
 */
#include "app/program_templates.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/files/file_problem.h"
#include "platform/utf8.h"
#include "ui/skin_panel.h"

namespace vardel {
namespace {

files::TemplateReplacements ReadFolder(TemplateSource& builtIn, const std::string& programFolder) {
    const std::filesystem::path folder = utf8::PathFromUtf8(programFolder) / kReplacementFolderName;
    return files::ReadTemplateReplacements(utf8::Utf8FromPath(folder), builtIn, PanelBitmapIds());
}

// The set's name in the capture record the kit writes beside the bitmaps; empty when
// there is none or it cannot be read.
std::string SetName(const std::string& programFolder) {
    const std::filesystem::path record = utf8::PathFromUtf8(programFolder) / kReplacementFolderName / files::kCaptureRecordName;
    std::string error;
    const std::optional<std::string> text = files::ReadWholeFile(utf8::Utf8FromPath(record), files::kCaptureRecordMaxBytes, error);
    if (!text) return {};
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    // The parse does not throw: broken JSON comes back as a discarded value, which is no object
    // and so gives an empty name.
    if (!json.is_object() || !json.contains("set") || !json["set"].is_string()) return {};
    return json["set"].get<std::string>();
}

std::string FolderFile(const std::string& file) { return std::string(kReplacementFolderName) + "/" + file; }

}  // namespace

ProgramTemplates::ProgramTemplates(TemplateSource& builtIn, const std::string& programFolder)
    : ProgramTemplates(builtIn, ReadFolder(builtIn, programFolder), SetName(programFolder)) {}

// Ids() and letters.empty() must run before the images and letters are moved out. Members
// initialise in declaration order, so source_ has to stay declared after them.
ProgramTemplates::ProgramTemplates(TemplateSource& builtIn, files::TemplateReplacements read, std::string setName)
    : replacedIds_(read.Ids()),
      lettersReplaced_(!read.letters.empty()),
      setName_(std::move(setName)),
      refused_(std::move(read.refused)),
      source_(builtIn, std::move(read.images), std::move(read.letters)) {}

void ProgramTemplates::ReportRefused(EventLog& log, StatusLoggingWindow& window) const {
    if (refused_.empty()) return;
    for (const files::RefusedBitmap& refused : refused_) log.BitmapRefused(FolderFile(refused.file), refused.reason);
    std::string notice = "Refused " + FolderFile(refused_.front().file);
    // With three refused files the notice names the first and ends in "and 2 more".
    if (refused_.size() > 1) notice += " and " + std::to_string(refused_.size() - 1) + " more";
    window.ShowNotice(notice);
}

}  // namespace vardel
