/*
 * Checks how bitmaps and a letter table found in a folder stand in for the built-in templates, and
 * how files that cannot be used are reported. Every test gets a fresh fixture with three built-in
 * templates and its own temporary folder, lays out a folder or path there and passes it to
 * ReadTemplateReplacements. The result carries the accepted images, the accepted letters and a
 * list of refusals with file and reason. ReplacedTemplateSource then serves the accepted parts
 * over the built-in set. Refusals are checked by position, so their order, by file name, is part
 * of what is tested.
 */
#include "platform/files/template_replacements.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/sim/sim_templates.h"
#include "support/temp_folder.h"
#include "support/test_images.h"

namespace vardel {
namespace {

using test::WriteBmpFile;

// Has a built-in template but is also passed as the reader's third argument, so 156.bmp is refused
// even at the built-in size of 20 x 20.
constexpr int kSkinId = 156;

struct ReplacementsFixture : ::testing::Test {
    ReplacementsFixture() {
        // The sizes decide what is accepted: a replacement for 171 must be 12 x 10, one for 173
        // must be 8 x 8.
        builtIn.Add(171, test::PatternedTemplate(12, 10, 1));
        builtIn.Add(173, test::PatternedTemplate(8, 8, 2));
        builtIn.Add(kSkinId, test::PatternedTemplate(20, 20, 3));
    }
    files::TemplateReplacements Read() { return files::ReadTemplateReplacements(folder.Path().string(), builtIn, {kSkinId}); }

    sim::SimTemplates builtIn;
    test::TempFolder folder{"replacements"};
};

TEST_F(ReplacementsFixture, AFileOfTheBuiltInSizeReplacesItAndTheRestStay) {
    // Same size as the built-in 171 but pattern 9 instead of 1, so the pixel compared below tells
    // which of the two pictures was served.
    const CxImage replacement = test::PatternedTemplate(12, 10, 9);
    WriteBmpFile(folder.Path() / "171.bmp", replacement);
    std::ofstream(folder.Path() / "notes.txt") << "left alone";

    files::TemplateReplacements read = Read();
    EXPECT_EQ(read.Ids(), std::vector<int>{171});
    // The text file is neither taken nor refused.
    EXPECT_TRUE(read.refused.empty());

    files::ReplacedTemplateSource templates(builtIn, std::move(read.images));
    EXPECT_EQ(test::GetPixel(templates.Get(171), 3, 4), test::GetPixel(replacement, 3, 4));
    EXPECT_NE(test::GetPixel(templates.Get(171), 3, 4), test::GetPixel(builtIn.Get(171), 3, 4));
    EXPECT_EQ(test::GetPixel(templates.Get(173), 5, 5), test::GetPixel(builtIn.Get(173), 5, 5));
    // An id that neither the folder nor the built-in set holds gives an empty image.
    EXPECT_TRUE(templates.Get(999).IsEmpty());
}

TEST_F(ReplacementsFixture, FilesThatCannotServeAreRefusedWithTheirReason) {
    WriteBmpFile(folder.Path() / "171.bmp", test::PatternedTemplate(13, 10));
    std::ofstream(folder.Path() / "173.bmp") << "not a picture";
    WriteBmpFile(folder.Path() / "156.bmp", test::PatternedTemplate(20, 20));
    WriteBmpFile(folder.Path() / "500.bmp", test::PatternedTemplate(4, 4));

    const files::TemplateReplacements read = Read();
    EXPECT_TRUE(read.images.empty());
    // Stops on a wrong count, because the lines below index the list. 156.bmp comes first although
    // it was written third.
    ASSERT_EQ(read.refused.size(), 4u);
    EXPECT_EQ(read.refused[0].file, "156.bmp");
    EXPECT_EQ(read.refused[0].reason, "not a reference bitmap of the program");
    EXPECT_EQ(read.refused[1].file, "171.bmp");
    EXPECT_EQ(read.refused[1].reason, "13 x 10 pixels, the built-in one is 12 x 10");
    EXPECT_EQ(read.refused[2].file, "173.bmp");
    EXPECT_NE(read.refused[2].reason.find("not a picture"), std::string::npos) << read.refused[2].reason;
    EXPECT_EQ(read.refused[3].file, "500.bmp");
}

// Binary mode keeps every byte as stored; the empty braces are the end-of-stream iterator.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream is a temporary, closed before the function returns,
// so a following read sees all the bytes.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ReplacementsFixture, NamesInAnyCaseTakenAndTwoNamesForOneIdRefused) {
    WriteBmpFile(folder.Path() / "171.bmp", test::PatternedTemplate(12, 10, 9));
    WriteBmpFile(folder.Path() / "0171.bmp", test::PatternedTemplate(12, 10, 8));
    WriteBmpFile(folder.Path() / "173.BMP", test::PatternedTemplate(8, 8, 7));

