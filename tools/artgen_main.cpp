// The art generator: writes every bitmap resource and icon of the assistant.
//   artgen RES_DIR             writes RES_DIR/bitmaps/<id>.bmp and RES_DIR/icons/<id>.ico
//   artgen --screens OUT_DIR   writes pictures of the practice game's screens (BMP)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "practice/render.h"
#include "practice/showcase.h"
#include "tools/art_catalogue.h"
#include "tools/art_files.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--screens") {
        for (const auto& shot : vardel::practice::Showcase()) {
            const auto scene = vardel::practice::Render(shot.game);
            if (!Write(std::filesystem::path(argv[2]) / (shot.name + ".bmp"), vardel::art::EncodeBmp(scene.page))) return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen RES_DIR | artgen --screens OUT_DIR\n");
        return 2;
    }
    int written = 0;
    for (const auto& file : vardel::art::AllArt()) {
        if (!Write(std::filesystem::path(argv[1]) / file.path, file.bytes)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.path.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("artgen: %d files\n", written);
    return 0;
}
