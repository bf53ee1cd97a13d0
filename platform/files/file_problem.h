#pragma once
// Why a path cannot be read as a file, in the user's words, for a line such as
// "cannot read <path>: <reason>"; whole files read and written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardel::files {

// "the file does not exist", "it is a folder, not a file", "it is not a regular file" (a
// pipe, a device, a socket), or nothing when the path names a regular file.
std::optional<std::string> FileProblem(const std::string& path);

// The whole file as bytes, or nothing with `error` saying why (FileProblem's reasons, "the
// file is larger than N bytes", "the file cannot be opened" / "the file cannot be read").
std::optional<std::string> ReadWholeFile(const std::string& path, std::uintmax_t largestBytes, std::string& error);

// Writes `bytes` as the whole file at `path`, every step checked: false when the file could
// not be made or not be written whole (a full disk shows only when the file is closed).
bool WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace vardel::files
