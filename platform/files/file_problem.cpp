#include "platform/files/file_problem.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vardel::files {

std::optional<std::string> FileProblem(const std::string& path) {
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    if (status.type() == std::filesystem::file_type::not_found) return "the file does not exist";
    if (status.type() == std::filesystem::file_type::directory) return "it is a folder, not a file";
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
    if (const std::optional<std::string> problem = FileProblem(path)) {
        error = *problem;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be opened";
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    return std::move(bytes).str();
}

}  // namespace vardel::files
