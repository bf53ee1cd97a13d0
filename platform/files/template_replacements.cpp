/*
 * Collects a folder's replacement bitmaps and letter table, and serves bitmaps in front of a
 * built-in source. The folder is listed whole and grouped by id first; the files of an id then
 * pass the name, duplicate, known-id and size checks in turn, and end up either in the images or
 * among the refusals with a reason. The letter table is read separately, after the bitmaps.
 * ReplacedTemplateSource looks an id up among its images and falls back to the built-in source.
 */
#include "platform/files/template_replacements.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "platform/files/file_problem.h"
#include "platform/files/file_template_source.h"
#include "platform/files/image_file.h"
#include "platform/utf8.h"
#include "res/letter_table_text.h"

namespace vardel::files {

std::vector<int> TemplateReplacements::Ids() const {
    std::vector<int> ids;
    for (const auto& [id, image] : images) ids.push_back(id);
    return ids;
}

namespace {

std::string SizeText(uint32_t width, uint32_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// The files named for a bitmap id, by id, so the log lists them the same way on every
// system; or why the folder cannot be listed.
std::optional<std::string> ListBitmapFiles(const std::string& folder, std::map<int, std::vector<std::filesystem::path>>& files) {
    std::error_code error;
    std::filesystem::directory_iterator entry(utf8::PathFromUtf8(folder), error);
    // The error is tested first because opening the folder may already have failed. A failed
    // increment also ends the loop, and the check after it tells a broken listing from a finished
    // one.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        // Several names can give the same id, so each id keeps a list and the caller decides
        // between them.
        if (const std::optional<int> id = ReferenceBitmapId(entry->path().filename())) files[*id].push_back(entry->path());
    }
    if (error) return "the folder cannot be read (" + error.message() + ")";
    return std::nullopt;
}

// The folder's letters.txt: its table when there is one and it is sound; a refusal when
// it is not.
void ReadLetters(const std::filesystem::path& folder, TemplateReplacements& result) {
    const std::filesystem::path file = folder / kLetterFileName;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and goes on to the read instead of being passed over in silence.
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) return;
    const std::string path = utf8::Utf8FromPath(file);
    std::string problem;
    std::optional<std::vector<int32_t>> table;
    if (const std::optional<std::string> text = ReadWholeFile(path, kLetterFileMaxBytes, problem)) {
        table = ParseLetterTableText(*text, problem);
    }
    // No table means that either the read or the parse failed; both report through the same
    // problem text.
    if (table) result.letters = std::move(*table);
    else result.refused.push_back({kLetterFileName, problem});
}

}  // namespace

TemplateReplacements ReadTemplateReplacements(const std::string& folder, TemplateSource& builtIn,
                                              const std::set<int>& fixedIds) {
    TemplateReplacements result;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(utf8::PathFromUtf8(folder), error);
    // Tested before the error code, which may be set for a missing folder too; the other order
    // would turn a folder that is merely absent into a refusal.
    if (status.type() == std::filesystem::file_type::not_found) return result;
    std::map<int, std::vector<std::filesystem::path>> files;
    std::optional<std::string> folderProblem;
    if (error) folderProblem = "the folder cannot be read (" + error.message() + ")";
    else if (!std::filesystem::is_directory(status)) folderProblem = "it is not a folder";
    else folderProblem = ListBitmapFiles(folder, files);
    // A listing that broke off halfway is dropped whole: no bitmap found so far is used, and
    // letters.txt is not read either.
    if (folderProblem) {
        result.refused.push_back({"", *folderProblem});
        return result;
    }
    for (auto& [id, paths] : files) {
        std::sort(paths.begin(), paths.end());  // the listing's order differs between systems
        const std::string canonical = std::to_string(id);
        // "0171.bmp" is refused beside "171.bmp", so which file is taken never hangs on the
        // order of a listing.
        std::erase_if(paths, [&](const std::filesystem::path& path) {
            // The stem must equal the id printed as a plain number: "0171" differs from "171" and
            // is refused, while "171.bmp" stays and can still be taken.
            if (utf8::Utf8FromPath(path.stem()) == canonical) return false;
            result.refused.push_back({utf8::Utf8FromPath(path.filename()), "a bitmap id is written without leading zeros: " + canonical + ".bmp"});
            return true;
        });
        // What is left can differ only in the extension, such as "171.bmp" and "171.BMP". All of
        // them are refused rather than one being preferred.
        if (paths.size() > 1) {
            for (const auto& path : paths) result.refused.push_back({utf8::Utf8FromPath(path.filename()), "more than one file names bitmap " + canonical});
            continue;
        }
        // Empty when every file of this id was refused for its name.
        if (paths.empty()) continue;
        const std::string name = utf8::Utf8FromPath(paths.front().filename());
        const CxImage& original = builtIn.Get(id);
        // An empty built-in picture means the id has none to replace. This comes before the read,
        // so such a file is never opened here.
        if (original.IsEmpty() || fixedIds.contains(id)) {
            result.refused.push_back({name, "not a reference bitmap of the program"});
            continue;
        }
        // The size is compared before anything is decoded: a header that declares a huge
        // picture costs nothing.
        const auto ofTheOriginalSize = [&original](uint32_t width, uint32_t height) -> std::optional<std::string> {
            // Both sides must match exactly; a 32 x 16 file does not replace a 16 x 32 bitmap.
            if (width == original.Width() && height == original.Height()) return std::nullopt;
            return SizeText(width, height) + " pixels, the built-in one is " + SizeText(original.Width(), original.Height());
        };
        std::string readError;
        std::optional<CxImage> image = ReadImageFile(utf8::Utf8FromPath(paths.front()), readError, ofTheOriginalSize);
        if (image) result.images.emplace(id, std::move(*image));
        else result.refused.push_back({name, readError});
    }
    // Reached even when bitmaps were refused, so one bad picture does not cost the player the
    // letters.
    ReadLetters(utf8::PathFromUtf8(folder), result);
    return result;
}

CxImage ReplacedTemplateSource::LoadUncached(int resourceId) const {
    const auto it = images_.find(resourceId);
    // Replacements are returned by value, so the map keeps its picture for later loads.
    return it != images_.end() ? it->second : builtIn_.LoadFresh(resourceId);
}

}  // namespace vardel::files