    files::TemplateReplacements read = Read();
    // 0171.bmp does not count as a second name for 171: it is refused for its spelling alone and
    // 171.bmp is still taken.
    EXPECT_EQ(read.Ids(), (std::vector<int>{171, 173}));
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].file, "0171.bmp");
    EXPECT_EQ(read.refused[0].reason, "a bitmap id is written without leading zeros: 171.bmp");

    // Where names may differ in case only, neither is taken.
    WriteBmpFile(folder.Path() / "173.bmp", test::PatternedTemplate(8, 8, 6));
    read = Read();
    EXPECT_EQ(read.Ids(), std::vector<int>{171});
    // Entry 0 is still 0171.bmp, so the loop starts at 1. Three entries need a file system that
    // keeps 173.BMP and 173.bmp apart.
    ASSERT_EQ(read.refused.size(), 3u);
    for (const size_t i : {1u, 2u}) EXPECT_EQ(read.refused[i].reason, "more than one file names bitmap 173");
    EXPECT_EQ(read.refused[1].file, "173.BMP");
    EXPECT_EQ(read.refused[2].file, "173.bmp");
}

TEST_F(ReplacementsFixture, FilesThatAreNotWholePicturesOfTheRightSizeAreRefusedUnread) {
    WriteBmpFile(folder.Path() / "171.bmp", test::PatternedTemplate(12, 10, 9));
    // The whole file is 54 bytes of headers and 10 rows of 36 bytes, 414 in all. Cutting at 60
    // leaves the headers intact, so the declared size can still be read and compared.
    WriteBytes(folder.Path() / "171.bmp", FileBytes(folder.Path() / "171.bmp").substr(0, 60));
    // A header that declares 16384 x 16384 pixels and holds none: refused for its size,
    // before a pixel is decoded.
    WriteBmpFile(folder.Path() / "173.bmp", test::PatternedTemplate(8, 8, 7));
    std::string huge = FileBytes(folder.Path() / "173.bmp");
    // Offsets 18 and 22 are the header's width and height, stored low byte first: 00 40 00 00 is
    // 0x4000, or 16384. The explicit length is needed because the literal begins with a zero byte.
    for (const size_t at : {18, 22}) huge.replace(at, 4, std::string("\x00\x40\x00\x00", 4));
    WriteBytes(folder.Path() / "173.bmp", huge);

    const files::TemplateReplacements read = Read();
    EXPECT_TRUE(read.images.empty());
    ASSERT_EQ(read.refused.size(), 2u);
    EXPECT_EQ(read.refused[0].reason, "the file is cut short: 60 bytes, its header declares 414");
    // This file is also far shorter than its header implies, yet the reason names the dimensions:
    // they are compared before the length.
    EXPECT_EQ(read.refused[1].reason, "16384 x 16384 pixels, the built-in one is 8 x 8");
}

// Opening a pipe for reading normally waits for a writer, and none exists here, so a reader that
// opened it first would hang instead of failing.
TEST_F(ReplacementsFixture, APipeIsRefusedUnopened) {
    ASSERT_EQ(mkfifo((folder.Path() / "171.bmp").c_str(), 0600), 0);
    const files::TemplateReplacements read = Read();
    EXPECT_TRUE(read.images.empty());
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].reason, "it is not a regular file");
}

