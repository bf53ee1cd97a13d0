#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything
// in it when the owner goes. Its name carries a random part, so tests running at the same
// time (two ctest runs, or two test programs) never share or delete each other's files.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace vardel::test {

class TempFolder {
public:
    // `purpose` begins the folder's name, to tell leftovers apart.
    explicit TempFolder(const std::string& purpose) {
        std::random_device entropy;
        std::uniform_int_distribution<unsigned long long> draw;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / ("vardel-" + purpose + "-" + std::to_string(draw(entropy)));
            // create_directory is false when the folder already exists: someone else's.
            if (std::filesystem::create_directory(candidate)) {
                path_ = candidate;
                return;
            }
        }
        throw std::runtime_error("no fresh temporary folder for " + purpose);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vardel::test
