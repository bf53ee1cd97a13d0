#pragma once
// Why a path cannot be read as a file, in the user's words, for a line such as
// "cannot read <path>: <reason>".

#include <optional>
#include <string>

namespace vardel::files {

// "the file does not exist", "it is a folder, not a file", or nothing when the path may
// be opened as a file.
std::optional<std::string> FileProblem(const std::string& path);

// The whole file as bytes, or nothing with `error` saying why (FileProblem's reasons, or
// "the file cannot be opened" / "the file cannot be read").
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);

}  // namespace vardel::files
