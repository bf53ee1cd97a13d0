#pragma once
// A file's bytes for the Windows test programs; empty when it cannot be read.

#include <fstream>
#include <iterator>
#include <string>

namespace vardel::wine_test {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vardel::wine_test
