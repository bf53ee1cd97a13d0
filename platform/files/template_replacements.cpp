#include "platform/files/template_replacements.h"

#include <filesystem>

#include "platform/files/file_template_source.h"
#include "platform/files/image_file.h"

namespace vardel::files {

std::vector<int> TemplateReplacements::Ids() const {
    std::vector<int> ids;
    for (const auto& [id, image] : images) ids.push_back(id);
    return ids;
}

TemplateReplacements ReadTemplateReplacements(const std::string& folder, TemplateSource& builtIn,
                                              const std::set<int>& fixedIds) {
    TemplateReplacements result;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return result;
    // In id order, so the log lists them the same way on every system.
    std::map<int, std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (const std::optional<int> id = ReferenceBitmapId(entry.path().filename())) files.emplace(*id, entry.path());
    }
    for (const auto& [id, path] : files) {
        const std::string name = path.filename().string();
        const CxImage& original = builtIn.Get(id);
        if (original.IsEmpty() || fixedIds.contains(id)) {
            result.refused.push_back({name, "not a reference bitmap of the program"});
            continue;
        }
        std::string readError;
        std::optional<CxImage> image = ReadImageFile(path.string(), readError);
        if (!image) {
            result.refused.push_back({name, readError});
        } else if (image->Width() != original.Width() || image->Height() != original.Height()) {
            result.refused.push_back({name, std::to_string(image->Width()) + " x " + std::to_string(image->Height()) +
                                                " pixels, the built-in one is " + std::to_string(original.Width()) +
                                                " x " + std::to_string(original.Height())});
        } else {
            result.images.emplace(id, std::move(*image));
        }
    }
    return result;
}

CxImage ReplacedTemplateSource::LoadUncached(int resourceId) const {
    const auto it = images_.find(resourceId);
    return it != images_.end() ? it->second : builtIn_.LoadFresh(resourceId);
}

}  // namespace vardel::files
