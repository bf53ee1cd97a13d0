/*
 * Checks, reads and writes whole files, turning failures of the first two into short reasons for
 * the user. ReadWholeFile asks FileProblem before opening, so folders and devices are refused by
 * name, then reads under a size limit. WriteWholeFile reports only success or failure.
 */
#include "platform/files/file_problem.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/files/open_file.h"
#include "platform/utf8.h"

namespace vardel::files {

std::optional<std::string> FileProblem(const std::string& path) {
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(utf8::PathFromUtf8(path), statusError);
    // Tested before statusError, which a missing path sets as well. status() follows symbolic
    // links, so a link to a missing file ends here too.
    if (status.type() == std::filesystem::file_type::not_found) return "the file does not exist";
    if (statusError) return "the file cannot be reached (" + statusError.message() + ")";
    if (status.type() == std::filesystem::file_type::directory) return "it is a folder, not a file";
    // A pipe or a device would hang the reader or never end.
    if (status.type() != std::filesystem::file_type::regular) return "it is not a regular file";
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::uintmax_t largestBytes, std::string& error) {
    if (const std::optional<std::string> problem = FileProblem(path)) {
        error = *problem;
        return std::nullopt;
    }
    std::ifstream in(utf8::PathFromUtf8(path), std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return std::nullopt;
    }
    // Read in pieces up to one byte past the limit: a file that grows while it is read
    // is refused too, never read without end.
    std::string bytes;
    std::array<char, 1 << 16> piece;
    // The last, short piece makes read() fail yet leaves its bytes, hence the gcount() test. A
    // file of 100000 bytes comes as 65536, then 34464, then nothing.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        bytes.append(piece.data(), static_cast<size_t>(in.gcount()));
        // A file of exactly largestBytes is accepted.
        if (bytes.size() > largestBytes) {
            error = "the file is larger than " + std::to_string(largestBytes) + " bytes";
            return std::nullopt;
        }
    }
    // A normal end also sets the fail and end flags; only bad() tells of a read error.
    if (in.bad()) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::FILE* file = OpenFile(path, "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // fclose stands first so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

}  // namespace vardel::files