TEST_F(ReplacementsFixture, AFolderThatCannotBeListedIsRefusedAsAWhole) {
    const std::filesystem::path loop = folder.Path() / "bitmaps";
    // Following the link never reaches a folder, so listing fails with an error that differs from
    // a path that is simply absent.
    std::filesystem::create_directory_symlink(loop, loop);  // it leads to itself
    const std::filesystem::path file = folder.Path() / "file";
    std::ofstream(file) << "not a folder";
    for (const auto& [path, reason] : {std::pair{loop, "the folder cannot be read"}, std::pair{file, "it is not a folder"}}) {
        const auto read = files::ReadTemplateReplacements(path.string(), builtIn, {});
        EXPECT_TRUE(read.images.empty());
        ASSERT_EQ(read.refused.size(), 1u) << path;
        // An empty file name marks a refusal of the folder itself.
        EXPECT_EQ(read.refused[0].file, "");
        EXPECT_TRUE(read.refused[0].reason.starts_with(reason)) << read.refused[0].reason;
    }
}

// Unlike a folder that cannot be read, an absent one is no error and leaves no refusal.
TEST_F(ReplacementsFixture, AMissingFolderReplacesNothing) {
    const auto read = files::ReadTemplateReplacements((folder.Path() / "absent").string(), builtIn, {});
    EXPECT_TRUE(read.images.empty());
    EXPECT_TRUE(read.refused.empty());
}

// A letters.txt beside the bitmaps takes the number reader's letters; one that is not a
// sound table is refused with its reason, and the built-in letters stay.
TEST_F(ReplacementsFixture, ASetsLettersAreTakenWhenSoundAndRefusedWithTheReasonWhenNot) {
    // Numbers in a row are runs, blank and ink in turn, and 0 closes the row: 1,1,1 is three
    // pixels wide, 1,2,1 is four, and 1,2 ends in ink. A negative number closes the letter. The
    // first table counts 3 + 4 + 4 + 1 + 1 = 13 numbers; its # line adds none.
    const struct {
        const char* text;
        size_t letters;  // the table's length when taken
        // Null when the table is to be taken.
        const char* refusal;
    } cases[] = {
        {"# a plus\n2001, 75, 0\n1,1,1,0, 1,1,1,0, -43\n2000\n", 13, nullptr},
        {"2001, 75, 0\n1,1,1,0, 1,2,1,0, -43\n2000\n", 0, "letter 1 has rows of different lengths"},
        {"2001, 75, 0\n1,2,0, -43\n2000\n", 0, "letter 1 has a row that does not start and end blank"},
        {"2001, 75, 0\n1,1,1,0, -43\n", 0, "it does not end with the end marker 2000"},
        {"2002, 75, 0\n1,1,1,0, -43\n2000\n", 0, "it does not start with the font 2001"},
        {"2001, 75, 0\n1,x,1,0, -43\n2000\n", 0, "it holds something that is not a number"},
    };
    for (const auto& c : cases) {
        // Opening the stream empties the file, so each case is read without leftovers from the one
        // before.
        std::ofstream(folder.Path() / files::kLetterFileName) << c.text;
        files::TemplateReplacements read = Read();
        EXPECT_EQ(read.letters.size(), c.letters) << c.text;
        if (c.refusal) {
            ASSERT_EQ(read.refused.size(), 1u) << c.text;
            EXPECT_EQ(read.refused[0].file, files::kLetterFileName);
            EXPECT_EQ(read.refused[0].reason, c.refusal);
        } else {
            EXPECT_TRUE(read.refused.empty()) << c.text;
            files::ReplacedTemplateSource templates(builtIn, std::move(read.images), std::move(read.letters));
            EXPECT_EQ(templates.Letters().size(), c.letters);
        }
    }
}

}  // namespace
}  // namespace vardel
