#pragma once
// The program's reference bitmaps: the built-in ones with the <id>.bmp files of the
// bitmaps/ folder beside the program in their places, and the number reader's letters
// from its letters.txt, read once at start-up. UI thread only.

#include <string>
#include <vector>

#include "app/event_log.h"
#include "app/event_log_wiring.h"
#include "platform/files/template_replacements.h"

namespace vardel {

inline constexpr char kReplacementFolderName[] = "bitmaps";


class ProgramTemplates {
public:
    // Reads `programFolder`/bitmaps now. `builtIn` must outlive this object.
    ProgramTemplates(TemplateSource& builtIn, const std::string& programFolder);
    ProgramTemplates(const ProgramTemplates&) = delete;
    ProgramTemplates& operator=(const ProgramTemplates&) = delete;

    TemplateSource& Source() { return source_; }
    const std::vector<int>& ReplacedIds() const { return replacedIds_; }
    // What the start line says of them.
    PicturesInUse InUse() const { return {replacedIds_, lettersReplaced_, setName_}; }
    const std::vector<files::RefusedBitmap>& Refused() const { return refused_; }

    // Each refused file to the log, and the first of them once as a notice in line 0.
    void ReportRefused(EventLog& log, StatusLoggingWindow& window) const;

private:
    ProgramTemplates(TemplateSource& builtIn, files::TemplateReplacements read, std::string setName);

    std::vector<int> replacedIds_;
    bool lettersReplaced_;
    std::string setName_;
    std::vector<files::RefusedBitmap> refused_;
    files::ReplacedTemplateSource source_;
};

}  // namespace vardel
