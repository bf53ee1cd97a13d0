#pragma once
// Reference bitmaps from a folder of files named by their resource id (<id>.bmp), as the
// art generator writes them; for runs without the program's resources.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/template_source.h"

namespace vardel::files {

// The id of a file named <digits>.bmp, the extension in any case (Windows does not tell
// "171.BMP" from "171.bmp"); nothing for any other name.
std::optional<int> ReferenceBitmapId(const std::filesystem::path& fileName);

// Why `folder` cannot serve as the reference bitmaps ("the folder does not exist", "the
// folder holds no reference bitmaps (<id>.bmp)"), or nothing when it holds at least one.
std::optional<std::string> TemplateFolderProblem(const std::string& folder);

class FileTemplateSource final : public TemplateSource {
public:
    explicit FileTemplateSource(std::string folder) : folder_(std::move(folder)) {}

protected:
    CxImage LoadUncached(int resourceId) const override;

private:
    std::string folder_;
};

}  // namespace vardel::files
