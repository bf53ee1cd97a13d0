// The art generator: writes every bitmap resource and icon of the assistant.
//   artgen RES_DIR             writes RES_DIR/bitmaps/<id>.bmp and RES_DIR/icons/<id>.ico
//   artgen --screens OUT_DIR [--art-seed N]
//                              writes pictures of the practice game's screens (BMP), drawn
//                              in art hand N (0, the default: the game's own look), and
//                              plan.txt, the capture kit's plan of them
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "practice/render.h"
#include "practice/showcase.h"
#include "tools/art_catalogue.h"
#include "tools/art_files.h"
#include "tools/showcase_plan.h"

namespace {

// Beside the screens: what a player tells the capture kit of them (vardel-capture make).
constexpr char kPlanName[] = "plan.txt";
constexpr char kUsage[] = "usage: artgen RES_DIR | artgen --screens OUT_DIR [--art-seed N]";

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "artgen: %s; %s\n", problem.c_str(), kUsage);
    return 2;
}

int WriteScreens(const std::filesystem::path& folder, vardel::practice::ArtHand hand) {
    const std::vector<vardel::practice::ShowcaseScreen> shots = vardel::practice::Showcase(hand);
    for (const auto& shot : shots) {
        const auto scene = vardel::practice::Render(shot.game);
        if (!Write(folder / (shot.name + ".bmp"), vardel::art::EncodeBmp(scene.page))) {
            std::fprintf(stderr, "artgen: cannot write %s\n", (folder / (shot.name + ".bmp")).string().c_str());
            return 1;
        }
    }
    const std::string plan = "# The practice game's screens as a player describes them to the capture kit.\n" +
                             vardel::kit::FormatPlan(vardel::art::ShowcasePlan(shots));
    if (!Write(folder / kPlanName, std::vector<uint8_t>(plan.begin(), plan.end()))) {
        std::fprintf(stderr, "artgen: cannot write %s\n", (folder / kPlanName).string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--screens") {
        if (argc != 3 && argc != 5) return UsageError("--screens takes a folder and at most --art-seed N");
        vardel::practice::ArtHand hand;
        if (argc == 5) {
            if (std::string(argv[3]) != "--art-seed") return UsageError(std::string("unknown option ") + argv[3]);
            const std::optional<uint32_t> seed = vardel::practice::ParseSeed(argv[4]);
            if (!seed) return UsageError(std::string("--art-seed ") + argv[4] + ": not a number from 0 to 4294967295");
            hand.seed = *seed;
        }
        return WriteScreens(argv[2], hand);
    }
    if (argc != 2) {
        std::fprintf(stderr, "%s\n", kUsage);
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
