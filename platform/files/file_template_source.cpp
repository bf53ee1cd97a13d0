/*
 * Maps resource ids to bitmap files in one folder. TemplateFolderProblem uses ReferenceBitmapId to
 * check up front that a folder is usable, while LoadUncached builds the file name from the id and
 * leaves decoding to ReadImageFile.
 */
#include "platform/files/file_template_source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/files/image_file.h"
#include "platform/utf8.h"

namespace vardel::files {
namespace {

bool IsBmpExtension(const std::string& extension) {
    // The length test comes first: it makes the compared range exactly three characters, the
    // length of "bmp".
    return extension.size() == 4 && extension[0] == '.' &&
           std::equal(extension.begin() + 1, extension.end(), "bmp",
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::optional<int> ReferenceBitmapId(const std::filesystem::path& fileName) {
    const std::string stem = utf8::Utf8FromPath(fileName.stem());
    // Six digits, at most 999999, keep std::stoi within int. "171.bmp" gives 171; "171a.bmp" and
    // "1234567.bmp" give nothing.
    constexpr size_t kMostDigits = 6;
    if (!IsBmpExtension(utf8::Utf8FromPath(fileName.extension())) || stem.empty() || stem.size() > kMostDigits ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        return std::nullopt;
    }
    return std::stoi(stem);
}

std::optional<std::string> TemplateFolderProblem(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path path = utf8::PathFromUtf8(folder);
    if (!std::filesystem::exists(path, error)) return "the folder does not exist";
    if (!std::filesystem::is_directory(path, error)) return "it is a file, not a folder";
    // One fitting name is enough and ends the scan; the file's contents are not looked at.
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (ReferenceBitmapId(entry.path().filename())) return std::nullopt;
    }
    return "the folder holds no reference bitmaps (<id>.bmp)";
}

// A missing or unreadable file gives an empty CxImage, and the reason in `error` is dropped.
CxImage FileTemplateSource::LoadUncached(int resourceId) const {
    std::string error;
    auto image = ReadImageFile(folder_ + "/" + std::to_string(resourceId) + ".bmp", error);
    return image ? std::move(*image) : CxImage{};
}

}  // namespace vardel::files
