#include "platform/files/file_template_source.h"

#include "platform/files/image_file.h"

namespace vardel::files {

CxImage FileTemplateSource::LoadUncached(int resourceId) const {
    std::string error;
    auto image = ReadImageFile(folder_ + "/" + std::to_string(resourceId) + ".bmp", error);
    return image ? std::move(*image) : CxImage{};
}

}  // namespace vardel::files
