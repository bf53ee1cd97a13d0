// The committed art is the generator's output, byte for byte; the files are well formed.
#include "tools/art_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "tools/art_files.h"
#include "tools/ui_art.h"

namespace vardel {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ArtGenerator, CommittedFilesAreItsOutput) {
    const std::vector<art::ArtFile> files = art::AllArt();
    EXPECT_EQ(files.size(), 143u + 1u + 24u + 1u + 3u);
    std::set<std::string> paths;
    for (const art::ArtFile& file : files) {
        paths.insert(file.path);
        const std::vector<uint8_t> committed = ReadFile(std::string(VARDEL_SOURCE_DIR) + "/res/" + file.path);
        EXPECT_TRUE(committed == file.bytes) << file.path << " differs from the generator's output; run artgen res";
    }
    EXPECT_EQ(paths.size(), files.size());
}

TEST(ArtGenerator, SkinFacesAndMarkerHaveTheirSizesAndLooks) {
    struct Case {
        std::string path;
        Size size;
    };
    std::vector<Case> cases = {{"bitmaps/156.bmp", {227, 328}}, {"bitmaps/158.bmp", {23, 23}}};
    for (int id : art::ButtonFaceIds()) cases.push_back({"bitmaps/" + std::to_string(id) + ".bmp", {91, 29}});
    EXPECT_EQ(art::ButtonFaceIds().size(), 24u);
    for (const Case& c : cases) {
        const practice::Canvas picture = art::DecodeBmp(ReadFile(std::string(VARDEL_SOURCE_DIR) + "/res/" + c.path));
        EXPECT_EQ((Size{picture.Width(), picture.Height()}), c.size) << c.path;
    }
    // The marker: red on pure white, white at its corners (transparent when drawn).
    const practice::Canvas marker = art::Marker();
    EXPECT_EQ(marker.Get(0, 0), MakeColour(255, 255, 255));
    EXPECT_EQ(RedOf(marker.Get(11, 5)), 230);
    // A disabled face is grey: no pixel has more than a trace of colour.
    const practice::Canvas disabled = art::ButtonFace(164);
    for (int32_t y = 0; y < 29; ++y)
        for (int32_t x = 5; x < 86; ++x) {
            const ColourRef c = disabled.Get(x, y);
            EXPECT_LE(std::abs(int{RedOf(c)} - int{BlueOf(c)}), 12) << x << "," << y;
        }
}

// The skin is closed by a dark green border on every side, and the rail above the buttons
// is the collapsed window's top edge (it shows the skin from row 232 down).
TEST(ArtGenerator, SkinIsFramedOnEverySide) {
    const practice::Canvas skin = art::Skin();
    struct Band {
        const char* where;
        int32_t left, top, width, height;
    };
    const Band bands[] = {
        {"top", 0, 0, 227, 3},   {"bottom", 0, 325, 227, 3}, {"left", 0, 0, 3, 328},
        {"right", 224, 0, 3, 328}, {"rail", 0, 232, 227, 3},
    };
    for (const Band& band : bands) {
        int offFrame = 0;
        for (int32_t y = band.top; y < band.top + band.height; ++y)
            for (int32_t x = band.left; x < band.left + band.width; ++x) {
                const ColourRef c = skin.Get(x, y);
                offFrame += GreenOf(c) > RedOf(c) && GreenOf(c) > BlueOf(c) && GreenOf(c) < 140 ? 0 : 1;
            }
        EXPECT_EQ(offFrame, 0) << "pixels of the " << band.where << " band that are not dark green";
    }
}

TEST(ArtGenerator, IconsHoldTheirImages) {
    for (auto [id, count] : {std::pair{128, 2}, std::pair{133, 1}, std::pair{134, 1}}) {
        const std::vector<uint8_t> ico = ReadFile(std::string(VARDEL_SOURCE_DIR) + "/res/icons/" + std::to_string(id) + ".ico");
        ASSERT_GE(ico.size(), 6u + 16u);
        EXPECT_EQ(ico[2], 1);  // icon resource
        EXPECT_EQ(ico[4], count) << id;
        EXPECT_EQ(ico[6], count == 2 ? 32 : 16) << id;  // the first image's width
    }
}

}  // namespace
}  // namespace vardel
