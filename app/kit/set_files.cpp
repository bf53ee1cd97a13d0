/*
 * Saves a captured set as files in a folder, and packs such a folder into a zip file built in
 * memory. One test of file names decides what belongs to a set, so replacing removes and packing
 * includes the same kinds of file and passes over the rest. Both public functions stop at the
 * first failure and return its reason, or nothing on success. Binary fields are written byte by
 * byte, lowest first, whatever the machine's own byte order.
 */
#include "app/kit/set_files.h"

#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/files/file_problem.h"
#include "platform/files/file_template_source.h"
#include "platform/files/template_replacements.h"
#include "platform/utf8.h"
#include "res/letter_table_text.h"

namespace vardel::kit {
namespace {

namespace fs = std::filesystem;

// 16 MiB, the limit for each file read into the zip, not for the zip as a whole.
constexpr uintmax_t kLargestSetFile = 16u << 20;

// Takes the bare file name: a path with folders would not equal the two fixed names.
bool IsSetFile(const fs::path& name) {
    const std::string text = utf8::Utf8FromPath(name);
    return files::ReferenceBitmapId(name).has_value() || text == files::kLetterFileName || text == files::kCaptureRecordName;
}

// The set's files in the folder, by name.
std::vector<fs::path> SetFiles(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> found;
    // increment(error) reports a failure where ++ would throw. The list may then be partial, so
    // callers check `error` before using it.
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator(); entry.increment(error)) {
        // Has its own error code, so an entry whose type cannot be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (entry->is_regular_file(typeError) && IsSetFile(entry->path().filename())) found.push_back(entry->path());
    }
    // Directory order is unspecified; sorting gives the zip a repeatable order. It goes by
    // characters, so 10.bmp comes before 9.bmp.
    std::sort(found.begin(), found.end());
    return found;
}

// A 24-bit picture as a BMP file: the file header, then the picture's block as it is.
std::string BmpBytes(const CxImage& image) {
    // What the block holds besides its pixel rows is header. With a 40-byte header and 10 rows of
    // 32 bytes the block is 360 bytes, the pixels start at 14 + 40 = 54 and the file is 374 bytes.
    const auto pixelsAt = static_cast<uint32_t>(14 + image.BlockSize() - size_t{image.Height()} * image.RowStride());
    const auto fileSize = static_cast<uint32_t>(14 + image.BlockSize());
    std::string bytes = "BM";
    for (uint32_t value : {fileSize, 0u, pixelsAt})
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    bytes.append(reinterpret_cast<const char*>(image.Block()), image.BlockSize());
    return bytes;
}

std::string RecordText(const CapturedSet& set, const std::vector<PlannedCapture>& plan, const std::string& setName) {
    // The ordered type keeps the keys as inserted; the plain one would sort them.
    nlohmann::ordered_json record;
    record["set"] = setName;
    record["screenshots"] = nlohmann::ordered_json::array();
    const std::string lines = FormatPlan(plan);
    // Relies on FormatPlan ending every line, the last included, with a newline: `at` then
    // finishes exactly at the size of the text. An empty text leaves an empty array.
    for (size_t at = 0; at < lines.size();) {
        const size_t end = lines.find('\n', at);
        record["screenshots"].push_back(lines.substr(at, end - at));
        at = end + 1;
    }
    record["pieces"] = nlohmann::ordered_json::object();
    for (const auto& [id, origin] : set.origins) record["pieces"][std::to_string(id)] = origin;
    record["letters"] = set.letters.empty() ? "built-in" : "learnt";
    return record.dump(2) + "\n";
}

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The CRC-32 that zip uses, one table lookup for each byte. The table is built once, on the first
// call. Empty input gives 0, and "123456789" gives 0xCBF43926.
uint32_t Crc32(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace

std::optional<std::string> WriteSet(const std::string& folderText, const CapturedSet& set, const std::vector<PlannedCapture>& plan,
                                    const std::string& setName, bool replace) {
    const fs::path folder = utf8::PathFromUtf8(folderText);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "the folder cannot be made (" + error.message() + ")";
    const std::vector<fs::path> existing = SetFiles(folder, error);
    if (error) return "the folder cannot be read (" + error.message() + ")";
    if (!existing.empty() && !replace) return "it already holds a set (" + std::to_string(existing.size()) + " files): say to replace it";
    // Old files go first, so a piece or letter table that the new set lacks does not linger beside
    // it. Nothing is rolled back when a later step fails.
    for (const fs::path& old : existing) {
        if (!fs::remove(old, error)) return "cannot remove " + utf8::Utf8FromPath(old.filename()) + " (" + error.message() + ")";
    }
    const auto write = [&folder](const std::string& name, std::string_view bytes) -> std::optional<std::string> {
        if (files::WriteWholeFile(utf8::Utf8FromPath(folder / name), bytes)) return std::nullopt;
        return "cannot write " + name;
    };
    for (const auto& [id, piece] : set.pieces)
        if (auto failed = write(std::to_string(id) + ".bmp", BmpBytes(piece))) return failed;
    // No letter file is written for an empty table; the record then says "built-in".
    if (!set.letters.empty())
        if (auto failed = write(files::kLetterFileName, FormatLetterTableText(set.letters))) return failed;
    // Written last, so a record in the folder means that the writes before it succeeded.
    return write(files::kCaptureRecordName, RecordText(set, plan, setName));
}

// Each file adds its header and bytes to `zip` and a matching entry to `directory`, which is
// appended once all files are in. A 100-byte file named 1.bmp takes 30 + 5 + 100 = 135 bytes in
// the first and 46 + 5 = 51 in the second.
std::optional<std::string> PackSet(const std::string& folderText, const std::string& zipPath) {
    std::error_code error;
    const std::vector<fs::path> entries = SetFiles(utf8::PathFromUtf8(folderText), error);
    if (error) return "the folder cannot be read (" + error.message() + ")";
    if (entries.empty()) return "the folder holds no set";
    std::string zip;
    std::string directory;
    // Years since 1980 from bit 9, the month from bit 5, then the day: 33 for 1 January 1980.
    constexpr uint32_t kDosDate1980 = (0u << 9) | (1u << 5) | 1u;
    for (const fs::path& path : entries) {
        std::string readError;
        const std::optional<std::string> bytes = files::ReadWholeFile(utf8::Utf8FromPath(path), kLargestSetFile, readError);
        if (!bytes) return "cannot read " + utf8::Utf8FromPath(path.filename()) + ": " + readError;
        const std::string name = utf8::Utf8FromPath(path.filename());
        const uint32_t crc = Crc32(*bytes);
        const auto size = static_cast<uint32_t>(bytes->size());
        // Taken before the local header is added, as the directory entry must point at that
        // header's first byte.
        const auto offset = static_cast<uint32_t>(zip.size());
        // Local header: signature, version 1.0, no flags, stored, time, date, crc, sizes, name.
        Put32(zip, 0x04034b50u);
        for (uint32_t v : {10u, 0u, 0u, 0u, kDosDate1980}) Put16(zip, v);
        // The size appears twice, as compressed and uncompressed length, which are equal for
        // stored data.
        for (uint32_t v : {crc, size, size}) Put32(zip, v);
        Put16(zip, static_cast<uint32_t>(name.size()));
        Put16(zip, 0);
        zip += name;
        zip += *bytes;
        // The central entry repeats the local header's values; readers expect the two to agree.
        Put32(directory, 0x02014b50u);
        for (uint32_t v : {10u, 10u, 0u, 0u, 0u, kDosDate1980}) Put16(directory, v);
        for (uint32_t v : {crc, size, size}) Put32(directory, v);
        for (uint32_t v : {static_cast<uint32_t>(name.size()), 0u, 0u, 0u, 0u}) Put16(directory, v);
        Put32(directory, 0);
        Put32(directory, offset);
        directory += name;
    }
    // Taken before the directory is appended, so it marks the directory's start for the end
    // record.
    const auto directoryAt = static_cast<uint32_t>(zip.size());
    zip += directory;
    Put32(zip, 0x06054b50u);
    // Two disk numbers, then the entry count for this disk and for the whole archive.
    for (uint32_t v : {0u, 0u, static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(entries.size())}) Put16(zip, v);
    Put32(zip, static_cast<uint32_t>(directory.size()));
    Put32(zip, directoryAt);
    Put16(zip, 0);
    if (!files::WriteWholeFile(zipPath, zip)) return "cannot write " + zipPath;
    return std::nullopt;
}

}  // namespace vardel::kit
