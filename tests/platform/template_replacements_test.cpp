#include "platform/files/template_replacements.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sim/sim_templates.h"
#include "support/temp_folder.h"
#include "support/test_images.h"

namespace vardel {
namespace {

using test::WriteBmpFile;

constexpr int kSkinId = 156;

struct ReplacementsFixture : ::testing::Test {
    ReplacementsFixture() {
        builtIn.Add(171, test::PatternedTemplate(12, 10, 1));
        builtIn.Add(173, test::PatternedTemplate(8, 8, 2));
        builtIn.Add(kSkinId, test::PatternedTemplate(20, 20, 3));
    }
    files::TemplateReplacements Read() { return files::ReadTemplateReplacements(folder.Path().string(), builtIn, {kSkinId}); }

    sim::SimTemplates builtIn;
    test::TempFolder folder{"replacements"};
};

TEST_F(ReplacementsFixture, AFileOfTheBuiltInSizeReplacesItAndTheRestStay) {
    const CxImage replacement = test::PatternedTemplate(12, 10, 9);
    WriteBmpFile(folder.Path() / "171.bmp", replacement);
    std::ofstream(folder.Path() / "notes.txt") << "left alone";

    files::TemplateReplacements read = Read();
    EXPECT_EQ(read.Ids(), std::vector<int>{171});
    EXPECT_TRUE(read.refused.empty());

    files::ReplacedTemplateSource templates(builtIn, std::move(read.images));
    EXPECT_EQ(test::GetPixel(templates.Get(171), 3, 4), test::GetPixel(replacement, 3, 4));
    EXPECT_NE(test::GetPixel(templates.Get(171), 3, 4), test::GetPixel(builtIn.Get(171), 3, 4));
    EXPECT_EQ(test::GetPixel(templates.Get(173), 5, 5), test::GetPixel(builtIn.Get(173), 5, 5));
    EXPECT_TRUE(templates.Get(999).IsEmpty());
}

TEST_F(ReplacementsFixture, FilesThatCannotServeAreRefusedWithTheirReason) {
    WriteBmpFile(folder.Path() / "171.bmp", test::PatternedTemplate(13, 10));
    std::ofstream(folder.Path() / "173.bmp") << "not a picture";
    WriteBmpFile(folder.Path() / "156.bmp", test::PatternedTemplate(20, 20));
    WriteBmpFile(folder.Path() / "500.bmp", test::PatternedTemplate(4, 4));

    const files::TemplateReplacements read = Read();
    EXPECT_TRUE(read.images.empty());
    ASSERT_EQ(read.refused.size(), 4u);
    EXPECT_EQ(read.refused[0].file, "156.bmp");
    EXPECT_EQ(read.refused[0].reason, "not a reference bitmap of the program");
    EXPECT_EQ(read.refused[1].file, "171.bmp");
    EXPECT_EQ(read.refused[1].reason, "13 x 10 pixels, the built-in one is 12 x 10");
    EXPECT_EQ(read.refused[2].file, "173.bmp");
    EXPECT_NE(read.refused[2].reason.find("not a picture"), std::string::npos) << read.refused[2].reason;
    EXPECT_EQ(read.refused[3].file, "500.bmp");
}

TEST_F(ReplacementsFixture, AMissingFolderReplacesNothing) {
    const auto read = files::ReadTemplateReplacements((folder.Path() / "absent").string(), builtIn, {});
    EXPECT_TRUE(read.images.empty());
    EXPECT_TRUE(read.refused.empty());
}

}  // namespace
}  // namespace vardel
